/*
 * Maps assets to files on disk as cache folder, entry key, version number, and measures and cleans
 * that tree. KeyOf picks the entry's folder, and lookups and cleaning both build their paths
 * through EntryFile, so they agree on the layout. A shared count of running loads makes both
 * cleaning methods refuse while it is above zero. File system errors are taken as error codes and
 * end up in the return values.
 */
#include "engine/Caching.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

#include "engine/Application.h"
#include "engine/Debug.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::atomic<int> activeLoads{0};

// The entry name, or the URL's last path segment, as a folder name: every byte
// outside [A-Za-z0-9._-] becomes %XX (a '/' of a name too), and the names "."
// and ".." are escaped as well, so no entry can name a folder outside the cache
// and two names never share a folder. An empty name becomes "%".
std::string KeyOf(const std::string& url, const std::string& entryName) {
    std::string segment = entryName;
    if (segment.empty()) {
        // The query goes first, as it may hold slashes of its own: "a/b.bin?v=1/2" is cut to
        // "a/b.bin" and gives "b.bin".
        const std::string path = url.substr(0, url.find_first_of("?#"));
        const std::size_t slash = path.find_last_of('/');
        segment = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    if (segment.empty()) return "%";
    if (segment == "." || segment == "..") return segment == "." ? "%2E" : "%2E%2E";
    std::string key;
    // '%' is not plain either, so a name "%41" becomes "%2541" and cannot pass for another name's
    // escape. The bytes are unsigned, which keeps each escape at two hex digits and within the
    // buffer of four.
    for (const unsigned char c : segment) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (plain) {
            key += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            key += escaped;
        }
    }
    return key;
}

}  // namespace

std::string Caching::get_folder() { return (fs::path(Application::get_temporaryCachePath()) / "AssetCache").string(); }

std::string Caching::EntryFolder(const std::string& url, const std::string& entryName) {
    return (fs::path(get_folder()) / KeyOf(url, entryName)).string();
}

std::string Caching::EntryFile(const std::string& url, int version, const std::string& entryName) {
    return (fs::path(EntryFolder(url, entryName)) / std::to_string(version)).string();
}

bool Caching::get_ready() {
    std::error_code error;
    fs::create_directories(get_folder(), error);
    // Asks for the folder's state instead of using the result of create_directories, which is
    // false when the folder already exists.
    return fs::is_directory(get_folder(), error);
}

bool Caching::IsVersionCached(const std::string& url, int version, const std::string& entryName) {
    std::error_code error;
    return fs::is_regular_file(EntryFile(url, version, entryName), error);
}

std::int64_t Caching::get_spaceOccupied() {
    std::error_code error;
    std::int64_t total = 0;
    // A missing folder sets the error on construction, so the loop is skipped and the total is 0.
    for (fs::recursive_directory_iterator it(get_folder(), error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error)) total += static_cast<std::int64_t>(it->file_size(error));
    return total;
}

bool Caching::CleanCache() {
    if (activeLoads.load() > 0) return false;
    std::error_code error;
    const fs::path folder = get_folder();
    if (!fs::exists(folder, error)) return true;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Kept apart from the iterator's error, so a failed removal is reported with its own
        // message. The first failure ends the cleaning.
        std::error_code removal;
        fs::remove_all(it->path(), removal);
        if (removal) {
            Debug::LogWarning("Caching: cannot remove '" + it->path().string() + "': " + removal.message());
            return false;
        }
    }
    return !error;
}

bool Caching::CleanCacheExcept(const std::vector<StoredVersion>& kept) {
    if (activeLoads.load() > 0) return false;
    std::set<fs::path> keptFiles;
    // An entry that was keyed by its URL is matched by giving the last path segment as the name,
    // since KeyOf escapes both the same way.
    for (const StoredVersion& stored : kept) keptFiles.insert(fs::path(EntryFile({}, stored.version, stored.entryName)));
    std::error_code error;
    const fs::path folder = get_folder();
    if (!fs::exists(folder, error)) return true;
    bool cleaned = true;
    // Unlike CleanCache, a failure here is noted and the remaining entries are still handled.
    const auto remove = [&cleaned](const fs::path& path) {
        std::error_code removal;
        fs::remove_all(path, removal);
        if (!removal) return;
        Debug::LogWarning("Caching: cannot remove '" + path.string() + "': " + removal.message());
        cleaned = false;
    };
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code listing;
        // Entries are folders, so a plain file at this level belongs to none and is removed.
        if (!entry->is_directory(listing)) {
            remove(entry->path());
            continue;
        }
        bool keptOne = false;
        for (fs::directory_iterator file(entry->path(), listing), last; !listing && file != last;
             file.increment(listing)) {
            // Paths are compared as text, which works because both sides start from get_folder().
            if (keptFiles.contains(file->path()))
                keptOne = true;
            else
                remove(file->path());
        }
        // After a broken listing a kept version may have gone unseen, so the folder stays.
        if (listing) {
            Debug::LogWarning("Caching: cannot list '" + entry->path().string() + "': " + listing.message());
            cleaned = false;
        } else if (!keptOne) {
            remove(entry->path());
        }
    }
    return cleaned && !error;
}

// Each call needs a matching EndUse, or the count stays above zero and cleaning keeps being
// refused.
void Caching::BeginUse() { activeLoads.fetch_add(1); }

void Caching::EndUse() { activeLoads.fetch_sub(1); }

}  // namespace engine
