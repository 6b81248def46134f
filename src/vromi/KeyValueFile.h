#pragma once

#include <string>

#include "core/OrderedMap.h"

namespace game {

// A dictionary of strings read from a text resource of key=value lines, and
// written back the same way. Reading stops at the end, at the first empty line
// or at a line without '='; keys and values are trimmed. A key listed twice is
// an ArgumentException (the shipped files must not have one).
class KeyValueFile {
public:
    // The separator Save writes between key and value.
    static constexpr std::string_view Separator = "=";

    KeyValueFile() = default;
    // Creates the dictionary and loads the resource at the path.
    explicit KeyValueFile(const std::string& path);

    // Adds the pairs of the text resource at the path (Resources, as a text
    // asset); a missing resource changes nothing.
    void Load(const std::string& path);
    [[nodiscard]] std::string Get(const std::string& key, const std::string& defaultValue) const;
    // Adds or replaces a pair.
    void Set(const std::string& key, const std::string& value) { values.Set(key, value); }
    // Writes one line per pair, in dictionary order, to the file at the path; a
    // relative path is taken inside the data folder (the game writes nowhere else).
    void Save(const std::string& path) const;

    [[nodiscard]] const OrderedMap<std::string, std::string>& get_Values() const { return values; }

private:
    OrderedMap<std::string, std::string> values;
};

// A named KeyValueFile, read from Resources at PathPrefix + name.
class VromiKeyValueTable {
public:
    static constexpr std::string_view PathPrefix = "Vromi/Tables/";
    static constexpr std::string_view SaveSuffix = ".txt";

    explicit VromiKeyValueTable(std::string name);

    [[nodiscard]] const std::string& get_Name() const { return name; }
    [[nodiscard]] KeyValueFile& get_File() { return file; }
    [[nodiscard]] const KeyValueFile& get_File() const { return file; }
    // The stored value, or the key itself when it has none.
    [[nodiscard]] std::string Get(const std::string& key) const { return file.Get(key, key); }
    // Saves to PathPrefix + name + SaveSuffix (inside the data folder).
    void Save() const;

private:
    std::string name;
    KeyValueFile file;
};

}  // namespace game
