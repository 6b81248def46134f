#pragma once

#include <memory>
#include <string>

#include "content/CachedDataFileSingleton.h"
#include "storage/SerializableObject.h"

namespace game {

// The saved name of the folder content is kept in.
class ContentFolderRecord : public Ser::SerializableObject {
public:
    static constexpr const char* kDefaultFolderName = "Content";
    static constexpr const char* kKey = "folderName";

    std::string folderName = kDefaultFolderName;

    void Serialize() override;
    [[nodiscard]] std::string ToString() const { return "ContentFolder " + folderName; }
};

// The cached data file of the content folder: whenever it wakes or its file
// has been read, a non-empty folder name becomes the file locations' content
// folder and the content service takes the new combined path.
class ContentFolderDataFile : public CachedDataFileSingleton<ContentFolderDataFile> {
public:
    static constexpr const char* kFileKey = "content_folder.txt";
    static constexpr int kCheckOption = 10000;

    void Awake() override;
    void Apply();

    [[nodiscard]] std::string get_FileKey() const override { return kFileKey; }
    [[nodiscard]] int get_CheckOption() const override { return kCheckOption; }
    [[nodiscard]] std::unique_ptr<Ser::SerializableObject> CreateDefaultData() const override;
    [[nodiscard]] ContentFolderRecord* get_Record() const;
    [[nodiscard]] std::string get_FolderName() const;
    [[nodiscard]] static std::string get_StoragePath();

private:
    static const bool registered;
};

}  // namespace game
