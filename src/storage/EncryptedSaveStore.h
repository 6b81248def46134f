#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/LoggedObject.h"
#include "storage/SaveFileHeader.h"

namespace game {

// Keeps one text payload per save file under the persistent data folder. A
// file holds Base64 text of AES-128-CBC (PKCS#7) encrypted GZip data of a
// SaveFileHeader (version 6); version-5 files are read and converted. Every
// save first keeps the previous payload as backup A (the main file itself is
// moved there when it holds it); every load tries the main file, backup A,
// then backup B and makes backup B hold what it found (left alone when it does
// already).
// A path not yet read in the run is read before its first save, so a save
// never replaces files that were not read. Files go through SecureStorage
// (atomic, digest-verified). A file that is empty, refused, does not decode or
// has an unknown version is never overwritten: it is moved aside
// ("<path>.refused-<stamp>" by SecureStorage, otherwise
// "<path>.unusable-<stamp>") with an error logged, and the next candidate read.
// Static and main-thread only. Neither the key nor a payload is ever logged.
class EncryptedSaveStore : public LoggedObject<EncryptedSaveStore> {
public:
    using Key = std::array<std::uint8_t, 16>;

    // set-up
    // The cipher key (also the CBC initialisation vector, as the file format
    // requires). Until set, the configuration entry "Save.FileKey" (32 hex
    // digits, shipped in Resources/Config/Save.xml) is read, from the shipped
    // configuration itself while the content store is not ready. Without a key
    // Load reads nothing and Save writes nothing: the files stay as they are.
    static void SetKey(const Key& key);
    // Back to first-use state: the configured key, no cached payload or device
    // id, flag clear. A new run of the game starts here.
    static void Reset();

    // paths
    // Empty for an empty key; engine::OverflowException when the key holds a
    // character above code 255.
    [[nodiscard]] static std::string GetPathForKey(const std::string& key);
    [[nodiscard]] static std::string GetDefaultPath();
    [[nodiscard]] static std::string GetBackupPathA(const std::string& path);
    [[nodiscard]] static std::string GetBackupPathB(const std::string& path);

    // saving and loading (an empty path means the default path)
    // The payload found in the main file or a backup, or the empty string.
    [[nodiscard]] static std::string Load(const std::string& path);
    // Whether the main file was written. A path this run has not read (with
    // the current key) nor saved is read first, as Load reads it.
    static bool Save(const std::string& path, const std::string& payload);
    // The saves tried with a key in this process: written, not written, and
    // not written since the last one that was.
    struct SaveTally {
        std::int64_t written = 0;
        std::int64_t failed = 0;
        std::int64_t failedSinceWritten = 0;
    };
    [[nodiscard]] static SaveTally get_SaveTally();
    // Removes the main file and both backups, ignoring every error.
    static void Delete(const std::string& path);
    // Copies the default-path file over the key's path; true when there is none.
    [[nodiscard]] static bool AdoptDefaultFile(const std::string& key);

    // identity and conversion flag
    [[nodiscard]] static const std::string& GetDeviceId();
    [[nodiscard]] static bool get_NeedsResave();
    static void SetNeedsResave(bool value);

    // file format
    [[nodiscard]] static std::string Protect(std::span<const std::uint8_t> data);
    // engine::FormatException for text that is not Base64 or does not decrypt; white space
    // before and after the Base64 text is no part of it.
    [[nodiscard]] static std::vector<std::uint8_t> Unprotect(const std::string& text);
    // Protect and Unprotect for UTF-8 text with a key and initialisation
    // vector of the caller's.
    [[nodiscard]] static std::string ProtectString(const std::string& text, const Key& key, const Key& iv);
    [[nodiscard]] static std::string UnprotectString(const std::string& text, const Key& key, const Key& iv);
    // The header of a file's text (version 6, or a converted version-5 layout);
    // none when the text is empty, does not decrypt or does not parse.
    [[nodiscard]] static std::optional<SaveFileHeader> Parse(const std::string& text);

    // digests
    // MD5 of one byte per character (code units above 255 raise
    // engine::OverflowException) as upper-case hex; maxLength >= 1 cuts the
    // result.
    [[nodiscard]] static std::string Md5Hex(const std::string& text, int maxLength);
    [[nodiscard]] static std::vector<std::uint8_t> FromHex(const std::string& text);

    // time-stamped copies taken before each read, kept per source file
    static constexpr int kKeptReadCopies = 5;
    [[nodiscard]] static std::vector<std::string> ListReadCopies(const std::string& path);

    EncryptedSaveStore() = delete;

private:
    // Load's reading of the main file and its backups; the cache follows.
    static std::string ReadFiles(const std::string& main);
    // The payload of one file; `text` is the file's text, `canonical` whether it
    // is a save of this version from this device, and
    // `digest` the text's SHA-256.
    static std::string ReadPayload(const std::string& path, std::string& text, bool& canonical,
                                   std::vector<std::uint8_t>& digest);
    // The text a save of the payload writes.
    static std::string EncodeSaveText(const std::string& payload);
    static bool WriteSaveFile(const std::string& path, const std::string& payload);
    static bool WriteSaveText(const std::string& path, const std::string& text);
    static void TakeReadCopy(const std::string& path);
    static void MoveAside(const std::string& path, const char* reason);
};

}  // namespace game
