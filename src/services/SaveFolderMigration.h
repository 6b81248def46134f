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

    SaveFolderMigration() = delete;
};

}  // namespace game
