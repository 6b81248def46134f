#pragma once

#include <string>

namespace platform {

// The do-not-back-up mark of a file, kept as the user extended attribute
// kNoBackupAttribute holding the single byte 1.
class FileAttributes {
public:
    static constexpr const char* kNoBackupAttribute = "user.excludedFromBackup";

    // False when the file is missing or its file system refuses user attributes.
    static bool SetExcludedFromBackup(const std::string& path);
    [[nodiscard]] static bool IsExcludedFromBackup(const std::string& path);
    // The path of a "file://" URL (percent escapes decoded); any other text is
    // taken as a path already.
    [[nodiscard]] static std::string PathFromFileUrl(const std::string& url);

    FileAttributes() = delete;
};

}  // namespace platform
