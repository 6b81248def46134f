/*
 * Checks that secure storage accepts a file only when its SHA-256 digest is in the keychain record
 * kept under a key derived from the file's path. The fixture supplies a temporary data folder, a
 * clock moved by hand and a log appender. Tests write through SecureStorage, then change files,
 * records or the clock behind its back and look at what is read, refused or left on disk. Record
 * entries carry the clock's time, so time decides which digests still count. Failures are provoked
 * by putting a non-empty folder where a temporary or target file has to go.
 */
#include "storage/SecureStorage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Libraries/VromKeychain.h"
#include "common/LogCapture.h"
#include "common/RecordingAppender.h"
#include "common/TempDataFolder.h"
#include "platform/KeychainWrapper.h"

namespace {

namespace fs = std::filesystem;
using game::SecureStorage;
using game::SecureStorageException;
using Bytes = SecureStorage::Bytes;

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Bypasses the keychain, so the record keeps the digest of whatever secure storage wrote last. The
// stream is a temporary that closes at the end of the statement, so the bytes are flushed before a
// caller reads the file.
void WritePlain(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Sorted because directory_iterator gives entries in no fixed order. Sub-folders are listed too,
// and a folder that does not exist throws.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class SecureStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The keychain wrapper is shared by the whole process, so without a reload it could still
        // hold the records of the test before.
        platform::KeychainWrapper::sharedInstance().Reload();
        // The lambda reads the member at each call, so a test moves time by assigning to now.
        SecureStorage::SetClock([this] { return now; });
        path = (fs::path(SecureStorage::get_DataPath()) / "profile.sav").string();
        SecureStorage::AddAppender(appender);
    }
    // Appender and clock are static settings that outlive the fixture. The clock's lambda holds
    // this, so it has to be cleared before the fixture is destroyed.
    void TearDown() override {
        SecureStorage::RemoveAppender(appender);
        SecureStorage::SetClock({});
    }
    bool Logged(const std::string& text) const {
        for (const std::string& line : appender->Lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // The raw keychain text for path: pairs of time and Base64 digest, oldest first, with
    // semicolons between all the fields.
    std::string Record() const { return VromKeychain_GetString(SecureStorage::KeyFromPath(path).c_str()); }
    // If nothing is thrown, it notes a failure and returns Other, which matches none of the
    // reasons its callers expect, so their comparison fails too.
    SecureStorageException::Reason RefusalOf(const std::string& file) {
        try {
            (void)SecureStorage::ReadVerified(file);
        } catch (const SecureStorageException& refused) {
            return refused.get_Reason();
        }
        ADD_FAILURE() << "'" << file << "' was not refused";
        return SecureStorageException::Reason::Other;
    }

    TempDataFolder folder;
    LogCapture log;
    std::shared_ptr<RecordingAppender> appender = std::make_shared<RecordingAppender>();
    std::int64_t now = 1'700'000'000;
    std::string path;
};

// Writing twice makes the second write replace an existing file instead of only creating one.
// Comparing the whole folder listing also catches a leftover beside the target, not just one in
// the temporary folder.
TEST_F(SecureStorageTest, AVerifiedWriteReadsBackAndLeavesNoTemporaryFile) {
    SecureStorage::WriteFile("profile.sav", BytesOf("first"));
    SecureStorage::WriteFile("profile.sav", BytesOf("second"));
    EXPECT_EQ(SecureStorage::ReadFile("profile.sav"), BytesOf("second"));
    EXPECT_EQ(FilesIn(SecureStorage::get_DataPath()), std::vector<std::string>{"profile.sav"});
    EXPECT_TRUE(FilesIn(SecureStorage::get_TempPath()).empty());
}

// A mismatch renames the file and reports the new name through both the exception and the log. The
// original path is free afterwards, so the next write there starts afresh and the refused bytes
// stay as they were.
TEST_F(SecureStorageTest, AChangedFileIsMovedAsideAndNeverOverwritten) {
    SecureStorage::WriteFile("profile.sav", BytesOf("written"));
    WritePlain(path, "tampered");

    std::string aside;
    try {
        (void)SecureStorage::ReadVerified(path);
        FAIL() << "the changed file was accepted";
    } catch (const SecureStorageException& refused) {
        EXPECT_EQ(refused.get_Reason(), SecureStorageException::Reason::DigestMismatch);
        aside = refused.get_AsidePath();
    }
    // Stops at an empty name, because the checks below open the file by it.
    ASSERT_FALSE(aside.empty());
    // The day comes from the fixture's clock, not the real one. What follows the day is left open
    // by this check.
    EXPECT_NE(aside.find("profile.sav.refused-20231114-"), std::string::npos) << aside;
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(ReadText(aside), "tampered");
    EXPECT_TRUE(Logged(aside));

    SecureStorage::WriteFile("profile.sav", BytesOf("fresh"));
    EXPECT_EQ(SecureStorage::ReadVerified(path), BytesOf("fresh"));
    EXPECT_EQ(ReadText(aside), "tampered");

    // A second refusal in the same second takes a name of its own.
    WritePlain(path, "again");
    EXPECT_EQ(RefusalOf(path), SecureStorageException::Reason::DigestMismatch);
    EXPECT_EQ(ReadText(aside + "-2"), "again");
}

// Nothing went through secure storage here, so the keychain has no entry for the path. A missing
// record refuses the file just as a wrong digest does, and the file is likewise gone from its path
// afterwards.
TEST_F(SecureStorageTest, AFileWithoutARecordIsRefusedAsMissing) {
    WritePlain(path, "brought from elsewhere");
    EXPECT_EQ(RefusalOf(path), SecureStorageException::Reason::DigestMissing);
    EXPECT_FALSE(fs::exists(path));
}

// CheckDigest takes a key and throws a separate class for each cause. Verify takes a path and
// reports the same causes as one exception class, with the cause in its reason and the path in its
// message.
TEST_F(SecureStorageTest, TheDigestCheckRaisesItsOwnKindsAndVerifyNamesTheFile) {
    SecureStorage::WriteFile("profile.sav", BytesOf("written"));
    const std::string key = SecureStorage::KeyFromPath(path);
    EXPECT_NO_THROW(SecureStorage::CheckDigest(key, SecureStorage::ComputeSha256(BytesOf("written"))));
    EXPECT_THROW(SecureStorage::CheckDigest(key, SecureStorage::ComputeSha256(BytesOf("other"))),
                 game::DigestMismatchException);
    EXPECT_THROW(SecureStorage::CheckDigest("/Documents/never-written", SecureStorage::ComputeSha256({})),
                 game::DigestMissingException);

    struct Case {
        const char* name;
        std::string file;
        std::string content;
        SecureStorageException::Reason reason;
    };
    // The second path yields a valid key but has no record. Verify is handed the digest, so the
    // .new file need not exist on disk.
    const Case cases[] = {
        {"changed", path, "other", SecureStorageException::Reason::DigestMismatch},
        {"never written", path + ".new", "any", SecureStorageException::Reason::DigestMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            SecureStorage::Verify(c.file, SecureStorage::ComputeSha256(BytesOf(c.content)));
            ADD_FAILURE() << "the digest was accepted";
        } catch (const SecureStorageException& refused) {
            EXPECT_STREQ(refused.Kind(), "SecureStorageException");
            EXPECT_EQ(refused.get_Reason(), c.reason);
            EXPECT_NE(std::string(refused.what()).find(c.file), std::string::npos) << refused.what();
        }
    }
}

// If the keychain cannot store the new digest, the write has to stop before it replaces the file
// in place. Otherwise the new bytes would stand beside a record that knows only the old ones, and
// the next read would refuse them.
TEST_F(SecureStorageTest, ARefusedDigestLeavesTheOldFileAndItsRecord) {
    SecureStorage::WriteFile("profile.sav", BytesOf("old"));
    const std::string record = Record();
    // A folder where the keychain writes its temporary file makes every keychain write fail.
    fs::create_directories(platform::KeychainWrapper::get_FilePath() + ".tmp/blocker");
    // With the clock moved on, a record built again at this point would carry another time, so the
    // comparison below demands the very same text and not just the same digest.
    now += 5;
    EXPECT_THROW(SecureStorage::WriteFile("profile.sav", BytesOf("new")), SecureStorageException);
    fs::remove_all(platform::KeychainWrapper::get_FilePath() + ".tmp");

    EXPECT_EQ(Record(), record);
    EXPECT_EQ(SecureStorage::ReadVerified(path), BytesOf("old"));
    EXPECT_TRUE(FilesIn(SecureStorage::get_TempPath()).empty());
}

// A rename cannot put a file in the place of a non-empty folder, so this write fails at the swap,
// when the new digest has already been recorded. The record must then return to its former text,
// or it would vouch for bytes that never arrived.
TEST_F(SecureStorageTest, AFailedSwapRestoresTheRecordThatVouchesForTheOldFile) {
    const std::string target = (fs::path(SecureStorage::get_DataPath()) / "blocked").string();
    fs::create_directories(target + "/inside");
    // The record is stored directly, because WriteFile could not have created one for a folder.
    SecureStorage::RecordDigest(target, SecureStorage::ComputeSha256(BytesOf("x")));
    const std::string key = SecureStorage::KeyFromPath(target);
    const std::string before = VromKeychain_GetString(key.c_str());
    now += 5;
    EXPECT_THROW(SecureStorage::WriteFile("blocked", BytesOf("new")), engine::IOException);
    EXPECT_EQ(std::string(VromKeychain_GetString(key.c_str())), before);
    EXPECT_TRUE(fs::is_directory(target + "/inside"));
}

// After each write the record keeps the entries of the last minute and, of the older ones, only
// the newest. With writes at 0, 30 and 100 seconds, the last minute begins at 40, so 0 and 30 are
// both older and only 30 stays beside 100.
TEST_F(SecureStorageTest, TheRecordKeepsTheLastMinuteAndTheNewestOlderDigest) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> writes;  // seconds after the start
        std::vector<std::int64_t> kept;
    };
    const Case cases[] = {
        {"one older pair survives", {0, 30, 100}, {30, 100}},
        {"all within a minute", {0, 10, 20}, {0, 10, 20}},
        {"only the newest older one", {0, 100, 200}, {100, 200}},
        {"exactly a minute old counts as recent", {0, 60, 61}, {0, 60, 61}},
    };
    // The loop moves now, so the offsets of each case are counted from this saved start.
    const std::int64_t start = now;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty keychain: without the file and its copy (the copy alone restores the file).
        fs::remove(platform::KeychainWrapper::get_FilePath());
        fs::remove(platform::KeychainWrapper::get_CopyPath());
        platform::KeychainWrapper::sharedInstance().Reload();
        for (std::size_t i = 0; i < c.writes.size(); ++i) {
            now = start + c.writes[i];
            SecureStorage::WriteFile("profile.sav", BytesOf("v" + std::to_string(i)));
        }
        std::string expected;
        for (std::int64_t seconds : c.kept) {
            // The position of a kept time among the writes gives the number in its content: 30 is
            // at index 1 in the first case, so its digest is that of "v1". This needs the times
            // within a case to differ.
            const std::size_t i = static_cast<std::size_t>(
                std::find(c.writes.begin(), c.writes.end(), seconds) - c.writes.begin());
            if (!expected.empty()) expected += ';';
            expected += std::to_string(start + seconds) + ';' +
                        SecureStorage::ToBase64(SecureStorage::ComputeSha256(BytesOf("v" + std::to_string(i))));
        }
        EXPECT_EQ(Record(), expected);
    }
}

