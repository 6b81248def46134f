#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The device keychain's generic-password items of this application, one per
// identifier (identifiers compare exactly, case included). The stand-in keeps
// every item in one file, <data>/Library/Keychain/keychain.bin, never in the
// clear: the file is AES-128-CBC (PKCS#7) over the items' JSON, behind a fresh
// random 16-byte initialisation vector per write, under the keychain key.
//
// The key is a setting: SetKey, else the device profile's
// "services": {"keychain": {"key": "<32 hex digits>"}}. Without one the items
// live in memory only (one logged error): nothing is written under a key that
// nobody configured, and an existing file is left untouched. A file that does not decrypt under the key (another key, damage) is moved
// aside as keychain.bin.unreadable-<n> and the keychain starts empty, so a
// wrong key never destroys the items.
class KeychainWrapper {
public:
    // The one instance, created once also under concurrent first calls.
    [[nodiscard]] static KeychainWrapper& sharedInstance();

    // items
    // The value bytes of the identifier's item, or none.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> secureDataForIdentifier(const std::string& identifier);
    // Adds or replaces the item; false (and the keychain unchanged) when the file cannot be written.
    [[nodiscard]] bool setSecureData(const std::vector<std::uint8_t>& data, const std::string& identifier);
    // Adds or replaces several items with one write of the file; all or none.
    [[nodiscard]] bool setSecureItems(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& entries);

    // settings
    // The service identifier every item carries.
    [[nodiscard]] static const std::string& get_ServiceName();
    // Replaces the key (the next load and write use it); empty: back to the profile's.
    void SetKey(std::optional<std::array<std::uint8_t, 16>> key);
    // Where the items of the current data folder live.
    [[nodiscard]] static std::string get_FilePath();
    // Forgets what was read, so the next access reads the file again (a restart, for tests).
    void Reload();

    KeychainWrapper(const KeychainWrapper&) = delete;
    KeychainWrapper& operator=(const KeychainWrapper&) = delete;

private:
    KeychainWrapper() = default;
    // The configured key, or none (logged once) when no setting gives one.
    [[nodiscard]] std::optional<std::array<std::uint8_t, 16>> EffectiveKey();
    void EnsureLoaded();
    [[nodiscard]] bool Persist(const std::map<std::string, std::vector<std::uint8_t>>& items);

    std::mutex mutex;
    std::optional<std::array<std::uint8_t, 16>> explicitKey;
    std::string loadedPath;
    bool loaded = false;
    bool missingKeyReported = false;
    std::map<std::string, std::vector<std::uint8_t>> items;
};

}  // namespace platform
