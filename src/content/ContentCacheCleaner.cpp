/*
 * Brings the cache folder in line with a table of claimed files. Run makes sure the folder exists,
 * gathers the files below it, deletes the unclaimed ones, measures the claimed ones if the marker
 * asks for it, and prunes empty folders last, because the deletions are what empties them.
 * File-system calls report through error codes, which become log lines, so one failure does not
 * stop the remaining steps.
 */
#include "content/ContentCacheCleaner.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/ContentEntry.h"
#include "content/ContentRequestManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"

namespace game {

namespace fs = std::filesystem;

namespace {

void LogFailure(const std::string& what, const std::string& path, const std::string& reason) {
    engine::Debug::LogError("Content cache cleanup could not " + what + " " + path + ": " + reason);
}

// The marker counts only if its text occurs somewhere in the file; an empty marker file, or one
// that cannot be opened, leaves the size check off.
bool SizeCheckRequested() {
    const fs::path marker = fs::path(engine::Application::get_temporaryCachePath()) /
                            ContentCacheCleaner::kMarkerFileName;
    std::ifstream file(marker, std::ios::binary);
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str().find(ContentCacheCleaner::kMarkerText) != std::string::npos;
}

void DeleteFile(const std::string& path, bool logDeletion) {
    std::error_code error;
    // A false result without an error means the file was already gone, which needs no message.
    if (fs::remove(path, error)) {
        if (logDeletion) engine::Debug::Log(ContentCacheCleaner::kDeletedMessage + path);
    } else if (error) {
        LogFailure("delete", path, error.message());
    }
}

}  // namespace

void ContentCacheCleaner::Run() {
    const std::string cache = ContentRequestManager::CacheFolder();
    std::error_code error;
    fs::create_directories(cache, error);
    if (error) LogFailure("create", cache, error.message());

    // Everything is listed before anything is deleted, so no directory is changed while an
    // iterator walks it. Paths are looked up in the table as exact strings: a key spelled with
    // other separators or letter case would not protect its file.
    std::set<std::string> collected;
    CollectFiles(cache, collected);
    for (const std::string& path : collected)
        if (!files || !files->contains(path)) DeleteFile(path, true);

    if (files && SizeCheckRequested()) {
        for (const auto& [path, entry] : *files) {
            // A size of -1 gives nothing to compare with, so such a file is kept whatever its
            // length.
            if (!entry || entry->get_Size() == -1) continue;
            std::error_code sizeError;
            if (!fs::is_regular_file(path, sizeError)) continue;
            const auto length = fs::file_size(path, sizeError);
            if (sizeError) {
                LogFailure("measure", path, sizeError.message());
                continue;
            }
            // Unlike a stray file, a claimed file of the wrong size goes without a message.
            if (static_cast<std::int64_t>(length) != entry->get_Size()) DeleteFile(path, false);
        }
    }
    RemoveEmptyFolders(cache);
}

// Each call adds the files of the folder's direct subfolders, then recurses into them. For
// cache/a.ogg, cache/Audio/b.ogg and cache/Audio/x/c.ogg, the first call adds b.ogg, the call for
// Audio adds c.ogg, and a.ogg is never added.
void ContentCacheCleaner::CollectFiles(const std::string& folder, std::set<std::string>& paths) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) {
        LogFailure("list", folder, error.message());
        return;
    }
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        if (!it->is_directory(error)) continue;
        const fs::path subfolder = it->path();
        std::error_code listError;
        for (fs::directory_iterator inner(subfolder, listError); !listError && inner != fs::directory_iterator();
             inner.increment(listError))
            if (inner->is_regular_file(listError)) paths.insert(inner->path().string());
        if (listError) LogFailure("list", subfolder.string(), listError.message());
        CollectFiles(subfolder.string(), paths);
    }
    if (error) LogFailure("list", folder, error.message());
}

void ContentCacheCleaner::RemoveEmptyFolders(const std::string& folder) { RemoveEmptyFolders(folder, folder); }

void ContentCacheCleaner::RemoveEmptyFolders(const std::string& folder, const std::string& root) {
    std::error_code error;
    // Subfolders are gathered first because the loop below removes directories, which must not
    // happen under a live iterator.
    std::vector<fs::path> subfolders;
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator(); it.increment(error))
        if (it->is_directory(error)) subfolders.push_back(it->path());
    if (error) LogFailure("list", folder, error.message());
    for (const fs::path& subfolder : subfolders) {
        // Children go first: in a/b/c with no files, c is removed, then b is found empty, then a.
        RemoveEmptyFolders(subfolder.string(), root);
        if (fs::equivalent(subfolder, root, error)) continue;
        std::error_code emptyError;
        if (!fs::is_empty(subfolder, emptyError) || emptyError) continue;
        if (!fs::remove(subfolder, emptyError) && emptyError) LogFailure("delete", subfolder.string(), emptyError.message());
    }
}

}  // namespace game
