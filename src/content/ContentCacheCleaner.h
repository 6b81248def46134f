#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_map>

namespace game {

class ContentEntry;

// Removes from the request manager's cache folder every file in its
// subfolders that no catalogue entry claims, optionally (when the size-check
// marker is in the temporary cache) claimed files whose size no longer
// matches their entry, and then the subfolders that became empty. Files
// directly in the cache folder, and the folder itself, always stay. Never
// throws: every file-system failure goes to the engine's error log and the
// cleanup goes on. Main thread only.
class ContentCacheCleaner {
public:
    using FileTable = std::unordered_map<std::string, std::shared_ptr<ContentEntry>>;

    static constexpr const char* kDeletedMessage = "Removed from the content cache: ";
    // In the engine's temporary-cache folder, holding kMarkerText: sizes are checked too.
    static constexpr const char* kMarkerFileName = "content-size-check.txt";
    static constexpr const char* kMarkerText = "check sizes";

    void Run();

    // Full local path -> the entry that claims it; none deletes every collected file.
    [[nodiscard]] const std::shared_ptr<FileTable>& get_Files() const { return files; }
    void set_Files(std::shared_ptr<FileTable> value) { files = std::move(value); }

    // The full path of every file in the subfolders of the folder, at any
    // depth; files directly in the folder are not collected.
    static void CollectFiles(const std::string& folder, std::set<std::string>& paths);
    // Empty subfolders, bottom-up; never the folder itself.
    static void RemoveEmptyFolders(const std::string& folder);

private:
    static void RemoveEmptyFolders(const std::string& folder, const std::string& root);

    std::shared_ptr<FileTable> files;
};

}  // namespace game
