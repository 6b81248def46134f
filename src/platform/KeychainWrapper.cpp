#include "platform/KeychainWrapper.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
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

// Temporary file, flush, rename: the file is always either the old or the new items.
bool WriteAtomically(const std::string& path, const Bytes& contents) {
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    if (error) return false;
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t written = 0;
    bool ok = true;
    while (ok && written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        else written += static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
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

void KeychainWrapper::SetKey(std::optional<Key> key) {
    std::lock_guard lock(mutex);
    explicitKey = key;
    loaded = false;
    missingKeyReported = false;
}

void KeychainWrapper::Reload() {
    std::lock_guard lock(mutex);
    loaded = false;
}

std::optional<Key> KeychainWrapper::EffectiveKey() {
    if (explicitKey) return explicitKey;
    const nlohmann::json& section = DeviceProfile::Current().get_Section("keychain");
    if (section.is_object() && section.contains("key") && section["key"].is_string())
        if (std::optional<Key> key = ParseHexKey(section["key"].get<std::string>())) return key;
    if (!missingKeyReported) {
        missingKeyReported = true;
        engine::Debug::LogError(
            "Keychain: the device profile sets no valid services.keychain.key (32 hex digits); keychain items are "
            "kept in memory only and not saved");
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
    if (!fs::exists(path, error)) return;
    const std::optional<Key> key = EffectiveKey();
    if (!key) return;  // without a key the file is neither read nor moved
    std::ifstream in(path, std::ios::binary);
    const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bool good = in.good() || in.eof();
    std::optional<Bytes> plain;
    if (good && file.size() > kIvSize) {
        const Bytes body(file.begin() + kIvSize, file.end());
        plain = Cipher(false, *key, file.data(), body);
    }
    if (plain) {
        try {
            const nlohmann::json document = nlohmann::json::parse(plain->begin(), plain->end());
            std::map<std::string, Bytes> read;
            for (const auto& [identifier, value] : document.at("items").items()) {
                std::optional<Bytes> bytes = FromHex(value.get<std::string>());
                if (!bytes) throw std::runtime_error("bad item");
                read.emplace(identifier, std::move(*bytes));
            }
            items = std::move(read);
            return;
        } catch (const std::exception&) {
            // falls through to moving the file aside
        }
    }
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + ".unreadable-" + std::to_string(n);
        if (!fs::exists(aside, error)) break;
    }
    fs::rename(path, aside, error);
    engine::Debug::LogError("Keychain: '" + path + "' does not open under the keychain key; moved to '" + aside +
                            "' and starting with an empty keychain");
}

bool KeychainWrapper::Persist(const std::map<std::string, Bytes>& values) {
    const std::optional<Key> key = EffectiveKey();
    if (!key) return true;  // memory only
    nlohmann::json document;
    document["service"] = get_ServiceName();
    document["items"] = nlohmann::json::object();
    for (const auto& [identifier, bytes] : values) document["items"][identifier] = ToHex(bytes);
    const std::string text = document.dump();
    Bytes file(kIvSize);
    if (RAND_bytes(file.data(), static_cast<int>(kIvSize)) != 1) return false;
    std::optional<Bytes> sealed = Cipher(true, *key, file.data(), Bytes(text.begin(), text.end()));
    if (!sealed) return false;
    file.insert(file.end(), sealed->begin(), sealed->end());
    return WriteAtomically(loadedPath, file);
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
