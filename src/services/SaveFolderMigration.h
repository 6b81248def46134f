#pragma once

#include <string>

namespace game {

// Moves shipped content files into the data folder.
class SaveFolderMigration {
public:
    // For the current content language, copies the content index files and
    // the bundle dependency files from <sourceRoot>/<language> into
    // <data folder>/<language> when the source exists and the target does not
    // (an existing target, perhaps a downloaded one, is never replaced), and
    // excludes each copy from device backups.
    static void CopyFiles(const std::string& sourceRoot);
    // The copy rule: copies source to destination only when the source exists
    // and the destination does not, and excludes the copy from device backups.
    // True when a copy was made; a failed copy is logged.
    static bool CopyIfMissing(const std::string& source, const std::string& destination);

    SaveFolderMigration() = delete;
};

}  // namespace game
