/*
 * Builds bundle and project paths as plain text, wraps std::filesystem operations and computes MD5
 * digests that all end in one shared encoder. Deleting, copying and comparing report failure by
 * throwing engine::IOException, while file digests answer with empty text, so callers of the two
 * groups must check in different ways. Nothing is kept between calls.
 */
#include "content/ContentUtility.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "core/CompositeFormat.h"
#include "engine/Application.h"
#include "engine/Base64.h"
#include "storage/FileLocations.h"
#include "engine/Crypto.h"
#include "engine/Exceptions.h"
#include "services/NativeUtilities.h"
#include "storage/ConfigKeys.h"

namespace game {

namespace fs = std::filesystem;

namespace {

std::string Encode(const std::vector<std::uint8_t>& hash, bool base64) {
    if (hash.empty()) return {};
    if (base64) return engine::Base64::Encode(std::span<const std::uint8_t>(hash));
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : hash) {
        // High half first and always two digits, so 0x0A becomes "0a" and a 16-byte hash gives 32
        // characters.
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

}  // namespace

std::string ContentUtility::GetStreamingBundleFolder() {
    const FormatArg args[] = {engine::Application::get_streamingAssetsPath(), kStreamingBundleFolderName};
    return CompositeFormat::Format(kStreamingBundleFolderFormat, args);
}

std::string ContentUtility::GetBundlePath(const std::string& name, const std::string& variantFile, bool asUrl) {
    const std::string base = GetStreamingBundleFolder();
    std::string path;
    if (!variantFile.empty()) {
        // The variant goes before the name: base "/app/Bundles", variant "hd" and name "ui" give
        // "/app/Bundles/hd/ui".
        const FormatArg args[] = {base, variantFile, name};
        path = CompositeFormat::Format(kVariantPathFormat, args);
    } else {
        const FormatArg args[] = {base, name};
        path = CompositeFormat::Format(kPathFormat, args);
    }
    if (!asUrl || path.find(kUrlScheme) != std::string::npos) return path;
    return kUrlScheme + path;
}

// Adds the slash without looking at either side: "a/" and "b" give "a//b", and an empty first part
// gives "/b".
std::string ContentUtility::JoinPath(std::string_view first, std::string_view second) {
    std::string path(first);
    path += kJoinText;
    path += second;
    return path;
}

std::string ContentUtility::GetProjectFolder() {
    std::string path = engine::Application::get_dataPath();
    // Cuts five characters here and the rest from the last remaining slash below:
    // "/work/Game/Assets" becomes "/work/Game/A", then "/work/Game". The size test keeps the
    // unsigned subtraction from wrapping on shorter paths.
    path.resize(path.size() > 5 ? path.size() - 5 : 0);
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(0, slash);
}

std::string ContentUtility::GetProjectPathA() {
    // The part brings a slash at both ends, which fits a project folder that ends without one.
    return GetProjectFolder() + kProjectPathPartA + FileLocations::get_ToolFolderName();
}

std::string ContentUtility::GetProjectPathB() {
    return GetProjectFolder() + kProjectPathPartB + FileLocations::get_ToolFolderName();
}

void ContentUtility::DeleteFileIfExists(const std::string& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return;
    // Some platforms refuse to delete a read-only file, so write permission is added first. A
    // failure here is not reported, because the removal below overwrites the error and decides the
    // outcome.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    // A false result without an error means the file was already gone, which counts as success.
    if (!fs::remove(path, error) && error)
        throw engine::IOException("cannot delete " + path + ": " + error.message());
}

void ContentUtility::CopyFile(const std::string& source, const std::string& destination) {
    std::error_code error;
    fs::copy_file(source, destination, fs::copy_options::overwrite_existing, error);
    if (error) throw engine::IOException("cannot copy " + source + " to " + destination + ": " + error.message());
}

bool ContentUtility::FilesEqual(const std::string& pathA, const std::string& pathB) {
    // Neither file is opened in this case, so equal paths answer true even when nothing exists
    // there.
    if (pathA == pathB) return true;
    std::ifstream a(pathA, std::ios::binary);
    if (!a) throw engine::IOException("cannot open " + pathA);
    std::ifstream b(pathB, std::ios::binary);
    if (!b) throw engine::IOException("cannot open " + pathB);
    std::error_code error;
    // Different sizes settle the answer without reading the contents.
    if (fs::file_size(pathA, error) != fs::file_size(pathB, error)) return false;
    return std::equal(std::istreambuf_iterator<char>(a), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(b), std::istreambuf_iterator<char>());
}

std::string ContentUtility::GetFileDigest(const std::string& path, bool base64) {
    std::error_code error;
    if (path.empty() || !fs::is_regular_file(path, error)) return {};
    try {
        std::ifstream file(path, std::ios::binary);
        if (!file) return {};
        engine::Crypto::Md5 digest;
        std::vector<char> buffer(64 * 1024);
        // The last read usually comes up short and ends the loop, yet its bytes still count, hence
        // gcount: 100000 bytes arrive as 65536 and then 34464.
        while (file) {
            file.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            digest.Update(buffer.data(), static_cast<std::size_t>(file.gcount()));
        }
        // Reaching the end also sets the fail bit, so only the bad bit tells a real read error
        // from a normal finish.
        if (file.bad()) return {};
        return Encode(digest.Final(), base64);
    } catch (const std::exception&) {
        return {};
    }
}

std::string ContentUtility::GetDigest(std::span<const std::uint8_t> bytes, bool base64) {
    // Every array has a digest, the empty one too (that of nothing): an empty
    // download is checked against its listed checksum like any other.
    engine::Crypto::Md5 digest;
    digest.Update(bytes.data(), bytes.size());
    return Encode(digest.Final(), base64);
}

std::string ContentUtility::GetTextDigest(std::string_view text, bool base64) {
    if (text.empty()) return {};
    // The characters are hashed as stored, without a terminator, so a text and a file with the
    // same bytes share a digest.
    return GetDigest({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, base64);
}

std::optional<std::string> ContentUtility::GetDigestOfNamedFile(const std::string& name) {
    if (name.empty()) return std::nullopt;
    const std::string path = name + kNamedFileSuffix;
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    // If reading fails after the check above, the result holds an empty string rather than no
    // value.
    return GetFileDigest(path, false);
}

bool ContentUtility::NamesEqual(std::string_view a, std::string_view b) {
    if (a.empty() || b.empty()) return a.empty() && b.empty();
    return a == b;
}

std::string ContentUtility::ToSafeName(std::string_view name) {
    std::string safe(name);
    // Different names can end up the same: "a/b" and "a b" both become "a_b".
    for (char& c : safe)
        if (c == '/' || c == '\\' || c == '@' || c == ' ') c = '_';
    return safe;
}

std::string ContentUtility::GetContentLanguage() {
    const auto& languages = ConfigKeys::get_ContentLanguages();
    const std::string& device = NativeUtilities::GetLanguageCode();
    const auto it = std::find(languages.begin(), languages.end(), device);
    // The list must not be empty, since front() is the fallback. The match is on the whole code,
    // so "fr-CA" does not select "fr" here.
    return it != languages.end() ? *it : languages.front();
}

}  // namespace game
