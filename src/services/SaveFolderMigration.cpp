/*
 * Fills the data folder with the current language's shipped files, passing four names through one
 * copy-if-missing step. CopyFiles builds the paths and CopyIfMissing decides file by file, so a
 * repeated run copies only what is still absent.
 */
#include "services/SaveFolderMigration.h"

#include <filesystem>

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
    // copy_file does not create parent folders, so this must come first; an error here is not
    // reported itself and shows up as a failed copy.
    fs::create_directories(target, error);
    const std::string* names[] = {&FileLocations::get_MigratedFileName1(), &FileLocations::get_MigratedFileName2(),
                                  &FileLocations::get_MigratedFileName3(), &FileLocations::get_MigratedFileName4()};
    for (const std::string* name : names) (void)CopyIfMissing((source / *name).string(), (target / *name).string());
}

bool SaveFolderMigration::CopyIfMissing(const std::string& source, const std::string& destination) {
    std::error_code error;
    // These overloads return false on an error instead of throwing, so a source that cannot be
    // queried counts as missing.
    if (!fs::exists(source, error) || fs::exists(destination, error)) return false;
    fs::copy_file(source, destination, fs::copy_options::overwrite_existing, error);
    if (error) {
        engine::Debug::LogError("Cannot copy shipped content file '" + source + "': " + error.message());
        return false;
    }
    NativeUtilities::ExcludeFromBackup("file://" + destination);
    return true;
}

}  // namespace game
