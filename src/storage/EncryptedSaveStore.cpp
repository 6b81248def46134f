/*
 * Keeps the game's save as compressed, encrypted text in one main file per path, with two backups
 * and a few dated copies taken before reads. Loading runs from ReadFiles through ReadPayload to
 * Parse, trying one file after another until a payload turns up. Saving encodes the payload and
 * hands it to SecureStorage together with the text it replaces. Both directions share one
 * StoreState that remembers the key, the latest payload and the path it belongs to. A save to any
 * other path therefore reads that path's files first, and a change of key forgets the remembered
 * path.
 */
#include "storage/EncryptedSaveStore.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "analytics/AnalyticsReporter.h"
#include "engine/Application.h"
#include "engine/Base64.h"
#include "engine/Crypto.h"
#include "engine/Exceptions.h"
#include "engine/SystemInfo.h"
#include "services/CompressionUtil.h"
#include "storage/ConfigKeys.h"
#include "storage/SecureStorage.h"

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPathText = "/save_";
constexpr const char* kExtension = ".dat";
constexpr const char* kDefaultName = "/save.dat";
constexpr const char* kSuffixA = ".a";
constexpr const char* kSuffixB = ".b";
constexpr const char* kUnusableInfix = ".unusable-";
constexpr const char* kCopyPrefix = "readcopy_";
constexpr const char* kCopySuffix = ".copy";

// The cipher key is a configuration entry (32 hex digits). Files are readable
// only with the key they were written with, so the entry never changes; it is
// read from the shipped configuration while the content store is not ready
// (a damaged downloaded content index must not hide the save).
constexpr const char* kKeyEntry = "Save.FileKey";

// The cached payload and text describe one path at a time, the one in knownPath, so the three
// fields must change together. ReadFiles sets all of them; Save replaces payload and text once
// knownPath matches its own path.
struct StoreState {
    EncryptedSaveStore::Key key{};
    bool keySet = false;
    bool missingKeyReported = false;
    std::optional<std::string> deviceId;
    // Empty means there is no previous payload to back up, and Save then writes the main file
    // alone.
    std::string cachedPayload;
    // The text a file holding cachedPayload has, when known (else empty).
    std::string cachedText;
    // The main path whose files this run has read with the key (or written):
    // cachedPayload is that path's latest payload. Another path is read
    // before it is written, so that its backup A takes its previous payload.
    std::optional<std::string> knownPath;
    // Raised by Parse when it converts the raw old layout and cleared at the start of Load;
    // callers can change it through SetNeedsResave.
    bool needsResave = false;
    // Shared by read copies and files moved aside, and raised before each use, so two names made
    // within the same millisecond still differ.
    int copySequence = 0;
    EncryptedSaveStore::SaveTally tally;
};

StoreState& State() {
    static StoreState state;
    return state;
}

// The key from SetKey, else the configuration entry (kept for the run; its
// text is never logged); none, logged once, when neither gives one.
const EncryptedSaveStore::Key* ConfiguredKey() {
    StoreState& state = State();
    // A key already held wins, so the configuration is consulted just until it first yields a
    // usable key.
    if (state.keySet) return &state.key;
    if (const std::optional<std::string> entry = ConfigKeys::GetShippedValue(kKeyEntry)) {
        std::vector<std::uint8_t> bytes;
        // Text that is not hex leaves bytes empty and so fails the length check below, like a key
        // of the wrong size: 32 digits give 16 bytes and pass, 30 digits give 15 and do not.
        try {
            bytes = EncryptedSaveStore::FromHex(*entry);
        } catch (const engine::FormatException&) {
        }
        if (bytes.size() == state.key.size()) {
            std::copy(bytes.begin(), bytes.end(), state.key.begin());
            state.keySet = true;
            return &state.key;
        }
    }
    // The flag silences the log, not the lookup: the next call reads the entry again, so one that
    // becomes available later is still taken.
    if (!state.missingKeyReported) {
        state.missingKeyReported = true;
        EncryptedSaveStore::Error(
            "no save key: the configuration entry {0} is missing or not a 16-byte hex key; save files are neither "
            "read nor written",
            kKeyEntry);
    }
    return nullptr;
}

