#pragma once

#include <string>
#include <string_view>

namespace game {

// Whole-file reads and writes for the content tables. A write goes to a
// temporary file beside the target, which then replaces it, so a reader never
// sees half a file and a failed write leaves the old file as it was.
class AtomicFile {
public:
    // Creates the missing folders of the path; engine::IOException on failure.
    static void Write(const std::string& path, std::string_view bytes);
    // The whole file; engine::IOException when it cannot be read.
    [[nodiscard]] static std::string ReadAll(const std::string& path);

    AtomicFile() = delete;
};

}  // namespace game
