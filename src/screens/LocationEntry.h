#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class ContentDefinition;
class ContentEntry;
class LocationContent;
class LocationDefinition;

// One location the game flow screen offers, paired with one of its areas: the
// names of the location's content, and the content brought onto the device
// and into memory, each catalogue entry once, one use counted per delivery.
class LocationEntry {
public:
    using ReadyCallback = std::function<void(ContentEntry&)>;

    static constexpr const char* kMainContentPrefix = "Previews/LocationMain_";
    static constexpr const char* kDefinitionContentPrefix = "Previews/LocationPreview_";
    static constexpr const char* kDefinitionSeparator = "__";
    static constexpr const char* kSharedContentName = "Previews/LocationPreview_Shared";

    // The list index is looked up on the location list screen, 0 without one.
    LocationEntry(LocationContent* content, const ContentDefinition* definition);

    // queries
    [[nodiscard]] LocationContent* get_Content() const { return content; }
    void set_Content(LocationContent* value) { content = value; }
    [[nodiscard]] const ContentDefinition* get_Definition() const { return definition; }
    void set_Definition(const ContentDefinition* value) { definition = value; }
    [[nodiscard]] std::int32_t get_ListIndex() const { return listIndex; }
    void set_ListIndex(std::int32_t value) { listIndex = value; }
    [[nodiscard]] const LocationDefinition* get_Location() const;
    [[nodiscard]] std::string GetMainContentName() const;
    [[nodiscard]] std::string GetDefinitionContentName() const;
    [[nodiscard]] static std::string GetSharedContentName() { return kSharedContentName; }
    [[nodiscard]] const std::vector<std::shared_ptr<ContentEntry>>& get_Entries() const { return entries; }

    // loading
    // The content's preview asset, when it has a catalogue entry.
    void LoadFromAssetRef(ReadyCallback callback);
    void LoadMainContent();
    void LoadByName(const std::string& name);
    // Fetches the entry when it is not on the device, loads it when it is not
    // in memory, then delivers it; an entry asked for before is not taken again.
    void Track(const std::shared_ptr<ContentEntry>& entry);
    // Forgets the callback, unloads what was loaded and cancels what is still
    // being fetched. Uses already counted stay counted.
    void ReleaseAll();

private:
    void OnEntryReady(ContentEntry& entry);
    void Deliver(ContentEntry& entry);

    std::vector<std::shared_ptr<ContentEntry>> entries;
    ReadyCallback onReady;
    LocationContent* content = nullptr;
    const ContentDefinition* definition = nullptr;
    std::int32_t listIndex = 0;
    // Read by the callbacks handed to the entries, so a late arrival after this
    // object is gone reaches nothing.
    std::shared_ptr<LocationEntry*> self = std::make_shared<LocationEntry*>(this);
};

}  // namespace game
