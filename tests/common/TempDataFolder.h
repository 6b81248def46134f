#pragma once

#include <string>

// A fresh, empty data folder for one test: configures the application with it
// (and the given assets folder, or the default), starts the preferences from
// it, and on destruction restores the application's defaults, drops the
// preferences and deletes the folder.
class TempDataFolder {
public:
    explicit TempDataFolder(const std::string& assetsFolder = "");
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    [[nodiscard]] const std::string& get_path() const { return path; }

private:
    std::string path;
};
