#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/SerializableDictionary.h"

namespace game {

// Replacement paths of built-in resources per device class (0 to 4), so that a
// device can use lighter resources than the ones a path names. Shipped as an
// XML text asset among the built-in resources; the content build side edits
// and saves it. XML form, the array of five dictionaries:
//   <ArrayOfSerializableDictionaryOfStringString>
//     <SerializableDictionaryOfStringString><item>...</item></SerializableDictionaryOfStringString>
//     <SerializableDictionaryOfStringString nil="true" />   (a slot without replacements)
//     ...
//   </ArrayOfSerializableDictionaryOfStringString>
// Main thread only.
class ResourceVariantTable {
public:
    using Dictionary = SerializableDictionary<std::string, std::string>;
    // One slot per device class; an empty slot has no replacements.
    using Table = std::vector<std::optional<Dictionary>>;
    static constexpr std::size_t SlotCount = 5;
    static constexpr const char* ArrayElement = "ArrayOfSerializableDictionaryOfStringString";
    static constexpr const char* SlotElement = "SerializableDictionaryOfStringString";

    // The built-in resource path of the table's text asset.
    [[nodiscard]] static const std::string& get_FilePath();
    // Where Save writes: <assets>/Resources/<file path>.xml.
    [[nodiscard]] static std::string get_SavePath();
    // The table, loaded on first use.
    [[nodiscard]] static const Table& get_Table();
    // LoadFromResources; five empty slots when that leaves no table.
    static void Load();
    // Reads the shipped text asset when there is one; a malformed one is
    // logged and leaves the table as it was.
    static void LoadFromResources();
    // Sets the replacement of the path for the device class (the slot's
    // dictionary is made when empty). ArgumentOutOfRangeException outside the table.
    static void Set(const std::string& path, const std::string& replacement, int deviceClass);
    // Five empty slots.
    static void Reset();
    // Writes the table to get_SavePath(); IOException when it cannot be written.
    static void Save();
    // The replacement of the path for the device class; none when there is none.
    [[nodiscard]] static std::optional<std::string> Find(std::string_view path, int deviceClass);
    // Forgets the table: the next use loads it again (tests).
    static void Unload();

    // XML form; FormatException for a document that is not one.
    [[nodiscard]] static std::string ToXml(const Table& table);
    [[nodiscard]] static Table FromXml(std::string_view xml);

    ResourceVariantTable() = delete;
};

}  // namespace game
