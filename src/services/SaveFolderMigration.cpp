#include "services/SaveFolderMigration.h"

#include <filesystem>

#include "content/BundleDependencyTable.h"
#include "content/ContentUtility.h"
#include "engine/Debug.h"
#include "services/NativeUtilities.h"
#include "storage/FileLocations.h"

namespace game {

namespace fs = std::filesystem;

void SaveFolderMigration::CopyFiles(const std::string& sourceRoot) {
    const std::string language = ContentUtility::GetContentLanguage();
    const fs::path source = fs::path(sourceRoot) / language;
    const fs::path target = fs::path(FileLocations::get_DataFolder()) / language;
    std::error_code error;
    fs::create_directories(target, error);
    const std::string names[] = {
        FileLocations::get_ContentIndexFile(),
        FileLocations::get_ContentStringsFile(),
        fs::path(BundleDependencyTable::GetDependencyPath(target.string())).filename().string(),
        fs::path(BundleDependencyTable::GetNamesPath(target.string())).filename().string(),
    };
    for (const std::string& name : names) {
        if (!fs::exists(source / name) || fs::exists(target / name)) continue;
        fs::copy_file(source / name, target / name, error);
        if (error) {
            engine::Debug::LogError("Cannot copy shipped content file '" + (source / name).string() +
                                    "': " + error.message());
            continue;
        }
        NativeUtilities::ExcludeFromBackup("file://" + (target / name).string());
    }
}

}  // namespace game
