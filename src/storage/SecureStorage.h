#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/LoggedObject.h"
#include "storage/SecureStorageException.h"

namespace game {

// The game's own files in the data folder, written so that a file is never
// half-written nor silently replaced. A write goes to a temporary file that is
// flushed and then renamed over the target (the old file stays whole until the
// rename); before the rename the SHA-256 digest of the new content is added to
// the file's keychain record, so a refused digest leaves the old file and its
// record as they were. A verified read recomputes the digest and accepts the
// file only when its record holds it.
//
// Keychain record per file, under KeyFromPath(path): ';'-joined pairs of Unix
// seconds and Base64 SHA-256, oldest first; every pair of the last 60 seconds is
// kept plus the newest older one, at most kMaxRecordedDigests. A record with an odd number of fields is the
// older single-digest form.
//
// A file the record does not vouch for is never overwritten nor lost: the
// verified read moves it aside to "<path>.refused-<UTC yyyyMMdd-HHmmss>" (with
// "-<n>" when that exists), logs an error naming both paths, and throws
// SecureStorageException carrying the reason and the new path. The next write
// of the path then creates a fresh file beside it.
class SecureStorage : public LoggedObject<SecureStorage> {
public:
    using Bytes = std::vector<std::uint8_t>;

    // folders: the engine's persistent data path and temporary cache path
    [[nodiscard]] static std::string get_DataPath();
    [[nodiscard]] static std::string get_TempPath();

    // writing. Throws SecureStorageException (unkeyable path, keychain refused)
    // or IOException (the file system failed); the target is unchanged then.
    static void WriteFile(const std::string& name, const Bytes& bytes);
    static void WriteVerified(const std::string& target, const std::string& tempBase, const Bytes& bytes);
    static void WriteXmlFile(const std::string& name, const pugi::xml_document& document);
    static void WriteXmlVerified(const std::string& target, const std::string& tempBase,
                                 const pugi::xml_document& document);
    // Typed records as XML: a root element named T::kXmlName and one child
    // element per field, in field order, which T writes (WriteXmlFields) and
    // reads back (ReadXmlFields, throwing for a field that does not read).
    // SaveXml writes through a temporary file named after tempBase, as
    // WriteXmlVerified does; errors reach the caller.
    template <class T>
    static void SaveXml(const std::string& path, const std::string& tempBase, const T& value) {
        pugi::xml_document document;
        pugi::xml_node root = document.append_child(T::kXmlName);
        value.WriteXmlFields(root);
        WriteXmlVerified(path, tempBase, document);
    }
    // Writes `bytes` to target as WriteVerified does, and `backupBytes` to
    // `backup`, recording both digests with one keychain write. When target
    // holds backupBytes already, backup becomes a link to that file instead of
    // a second write. A backup that cannot be made is logged and the target
    // written all the same; a failed target write throws as WriteVerified.
    static void WriteVerifiedWithBackup(const std::string& target, const std::string& tempBase, const Bytes& bytes,
                                        const std::string& backup, const Bytes& backupBytes);
    // Records a digest for an existing path without writing it.
    static void RecordDigest(const std::string& path, const Bytes& digest);
    // Returns once the flush of the folders that the last write renamed in has
    // completed (it runs on a helper thread after the write returns).
    static void WaitForFolderFlush();

    // verified reading. A missing or unreadable file throws IOException (the
    // file stays); a refused one is moved aside (above).
    [[nodiscard]] static Bytes ReadFile(const std::string& name);
    [[nodiscard]] static Bytes ReadVerified(const std::string& path);
    // The same, also giving the SHA-256 digest of the bytes read.
    [[nodiscard]] static Bytes ReadVerified(const std::string& path, Bytes& digest);
    // XML that does not parse after the digest matched throws FormatException.
    static void ReadXmlFile(const std::string& name, pugi::xml_document& document);
    static void ReadXmlVerified(const std::string& path, pugi::xml_document& document);
    // The verified file at path as a T; none when its root is another record's.
    template <class T>
    [[nodiscard]] static std::optional<T> LoadXml(const std::string& path) {
        pugi::xml_document document;
        ReadXmlVerified(path, document);
        const pugi::xml_node root = document.document_element();
        if (!root || std::string_view(root.name()) != T::kXmlName) return std::nullopt;
        return T::ReadXmlFields(root);
    }
    // Throws SecureStorageException (DigestMismatch or DigestMissing) unless the
    // digest is recorded for path; moves nothing.
    static void Verify(const std::string& path, const Bytes& digest);

    // unchecked reading
    [[nodiscard]] static Bytes ReadFileUnchecked(const std::string& name);
    [[nodiscard]] static Bytes ReadAllBytes(const std::string& path);
    static void ReadXmlUnchecked(const std::string& name, pugi::xml_document& document);

    // keychain records
    // The path from the data folder's first known sub-folder on ("/Documents/...",
    // "/Library/Caches/...", "/Library/..."), so the key survives a move of the
    // data folder. Throws SecureStorageException for a relative path or one in
    // none of those folders.
    [[nodiscard]] static std::string KeyFromPath(const std::string& path);
    static void StoreDigest(const std::string& key, const Bytes& digest);
    static void CheckDigest(const std::string& key, const Bytes& digest);
    // Whether the record of path holds the digest; false for an unkeyable path.
    [[nodiscard]] static bool IsRecorded(const std::string& path, const Bytes& digest);
    // The most digests a record keeps, however many writes the last minute saw.
    static constexpr std::ptrdiff_t kMaxRecordedDigests = 16;

    // helpers
    [[nodiscard]] static Bytes ComputeSha256(const Bytes& bytes);
    [[nodiscard]] static std::string ToBase64(const Bytes& bytes);
    [[nodiscard]] static bool BytesEqual(const Bytes& a, const Bytes& b) { return a == b; }
    [[nodiscard]] static const std::string& get_FormatVersion();

    // clock of the digest records: whole Unix seconds (the system clock by
    // default; an empty function restores it)
    static void SetClock(std::function<std::int64_t()> clock);
    [[nodiscard]] static std::int64_t NowSeconds();

    SecureStorage() = delete;
};

}  // namespace game
