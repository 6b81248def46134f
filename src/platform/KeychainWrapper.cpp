#include "platform/KeychainWrapper.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Crypto.h"
#include "engine/Debug.h"
#include "platform/DeviceProfile.h"

namespace platform {

namespace {

namespace fs = std::filesystem;
using Key = std::array<std::uint8_t, 16>;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kIvSize = 16;

// AES-128-CBC with PKCS#7; none when the data does not decrypt under the key.
std::optional<Bytes> Cipher(bool encrypt, const Key& key, const std::uint8_t* iv, const Bytes& input) {
    return engine::Crypto::Aes128Cbc(encrypt, key, std::span<const std::uint8_t, kIvSize>(iv, kIvSize), input);
}

std::optional<Key> ParseHexKey(const std::string& text) {
    if (text.size() != 32) return std::nullopt;
    Key key{};
    for (std::size_t i = 0; i < key.size(); ++i) {
        unsigned value = 0;
        for (int half = 0; half < 2; ++half) {
            const char c = text[i * 2 + static_cast<std::size_t>(half)];
            unsigned digit = 0;
            if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
            else return std::nullopt;
            value = value * 16 + digit;
        }
        key[i] = static_cast<std::uint8_t>(value);
    }
    return key;
}

std::string ToHex(const Bytes& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 15]);
    }
    return text;
}

