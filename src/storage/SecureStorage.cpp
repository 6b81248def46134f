/*
 * Writes files below the Documents and Library folders with their SHA-256 digests recorded in the
 * keychain, and refuses on a verified read a file whose digest is not in its record. A write
 * flushes the bytes to a temporary file, records the digest, and only then renames the file over
 * the target. The record keeps earlier digests beside the new one, so a stop between these steps
 * still leaves a file that its record vouches for. The methods share a replaceable clock, a locked
 * map of recent writes and one pending folder flush.
 */
#include "storage/SecureStorage.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <tuple>

#include "Libraries/VromKeychain.h"
#include "engine/Application.h"
#include "platform/KeychainWrapper.h"
#include "engine/Base64.h"

namespace game {

namespace {

namespace fs = std::filesystem;
using Bytes = SecureStorage::Bytes;

constexpr const char* kFolderTexts[] = {"/Documents/", "/Library/Caches/", "/Library/"};
constexpr const char* kTempSuffix = ".tmp-write";
constexpr const char* kRefusedInfix = ".refused-";
constexpr std::int64_t kRecentSeconds = 60;

// An empty function stands for the system clock; NowSeconds tests for it at each call.
std::function<std::int64_t()>& Clock() {
    static std::function<std::int64_t()> clock;
    return clock;
}

// The result has one field more than there are separators, so an empty text gives one empty field,
// not none. The record code relies on that count being odd.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        fields.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return fields;
        start = end + 1;
    }
}

// An absent record and an empty one look the same to the callers.
std::string KeychainText(const std::string& key) {
    const char* text = VromKeychain_GetString(key.c_str());
    return text != nullptr ? std::string(text) : std::string();
}

std::string ErrnoText() { return std::strerror(errno); }

// What identifies a file's contents without reading it: device, inode, size and
// the modification and change times (any write or replacement moves the change time).
using FileStamp = std::tuple<std::uint64_t, std::uint64_t, std::int64_t, std::int64_t, std::int64_t>;

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat info {};
    // A missing path, a folder or a device has no stamp, and so can never count as unchanged.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return FileStamp{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                     static_cast<std::int64_t>(info.st_size),
                     static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                     static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
}

// The last bytes written to each target with a backup, their digest and the
// file's stamp right after: while the stamp holds, the file still holds them.
struct WrittenFile {
    FileStamp stamp;
    Bytes bytes;
    Bytes digest;
};

std::mutex& WrittenLock() {
    static std::mutex lock;
    return lock;
}

// Keyed by the path as the caller spelled it. Each entry holds a full copy of the bytes, so memory
// use follows the size of the files written with a backup.
std::map<std::string, WrittenFile>& Written() {
    static std::map<std::string, WrittenFile> written;
    return written;
}

// The digest of `bytes` when `path` is untouched since it was written with them.
std::optional<Bytes> DigestIfUnchanged(const std::string& path, const Bytes& bytes) {
    // The stamp is taken before the lock, so no thread waits on another's file system call.
    const std::optional<FileStamp> stamp = StampOf(path);
    std::lock_guard guard(WrittenLock());
    const auto known = Written().find(path);
    // The stamp shows that the file is untouched, the comparison that it holds these very bytes;
    // both are needed before the stored digest can stand in for reading and hashing.
    if (!stamp || known == Written().end() || known->second.stamp != *stamp || known->second.bytes != bytes)
        return std::nullopt;
    return known->second.digest;
}

void NoteWritten(const std::string& path, const Bytes& bytes, const Bytes& digest) {
    // Must run after the rename that put the file in place, since a rename can move the change
    // time and an earlier stamp would never match again.
    const std::optional<FileStamp> stamp = StampOf(path);
    std::lock_guard guard(WrittenLock());
    // Without a stamp an older entry for the path would describe a file that is gone, so it is
    // dropped.
    if (!stamp) {
        Written().erase(path);
        return;
    }
    Written()[path] = WrittenFile{*stamp, bytes, digest};
}

void ForgetWritten(const std::string& path) {
    std::lock_guard guard(WrittenLock());
    Written().erase(path);
}

