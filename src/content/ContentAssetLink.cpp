/*
 * Resolves a content path to an engine asset on demand and optionally remembers the result.
 */
#include "content/ContentAssetLink.h"

#include "content/ContentLoader.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool ContentAssetLink::registered = [] {
    engine::TypeRegistry::Register<ContentAssetLink>("ContentAssetLink")
        .Field("path", &ContentAssetLink::path)
        .Field("keepLoaded", &ContentAssetLink::keepLoaded);
    return true;
}();

engine::Object* ContentAssetLink::Get(bool loadFlag) {
    if (engine::Object* held = cached.get()) return held;
    engine::Object* result = nullptr;
    if (ContentLoader::IsEntryReady(path)) result = ContentLoader::Load(path, nullptr, loadFlag ? 1 : 0);
    // A null result is stored too, so an entry that is not ready is tried again on the next call.
    if (keepLoaded) cached = result;
    return result;
}

void ContentAssetLink::set_KeepLoaded(bool value) {
    if (value == keepLoaded) return;
    keepLoaded = value;
    // Turning the flag on loads nothing; the next Get fills the cache.
    if (!keepLoaded) cached = nullptr;
}

}  // namespace game