// For the encoding and decoding paths, which cannot go on without a key. Load and Save ask
// ConfiguredKey first and return early, so a missing key does not reach them as this exception.
const EncryptedSaveStore::Key& RequireKey() {
    const EncryptedSaveStore::Key* key = ConfiguredKey();
    if (key == nullptr) throw engine::InvalidOperationException("no save key is configured");
    return *key;
}

std::string OrDefault(const std::string& path) {
    return path.empty() ? EncryptedSaveStore::GetDefaultPath() : path;
}

// Turns an empty result from the engine into an exception, so callers can chain the returned bytes
// straight into Base64 or decompression without a check of their own.
std::vector<std::uint8_t> Aes(std::span<const std::uint8_t> data, const EncryptedSaveStore::Key& key,
                              const EncryptedSaveStore::Key& iv, bool encrypt) {
    std::optional<std::vector<std::uint8_t>> out = engine::Crypto::Aes128Cbc(encrypt, key, iv, data);
    if (!out) throw engine::FormatException("aes: data does not decrypt");
    return std::move(*out);
}

std::vector<std::uint8_t> Base64Decode(std::string_view text) {
    // White space around the text (a final newline, CR LF, a leading blank line) is no part of it.
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    // The trimming above touches just the two ends; white space inside the text reaches TryDecode
    // as it is.
    std::vector<std::uint8_t> out;
    if (!engine::Base64::TryDecode(text, out)) throw engine::FormatException("base64: invalid text");
    return out;
}

// One byte per UTF-16 code unit of the UTF-8 text; above 255 is an overflow.
std::vector<std::uint8_t> Latin1Bytes(const std::string& text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
        } else if ((lead & 0xE0) == 0xC0 && i + 1 < text.size()) {
            // The two-byte form carries 5 + 6 bits. C3 A9 gives 3 << 6 | 0x29 = 192 + 41 = 233 and
            // becomes one byte; C4 80 gives 256 and is the first code to overflow.
            const unsigned code = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            if (code > 255) throw engine::OverflowException("md5: character above code 255");
            out.push_back(static_cast<std::uint8_t>(code));
            i += 2;
        } else {
            // Also reached by sequences of three or more bytes, by a stray continuation byte and
            // by a two-byte lead that ends the text, so malformed UTF-8 raises the same exception.
            throw engine::OverflowException("md5: character above code 255");
        }
    }
    return out;
}

// Replaces byte by byte and keeps the length, which the size check in ListReadCopies relies on. A
// two-byte UTF-8 letter becomes two underscores.
std::string Sanitise(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        // The limit of 0x80 keeps the result independent of the locale, in which isalnum may
        // accept higher bytes.
        if (!(std::isalnum(u) && u < 0x80) && c != '-' && c != '.' && c != '_') c = '_';
    }
    return out;
}

// Fixed-width, so names sort by time: yyyyMMdd-HHmmss-mmm-ssssss.
std::string CopyStamp(int sequence) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    // UTC, so a change of time zone or daylight saving does not disturb the order of the names.
    gmtime_r(&seconds, &utc);
    char text[96];
    // The sequence is cut to six digits to hold the width: 7 prints as 000007, 1000000 wraps to
    // 000000, and a negative value becomes 0 rather than adding a sign.
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d-%03d-%06d", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis), sequence % 1000000 < 0 ? 0 : sequence % 1000000);
    return text;
}
// The sum of the parts of the stamp: 8 + 1 + 6 + 1 + 3 + 1 + 6 = 26. It must follow any change to
// the format in CopyStamp, or ListReadCopies finds no copies and old ones are no longer removed.
constexpr std::size_t kStampLength = 26;

// Keeps the final slash, so folder + name gives the path back: "a/b/save.dat" splits into "a/b/"
// and "save.dat". Without a slash the folder is empty and the name is the whole path.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// ---- set-up

