/*
 * Builds the content names of a location and brings its catalogue entries into memory. Each
 * request ends in Track, which downloads an entry that is not available; OnEntryReady then loads
 * it if needed, and Deliver counts a use and calls onReady. An entry that is already loaded passes
 * through all of these within the one call. ReleaseAll ends the cycle and empties the list of
 * tracked entries.
 */
#include "screens/LocationEntry.h"

#include <algorithm>

#include "content/ContentEntry.h"
#include "content/ContentLoader.h"
#include "gamedata/ContentDefinition.h"
#include "gamedata/LocationDefinition.h"
#include "missions/LocationContent.h"
#include "screens/LocationListScreen.h"

namespace game {

namespace {

constexpr int kFetchRetries = 3;

}  // namespace

LocationEntry::LocationEntry(LocationContent* content, const ContentDefinition* definition)
    : content(content), definition(definition) {
    // The index is taken once here, and later changes of content or definition do not update it. A
    // pair the screen does not list gives -1.
    if (LocationListScreen::get_Exists()) {
        const LocationDefinition* location = get_Location();
        listIndex =
            LocationListScreen::get_Instance()->IndexOf(location != nullptr ? location->get_Id() : std::string(),
                                                        definition != nullptr ? definition->get_Id() : std::string());
    }
}

const LocationDefinition* LocationEntry::get_Location() const {
    return content != nullptr ? content->get_Location() : nullptr;
}

std::string LocationEntry::GetMainContentName() const {
    const LocationDefinition* location = get_Location();
    return kMainContentPrefix + (location != nullptr ? location->get_Id() : std::string());
}

// Ids A and B give "Previews/LocationPreview_A__B"; a missing location or definition leaves its
// place empty.
std::string LocationEntry::GetDefinitionContentName() const {
    const LocationDefinition* location = get_Location();
    return kDefinitionContentPrefix + (location != nullptr ? location->get_Id() : std::string()) +
           kDefinitionSeparator + (definition != nullptr ? definition->get_Id() : std::string());
}

void LocationEntry::LoadFromAssetRef(ReadyCallback callback) {
    // Stored before Track, which can deliver during this call, and before the early returns, so a
    // later LoadMainContent or LoadByName reports to it too.
    onReady = std::move(callback);
    if (content == nullptr) return;
    ContentAssetRef* reference = content->GetAssetRef(LocationAssetKind::Preview);
    if (reference == nullptr) return;
    if (const std::shared_ptr<ContentEntry>& entry = reference->get_Entry()) Track(entry);
}

void LocationEntry::LoadMainContent() {
    LoadByName(GetMainContentName());
}

void LocationEntry::LoadByName(const std::string& name) {
    Track(ContentLoader::FindEntry(name));
}

void LocationEntry::Track(const std::shared_ptr<ContentEntry>& entry) {
    // Entries are compared by pointer: one asked for twice before ReleaseAll is fetched and
    // delivered once.
    if (!entry || std::find(entries.begin(), entries.end(), entry) != entries.end()) return;
    entries.push_back(entry);
    if (entry->get_IsAvailable()) {
        OnEntryReady(*entry);
        return;
    }
    std::weak_ptr<LocationEntry*> owner = self;
    entry->Download(
        [owner](ContentEntry& fetched, ContentRequest&) {
            if (const std::shared_ptr<LocationEntry*> alive = owner.lock()) (*alive)->OnEntryReady(fetched);
        },
        {}, kFetchRetries, false);
}

void LocationEntry::OnEntryReady(ContentEntry& entry) {
    // An entry that is still unavailable after its download is delivered as it is, so the callback
    // must check what it gets.
    if (!entry.get_IsAvailable() || entry.get_IsLoaded()) {
        Deliver(entry);
        return;
    }
    std::weak_ptr<LocationEntry*> owner = self;
    (void)entry.BeginLoad([owner](ContentEntry& loaded) {
        if (const std::shared_ptr<LocationEntry*> alive = owner.lock())
            (*alive)->Deliver(loaded);
        else
            loaded.AddUse();
    });
}

void LocationEntry::Deliver(ContentEntry& entry) {
    // The use is counted even when no callback is set.
    entry.AddUse();
    if (onReady) onReady(entry);
}

void LocationEntry::ReleaseAll() {
    // Cleared first, so that a delivery during or after the release counts its use but calls
    // nobody.
    onReady = nullptr;
    for (const std::shared_ptr<ContentEntry>& entry : entries) {
        if (entry->get_IsLoaded())
            (void)entry->Release(true);
        else if (entry->get_IsDownloading())
            entry->Cancel();
    }
    entries.clear();
}

}  // namespace game
