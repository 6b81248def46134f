/*
 * Applies the saved content folder name to the file locations and the content service, once on
 * waking and again after each load of the data file.
 */
#include "content/ContentFolderDataFile.h"

#include "content/ContentService.h"
#include "engine/TypeRegistry.h"
#include "storage/FileLocations.h"

namespace game {

// Registration runs as this static member is initialised, before any code needs the type by name.
const bool ContentFolderDataFile::registered = [] {
    engine::TypeRegistry::Register<ContentFolderDataFile, engine::MonoBehaviour>("ContentFolderDataFile");
    return true;
}();

void ContentFolderRecord::Serialize() {
    SerializeString(kKey, folderName, kDefaultFolderName);
    SerializableObject::Serialize();
}

void ContentFolderDataFile::Awake() {
    CachedDataFileSingleton<ContentFolderDataFile>::Awake();
    // The data must exist before Apply, which does nothing when there is no record to read a name
    // from.
    EnsureData();
    Apply();
    (void)add_Loaded([this](const std::string&) { Apply(); });
}

void ContentFolderDataFile::Apply() {
    const std::string folder = get_FolderName();
    // An empty name leaves the current folder in force.
    if (folder.empty()) return;
    FileLocations::SetContentFolder(folder);
    // Refreshing comes after SetContentFolder so that the service sees the new folder.
    ContentService::RefreshContentPath();
}

std::unique_ptr<Ser::SerializableObject> ContentFolderDataFile::CreateDefaultData() const {
    return std::make_unique<ContentFolderRecord>();
}

ContentFolderRecord* ContentFolderDataFile::get_Record() const { return dynamic_cast<ContentFolderRecord*>(get_Data()); }

std::string ContentFolderDataFile::get_FolderName() const {
    const ContentFolderRecord* record = get_Record();
    return record != nullptr ? record->folderName : std::string();
}

std::string ContentFolderDataFile::get_StoragePath() { return FileLocations::get_StoragePath(); }

}  // namespace game