void EncryptedSaveStore::SetKey(const Key& key) {
    StoreState& state = State();
    // Files read with another key (or none) were not read with this one.
    if (!state.keySet || state.key != key) state.knownPath.reset();
    // The cached payload may stay behind here: with knownPath cleared, the next Save runs
    // ReadFiles, which replaces it before it is used.
    state.key = key;
    state.keySet = true;
}

// Drops the tally and the copy sequence along with the key and the cache. A reference obtained
// earlier from GetDeviceId is no longer valid afterwards.
void EncryptedSaveStore::Reset() { State() = StoreState{}; }

// ---- paths

std::string EncryptedSaveStore::GetPathForKey(const std::string& key) {
    if (key.empty()) return {};
    // The digest turns any accepted key into 32 hex digits, so characters such as a slash in the
    // key cannot alter the folder.
    return engine::Application::get_persistentDataPath() + kPathText + Md5Hex(key, 0) + kExtension;
}

std::string EncryptedSaveStore::GetDefaultPath() {
    return engine::Application::get_persistentDataPath() + kDefaultName;
}

std::string EncryptedSaveStore::GetBackupPathA(const std::string& path) { return OrDefault(path) + kSuffixA; }
std::string EncryptedSaveStore::GetBackupPathB(const std::string& path) { return OrDefault(path) + kSuffixB; }

// ---- saving and loading

std::string EncryptedSaveStore::Load(const std::string& path) {
    // Cleared before the key check, so after Load the flag speaks of this load alone, even when
    // nothing could be read.
    State().needsResave = false;
    // Without the key nothing can be read, and nothing is moved aside as unreadable.
    if (ConfiguredKey() == nullptr) return {};
    // Goes to disk on each call, even for a path that is already cached.
    return ReadFiles(OrDefault(path));
}

// The order matters: an unread path is read first, the previous text is taken from the cache next,
// and the cache gets the new payload last. Updating the cache earlier would put the new payload
// into backup A as well.
bool EncryptedSaveStore::Save(const std::string& path, const std::string& payload) {
    StoreState& state = State();
    // Returning here also leaves the tally alone, so it counts just the saves tried with a key.
    if (ConfiguredKey() == nullptr) return false;  // the files on disk stay as they are
    const std::string main = OrDefault(path);
    // An empty optional differs from every string, so the first save after start, Reset or a
    // change of key takes this branch too.
    if (state.knownPath != main) {
        // Not read in this run (or not since the key came): read it first, so
        // that nothing on disk is replaced unread. The conversion flag is the
        // profile's, about its own load; this write supersedes the read anyway.
        const bool needsResave = state.needsResave;
        (void)ReadFiles(main);
        state.needsResave = needsResave;
    }
    bool written = false;
    std::string text;
    // With no previous payload there is nothing to put into backup A, and a backup A already on
    // disk is left as it is.
    if (state.cachedPayload.empty()) {
        text = EncodeSaveText(payload);
        written = WriteSaveText(main, text);
    } else {
        // Backup A takes the previous payload's text as it is (the main file
        // is moved there when it holds it), recorded with the main file's digest.
        const std::string previous =
            state.cachedText.empty() ? EncodeSaveText(state.cachedPayload) : std::move(state.cachedText);
        text = EncodeSaveText(payload);
        const fs::path target = fs::path(SecureStorage::get_DataPath()) / main;
        const fs::path backup = fs::path(SecureStorage::get_DataPath()) / (main + kSuffixA);
        try {
            SecureStorage::WriteVerifiedWithBackup(target.string(), (fs::path(SecureStorage::get_TempPath()) / main).string(),
                                                   SecureStorage::Bytes(text.begin(), text.end()), backup.string(),
                                                   SecureStorage::Bytes(previous.begin(), previous.end()));
            written = true;
        } catch (const std::exception& error) {
            Error("save file {0} not written: {1}", main, error.what());
        }
    }
    state.cachedPayload = payload;
    // Kept so that the next save can give backup A this exact text without compressing and
    // encrypting the payload again.
    state.cachedText = std::move(text);
    EncryptedSaveStore::SaveTally& tally = state.tally;
    // Results of written, failed, failed, written take failedSinceWritten through 0, 1, 2, 0,
    // while failed ends at 2.
    if (written) {
        ++tally.written;
        tally.failedSinceWritten = 0;
    } else {
        ++tally.failed;
        ++tally.failedSinceWritten;
    }
    return written;
}

