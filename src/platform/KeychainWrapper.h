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
// The items' JSON carries an MD5 digest of itself, so damage that still
// decrypts is found too (files written without one are read unchecked).
//
// Every write is followed by a verified copy, keychain.copy.bin beside it: the
// file is written, read back and compared, and only then copied. A file that
// fails (does not decrypt under the key, does not read, fails its digest) or is
// missing beside a copy has its items read from the copy, which becomes the
// file again (logged as a warning); a failing file is first moved aside as
// keychain.bin.unreadable-<n>. The restore never touches the copy, so a process
// killed at any instant of it leaves a keychain the next load restores again.
// Only when the copy fails too, or there is none, is it moved aside as well and
// the keychain starts empty (logged as an error), so a wrong key never destroys
// the items. Without either file the keychain is empty.
//
// The key is a setting: SetKey, else the device profile's
// "services": {"keychain": {"key": "<32 hex digits>"}}. Without one the items
// live in memory only (a key given that does not read is one logged error):
// nothing is written under a key that nobody configured, and existing files are
// left untouched.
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
    // Whether a write goes to the file: false without a key (items kept in memory only).
    [[nodiscard]] bool get_WritesFile();
    // Where the items of the current data folder live, and their copy.
    [[nodiscard]] static std::string get_FilePath();
    [[nodiscard]] static std::string get_CopyPath();
    // Forgets what was read, so the next access reads the file again (a restart, for tests).
    void Reload();
    // The end of a run: removes the temporaries that writes keep beside the
    // file and the copy for reuse (the next write makes them again).
    void Close();

    KeychainWrapper(const KeychainWrapper&) = delete;
    KeychainWrapper& operator=(const KeychainWrapper&) = delete;

private:
    KeychainWrapper() = default;
    // The configured key, or none when no setting gives one (a key that does not read is logged once).
    [[nodiscard]] std::optional<std::array<std::uint8_t, 16>> EffectiveKey();
    void EnsureLoaded();
    [[nodiscard]] bool Persist(const std::map<std::string, std::vector<std::uint8_t>>& items);
    // Writes the copy; one that cannot be written is removed (a failure logged once until a copy is written).
    void WriteCopy(const std::string& copyPath, const std::vector<std::uint8_t>& file);
    void CopyWritten(const std::string& copyPath, bool written);  // logs a failure once and drops the stale copy

    std::mutex mutex;
    std::optional<std::array<std::uint8_t, 16>> explicitKey;
    std::string loadedPath;
    bool loaded = false;
    bool missingKeyReported = false;
    bool copyFailureReported = false;
    std::map<std::string, std::vector<std::uint8_t>> items;
};

}  // namespace platform