std::optional<Bytes> FromHex(const std::string& text) {
    if (text.size() % 2 != 0) return std::nullopt;
    Bytes bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int value = 0;
        for (std::size_t j = i; j < i + 2; ++j) {
            const char c = text[j];
            int digit;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else return std::nullopt;
            value = value * 16 + digit;
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

// Puts the flushed temporary in the place of `path` in one step. Exchanged
// rather than renamed over: the previous contents stay behind as the next
// write's temporary, so a write neither makes nor frees an inode (the file
// system's search for a free inode is most of a small write's cost).
bool PutInPlace(const std::string& temporary, const std::string& path) {
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) return true;
    return ::rename(temporary.c_str(), path.c_str()) == 0;  // no file there yet, or no exchange here
}

std::string TemporaryOf(const std::string& path) { return path + ".tmp"; }

// Writes `contents` to the temporary of `path` and flushes it; false, and no
// temporary, when it cannot.
bool WriteTemporary(const std::string& path, const Bytes& contents) {
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    if (error) return false;
    const std::string temporary = TemporaryOf(path);
    // Overwritten in place and cut to length after, not truncated first: a
    // temporary left by the last write keeps its blocks when the size stays.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t written = 0;
    bool ok = true;
    while (ok && written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        else written += static_cast<std::size_t>(n);
    }
    if (ok && ::ftruncate(fd, static_cast<off_t>(contents.size())) != 0) ok = false;
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

// The written temporary takes the place of `path`, or is removed.
bool PlaceTemporary(const std::string& path) {
    const std::string temporary = TemporaryOf(path);
    if (PutInPlace(temporary, path)) return true;
    ::unlink(temporary.c_str());
    return false;
}

// Temporary file, flush, swap: the file is always either the old or the new items.
bool WriteAtomically(const std::string& path, const Bytes& contents) {
    return WriteTemporary(path, contents) && PlaceTemporary(path);
}

// The whole file, or none when it is missing or cannot be read.
std::optional<Bytes> ReadBytes(const std::string& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// The digest that vouches for a document: MD5 over its JSON without the digest member.
std::string DigestOf(const nlohmann::json& document) {
    const std::string text = document.dump();
    return ToHex(engine::Crypto::Md5::Of(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
}

// The sealed file of the items under the key: IV, then the ciphertext of
// {"digest", "items": {identifier: hex}, "service"}.
std::optional<Bytes> Seal(const std::map<std::string, Bytes>& items, const Key& key) {
    nlohmann::json document;
    document["service"] = KeychainWrapper::get_ServiceName();
    document["items"] = nlohmann::json::object();
    for (const auto& [identifier, bytes] : items) document["items"][identifier] = ToHex(bytes);
    document["digest"] = DigestOf(document);
    const std::string text = document.dump();
    Bytes file(kIvSize);
    if (RAND_bytes(file.data(), static_cast<int>(kIvSize)) != 1) return std::nullopt;
    std::optional<Bytes> sealed = Cipher(true, key, file.data(), Bytes(text.begin(), text.end()));
    if (!sealed) return std::nullopt;
    file.insert(file.end(), sealed->begin(), sealed->end());
    return file;
}

// The items of a sealed file, or none when it does not decrypt under the key, does
// not read, or fails its digest. Files written before the digest have none to check.
std::optional<std::map<std::string, Bytes>> Open(const Bytes& file, const Key& key) {
    if (file.size() <= kIvSize) return std::nullopt;
    const std::optional<Bytes> plain = Cipher(false, key, file.data(), Bytes(file.begin() + kIvSize, file.end()));
    if (!plain) return std::nullopt;
    try {
        nlohmann::json document = nlohmann::json::parse(plain->begin(), plain->end());
        // Damage to a member's name must not pass for an older file without a digest.
        for (const auto& [member, value] : document.items())
            if (member != "digest" && member != "items" && member != "service") return std::nullopt;
        if (const auto digest = document.find("digest"); digest != document.end()) {
            const std::string expected = digest->get<std::string>();
            document.erase("digest");
            if (DigestOf(document) != expected) return std::nullopt;
        }
        std::map<std::string, Bytes> read;
        for (const auto& [identifier, value] : document.at("items").items()) {
            std::optional<Bytes> bytes = FromHex(value.get<std::string>());
            if (!bytes) return std::nullopt;
            read.emplace(identifier, std::move(*bytes));
        }
        return read;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Moves a file that does not open out of the way (never deleting it); says where it went.
std::string MoveAside(const std::string& path) {
    std::error_code error;
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + ".unreadable-" + std::to_string(n);
        if (!fs::exists(aside, error)) break;
    }
    fs::rename(path, aside, error);
    return error ? "could not be moved aside (" + error.message() + ")" : "moved to '" + aside + "'";
}

}  // namespace

KeychainWrapper& KeychainWrapper::sharedInstance() {
    static KeychainWrapper instance;  // initialised once, thread-safe
    return instance;
}

const std::string& KeychainWrapper::get_ServiceName() {
    static const std::string name = "com.vromi.marksman.keychain";
    return name;
}

std::string KeychainWrapper::get_FilePath() {
    return (fs::path(engine::Application::get_dataFolder()) / "Library" / "Keychain" / "keychain.bin").string();
}

std::string KeychainWrapper::get_CopyPath() {
    return (fs::path(engine::Application::get_dataFolder()) / "Library" / "Keychain" / "keychain.copy.bin").string();
}

void KeychainWrapper::SetKey(std::optional<Key> key) {
    std::lock_guard lock(mutex);
    explicitKey = key;
    loaded = false;
    missingKeyReported = false;
}

bool KeychainWrapper::get_WritesFile() {
    std::lock_guard lock(mutex);
    return EffectiveKey().has_value();
}

void KeychainWrapper::Reload() {
    std::lock_guard lock(mutex);
    loaded = false;
}

void KeychainWrapper::Close() {
    std::lock_guard lock(mutex);
    for (const std::string& path : {get_FilePath(), get_CopyPath()}) ::unlink(TemporaryOf(path).c_str());
}

std::optional<Key> KeychainWrapper::EffectiveKey() {
    if (explicitKey) return explicitKey;
    const nlohmann::json& section = DeviceProfile::Current().get_Section("keychain");
    // No key given is the default: the items stay in memory. Only a key that does not read is an error.
    if (!section.is_object() || !section.contains("key")) return std::nullopt;
    if (section["key"].is_string())
        if (std::optional<Key> key = ParseHexKey(section["key"].get<std::string>())) return key;
    if (!missingKeyReported) {
        missingKeyReported = true;
        engine::Debug::LogError(
            "Keychain: the device profile's services.keychain.key is not 32 hex digits; keychain items are kept in "
            "memory only and not saved");
    }
    return std::nullopt;
}

void KeychainWrapper::EnsureLoaded() {
    const std::string path = get_FilePath();
    if (loaded && loadedPath == path) return;
    loaded = true;
    loadedPath = path;
    items.clear();
    std::error_code error;
    const std::string copyPath = get_CopyPath();
    const bool fileThere = fs::exists(path, error);
    if (!fileThere && !fs::exists(copyPath, error)) return;  // a keychain never written
    const std::optional<Key> key = EffectiveKey();
    if (!key) return;  // without a key neither file is read nor moved
    if (fileThere) {
        if (const std::optional<Bytes> file = ReadBytes(path)) {
            if (auto read = Open(*file, *key)) {
                items = std::move(*read);
                // A copy that is missing, stale or damaged is made anew from the file.
                if (ReadBytes(copyPath) != file) WriteCopy(copyPath, *file);
                return;
            }
        }
    }
    // The file fails, or is gone (a restore cut short): the copy stands in.
    const std::string problem = fileThere ? "does not open under the keychain key" : "is missing";
    const std::optional<Bytes> copy = ReadBytes(copyPath);
    if (copy) {
        if (auto read = Open(*copy, *key)) {
            items = std::move(*read);
            // The copy is never touched here, and the file is put back in one
            // rename: whenever this is cut short, the next load restores again.
            bool restored = WriteTemporary(path, *copy);
            const std::string moved = fileThere ? " (" + MoveAside(path) + ")" : "";
            restored = restored && !fs::exists(path, error) && PlaceTemporary(path);
            if (!restored) ::unlink(TemporaryOf(path).c_str());
            engine::Debug::LogWarning("Keychain: '" + path + "' " + problem + moved + "; its items were read from the copy '" +
                                      copyPath + "', " +
                                      (restored ? "which the file is again." : "and the next write replaces the file."));
            return;
        }
    }
    std::string message = "Keychain: '" + path + "' " + problem;
    if (fileThere) message += " (" + MoveAside(path) + ")";
    if (copy)
        message += ", nor does its copy '" + copyPath + "' open (" + MoveAside(copyPath) + ")";
    else
        message += " and has no copy";
    engine::Debug::LogError(message + "; the keychain starts empty.");
}

void KeychainWrapper::WriteCopy(const std::string& copyPath, const Bytes& file) {
    CopyWritten(copyPath, WriteAtomically(copyPath, file));
}

void KeychainWrapper::CopyWritten(const std::string& copyPath, bool written) {
    if (written) {
        copyFailureReported = false;
        return;
    }
    // A stale copy would bring back older items should the file fail: none is better.
    std::error_code error;
    fs::remove(copyPath, error);
    if (copyFailureReported) return;
    copyFailureReported = true;
    engine::Debug::LogWarning("Keychain: the copy '" + copyPath + "' could not be written" +
                              (error ? " nor removed" : "") + "; the items rest on '" + loadedPath + "' alone");
}

bool KeychainWrapper::Persist(const std::map<std::string, Bytes>& values) {
    const std::optional<Key> key = EffectiveKey();
    if (!key) return true;  // memory only
    const std::optional<Bytes> file = Seal(values, *key);
    if (!file) return false;
    // The copy's temporary is written and flushed on a thread of its own while
    // the file's is, so that the two flushes overlap. It takes the copy's place
    // only after the file reads back as written: until then the copy still holds
    // the previous items, should the file have come out wrong.
    const std::string copyPath = get_CopyPath();
    std::future<bool> copyStaged = std::async(std::launch::async, [&] { return WriteTemporary(copyPath, *file); });
    const bool placed = WriteAtomically(loadedPath, *file);
    const bool staged = copyStaged.get();
    const auto dropStaged = [&] {
        if (staged) ::unlink(TemporaryOf(copyPath).c_str());
    };
    if (!placed) {
        dropStaged();
        return false;
    }
    if (ReadBytes(loadedPath) != file) {
        dropStaged();
        engine::Debug::LogError("Keychain: '" + loadedPath +
                                "' does not read back as written; the keychain keeps its previous items");
        return false;
    }
    CopyWritten(copyPath, staged && PlaceTemporary(copyPath));
    return true;
}

std::optional<Bytes> KeychainWrapper::secureDataForIdentifier(const std::string& identifier) {
    std::lock_guard lock(mutex);
    EnsureLoaded();
    auto it = items.find(identifier);
    if (it == items.end()) return std::nullopt;
    return it->second;
}

bool KeychainWrapper::setSecureData(const Bytes& data, const std::string& identifier) {
    std::lock_guard lock(mutex);
    EnsureLoaded();
    std::map<std::string, Bytes> next = items;
    next[identifier] = data;
    if (!Persist(next)) return false;
    items = std::move(next);
    return true;
}

bool KeychainWrapper::setSecureItems(const std::vector<std::pair<std::string, Bytes>>& entries) {
    std::lock_guard lock(mutex);
    EnsureLoaded();
    std::map<std::string, Bytes> next = items;
    for (const auto& [identifier, data] : entries) next[identifier] = data;
    if (!Persist(next)) return false;
    items = std::move(next);
    return true;
}

}  // namespace platform