EncryptedSaveStore::SaveTally EncryptedSaveStore::get_SaveTally() { return State().tally; }

void EncryptedSaveStore::Delete(const std::string& path) {
    const std::string main = OrDefault(path);
    for (const std::string& file : {main, main + kSuffixA, main + kSuffixB}) {
        std::error_code ignored;
        // The error_code overload does not throw, so trouble with one file does not stop the
        // removal of the others; a missing file is not an error at all.
        fs::remove(file, ignored);
    }
}

// Takes over the main default file and leaves it and its backups in place. The text is carried
// across without being decoded, so no cipher key is needed here.
bool EncryptedSaveStore::AdoptDefaultFile(const std::string& key) {
    if (key.empty()) return false;
    std::error_code error;
    const std::string source = GetDefaultPath();
    // Nothing to adopt counts as success; false is left for an empty key or a copy that failed.
    if (!fs::exists(source, error)) return true;
    // Through the verified store both ways: a plain copy would carry no digest
    // for the new path and be refused at the next load.
    try {
        SecureStorage::WriteFile(GetPathForKey(key), SecureStorage::ReadFile(source));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- identity and flag

const std::string& EncryptedSaveStore::GetDeviceId() {
    StoreState& state = State();
    // Computed on first request and kept until Reset, since EncodeSaveText and ReadPayload ask for
    // it on every file.
    if (!state.deviceId) state.deviceId = Md5Hex(engine::SystemInfo::get_deviceUniqueIdentifier(), 0);
    return *state.deviceId;
}

bool EncryptedSaveStore::get_NeedsResave() { return State().needsResave; }
void EncryptedSaveStore::SetNeedsResave(bool value) { State().needsResave = value; }

// ---- file format

std::string EncryptedSaveStore::Protect(std::span<const std::uint8_t> data) {
    const Key& key = RequireKey();
    // Compression has to come before encryption, because encrypted bytes no longer hold patterns
    // that GZip could shorten.
    return engine::Base64::Encode(Aes(CompressionUtil::Compress(data), key, key, true));
}

std::vector<std::uint8_t> EncryptedSaveStore::Unprotect(const std::string& text) {
    const Key& key = RequireKey();
    std::vector<std::uint8_t> plain = Aes(Base64Decode(text), key, key, false);
    // Data without a GZip header is returned as decrypted, so files stored uncompressed can be
    // read as well.
    if (CompressionUtil::IsGZip(plain)) return CompressionUtil::Decompress(plain);
    return plain;
}

// Works from its arguments alone and does not touch the store's own key or state, so it can be
// used before a save key is available.
std::string EncryptedSaveStore::ProtectString(const std::string& text, const Key& key, const Key& iv) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    return engine::Base64::Encode(Aes(CompressionUtil::Compress(bytes), key, iv, true));
}

std::string EncryptedSaveStore::UnprotectString(const std::string& text, const Key& key, const Key& iv) {
    std::vector<std::uint8_t> plain = Aes(Base64Decode(text), key, iv, false);
    if (CompressionUtil::IsGZip(plain)) plain = CompressionUtil::Decompress(plain);
    return {plain.begin(), plain.end()};
}

// Tries the layouts from the most to the least recognisable: the magic, then the counted old
// header, then the raw old layout. Besides returning a header it can raise the resave flag and
// report a migration, so calling it is not free of side effects.
std::optional<SaveFileHeader> EncryptedSaveStore::Parse(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::vector<std::uint8_t> data;
    try {
        data = Unprotect(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    try {
        if (SaveFileHeader::StartsWithMagic(data)) return SaveFileHeader::FromBytes(data);
        // Version 5: the 16-bit-count header, or, when its counts do not hold
        // (a payload over 65535 bytes wrapped its count), the raw layout.
        std::optional<LegacySaveFileHeader> legacy;
        // A FormatException here just means the counts do not fit, and the raw layout below is
        // still tried. Any other exception goes to the outer handler and ends in no header.
        try {
            legacy = LegacySaveFileHeader::FromBytes(data);
        } catch (const engine::FormatException&) {
        }
        if (legacy && legacy->version == ConfigKeys::get_PreviousSaveVersion()) {
            SaveFileHeader header;
            header.magic = SaveFileHeader::kMagic;
            // The old version number is kept, so ReadPayload does not call the text canonical and
            // ReadFiles writes backup B in the current format.
            header.version = legacy->version;
            header.payload = std::move(legacy->payload);
            header.deviceId = std::move(legacy->deviceId);
            Info("read a version-5 save file");
            return header;
        }
        const std::size_t n = data.size();
        // The raw layout has 2 bytes in front, the payload, a 4-byte version, 2 more bytes and a
        // 32-byte device id. An empty payload therefore makes 2 + 38 = 40 bytes, the least this
        // branch can slice.
        if (n >= 40) {
            const std::uint8_t* at = data.data() + (n - 38);
            // Built byte by byte with the lowest first, so neither alignment nor the host's byte
            // order matters: 05 00 00 00 gives 5. The casts keep the shift by 24 out of signed
            // arithmetic.
            const std::int32_t version = static_cast<std::int32_t>(
                static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
                static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24);
            if (version == ConfigKeys::get_PreviousSaveVersion()) {
                SaveFileHeader header;
                header.magic = SaveFileHeader::kMagic;
                header.version = ConfigKeys::get_SaveVersion();
                // For 50 bytes the payload is bytes 2 to 11, the version starts at 12 and the
                // device id fills 18 to 49.
                header.payload.assign(data.begin() + 2, data.begin() + static_cast<std::ptrdiff_t>(n - 38));
                header.deviceId.assign(data.end() - 32, data.end());
                State().needsResave = true;
                Info("converted a raw version-5 save file");
                AnalyticsReporter::LogSaveMigrated();
                return header;
            }
        }
        // A header that parsed but carries another version is still returned, so that ReadPayload
        // can check the number and name an unsupported version as the reason for moving the file
        // aside.
        if (legacy) {
            SaveFileHeader header;
            header.version = legacy->version;
            header.payload = std::move(legacy->payload);
            header.deviceId = std::move(legacy->deviceId);
            return header;
        }
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// ---- digests

std::string EncryptedSaveStore::Md5Hex(const std::string& text, int maxLength) {
    const std::vector<std::uint8_t> bytes = Latin1Bytes(text);
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const std::uint8_t byte : engine::Crypto::Md5::Of(bytes)) {
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 0xF]);
    }
    // A limit below 1 means the full 32 digits. The min keeps a limit such as 40 from padding the
    // text with null characters.
    if (maxLength >= 1) hex.resize(std::min<std::size_t>(static_cast<std::size_t>(maxLength), hex.size()));
    return hex;
}

// Accepts both letter cases and rejects odd lengths before reading a digit; empty text gives no
// bytes. "1F" becomes 1 << 4 | 15 = 31.
std::vector<std::uint8_t> EncryptedSaveStore::FromHex(const std::string& text) {
    auto digit = [](char c) -> int {
        const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (u >= '0' && u <= '9') return u - '0';
        if (u >= 'A' && u <= 'F') return u - 'A' + 10;
        throw engine::FormatException("hex: invalid digit");
    };
    if (text.size() % 2 != 0) throw engine::FormatException("hex: odd length");
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(digit(text[i]) << 4 | digit(text[i + 1])));
    }
    return out;
}