// Creates (or truncates) the file, writes everything and flushes it to the disk.
void WriteFlushed(const std::string& path, const Bytes& bytes) {
    std::error_code error;
    // The error code is tested, not the result, which is false as well when the folder already
    // exists.
    fs::create_directories(fs::path(path).parent_path(), error);
    if (error) throw engine::IOException("cannot create the folder of '" + path + "': " + error.message());
    // Truncating makes a temporary file left by an interrupted write harmless: its old bytes do
    // not survive behind shorter new ones.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw engine::IOException("cannot create '" + path + "': " + ErrnoText());
    std::size_t written = 0;
    std::string failure;
    while (failure.empty() && written < bytes.size()) {
        // A write may take only part of the bytes. If 4096 of 10000 are taken, the next call
        // starts at offset 4096 with 5904 left; an interrupted call is simply repeated.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failure = "cannot write '" + path + "': " + ErrnoText();
        else written += static_cast<std::size_t>(n);
    }
    // Flushed before the caller renames the file, so that the target's name does not come to stand
    // for bytes that never reached the disk.
    if (failure.empty() && ::fsync(fd) != 0) failure = "cannot flush '" + path + "': " + ErrnoText();
    // The descriptor is closed even after a failure, and the first failure is the one reported.
    if (::close(fd) != 0 && failure.empty()) failure = "cannot close '" + path + "': " + ErrnoText();
    // The message already holds its errno text, so the removal of the partial file cannot change
    // what is reported.
    if (!failure.empty()) {
        ::unlink(path.c_str());
        throw engine::IOException(failure);
    }
}

void SyncFolder(const fs::path& path) {
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Flushing a folder is best effort: one that cannot be opened is skipped, and the write still
    // counts as done.
    if (folder < 0) return;
    ::fsync(folder);
    ::close(folder);
}

// The folders whose entries a write renamed are flushed beside the caller: the
// file itself was flushed before it took its place, so until then a crash of
// the system can only bring back the file it replaced. The next flush waits for
// this one, and so does the end of the process.
std::mutex& FolderFlushLock() {
    static std::mutex lock;
    return lock;
}

std::future<void>& PendingFolderFlush() {
    static std::future<void> pending;
    return pending;
}

void SyncFoldersOf(const std::string& path, const std::string& other = {}) {
    std::vector<fs::path> folders = {fs::path(path).parent_path()};
    // The second folder is added only when it differs, so a backup beside its target costs one
    // flush.
    if (!other.empty() && fs::path(other).parent_path() != folders.front())
        folders.push_back(fs::path(other).parent_path());
    // The lock covers both the wait and the replacement of the future, so two writers cannot start
    // flushes side by side.
    std::lock_guard guard(FolderFlushLock());
    std::future<void>& pending = PendingFolderFlush();
    if (pending.valid()) pending.wait();
    // The task owns its list of folders, because this function returns while it may still be
    // running.
    pending = std::async(std::launch::async, [folders = std::move(folders)] {
        for (const fs::path& folder : folders) SyncFolder(folder);
    });
}

// Renames the flushed temporary file over the target. Across file systems the
// bytes are first written again beside the target, so the swap stays a rename.
void Swap(const std::string& temporary, const std::string& target, const Bytes& bytes) {
    if (::rename(temporary.c_str(), target.c_str()) == 0) return;
    // Only a move across file systems has a second way; any other error ends the write with the
    // target untouched.
    if (errno != EXDEV) {
        // The text is built before the unlink, which may overwrite errno.
        const std::string message = "cannot replace '" + target + "': " + ErrnoText();
        ::unlink(temporary.c_str());
        throw engine::IOException(message);
    }
    ::unlink(temporary.c_str());
    // The name lies in the target's own folder, so this rename normally stays within one file
    // system.
    const std::string beside = target + kTempSuffix;
    WriteFlushed(beside, bytes);
    if (::rename(beside.c_str(), target.c_str()) != 0) {
        const std::string message = "cannot replace '" + target + "': " + ErrnoText();
        ::unlink(beside.c_str());
        throw engine::IOException(message);
    }
}

std::string UtcStamp(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    // UTC keeps the names independent of the local time zone; 0 seconds gives "19700101-000000".
    gmtime_r(&time, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &parts);
    return buffer;
}

