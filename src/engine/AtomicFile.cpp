/*
 * Replaces a file by writing a temporary one beside it, flushing, closing and renaming it, and
 * then flushing the folder. Folder flushes run at once or gather in a process-wide set under one
 * lock, which FlushFolders or the exit handler drains. TryWrite does the work and reports failure
 * as text; Write turns that text into an exception. Emptying and reading work on the file itself.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>

#include "engine/Exceptions.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Best effort: a folder that cannot be opened is skipped and a failed flush is not reported, since
// the rename has already taken place by then.
void FlushFolder(const std::string& folder) {
    const int entry = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (entry < 0) return;
    ::fsync(entry);
    ::close(entry);
}

// The folders whose renames wait for FlushFolders, once, however many writes renamed into each.
struct LaterFolders {
    std::mutex lock;
    std::set<std::string> folders;
    bool exitFlushRegistered = false;
    // Set under the lock before the exit handler drains the set, so a write during exit either
    // gets its folder in before the drain or sees the flag and flushes the folder itself.
    bool exiting = false;
};

LaterFolders& Later() {
    static LaterFolders* later = new LaterFolders;  // outlives every static that may write at exit
    return *later;
}

void FlushLaterFolders() {
    std::set<std::string> folders;
    {
        std::lock_guard guard(Later().lock);
        // Swapping empties the shared set while the lock is held, so the slow flushes below run
        // without blocking writers.
        folders.swap(Later().folders);
    }
    for (const std::string& folder : folders) FlushFolder(folder);
}

// A rename left for later, flushed at FlushFolders or at the process's exit.
void FlushFolderLater(const std::string& folder) {
    {
        std::lock_guard guard(Later().lock);
        if (!Later().exiting) {
            Later().folders.insert(folder);
            if (!Later().exitFlushRegistered) {
                // One handler serves the whole process; it is registered when the first folder is
                // put off.
                Later().exitFlushRegistered = true;
                std::atexit([] {
                    {
                        std::lock_guard exitGuard(Later().lock);
                        Later().exiting = true;
                    }
                    FlushLaterFolders();
                });
            }
            return;
        }
    }
    FlushFolder(folder);  // the exit's flush has run: nothing comes later
}

}  // namespace

void AtomicFile::FlushFolders() { FlushLaterFolders(); }

std::string AtomicFile::TryWrite(const std::string& path, std::string_view bytes, FolderFlush folderFlush) {
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return "cannot create folder '" + folder.string() + "': " + error.message();

    // Being in the target's own folder keeps the rename within one file system, where it replaces
    // the target in one step.
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot create '" + temporary + "': " + std::strerror(errno);
    auto fail = [&](const std::string& what) {
        // The message is built first because close and unlink may overwrite errno.
        const std::string message = what + " '" + temporary + "': " + std::strerror(errno);
        ::close(fd);
        ::unlink(temporary.c_str());
        return message;
    };
    std::size_t written = 0;
    while (written < bytes.size()) {
        // A write may take fewer bytes than asked: if 6 of 10 are taken, the next call starts at
        // offset 6 with 4 left. An interrupted call is simply repeated.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write");
        }
        written += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on incomplete contents.
    if (::fsync(fd) != 0) return fail("cannot flush");
    // A failed close is handled apart from the other failures, because fail would close the
    // descriptor a second time.
    if (::close(fd) != 0) {
        const std::string message = "cannot close '" + temporary + "': " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return message;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string message = "cannot replace '" + path + "': " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return message;
    }
    // The rename is durable only once the folder entry is.
    if (folderFlush == FolderFlush::Later)
        FlushFolderLater(folder.string());
    else
        FlushFolder(folder.string());
    return {};
}

void AtomicFile::Empty(const std::string& path) {
    // Without O_CREAT a missing file gives ENOENT, which counts as already empty.
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return;
        throw IOException("cannot empty '" + path + "': " + std::strerror(errno));
    }
    if (::fsync(fd) != 0) {
        const std::string message = "cannot flush '" + path + "': " + std::strerror(errno);
        ::close(fd);
        throw IOException(message);
    }
    if (::close(fd) != 0) throw IOException("cannot close '" + path + "': " + std::strerror(errno));
}

void AtomicFile::Write(const std::string& path, std::string_view bytes) {
    const std::string failure = TryWrite(path, bytes);
    if (!failure.empty()) throw IOException(failure);
}

std::string AtomicFile::ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw IOException("cannot open '" + path + "' for reading");
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) throw IOException("cannot read '" + path + "'");
    return bytes;
}

}  // namespace engine
