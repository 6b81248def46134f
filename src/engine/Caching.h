#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The versioned asset cache that WWW::LoadFromCacheOrDownload fills: one file
// per (entry, version), below the data folder's cache path. An entry is keyed by
// the entry name its load gives, else by the last path segment of its URL (query
// and fragment dropped), so one file served from different folders of a server
// shares its versions. Files that share a name but are not the same (variants
// of one bundle in folders of their own) are loaded under names of their own.
class Caching {
public:
    // state
    // True once the cache folder exists (it is created on the first call).
    [[nodiscard]] static bool get_ready();
    // Whether this version of the entry (named, or the URL's file name) is stored.
    [[nodiscard]] static bool IsVersionCached(const std::string& url, int version, const std::string& entryName = {});
    // Bytes held by all entries.
    [[nodiscard]] static std::int64_t get_spaceOccupied();

    // cleaning
    // Deletes every entry. False, with nothing deleted, while a cached load runs
    // or when the files cannot be removed.
    static bool CleanCache();
    // One stored version of an entry, named as its load named it.
    struct StoredVersion {
        std::string entryName;
        int version = 0;
    };
    // Deletes every stored version but the kept ones, and the entries left with
    // none. False while a cached load runs (nothing is deleted then) or when a
    // file cannot be removed.
    static bool CleanCacheExcept(const std::vector<StoredVersion>& kept);

    // support for WWW: where an entry lives and how many cached loads run
    [[nodiscard]] static std::string get_folder();
    [[nodiscard]] static std::string EntryFolder(const std::string& url, const std::string& entryName = {});
    [[nodiscard]] static std::string EntryFile(const std::string& url, int version, const std::string& entryName = {});
    static void BeginUse();
    static void EndUse();
};

}  // namespace engine