// The writes fall at 0, 30 and 100 seconds. At the last one v1 is 70 seconds old and stays as the
// newest older entry, while v0 is dropped, so its digest no longer verifies.
TEST_F(SecureStorageTest, AnOlderContentVerifiesOnlyWhileItsDigestIsKept) {
    SecureStorage::WriteFile("profile.sav", BytesOf("v0"));
    now += 30;
    SecureStorage::WriteFile("profile.sav", BytesOf("v1"));
    now += 70;
    SecureStorage::WriteFile("profile.sav", BytesOf("v2"));
    const auto digestOf = [](const char* text) { return SecureStorage::ComputeSha256(BytesOf(text)); };
    EXPECT_NO_THROW(SecureStorage::Verify(path, digestOf("v1")));
    EXPECT_NO_THROW(SecureStorage::Verify(path, digestOf("v2")));
    EXPECT_THROW(SecureStorage::Verify(path, digestOf("v0")), SecureStorageException);
}

// A record may also be one bare digest without a time. It still verifies, but the next write does
// not carry it over: the record then holds only the new pair.
TEST_F(SecureStorageTest, TheOlderSingleDigestFormVerifiesAndIsReplacedOnTheNextWrite) {
    WritePlain(path, "legacy");
    const std::string single = SecureStorage::ToBase64(SecureStorage::ComputeSha256(BytesOf("legacy")));
    // Stored straight into the keychain, since WriteFile would record the form with a time.
    ASSERT_EQ(VromKeychain_SetString(SecureStorage::KeyFromPath(path).c_str(), single.c_str()), 1);
    EXPECT_EQ(SecureStorage::ReadVerified(path), BytesOf("legacy"));

    SecureStorage::WriteFile("profile.sav", BytesOf("new"));
    EXPECT_EQ(Record(), std::to_string(now) + ";" +
                            SecureStorage::ToBase64(SecureStorage::ComputeSha256(BytesOf("new"))));
}

