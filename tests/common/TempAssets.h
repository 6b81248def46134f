#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/TempDataFolder.h"

// A throw-away assets folder for tests of shipped content: files written with
// Write land below it, and the application reads its Resources from it while
// the object lives (a fresh data folder comes with it). The engine's resource
// cache is emptied on creation and destruction, so no test sees another's files.
class TempAssets {
public:
    TempAssets();
    ~TempAssets();
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    // The assets folder.
    [[nodiscard]] const std::string& get_path() const { return path; }
    // Writes (or overwrites) a file at a path relative to the assets folder,
    // creating its folders: Write("Resources/GameData/Items.xml", text).
    void Write(std::string_view relativePath, std::string_view contents) const;
    // Writes Resources/<resourcePath>.xml, the text asset Resources::Load(resourcePath) finds.
    void WriteResource(std::string_view resourcePath, std::string_view contents) const;
    // Copies the shipped string tables of every shipped language (Text/en, Text/fr) here;
    // false when one cannot be read.
    [[nodiscard]] bool CopyShippedTexts() const;
    // Drops the engine's cached resources, so that rewritten files are read again.
    static void ForgetLoaded();

private:
    std::string path;
    std::unique_ptr<TempDataFolder> dataFolder;
};