// ---- time-stamped copies

std::vector<std::string> EncryptedSaveStore::ListReadCopies(const std::string& path) {
    const std::string folder = FolderOf(path);
    const std::string name = Sanitise(NameOf(path));
    const std::string prefix = kCopyPrefix;
    const std::string suffix = kCopySuffix;
    std::vector<std::string> copies;
    std::error_code error;
    // With the error_code overload a folder that cannot be opened yields an empty range, and so an
    // empty list.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.empty() ? "." : folder, error)) {
        // The exact length fixes where the stamp ends: for save.dat it is 9 + 26 + 1 + 8 + 5 = 49.
        // It also keeps the copies of save.dat apart from those of save.dat.a.
        const std::string file = entry.path().filename().string();
        // prefix, stamp, '_', the source's sanitised name, suffix
        if (file.size() != prefix.size() + kStampLength + 1 + name.size() + suffix.size()) continue;
        if (file.compare(0, prefix.size(), prefix) != 0) continue;
        if (file.compare(prefix.size() + kStampLength, 1 + name.size() + suffix.size(), "_" + name + suffix) != 0) {
            continue;
        }
        copies.push_back(folder + file);
    }
    // Prefix and name are equal in all entries, so the stamp decides and the oldest copy comes
    // first, as TakeReadCopy needs.
    std::sort(copies.begin(), copies.end());
    return copies;
}

