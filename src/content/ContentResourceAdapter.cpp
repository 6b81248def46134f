/*
 * Both overloads end in the same ContentLoader::Load call; the path-only one passes a null type,
 * having none to ask for.
 */
#include "content/ContentResourceAdapter.h"

#include "content/ContentLoader.h"

namespace game {

engine::Object* ContentResourceAdapter::Load(const std::string& path) { return ContentLoader::Load(path, nullptr, true); }

engine::Object* ContentResourceAdapter::Load(const std::string& path, const engine::TypeInfo* type) {
    return ContentLoader::Load(path, type, true);
}

}  // namespace game
