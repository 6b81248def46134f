#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/BundleListEntry.h"

namespace game {

// The list of content bundles with their versions, device-class bounds and
// variants: a UTF-8 text whose first line is a header and whose every further
// line holds seven fields joined by FileLocations::get_BundleListFieldSeparator:
//   name, version, number, checksum, minimum class, maximum class, variant
// Reading stops at the first line that is not seven fields (an empty last line
// ends the list); a number or class that does not parse throws
// engine::FormatException naming the line. Entries are shared objects: a copy
// of a list holds the same entries. Names compare exactly. Main thread only.
class BundleList {
public:
    using EntryPtr = std::shared_ptr<BundleListEntry>;
    static constexpr const char* kLineBreakPattern = "\r\n|\n|\r";
    // {0} separator, {1} name, {2} version, {3} number, {4} checksum, {5} minimum, {6} maximum, {7} variant.
    static constexpr const char* kLineFormat = "{1}{0}{2}{0}{3}{0}{4}{0}{5}{0}{6}{0}{7}";

    // lifecycle
    // The default header, no entries, no digest.
    BundleList();
    // Other's header and the same entry objects; no digest.
    BundleList(const BundleList& other);
    BundleList& operator=(const BundleList& other);
    BundleList(BundleList&&) noexcept = default;
    BundleList& operator=(BundleList&&) noexcept = default;
    [[nodiscard]] static BundleList Parse(std::string_view text);
    // Empty when no file exists at the path.
    [[nodiscard]] static BundleList LoadFromFile(const std::string& path);

    // reading and writing
    // Appends the text's entries and takes its header and digest.
    void ParseText(std::string_view text);
    // Nothing when no file exists; an unreadable file throws engine::IOException.
    void Load(const std::string& path);
    // Saves this list when no file exists, else reads it.
    void LoadOrCreate(const std::string& path);
    // Replaces the file (written whole, then moved into place), creating its
    // folders. With a language, only the default-variant entries and that
    // language's are written. engine::IOException when it cannot be written.
    void Save(const std::string& path, const std::optional<std::string>& language = std::nullopt) const;
    // Appends one entry line; a missing file is started with the default header.
    static void AppendEntryLine(const BundleListEntry& entry, const std::string& path);
    [[nodiscard]] static std::string FormatLine(const BundleListEntry& entry);

    // editing
    void Add(EntryPtr entry);
    // At index when 0 <= index < count, else at the end.
    void Insert(EntryPtr entry, int index);
    EntryPtr Add(const std::string& name, const std::string& checksum, std::int64_t number, std::int32_t version,
                 DeviceClass minimum, DeviceClass maximum, const std::string& variant);
    // With the default variant.
    EntryPtr Add(const std::string& name, const std::string& checksum, std::int64_t number, std::int32_t version,
                 DeviceClass minimum, DeviceClass maximum);
    // The former index of the first entry matching all four, or -1.
    int Remove(const std::string& name, DeviceClass minimum, DeviceClass maximum, const std::string& variant);

    // lookups
    [[nodiscard]] EntryPtr Find(std::string_view name) const;
    [[nodiscard]] std::vector<EntryPtr> FindAll(std::string_view name) const;
    [[nodiscard]] EntryPtr Find(std::string_view name, DeviceClass minimum, DeviceClass maximum,
                                std::string_view variant) const;
    // -1 when the bundle is not listed.
    [[nodiscard]] std::int32_t GetVersion(std::string_view name) const;
    [[nodiscard]] bool HasEntryFor(std::string_view name, DeviceClass deviceClass) const;
    // The variant part of the first entry of the name that has a bound and
    // admits the class; empty when there is none (the default file).
    [[nodiscard]] std::string FindVariantFile(std::string_view name, DeviceClass deviceClass) const;
    // The entries to use on a device of the class, in the content language:
    // per name the narrowest admitting entry; unless baseOnly, only names that
    // the base class (Low) has as well.
    [[nodiscard]] std::vector<EntryPtr> Select(DeviceClass deviceClass, bool baseOnly) const;
    // Every entry's file folder + name exists.
    [[nodiscard]] bool AllFilesExist(const std::string& folder) const;
    // False when no list file exists; else the list (created or read) has all its files.
    [[nodiscard]] static bool CheckFiles(const std::string& listPath, const std::string& folder);

    // state
    [[nodiscard]] const std::string& get_Header() const { return header; }
    void set_Header(std::string value) { header = std::move(value); }
    [[nodiscard]] const std::vector<EntryPtr>& get_Entries() const { return entries; }
    [[nodiscard]] int get_Count() const { return static_cast<int>(entries.size()); }
    // MD5 (hexadecimal) of the text last parsed; none before any parse.
    [[nodiscard]] const std::optional<std::string>& get_Digest() const { return digest; }

private:
    std::string header;
    std::vector<EntryPtr> entries;
    std::optional<std::string> digest;
};

}  // namespace game