// ---- private

std::string EncryptedSaveStore::ReadFiles(const std::string& main) {
    StoreState& state = State();
    std::string text;
    bool canonical = false;
    std::vector<std::uint8_t> digest;
    const std::string backupB = main + kSuffixB;
    std::string source = main;
    std::error_code error;
    // Asked before the read, because ReadPayload may move the main file aside and the warning
    // below would then call it missing.
    const bool mainThere = fs::exists(fs::path(SecureStorage::get_DataPath()) / main, error);
    std::string payload = ReadPayload(source, text, canonical, digest);
    // An empty payload leads on to the next candidate, be the file missing, unusable or a valid
    // save of nothing. Assigning source inside the call leaves it naming the last file tried.
    if (payload.empty()) payload = ReadPayload(source = main + kSuffixA, text, canonical, digest);
    if (payload.empty()) payload = ReadPayload(source = backupB, text, canonical, digest);
    if (!payload.empty() && source != main)
        Warn("save file {0} {1}; the save was read from {2} ({3})", main, mainThere ? "could not be used" : "is missing",
             source, source == backupB ? "the backup of what the last load found" : "the save before the last");
    if (!payload.empty()) {
        // Text from another device or an older version is not copied; the payload is encoded
        // afresh, even when it came from backup B itself.
        if (!canonical) {
            (void)WriteSaveFile(backupB, payload);
        } else if (source != backupB) {
            // Backup B is rewritten only when it does not hold that text already.
            bool same = false;
            try {
                const fs::path pathB = fs::path(SecureStorage::get_DataPath()) / backupB;
                std::error_code error;
                // Comparing sizes first spares reading a file that cannot match. Equal bytes are
                // not enough either: the digest must be on record, or backup B is written again.
                if (fs::file_size(pathB, error) == text.size() && !error) {
                    const SecureStorage::Bytes bytes = SecureStorage::ReadAllBytes(pathB.string());
                    same = bytes.size() == text.size() &&
                           std::memcmp(bytes.data(), text.data(), text.size()) == 0 &&
                           SecureStorage::IsRecorded(pathB.string(), digest);
                }
            } catch (const std::exception&) {
            }
            if (!same) (void)WriteSaveText(backupB, text);
        }
    }
    state.cachedPayload = payload;
    // Text that is not canonical is dropped, which makes the next Save encode the previous payload
    // anew for backup A. The move must come after the comparison and write above.
    state.cachedText = canonical ? std::move(text) : std::string();
    // Set even when no file gave a payload, so the next Save goes straight to writing instead of
    // searching again.
    state.knownPath = main;
    return payload;
}