// Moves a refused file to a free "<path>.refused-<stamp>[-n]" name; empty when the move failed.
std::string MoveAside(const std::string& path) {
    const std::string base = path + kRefusedInfix + UtcStamp(SecureStorage::NowSeconds());
    std::error_code error;
    std::string aside = base;
    // The first clash within a second gives "-2", the next "-3". An error from exists reads as a
    // free name and ends the search; the rename then decides.
    for (int n = 2; fs::exists(aside, error); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(path, aside, error);
    return error ? std::string() : aside;
}

// The document becomes a string first, so that the digest is computed over exactly the bytes that
// go to the file.
std::string XmlText(const pugi::xml_document& document) {
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

void ParseXml(const Bytes& bytes, const std::string& path, pugi::xml_document& document) {
    const pugi::xml_parse_result result = document.load_buffer(bytes.data(), bytes.size());
    if (!result)
        throw engine::FormatException("'" + path + "' is not valid XML: " + std::string(result.description()));
}

}  // namespace

void SecureStorage::WaitForFolderFlush() {
    std::lock_guard guard(FolderFlushLock());
    std::future<void>& pending = PendingFolderFlush();
    // The future is waited on and not taken with get(), so it stays valid for later callers. With
    // no flush started yet there is nothing to wait for.
    if (pending.valid()) pending.wait();
}

std::string SecureStorage::get_DataPath() { return engine::Application::get_persistentDataPath(); }

std::string SecureStorage::get_TempPath() { return engine::Application::get_temporaryCachePath(); }

const std::string& SecureStorage::get_FormatVersion() {
    static const std::string version = "1.1.1";
    return version;
}

// Setting an empty function brings the system clock back.
void SecureStorage::SetClock(std::function<std::int64_t()> clock) { Clock() = std::move(clock); }

std::int64_t SecureStorage::NowSeconds() {
    if (Clock()) return Clock()();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Bytes SecureStorage::ComputeSha256(const Bytes& bytes) {
    Bytes digest(32);
    unsigned int length = 0;
    // One call hashes the whole buffer; the length is checked too, because the records and
    // comparisons count on 32 bytes.
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 || length != 32)
        throw engine::InvalidOperationException("SHA-256 digest failed");
    return digest;
}

std::string SecureStorage::ToBase64(const Bytes& bytes) {
    return engine::Base64::Encode(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
}

// The key is the path from its known folder on, so it does not depend on where the data folder
// lies. With the data folder "/data/app", "/data/app/Documents/a.bin" gives "/Documents/a.bin".
std::string SecureStorage::KeyFromPath(const std::string& path) {
    if (path.empty() || path.front() != '/')
        throw SecureStorageException("Secure storage needs an absolute path, not '" + path + "'");
    // Searched below the data folder first: the folder's own location may hold the same names.
    std::size_t from = 0;
    // The slash after the prefix is required: "/data/app2/x" is not below "/data/app". The search
    // then starts at that slash, which the folder texts need as their first character.
    const std::string data = engine::Application::get_dataFolder();
    if (!data.empty() && path.size() > data.size() && path.compare(0, data.size(), data) == 0 &&
        path[data.size()] == '/')
        from = data.size();
    for (const char* folder : kFolderTexts) {
        const std::size_t at = path.find(folder, from);
        if (at != std::string::npos) return path.substr(at);
    }
    throw SecureStorageException("Secure storage keeps no files at '" + path +
                                 "': only under the data folder's Documents and Library folders");
}

namespace {

// The record text of `key` with `digest` added at `now`: the pairs of the last
// 60 seconds plus the newest older one, at most kMaxPairs of them.
std::string NextRecordText(const std::string& key, const Bytes& digest, std::int64_t now) {
    struct Pair {
        std::int64_t seconds;
        std::string digest;
    };
    std::vector<Pair> pairs;
    const std::vector<std::string> fields = Split(KeychainText(key), ';');
    // A record is "seconds;digest" repeated, so whole pairs make an even count. An absent record
    // gives one empty field and adds nothing.
    if (fields.size() % 2 == 0) {
        for (std::size_t i = 0; i < fields.size(); i += 2) {
            std::int64_t seconds = 0;
            const std::string& text = fields[i];
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
            // The number must fill its field: "12x" stops at the x and counts as damage, as does
            // an empty field. The pairs read before it are dropped as well.
            if (error != std::errc() || end != text.data() + text.size()) {
                SecureStorage::Warn("The digest record '{0}' is damaged; it starts again with the new digest", key);
                pairs.clear();
                break;
            }
            pairs.push_back({seconds, fields[i + 1]});
        }
    }
    // Base64 text has no ';', so a digest cannot break the splitting of the record.
    pairs.push_back({now, SecureStorage::ToBase64(digest)});
    // A clock set back must not break the search below.
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.seconds < b.seconds; });
    // With now 1000 and pairs at 100, 500, 950 and 1000, the limit is 940, recent points at 950
    // and start at 500, so only the pair at 100 is dropped. The older pair stays because it
    // vouches for the file that was in place before the recent writes.
    const auto recent = std::lower_bound(pairs.begin(), pairs.end(), now - kRecentSeconds,
                                         [](const Pair& pair, std::int64_t seconds) { return pair.seconds < seconds; });
    // When no pair is older than the limit, the step back would give -1, hence the floor at 0.
    std::ptrdiff_t start = std::max<std::ptrdiff_t>(0, (recent - pairs.begin()) - 1);
    // Many writes within the minute keep only the newest ones.
    start = std::max(start, static_cast<std::ptrdiff_t>(pairs.size()) - SecureStorage::kMaxRecordedDigests);
    std::string text;
    for (auto it = pairs.begin() + start; it != pairs.end(); ++it) {
        if (!text.empty()) text += ';';
        text += std::to_string(it->seconds) + ';' + it->digest;
    }
    return text;
}

// Stores the texts of several records with one keychain write.
bool SetRecordTexts(const std::vector<std::pair<std::string, std::string>>& records) {
    std::vector<std::pair<std::string, Bytes>> entries;
    for (const auto& [key, text] : records) entries.emplace_back(key, Bytes(text.begin(), text.end()));
    // Passing the records together lets the digests of a file and its backup change in one step,
    // not one after the other.
    return platform::KeychainWrapper::sharedInstance().setSecureItems(entries);
}

}  // namespace

