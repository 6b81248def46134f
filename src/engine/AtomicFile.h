#pragma once

#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and writes. A write goes to a temporary file beside the
// target, is flushed to the disk and then renamed over the target (and the
// folder entry flushed), so a reader sees either the old file or the new one,
// never half of one, and a failed write leaves the old file as it was.
class AtomicFile {
public:
    // When the folder entry of a write is flushed: at once, or at the next
    // FlushFolders (the run's end, and the process's at the latest). The file is
    // flushed before it takes its place either way, so a crash of the system
    // leaves the old file or the new one whole; with Later, until that flush it
    // may bring back the old one.
    enum class FolderFlush { Now, Later };

    // Creates the missing folders of the path. IOException on failure.
    static void Write(const std::string& path, std::string_view bytes);
    // As Write; returns what failed, or an empty string.
    [[nodiscard]] static std::string TryWrite(const std::string& path, std::string_view bytes,
                                              FolderFlush folderFlush = FolderFlush::Now);
    // Empties the file in place and flushes it to the disk: cutting a file to
    // nothing is one step, so a reader or a crash finds it whole or empty, with
    // no temporary file or folder entry to flush. A missing file stays missing.
    // IOException on failure.
    static void Empty(const std::string& path);
    // Flushes the folders whose entries writes with FolderFlush::Later left unflushed.
    static void FlushFolders();
    // The whole file. IOException when it is missing or cannot be read.
    [[nodiscard]] static std::string ReadAll(const std::string& path);

    AtomicFile() = delete;
};

}  // namespace engine
