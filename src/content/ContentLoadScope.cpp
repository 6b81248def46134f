/*
 * Looks up the catalogue entry of a path, lists it through Track and only then asks ContentLoader
 * for the object. In resources mode nothing is looked up or listed, so ReleaseAll has nothing to
 * do for such loads.
 */
#include "content/ContentLoadScope.h"

#include <algorithm>

#include "content/ContentEntry.h"
#include "content/ContentLoader.h"

namespace game {

engine::Object* ContentLoadScope::Load(std::string_view path, const engine::TypeInfo* type, int flag) {
    if (!ContentLoader::IsResourcesMode()) {
        const std::shared_ptr<ContentEntry> entry = ContentLoader::FindEntry(std::string(path));
        if (entry && !entry->get_IsAvailable()) return nullptr;
        if (entry) Track(entry);
    }
    return ContentLoader::Load(path, type, flag);
}

void ContentLoadScope::Track(const std::shared_ptr<ContentEntry>& entry) {
    if (!entry) return;
    // Comes before the duplicate check, so a listed entry that has been unloaded since is started
    // again without a second use.
    if (!entry->get_IsLoaded()) (void)entry->BeginLoad({});
    if (std::find(entries.begin(), entries.end(), entry) != entries.end()) return;
    entries.push_back(entry);
    entry->AddUse();
}

void ContentLoadScope::ReleaseAll() {
    // Moved out first, so that an entry tracked while the releases run joins the emptied list and
    // does not disturb this loop.
    const auto held = std::move(entries);
    entries.clear();
    for (const std::shared_ptr<ContentEntry>& entry : held)
        if (entry->get_IsLoaded()) (void)entry->Release(true);
}

}  // namespace game