// Adds to the record and does not replace it, so the digest of the file still in place goes on
// being accepted until the swap.
void SecureStorage::StoreDigest(const std::string& key, const Bytes& digest) {
    const std::string text = NextRecordText(key, digest, NowSeconds());
    if (VromKeychain_SetString(key.c_str(), text.c_str()) != 1)
        throw SecureStorageException("The keychain refused the digest of '" + key + "'");
}

void SecureStorage::CheckDigest(const std::string& key, const Bytes& digest) {
    const std::string expected = ToBase64(digest);
    const std::string text = KeychainText(key);
    // Tested before the split, since the one empty field of an empty text would be reported as a
    // mismatch and not as a missing digest.
    if (text.empty()) throw DigestMissingException("No digest is recorded for '" + key + "'");
    const std::vector<std::string> fields = Split(text, ';');
    // An odd count means a record that starts with a bare digest without a time; only that first
    // field is compared.
    if (fields.size() % 2 == 1) {
        if (fields.front() == expected) return;
    } else {
        // Digests stand at the odd positions: in "950;A;1000;B" they are fields 1 and 3. A match
        // with either one is enough, whatever its age.
        for (std::size_t i = 1; i < fields.size(); i += 2)
            if (fields[i] == expected) return;
    }
    throw DigestMismatchException("The digest of '" + key + "' matches none recorded");
}

// Turns the record's exceptions, which name the key, into ones that name the path and carry a
// reason; ReadVerified decides by that reason whether to move the file. A path without a key fails
// with the exception of KeyFromPath.
void SecureStorage::Verify(const std::string& path, const Bytes& digest) {
    try {
        CheckDigest(KeyFromPath(path), digest);
    } catch (const DigestMismatchException&) {
        throw SecureStorageException("The file '" + path + "' was changed after secure storage wrote it",
                                     SecureStorageException::Reason::DigestMismatch);
    } catch (const DigestMissingException&) {
        throw SecureStorageException("The file '" + path + "' has no recorded digest",
                                     SecureStorageException::Reason::DigestMissing);
    }
}

