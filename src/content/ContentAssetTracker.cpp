/*
 * Notes the entry behind a bundle-mode load before the loader runs, so that ReleaseAll reaches it
 * even when the load itself returned null.
 */
#include "content/ContentAssetTracker.h"

#include "content/ContentEntry.h"
#include "content/ContentLoader.h"

namespace game {

engine::Object* ContentAssetTracker::LoadAsset(const std::string& name, const engine::TypeInfo* type, int flag) {
    if (ContentLoader::get_LoadingMode() == ContentLoader::kAssetBundles)
        if (std::shared_ptr<ContentEntry> entry = ContentLoader::FindEntryOfType(name, type)) {
            if (!ContentLoader::IsEntryAvailable(entry)) return nullptr;
            entries.push_back(std::move(entry));
        }
    return ContentLoader::Load(name, type, flag);
}

void ContentAssetTracker::ReleaseAll() {
    // A copy: unloading may call back into the owner.
    const std::vector<std::shared_ptr<ContentEntry>> recorded = std::move(entries);
    entries.clear();
    // Loading one asset twice records its entry twice, so Release is called once per record, and
    // an entry no longer loaded is passed over.
    for (const std::shared_ptr<ContentEntry>& entry : recorded)
        if (entry != nullptr && entry->get_IsLoaded()) (void)entry->Release(true);
}

}  // namespace game