std::string EncryptedSaveStore::ReadPayload(const std::string& path, std::string& text, bool& canonical,
                                            std::vector<std::uint8_t>& digest) {
    // The copy comes first, while the file still has its original name and content; the steps
    // below may move it aside.
    TakeReadCopy(path);
    text.clear();
    canonical = false;
    try {
        const SecureStorage::Bytes bytes =
            SecureStorage::ReadVerified((fs::path(SecureStorage::get_DataPath()) / path).string(), digest);
        text.assign(bytes.begin(), bytes.end());
    } catch (const SecureStorageException&) {
        // Secure storage moved the file aside and logged it; a backup is tried next.
        return {};
    } catch (const std::exception&) {
        return {};
    }
    if (text.empty()) {
        MoveAside(path, "is empty");
        return {};
    }
    std::optional<SaveFileHeader> header = Parse(text);
    if (!header) {
        MoveAside(path, "does not decode");
        return {};
    }
    if (header->version != ConfigKeys::get_PreviousSaveVersion() && header->version != ConfigKeys::get_SaveVersion()) {
        MoveAside(path, "has an unsupported format version");
        return {};
    }
    // A save from another device is accepted all the same; the mismatch just keeps its text from
    // being reused as it is.
    canonical = header->magic == SaveFileHeader::kMagic && header->version == ConfigKeys::get_SaveVersion() &&
                header->deviceId == GetDeviceId();
    return std::move(header->payload);
}

// Stamps the current version and this device's id on the payload, which is what ReadPayload later
// looks for in a canonical file.
std::string EncryptedSaveStore::EncodeSaveText(const std::string& payload) {
    SaveFileHeader header;
    header.magic = SaveFileHeader::kMagic;
    header.version = ConfigKeys::get_SaveVersion();
    header.payload = payload;
    header.deviceId = GetDeviceId();
    return Protect(header.WriteBytes());
}

bool EncryptedSaveStore::WriteSaveFile(const std::string& path, const std::string& payload) {
    return WriteSaveText(path, EncodeSaveText(payload));
}

// Turns an exception from SecureStorage into a log entry and false. Cache and tally are left to
// the callers, since backup B is written through here too.
bool EncryptedSaveStore::WriteSaveText(const std::string& path, const std::string& text) {
    try {
        SecureStorage::WriteFile(OrDefault(path), SecureStorage::Bytes(text.begin(), text.end()));
        return true;
    } catch (const std::exception& error) {
        Error("save file {0} not written: {1}", OrDefault(path), error.what());
        return false;
    }
}

void EncryptedSaveStore::TakeReadCopy(const std::string& path) {
    std::error_code error;
    if (!fs::exists(path, error)) return;
    const std::string copy = FolderOf(path) + kCopyPrefix +
                             Sanitise(CopyStamp(++State().copySequence) + "_" + NameOf(path) + kCopySuffix);
    fs::copy_file(path, copy, fs::copy_options::overwrite_existing, error);
    // Without a new copy nothing is pruned, so a failing disk does not cost an older copy.
    if (error) return;
    std::vector<std::string> copies = ListReadCopies(path);
    // Removes from the oldest end until five are left: with 7 copies, i = 0 and i = 1 satisfy i +
    // 5 < 7 and those two go.
    for (std::size_t i = 0; i + kKeptReadCopies < copies.size(); ++i) fs::remove(copies[i], error);
}

// A file the store cannot use is kept under a name the store never writes; an
// earlier refused file of the same path is kept too (the newer gets a stamp).
void EncryptedSaveStore::MoveAside(const std::string& path, const char* reason) {
    std::error_code error;
    const std::string target = path + kUnusableInfix + CopyStamp(++State().copySequence);
    // A failed rename is logged and the file stays under its old name; the caller goes on to the
    // next candidate either way.
    fs::rename(path, target, error);
    if (error) {
        Error("save file {0} {1}; it could not be moved aside: {2}", path, reason, error.message());
    } else {
        Error("save file {0} {1}; kept as {2}", path, reason, target);
    }
}

}  // namespace game