TEST_F(SecureStorageTest, KeysStartAtTheDataFoldersKnownSubFolders) {
    const std::string data = folder.get_path();
    EXPECT_EQ(SecureStorage::KeyFromPath(data + "/Documents/a/b.sav"), "/Documents/a/b.sav");
    EXPECT_EQ(SecureStorage::KeyFromPath(data + "/Library/Caches/clock.xml"), "/Library/Caches/clock.xml");
    EXPECT_EQ(SecureStorage::KeyFromPath(data + "/Library/Preferences/x"), "/Library/Preferences/x");
    EXPECT_EQ(SecureStorage::KeyFromPath("/elsewhere/Documents/c.sav"), "/Documents/c.sav");
    for (const char* refused : {"relative/Documents/x.sav", "/etc/passwd", ""}) {
        SCOPED_TRACE(refused);
        EXPECT_THROW((void)SecureStorage::KeyFromPath(refused), SecureStorageException);
    }
    // A target outside these folders has no key to record a digest under, so a verified write to
    // it is refused as well.
    EXPECT_THROW(SecureStorage::WriteVerified("/tmp/outside.sav", "/tmp/outside", BytesOf("x")),
                 SecureStorageException);
}

TEST_F(SecureStorageTest, XmlFilesAreVerifiedLikeBytes) {
    pugi::xml_document document;
    document.append_child("Clock").append_attribute("offset").set_value(42);
    SecureStorage::WriteXmlFile("clock.xml", document);
    pugi::xml_document read;
    SecureStorage::ReadXmlFile("clock.xml", read);
    EXPECT_EQ(read.child("Clock").attribute("offset").as_int(), 42);

    // The replacement is well-formed XML, so the refusal has to come from the digest and not from
    // the parser.
    WritePlain((fs::path(SecureStorage::get_DataPath()) / "clock.xml").string(), "<Clock offset=\"1\"/>");
    EXPECT_THROW(SecureStorage::ReadXmlFile("clock.xml", read), SecureStorageException);
}

}  // namespace