// The file itself is not read: the caller answers for the digest being that of its contents.
void SecureStorage::RecordDigest(const std::string& path, const Bytes& digest) {
    StoreDigest(KeyFromPath(path), digest);
}

void SecureStorage::WriteVerified(const std::string& target, const std::string& tempBase, const Bytes& bytes) {
    // Taken first, so that a path without a key is refused before anything is written.
    const std::string key = KeyFromPath(target);
    const std::string temporary = tempBase + kTempSuffix;
    WriteFlushed(temporary, bytes);
    // Dropped before the target changes, so that no failure further down leaves an entry for older
    // bytes.
    ForgetWritten(target);
    // Must be read before StoreDigest changes the record; it is what a failed swap puts back.
    const std::string previous = KeychainText(key);
    try {
        // The digest goes in before the swap. The other way round, a stop between the two would
        // leave a new file that no record vouches for.
        StoreDigest(key, ComputeSha256(bytes));
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    try {
        Swap(temporary, target, bytes);
    } catch (...) {
        // The old file stays: its record goes back to what vouched for it.
        if (VromKeychain_SetString(key.c_str(), previous.c_str()) != 1)
            Error("The digest record of '{0}' could not be restored after a failed write", target);
        throw;
    }
    SyncFoldersOf(target);
}

// Replaces the target and keeps backupBytes under the backup's name. The steps are: settle where
// the backup comes from, record both digests, wait for the new file, put the backup in place,
// swap. A backup that cannot be made is logged and does not stop the write of the target.
void SecureStorage::WriteVerifiedWithBackup(const std::string& target, const std::string& tempBase,
                                            const Bytes& bytes, const std::string& backup, const Bytes& backupBytes) {
    const std::string key = KeyFromPath(target);
    std::string backupKey;
    // A backup path outside the known folders could have no record, so the target is then written
    // without a backup.
    try {
        backupKey = KeyFromPath(backup);
    } catch (const SecureStorageException& error) {
        Error("The backup '{0}' is not made: {1}", backup, error.what());
        WriteVerified(target, tempBase, bytes);
        return;
    }
    const std::string temporary = tempBase + kTempSuffix;
    // When the keychain writes its file, the new bytes are written and flushed
    // on a thread of their own while the backup is settled and the digests are
    // recorded, so that the flushes overlap; otherwise once the digests are. Nothing
    // takes the target's place before both are done.
    const std::launch writing = platform::KeychainWrapper::sharedInstance().get_WritesFile() ? std::launch::async
                                                                                             : std::launch::deferred;
    // The lambda refers to locals of this function, so a started write has to end before the
    // function is left. A deferred one runs inside get(), on this thread.
    std::future<void> temporaryWritten = std::async(writing, [&] { WriteFlushed(temporary, bytes); });
    const auto dropTemporary = [&] {
        if (writing == std::launch::deferred) return;  // not begun
        try {
            // Waiting comes before the unlink, as the thread could otherwise create the file after
            // its removal. Its error is dropped because the caller is already passing one on.
            temporaryWritten.get();
        } catch (const std::exception&) {
        }
        ::unlink(temporary.c_str());
    };
    // Staged beside the backup, so a failed or partial write leaves the existing backup as it was.
    const std::string staged = backup + kTempSuffix;
    // moveTarget means that the file in place will become the backup; haveBackup, that there is
    // something to rename to the backup's name, be it the target or the staged file.
    bool moveTarget = false;
    bool haveBackup = false;
    std::string previous;
    std::string previousBackup;
    Bytes digest;
    try {
        // When the file in place holds the backup's bytes, it is moved to the
        // backup's name just before the new file takes its place. A file
        // untouched since this process wrote those bytes there is not read again.
        std::optional<Bytes> backupDigest = DigestIfUnchanged(target, backupBytes);
        moveTarget = backupDigest.has_value();
        if (!moveTarget) {
            std::error_code error;
            const auto size = fs::file_size(target, error);
            // A file of another size cannot hold the same bytes, so it is not read at all.
            if (!error && size == backupBytes.size()) {
                try {
                    // A target that cannot be read is no failure here: moveTarget stays false and
                    // the backup is written from backupBytes.
                    moveTarget = ReadAllBytes(target) == backupBytes;
                } catch (const std::exception&) {
                }
            }
        }
        ForgetWritten(target);
        haveBackup = moveTarget;
        if (!moveTarget) {
            try {
                WriteFlushed(staged, backupBytes);
                haveBackup = true;
            } catch (const std::exception& error) {
                Error("The backup '{0}' is not made: {1}", backup, error.what());
            }
        }
        // Both old texts are kept before SetRecordTexts replaces them, for the way back if the new
        // file cannot be written.
        previous = KeychainText(key);
        std::vector<std::pair<std::string, std::string>> records;
        // One time serves both records, so the pairs of a single write carry the same second.
        const std::int64_t now = NowSeconds();
        if (haveBackup) {
            previousBackup = KeychainText(backupKey);
            records.emplace_back(
                backupKey, NextRecordText(backupKey, backupDigest ? *backupDigest : ComputeSha256(backupBytes), now));
        }
        digest = ComputeSha256(bytes);
        records.emplace_back(key, NextRecordText(key, digest, now));
        // The records are in place before the first rename, so each file is vouched for under its
        // new name from the moment it gets there.
        if (!SetRecordTexts(records))
            throw SecureStorageException("The keychain refused the digest of '" + key + "'");
    } catch (...) {
        dropTemporary();
        // With moveTarget nothing was staged, so there is no file to remove.
        if (haveBackup && !moveTarget) ::unlink(staged.c_str());
        throw;
    }
    try {
        // Passes on the exception of the write, or performs it now if it was deferred. No rename
        // has happened up to here.
        temporaryWritten.get();
    } catch (...) {
        // Nothing was moved: the records go back to what vouched for the files in place.
        std::vector<std::pair<std::string, std::string>> records = {{key, previous}};
        // If there was no record before, an empty text goes back, which CheckDigest reports as a
        // missing digest.
        if (haveBackup) records.emplace_back(backupKey, previousBackup);
        if (!SetRecordTexts(records))
            Error("The digest record of '{0}' could not be restored after a failed write", target);
        if (haveBackup && !moveTarget) ::unlink(staged.c_str());
        throw;
    }
    bool moved = false;
    if (haveBackup) {
        // When the target itself is moved, its name stays free until the swap below, so nothing
        // that can be done earlier belongs between the two.
        const std::string& from = moveTarget ? target : staged;
        moved = ::rename(from.c_str(), backup.c_str()) == 0;
        // The write goes on without the new backup. If the target was to be moved, it is still in
        // place and the swap replaces it.
        if (!moved) {
            Error("The backup '{0}' is not made: cannot replace it: {1}", backup, ErrnoText());
            if (!moveTarget) ::unlink(staged.c_str());
        }
    }
    try {
        Swap(temporary, target, bytes);
    } catch (...) {
        // The old file stays (moved back when it was moved to the backup's
        // name, whose record vouches for it as well): its record goes back to
        // what vouched for it.
        if (moveTarget && moved && ::rename(backup.c_str(), target.c_str()) != 0)
            Error("The file '{0}' could not be moved back from '{1}' after a failed write", target, backup);
        // Only the target's record is put back; that of the backup keeps its added digest.
        if (VromKeychain_SetString(key.c_str(), previous.c_str()) != 1)
            Error("The digest record of '{0}' could not be restored after a failed write", target);
        throw;
    }
    SyncFoldersOf(target, backup);
    // Last, when the file has its final name and stamp. A later write that passes these bytes as
    // its backup can then move the file without reading or hashing it.
    NoteWritten(target, bytes, digest);
}

void SecureStorage::WriteFile(const std::string& name, const Bytes& bytes) {
    // The name must be relative: joining an absolute one would replace the folder. The temporary
    // file takes the same name below the cache folder, and Swap copes if that lies on another file
    // system.
    WriteVerified((fs::path(get_DataPath()) / name).string(), (fs::path(get_TempPath()) / name).string(), bytes);
}

void SecureStorage::WriteXmlVerified(const std::string& target, const std::string& tempBase,
                                     const pugi::xml_document& document) {
    const std::string text = XmlText(document);
    WriteVerified(target, tempBase, Bytes(text.begin(), text.end()));
}

void SecureStorage::WriteXmlFile(const std::string& name, const pugi::xml_document& document) {
    WriteXmlVerified((fs::path(get_DataPath()) / name).string(), (fs::path(get_TempPath()) / name).string(),
                     document);
}

Bytes SecureStorage::ReadAllBytes(const std::string& path) {
    std::error_code error;
    // A folder or other special file is reported as not found, just like a missing one.
    if (!fs::is_regular_file(path, error)) throw engine::FileNotFoundException("No file at '" + path + "'");
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw engine::IOException("cannot open '" + path + "'");
    // Read in one go at the file's size, then on until the end (it may grow).
    Bytes bytes(fs::file_size(path, error) + 1);
    // A failed file_size returns the largest value, and adding one wraps it to 0; the buffer is
    // then empty and gets a starting size here.
    if (error) bytes.resize(4096);
    std::size_t filled = 0;
    for (;;) {
        // The buffer must have room at each read, since a read of zero bytes returns 0 and would
        // look like the end. For a file of 100 bytes the buffer has 101: one read fills 100, the
        // next finds the end without growing it.
        if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            throw engine::IOException("cannot read '" + path + "'");
        }
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Cuts off the spare room, so that the digest covers the file's bytes alone.
    bytes.resize(filled);
    return bytes;
}

Bytes SecureStorage::ReadVerified(const std::string& path) {
    Bytes digest;
    return ReadVerified(path, digest);
}

// Asks only about the given digest and moves nothing aside. A path without a key gives false too;
// exceptions of other kinds pass through.
bool SecureStorage::IsRecorded(const std::string& path, const Bytes& digest) {
    try {
        CheckDigest(KeyFromPath(path), digest);
        return true;
    } catch (const SecureStorageException&) {
        return false;
    }
}

Bytes SecureStorage::ReadVerified(const std::string& path, Bytes& digest) {
    Bytes bytes = ReadAllBytes(path);
    // The digest is that of the very bytes returned, so a change to the file after the read cannot
    // slip in between check and use. The caller's digest is set even when the file is refused.
    digest = ComputeSha256(bytes);
    try {
        Verify(path, digest);
    } catch (const SecureStorageException& refused) {
        // Only a missing or mismatching digest sends the file aside; for any other reason it stays
        // where it is.
        if (refused.get_Reason() == SecureStorageException::Reason::Other) throw;
        const std::string aside = MoveAside(path);
        // The file is refused all the same: its bytes are not returned, and a later read will meet
        // it again.
        if (aside.empty()) {
            Error("{0}; it is refused and could not be moved aside, so it stays in place", refused.what());
            throw SecureStorageException(std::string(refused.what()) + "; refused", refused.get_Reason());
        }
        Error("{0}; it is refused and kept as '{1}'", refused.what(), aside);
        // The exception carries the new name, so that a caller can tell where the refused file
        // went.
        throw SecureStorageException(std::string(refused.what()) + "; kept as '" + aside + "'",
                                     refused.get_Reason(), aside);
    }
    return bytes;
}

Bytes SecureStorage::ReadFile(const std::string& name) {
    return ReadVerified((fs::path(get_DataPath()) / name).string());
}

// No record is consulted, and the file is not moved whatever it holds.
Bytes SecureStorage::ReadFileUnchecked(const std::string& name) {
    return ReadAllBytes((fs::path(get_DataPath()) / name).string());
}

void SecureStorage::ReadXmlVerified(const std::string& path, pugi::xml_document& document) {
    // The digest is checked before the parser sees a byte. A file that passes but is not valid XML
    // raises engine::FormatException and stays in place.
    ParseXml(ReadVerified(path), path, document);
}

void SecureStorage::ReadXmlFile(const std::string& name, pugi::xml_document& document) {
    ReadXmlVerified((fs::path(get_DataPath()) / name).string(), document);
}

void SecureStorage::ReadXmlUnchecked(const std::string& name, pugi::xml_document& document) {
    const std::string path = (fs::path(get_DataPath()) / name).string();
    ParseXml(ReadAllBytes(path), path, document);
}

}  // namespace game
