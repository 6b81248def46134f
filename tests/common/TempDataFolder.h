#pragma once

#include <array>
#include <cstdint>

#include <string>

// A fresh, empty data folder for one test: configures the application with it
// (and the given assets folder, or an absent one inside it), starts the preferences from
// it, gives the keychain its key, leaves the content loader's mode to be decided from its assets,
// and on destruction stops the analytics client and the logging framework (its log file is in the
// folder), restores the application's defaults, drops the preferences, leaves the loader's mode
// undecided again and deletes the folder.
// The keychain key every test data folder sets (a device profile carries it in a run).
inline constexpr std::array<std::uint8_t, 16> kTestKeychainKey = {0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc, 0xfe,
                                                                  0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};

class TempDataFolder {
public:
    explicit TempDataFolder(const std::string& assetsFolder = "");
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    [[nodiscard]] const std::string& get_path() const { return path; }

private:
    std::string path;
    // The shipped content server's folder answers while this folder lives.
    bool servesContent = false;
};