// The clock stands still, so the one-minute rule alone would keep every digest and only the cap
// removes any. With a cap of N there are N + 4 writes, which drops v0 to v3 and keeps v4 to v(N +
// 3).
TEST_F(SecureStorageTest, ManyWritesWithinAMinuteKeepOnlyTheNewestDigests) {
    const int writes = static_cast<int>(SecureStorage::kMaxRecordedDigests) + 4;
    for (int i = 0; i < writes; ++i) SecureStorage::WriteFile("profile.sav", BytesOf("v" + std::to_string(i)));
    const std::string record = Record();
    // A record of n pairs has 2n fields and 2n - 1 semicolons, hence the added one. Base64 has no
    // semicolon of its own, so the count is exact.
    EXPECT_EQ(std::count(record.begin(), record.end(), ';') + 1, 2 * SecureStorage::kMaxRecordedDigests);
    for (int i = 0; i < writes; ++i) {
        const bool kept = i >= writes - static_cast<int>(SecureStorage::kMaxRecordedDigests);
        EXPECT_EQ(SecureStorage::IsRecorded(path, SecureStorage::ComputeSha256(BytesOf("v" + std::to_string(i)))),
                  kept)
            << "write " << i;
    }
}

// A file this process wrote and nothing touched since is moved to the backup's
// name without being read; one changed on disk is read and compared again.
TEST_F(SecureStorageTest, ALaterWriteWithBackupTrustsOnlyAnUntouchedFile) {
    const std::string backup = path + ".a";
    struct Case {
        const char* name;
        const char* onDisk;  // what is written over the file outside secure storage; null: nothing
        bool moved;
        const char* backupHolds;
    };
    // "nex" is as long as "new", so the size does not give the change away. In the last case the
    // file is moved because reading it finds the expected bytes again. The backup must hold "new"
    // each time, so the foreign bytes never get into it.
    const Case cases[] = {
        {"untouched since it was written", nullptr, true, "new"},
        {"rewritten with other bytes of its size", "nex", false, "new"},
        {"rewritten with the same bytes", "new", true, "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SecureStorage::WriteVerifiedWithBackup(path, path, BytesOf("new"), backup, BytesOf("old"));
        if (c.onDisk != nullptr) WritePlain(path, c.onDisk);
        // The struct keyword is needed because stat is also the name of the function.
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        now += 1;
        SecureStorage::WriteVerifiedWithBackup(path, path, BytesOf("next"), backup, BytesOf("new"));
        struct stat after {};
        ASSERT_EQ(::stat(backup.c_str(), &after), 0);
        // A rename keeps the inode, so the same number on the backup means that the file in place
        // was moved there and its bytes were not written again.
        EXPECT_EQ(after.st_ino == before.st_ino, c.moved);
        EXPECT_EQ(SecureStorage::ReadVerified(path), BytesOf("next"));
        EXPECT_EQ(SecureStorage::ReadVerified(backup), BytesOf(c.backupHolds));
        // The next case starts without either file, though their keychain records remain.
        fs::remove(path);
        fs::remove(backup);
    }
}

// Whether the new bytes or the digests fail, and whether or not the file in
// place was to become the backup, both files and both records stay as they were.
TEST_F(SecureStorageTest, AFailedWriteWithBackupLeavesBothFilesAndTheirRecords) {
    const std::string backup = path + ".a";
    const std::string keychainTemporary = platform::KeychainWrapper::get_FilePath() + ".tmp";
    const auto recordOf = [](const std::string& file) {
        return std::string(VromKeychain_GetString(SecureStorage::KeyFromPath(file).c_str()));
    };
    struct Case {
        const char* name;
        bool keychainRefuses;  // else the new bytes cannot be written
        const char* backupBytes;
        bool thrownAsIo;
    };
    // "v2" is what the file in place holds, so that file itself is due to become the backup.
    // "other" matches nothing on disk and forces the backup to be written from the given bytes.
    const Case cases[] = {
        {"the new bytes cannot be written, the file in place is the backup", false, "v2", true},
        {"the new bytes cannot be written, the backup is written anew", false, "other", true},
        {"the keychain refuses, the file in place is the backup", true, "v2", false},
        {"the keychain refuses, the backup is written anew", true, "other", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two writes set the starting point, v2 in place and v1 in the backup, each with its
        // record, before the failing write tries v3.
        SecureStorage::WriteVerifiedWithBackup(path, path, BytesOf("v1"), backup, BytesOf("v0"));
        now += 1;
        SecureStorage::WriteVerifiedWithBackup(path, path, BytesOf("v2"), backup, BytesOf("v1"));
        const std::string record = recordOf(path);
        const std::string backupRecord = recordOf(backup);
        // A folder where a temporary file goes makes its write fail (the
        // keychain's is left behind by its last write, as its next one).
        const std::string blocked = c.keychainRefuses ? keychainTemporary : path + ".tmp-write";
        // A folder cannot be created where a file of that name lies, so a leftover has to go
        // first. Removing a name that does not exist is no error.
        fs::remove(blocked);
        fs::create_directories(blocked + "/blocker");
        now += 1;
        // The exception type tells which step failed: a keychain refusal arrives as
        // SecureStorageException, bytes that cannot be written as engine::IOException.
        try {
            SecureStorage::WriteVerifiedWithBackup(path, path, BytesOf("v3"), backup, BytesOf(c.backupBytes));
            ADD_FAILURE() << "the write did not fail";
        } catch (const SecureStorageException&) {
            EXPECT_FALSE(c.thrownAsIo);
        } catch (const engine::IOException&) {
            EXPECT_TRUE(c.thrownAsIo);
        }
        // Cleared before the checks, because in the cases without a keychain refusal this folder
        // has the very name that must not exist at the end.
        fs::remove_all(blocked);

        EXPECT_EQ(recordOf(path), record);
        EXPECT_EQ(recordOf(backup), backupRecord);
        EXPECT_EQ(SecureStorage::ReadVerified(path), BytesOf("v2"));
        EXPECT_EQ(SecureStorage::ReadVerified(backup), BytesOf("v1"));
        EXPECT_FALSE(fs::exists(backup + ".tmp-write"));
        EXPECT_FALSE(fs::exists(path + ".tmp-write"));
        fs::remove(path);
        fs::remove(backup);
    }
}

TEST_F(SecureStorageTest, AWriteWithBackupMovesTheFileInPlaceWhenItHoldsTheBackupsBytes) {
    const std::string backup = path + ".a";
    struct Case {
        const char* name;
        const char* inPlace;  // written before, through secure storage
        const char* backupBytes;
        bool moved;
    };
    // The backup ends up with the bytes passed for it either way. In the second case "other" is
    // simply replaced by "new" and does not reach the backup.
    const Case cases[] = {
        {"the file in place holds the backup's bytes", "old", "old", true},
        {"it holds other bytes", "other", "old", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files are not removed between cases, so in the second one the write also has to replace
        // the backup left by the first.
        SecureStorage::WriteFile("profile.sav", BytesOf(c.inPlace));
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        now += 1;
        SecureStorage::WriteVerifiedWithBackup(path, path, BytesOf("new"), backup, BytesOf(c.backupBytes));
        struct stat after {};
        ASSERT_EQ(::stat(backup.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino == before.st_ino, c.moved);
        EXPECT_EQ(SecureStorage::ReadVerified(path), BytesOf("new"));
        EXPECT_EQ(SecureStorage::ReadVerified(backup), BytesOf(c.backupBytes));
        EXPECT_FALSE(fs::exists(backup + ".tmp-write"));
        EXPECT_FALSE(fs::exists(path + ".tmp-write"));
    }
}
