/*
 * Checks the encrypted save store end to end: the bytes it writes, the files it accepts, the order
 * in which it tries them and what it keeps of those it cannot use. A payload is wrapped in a
 * header, gzipped, encrypted and written as Base64; the Raw helpers repeat these steps through the
 * libraries, so the store is not measured only against itself. A load tries the main file, then
 * backup A, which holds the previous save, then backup B, a copy of what a load found. Key and
 * cache are static, so Reset followed by SetKey stands for a new run.
 */
#include "storage/EncryptedSaveStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsReporter.h"
#include "common/AnalyticsSpool.h"
#include "common/LogCapture.h"
#include "common/RecordingAppender.h"
#include "common/ReferenceSaveCodec.h"
#include "common/TempAssets.h"
#include "content/ContentIndexFiles.h"
#include "content/ContentStore.h"
#include "content/ContentUtility.h"
#include "core/LogLevel.h"
#include "engine/PlayerPrefs.h"
#include "engine/SystemInfo.h"
#include "platform/KeychainWrapper.h"
#include "platform/KontagentClient.h"
#include "storage/ConfigKeys.h"
#include "storage/FileLocations.h"
#include "storage/SecureStorage.h"

namespace {

namespace fs = std::filesystem;
using game::EncryptedSaveStore;
using game::SecureStorage;
using Bytes = std::vector<std::uint8_t>;

const EncryptedSaveStore::Key kTestKey = {0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc, 0xfe,
                                          0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};

// ---- the file format through the libraries alone, independent of the store

Bytes RawAes(const Bytes& data, bool encrypt) {
    bool ok = false;
    Bytes out = ReferenceAes(data, kTestKey, encrypt, &ok);
    // EXPECT in a helper records the failure and carries on, so the caller's comparison may fail
    // again for the same cause.
    EXPECT_TRUE(ok);
    return out;
}

Bytes RawGzip(const Bytes& data, bool compress) {
    bool ok = false;
    Bytes out = ReferenceGzip(data, compress, &ok);
    EXPECT_TRUE(ok) << "the whole stream is packed or unpacked";
    return out;
}

// With `gzip` off the text is encrypted but not compressed, a form that the store must read as
// well.
std::string RawProtect(const Bytes& data, bool gzip = true) {
    return ReferenceBase64(RawAes(gzip ? RawGzip(data, true) : data, true));
}

// Undoes the steps in reverse order, Base64, AES, then GZip, and gives the bytes that were
// protected, header included.
Bytes RawUnprotect(const std::string& text) { return RawGzip(RawAes(ReferenceFromBase64(text), false), false); }

// Appends the low `size` bytes of the value, lowest first, and drops the rest: 6 in 4 bytes
// becomes 06 00 00 00.
void Put(Bytes& out, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
void Put(Bytes& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

// Eight marker bytes, the version, then payload and device id, both preceded by a 4-byte length.
// Payload "p1" with an empty device id takes 8 + 4 + 4 + 2 + 4 = 22 bytes.
Bytes CurrentHeader(std::int32_t version, const std::string& payload, const std::string& deviceId) {
    Bytes out = {0x00, 0xfe, 0xca, 0xef, 0xbe, 0xad, 0xde, 0x00};
    Put(out, static_cast<std::uint32_t>(version), 4);
    Put(out, payload.size(), 4);
    Put(out, payload);
    Put(out, deviceId.size(), 4);
    Put(out, deviceId);
    return out;
}

// A file that cannot be opened reads as empty text, so an empty result does not prove that the
// file exists.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes without secure storage, so no digest is recorded for the new text and the store has
// nothing to vouch for the file.
void WritePlain(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Written through secure storage, so its digest vouches for it.
void WriteVouched(const std::string& path, const std::string& text) {
    SecureStorage::WriteFile(path, Bytes(text.begin(), text.end()));
}

// `digits` holds the 16 hex digits and so sets the letter case, which lets the tests give the key
// in upper or lower case.
std::string KeyHex(const char* digits) {
    std::string hex;
    for (const std::uint8_t byte : kTestKey) {
        hex += digits[byte >> 4];
        hex += digits[byte & 0xF];
    }
    return hex;
}

// Files of the save folder whose name starts with `prefix`.
std::vector<std::string> FilesStartingWith(const std::string& prefix) {
    // The prefix is compared with the whole path, so passing the save path itself finds the main
    // file, its backups and the files set aside. The parent folder must exist, or the iterator
    // throws.
    std::vector<std::string> files;
    const fs::path base(prefix);
    for (const auto& entry : fs::directory_iterator(base.parent_path())) {
        if (entry.path().string().rfind(prefix, 0) == 0) files.push_back(entry.path().string());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

class EncryptedSaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::KeychainWrapper::sharedInstance().Reload();
        EncryptedSaveStore::Reset();
        EncryptedSaveStore::SetKey(kTestKey);
        // Tests write plain files into this folder and list it, and neither an ofstream nor a
        // directory iterator would create it.
        fs::create_directories(SecureStorage::get_DataPath());
        path = EncryptedSaveStore::GetPathForKey("profile");
    }
    void TearDown() override { EncryptedSaveStore::Reset(); }

    // A new run of the game: nothing cached, the files and keychain as left.
    void Restart() {
        // Reset forgets the key as well, so it has to be given again before files can be read.
        EncryptedSaveStore::Reset();
        EncryptedSaveStore::SetKey(kTestKey);
    }
    // A new run's two saves on no files: "older", then "newer" (backup A keeps "older").
    void SaveOlderThenNewer() {
        Restart();
        // The files go after the restart, so the first save finds neither a cached payload nor an
        // old file that it would keep as a backup.
        for (const std::string& file : FilesStartingWith(path)) fs::remove(file);
        // A failed ASSERT leaves only this helper, not the test. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE for that reason.
        ASSERT_TRUE(EncryptedSaveStore::Save(path, "older"));
        ASSERT_TRUE(EncryptedSaveStore::Save(path, "newer"));
    }
    // Parses the text directly, so it shows what a file holds whether or not a load would accept
    // it. An unreadable file gives a marker text that no test uses as a payload.
    [[nodiscard]] std::string PayloadIn(const std::string& file) const {
        const std::optional<game::SaveFileHeader> header = EncryptedSaveStore::Parse(ReadText(file));
        return header ? header->payload : "<unreadable>";
    }

    TempAssets assets;  // no shipped configuration unless a test writes one
    std::string path;
};

TEST_F(EncryptedSaveStoreTest, SavedFileDecryptsThroughTheLibrariesToTheExactHeaderBytes) {
    // The payload ends like padded Base64 on purpose: the "==" is ordinary payload text and has to
    // come through unchanged.
    ASSERT_TRUE(EncryptedSaveStore::Save(path, "coins=10,name=QQ=="));

    const std::string text = ReadText(path);
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=';
    })) << "the file is one line of standard Base64";

    const std::string deviceId = EncryptedSaveStore::GetDeviceId();
    // A length of 0 means that the digest is not shortened, hence the 32 characters expected next.
    EXPECT_EQ(deviceId, EncryptedSaveStore::Md5Hex(engine::SystemInfo::get_deviceUniqueIdentifier(), 0));
    EXPECT_EQ(deviceId.size(), 32u);
    EXPECT_EQ(RawUnprotect(text), CurrentHeader(6, "coins=10,name=QQ==", deviceId));
}

TEST_F(EncryptedSaveStoreTest, FileWrittenByTheLibrariesLoads) {
    // The device id is made up: a file that names some other id still loads and is not flagged for
    // a resave.
    WriteVouched(path, RawProtect(CurrentHeader(6, "level=3", std::string(32, 'A'))));
    EXPECT_EQ(EncryptedSaveStore::Load(path), "level=3");
    EXPECT_FALSE(EncryptedSaveStore::get_NeedsResave());
}

TEST_F(EncryptedSaveStoreTest, EncryptedFileWithoutCompressionLoads) {
    WriteVouched(path, RawProtect(CurrentHeader(6, "plain=1", ""), false));
    EXPECT_EQ(EncryptedSaveStore::Load(path), "plain=1");
}

TEST_F(EncryptedSaveStoreTest, SavingTwiceKeepsThePreviousPayloadInBackupAAndARestartLoadsTheLatest) {
    ASSERT_TRUE(EncryptedSaveStore::Save(path, "p1"));
    ASSERT_TRUE(EncryptedSaveStore::Save(path, "p2"));
    EXPECT_EQ(PayloadIn(path), "p2");
    EXPECT_EQ(PayloadIn(EncryptedSaveStore::GetBackupPathA(path)), "p1");

    Restart();
    EXPECT_EQ(EncryptedSaveStore::Load(path), "p2");
    // The load copied what it found into backup B, while backup A keeps p1 until the next save.
    EXPECT_EQ(PayloadIn(EncryptedSaveStore::GetBackupPathB(path)), "p2");
    ASSERT_TRUE(EncryptedSaveStore::Save(path, "p3"));
    EXPECT_EQ(PayloadIn(EncryptedSaveStore::GetBackupPathA(path)), "p2") << "backup A holds the loaded payload";
}

// The inode of a file: a rewrite through secure storage renames a new one into place.
ino_t InodeOf(const std::string& file) {
    struct stat status {};
    // Two missing files would both give 0 and look the same, so the tests compare text or payload
    // as well.
    return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

TEST_F(EncryptedSaveStoreTest, BackupAIsThePreviousMainFileItself) {
    ASSERT_TRUE(EncryptedSaveStore::Save(path, "p1"));
    const std::string before = ReadText(path);
    const ino_t inode = InodeOf(path);
    ASSERT_TRUE(EncryptedSaveStore::Save(path, "p2"));
    const std::string backup = EncryptedSaveStore::GetBackupPathA(path);
    EXPECT_EQ(ReadText(backup), before);
    EXPECT_EQ(InodeOf(backup), inode) << "moved into place, not written again";
    // Moving the file is not enough: its digest record has to be valid under the backup's name
    // too, or a later load would refuse the backup.
    EXPECT_NO_THROW((void)SecureStorage::ReadVerified(backup));
    EXPECT_NE(InodeOf(path), inode);
    EXPECT_EQ(PayloadIn(path), "p2");
}

TEST_F(EncryptedSaveStoreTest, BackupAIsWrittenFromThePreviousTextWhenTheMainFileNoLongerHoldsIt) {
    ASSERT_TRUE(EncryptedSaveStore::Save(path, "p1"));
    // The text is vouched for but is not what the store last wrote. Moving this file would put
    // foreign text into backup A, so p1 has to come from the text the store remembers.
    WriteVouched(path, "changed behind the store's back");
    ASSERT_TRUE(EncryptedSaveStore::Save(path, "p2"));
    EXPECT_EQ(PayloadIn(EncryptedSaveStore::GetBackupPathA(path)), "p1");
    EXPECT_NO_THROW((void)SecureStorage::ReadVerified(EncryptedSaveStore::GetBackupPathA(path)));
    EXPECT_EQ(PayloadIn(path), "p2");
}

TEST_F(EncryptedSaveStoreTest, LoadLeavesBackupBAloneWhenItHoldsWhatWasRead) {
    ASSERT_TRUE(EncryptedSaveStore::Save(path, "p1"));
    const std::string backup = EncryptedSaveStore::GetBackupPathB(path);
    Restart();
    ASSERT_EQ(EncryptedSaveStore::Load(path), "p1");
    ASSERT_EQ(ReadText(backup), ReadText(path)) << "a copy of the file read";
    const ino_t inode = InodeOf(backup);
    Restart();
    ASSERT_EQ(EncryptedSaveStore::Load(path), "p1");
    EXPECT_EQ(InodeOf(backup), inode) << "backup B is untouched";

    // One that differs, or that its record does not vouch for, is rewritten.
    ASSERT_TRUE(EncryptedSaveStore::Save(path, "p2"));
    Restart();
    ASSERT_EQ(EncryptedSaveStore::Load(path), "p2");
    EXPECT_EQ(ReadText(backup), ReadText(path));
    // Has the same bytes as the main file but lacks a digest record of its own. Equal text alone
    // must not count as up to date, so the load has to write the backup again.
    WritePlain(backup, ReadText(path));
    Restart();
    ASSERT_EQ(EncryptedSaveStore::Load(path), "p2");
    EXPECT_NO_THROW((void)SecureStorage::ReadVerified(backup));
}

TEST_F(EncryptedSaveStoreTest, EmptyPayloadIsSavedAsAValidFile) {
    ASSERT_TRUE(EncryptedSaveStore::Save(path, ""));
    // An empty payload still produces a complete header with a length of 0. That sets it apart
    // from an empty file, which a load treats as unusable.
    EXPECT_EQ(RawUnprotect(ReadText(path)), CurrentHeader(6, "", EncryptedSaveStore::GetDeviceId()));
}

TEST_F(EncryptedSaveStoreTest, LoadFallsBackToTheBackupsAndKeepsEveryUnusableFile) {
    struct Case {
        const char* name;
        void (*spoil)(const std::string& file, const std::string& valid);
        const char* asideInfix;  // where the spoilt main file must be kept; null: nothing to keep
    };
    const Case cases[] = {
        {"missing", [](const std::string& file, const std::string&) { fs::remove(file); }, nullptr},
        {"empty", [](const std::string& file, const std::string&) { WriteVouched(file, ""); }, ".unusable-"},
        {"truncated", [](const std::string& file, const std::string& valid) {
             // Written with a valid digest, so the digest check passes and the damage has to be
             // noticed while the text is decoded.
             WriteVouched(file, valid.substr(0, valid.size() / 2));
         }, ".unusable-"},
        {"corrupt", [](const std::string& file, const std::string& valid) {
             std::string text = valid;
             // Both replacements are Base64 letters, so the text still decodes to the same number
             // of bytes and the damage shows only in the later steps.
             text[text.size() / 2] = text[text.size() / 2] == 'A' ? 'B' : 'A';
             text[text.size() / 3] = text[text.size() / 3] == 'A' ? 'B' : 'A';
             WriteVouched(file, text);
         }, ".unusable-"},
        {"not vouched for by the digest list", [](const std::string& file, const std::string& valid) {
             // The content is valid and would decode; only the digest does not match. Such a file
             // is set aside as refused, not as unusable.
             WritePlain(file, RawProtect(CurrentHeader(6, "foreign", "")));
             (void)valid;
         }, ".refused-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts from the same state, a main file with "newer" and a backup A with
        // "older", whatever the row before left behind.
        ASSERT_NO_FATAL_FAILURE(SaveOlderThenNewer());
        const std::string valid = ReadText(path);
        c.spoil(path, valid);
        const std::string spoilt = fs::exists(path) ? ReadText(path) : "";
        Restart();

        EXPECT_EQ(EncryptedSaveStore::Load(path), "older");
        // Backup B receives the payload that the load settled on, even though it came from backup
        // A.
        EXPECT_EQ(PayloadIn(EncryptedSaveStore::GetBackupPathB(path)), "older");
        if (c.asideInfix != nullptr) {
            const std::vector<std::string> aside = FilesStartingWith(path + c.asideInfix);
            // Exactly one file is set aside, and it holds the spoilt text byte for byte, so
            // nothing the player had is thrown away.
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(ReadText(aside[0]), spoilt);
            // The next save writes a fresh main file; the kept one stays.
            ASSERT_TRUE(EncryptedSaveStore::Save(path, "latest"));
            EXPECT_EQ(ReadText(aside[0]), spoilt);
            Restart();
            EXPECT_EQ(EncryptedSaveStore::Load(path), "latest");
        } else {
            EXPECT_FALSE(fs::exists(path)) << "the main file stays missing until the next save";
        }
    }
}

// A load that takes a backup says so once, naming the file it took.
TEST_F(EncryptedSaveStoreTest, ALoadThatTakesABackupSaysOnceWhichFile) {
    struct Case {
        const char* name;
        bool spoilMain;
        bool removeMain;
        bool spoilBackupA;
        const char* payload;
        const char* taken;  // the suffix of the file taken; null: the main file, and nothing said
        const char* what;
    };
    // Once the load below has run, the main file and backup B hold "newer" and backup A holds
    // "older". The payload therefore tells which file was taken: "newer" with both main and A
    // damaged can come only from B.
    const Case cases[] = {
        {"main file good", false, false, false, "newer", nullptr, nullptr},
        {"main file damaged", true, false, false, "older", ".a", "the save before the last"},
        {"main file missing", false, true, false, "older", ".a", "the save before the last"},
        {"main file and backup A damaged", true, false, true, "newer", ".b", "the backup of what the last load found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(SaveOlderThenNewer());
        Restart();
        ASSERT_EQ(EncryptedSaveStore::Load(path), "newer");  // backup B now holds it
        if (c.spoilMain) WriteVouched(path, "no save");
        if (c.removeMain) fs::remove(path);
        if (c.spoilBackupA) WriteVouched(EncryptedSaveStore::GetBackupPathA(path), "no save either");
        Restart();
        // Attached after the setup so that only the load under test and the save after it are
        // recorded. The save is included to show that the warning is not repeated.
        const auto recorder = std::make_shared<RecordingAppender>();
        EncryptedSaveStore::AddAppender(recorder);
        EXPECT_EQ(EncryptedSaveStore::Load(path), c.payload);
        ASSERT_TRUE(EncryptedSaveStore::Save(path, "latest"));
        EncryptedSaveStore::RemoveAppender(recorder);

        std::vector<std::string> said;
        for (const RecordingAppender::Record& record : recorder->Records())
            if (record.level == game::LogLevel::Warn) said.push_back(record.line);
        if (c.taken == nullptr) {
            EXPECT_EQ(said, std::vector<std::string>{});
            continue;
        }
        ASSERT_EQ(said.size(), 1u) << testing::PrintToString(said);
        EXPECT_NE(said[0].find(path + c.taken + " (" + c.what + ")"), std::string::npos) << said[0];
        EXPECT_NE(said[0].find("save file " + path + (c.removeMain ? " is missing; " : " could not be used; ")),
                  std::string::npos)
            << said[0];
    }
}

TEST_F(EncryptedSaveStoreTest, TheTallyCountsSavesWrittenAndNotWrittenSinceTheLastWritten) {
    using Tally = std::array<std::int64_t, 3>;  // written, failed, failed since written
    const auto tally = [] {
        const EncryptedSaveStore::SaveTally t = EncryptedSaveStore::get_SaveTally();
        return Tally{t.written, t.failed, t.failedSinceWritten};
    };
    EXPECT_EQ(tally(), (Tally{0, 0, 0}));
    ASSERT_TRUE(EncryptedSaveStore::Save(path, "first"));
    EXPECT_EQ(tally(), (Tally{1, 0, 0}));
    // A folder where the temporaries go makes the writes fail.
    const std::vector<std::string> blocked = {path + ".tmp-write", path + ".a.tmp-write"};
    // The inner folder matters: a folder that is not empty can be neither replaced by a rename nor
    // deleted by a simple remove, so the writes stay blocked.
    for (const std::string& folder : blocked) fs::create_directories(folder + "/blocker");
    EXPECT_FALSE(EncryptedSaveStore::Save(path, "second"));
    EXPECT_FALSE(EncryptedSaveStore::Save(path, "third"));
    EXPECT_EQ(tally(), (Tally{1, 2, 2}));
    for (const std::string& folder : blocked) fs::remove_all(folder);
    ASSERT_TRUE(EncryptedSaveStore::Save(path, "fourth"));
    // One successful save takes {1, 2, 2} to {2, 2, 0}: the total of failures stays, and only the
    // count since the last written save starts again.
    EXPECT_EQ(tally(), (Tally{2, 2, 0}));
    EncryptedSaveStore::Reset();
    EXPECT_EQ(tally(), (Tally{0, 0, 0}));
}

TEST_F(EncryptedSaveStoreTest, EveryCandidateUnusableGivesTheEmptyPayload) {
    EXPECT_EQ(EncryptedSaveStore::Load(path), "");
    // A load that found nothing must not create backup B, or its empty payload would later pass
    // for a real save.
    EXPECT_FALSE(fs::exists(EncryptedSaveStore::GetBackupPathB(path)));
}

TEST_F(EncryptedSaveStoreTest, VersionSevenIsRefusedAndTheNextCandidateTried) {
    ASSERT_TRUE(EncryptedSaveStore::Save(path, "p1"));
    ASSERT_TRUE(EncryptedSaveStore::Save(path, "p2"));
    // Well formed and vouched for; the version number alone rules it out.
    WriteVouched(path, RawProtect(CurrentHeader(7, "from a newer build", "")));
    Restart();

    EXPECT_EQ(EncryptedSaveStore::Load(path), "p1");
    EXPECT_EQ(FilesStartingWith(path + ".unusable-").size(), 1u) << "the newer build's file is kept";
}

TEST_F(EncryptedSaveStoreTest, VersionFiveFilesLoadAndTheRawLayoutIsFlaggedForAResave) {
    const std::string device(32, 'C');
    // 70000 & 0xffff is 4464, so a reader that trusts the count would take 4464 of the 70000 bytes
    // as the payload.
    const std::string longPayload(70000, 'x');  // its 16-bit count wraps: only the raw layout reads it
    struct Case {
        const char* name;
        std::string payload;
        // Only a raw layout is converted: it is flagged for a resave and reported to analytics.
        bool converted;
    };
    const Case cases[] = {{"version-5 header", "gold=5,name=Qk9C", false}, {"raw version-5 layout", longPayload, true}};
    ResetAnalyticsServices();
    // The sender has to run before the loads so that a conversion can be reported; the reset at
    // the end keeps its state from later tests.
    game::Singleton<game::AnalyticsEventSender>::get_Instance().Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::KontagentClient::Reset();
        Bytes legacy;
        // The version-5 layout: a 16-bit payload count, the payload, the version in 4 bytes, a
        // 16-bit id count and the id. It has no marker bytes, and the version follows the payload
        // instead of preceding it.
        Put(legacy, c.payload.size() & 0xffff, 2);
        Put(legacy, c.payload);
        Put(legacy, 5, 4);
        Put(legacy, device.size(), 2);
        Put(legacy, device);
        WriteVouched(path, RawProtect(legacy));
        Restart();

        EXPECT_EQ(EncryptedSaveStore::Load(path), c.payload);
        EXPECT_EQ(EncryptedSaveStore::get_NeedsResave(), c.converted);
        const std::size_t reported = c.converted ? 1 : 0;
        EXPECT_EQ(platform::KontagentClient::CustomEvents(game::AnalyticsReporter::MigrationText).size(), reported);
        EncryptedSaveStore::SetNeedsResave(false);
        ASSERT_TRUE(EncryptedSaveStore::Save(path, c.payload));
        // The resave writes the current layout with this device's own id; the id read from the old
        // file is not carried over.
        EXPECT_EQ(RawUnprotect(ReadText(path)), CurrentHeader(6, c.payload, EncryptedSaveStore::GetDeviceId()));
        Restart();
        EXPECT_EQ(EncryptedSaveStore::Load(path), c.payload);
        EXPECT_FALSE(EncryptedSaveStore::get_NeedsResave());
        // The count has not moved: the file is now in the current layout, so loading it again
        // reports no second conversion.
        EXPECT_EQ(platform::KontagentClient::CustomEvents(game::AnalyticsReporter::MigrationText).size(), reported);
    }
    ResetAnalyticsServices();
}

TEST_F(EncryptedSaveStoreTest, ReadCopiesAreKeptPerFileAndBounded) {
    ASSERT_TRUE(EncryptedSaveStore::Save(path, "p1"));
    ASSERT_TRUE(EncryptedSaveStore::Save(path, "p2"));
    fs::remove(path);
    WriteVouched(EncryptedSaveStore::GetBackupPathA(path), "unusable");  // so the load reaches backup B
    const std::string backupA = EncryptedSaveStore::GetBackupPathA(path);
    const std::string backupB = EncryptedSaveStore::GetBackupPathB(path);
    // Saving with backup B's path as the main path is a short way to give B a valid, vouched file
    // whose payload differs from the others.
    ASSERT_TRUE(EncryptedSaveStore::Save(backupB, "in b"));
    const std::string backupBText = ReadText(backupB);

    Restart();
    EXPECT_EQ(EncryptedSaveStore::Load(path), "in b");
    ASSERT_EQ(EncryptedSaveStore::ListReadCopies(backupA).size(), 1u);
    ASSERT_EQ(EncryptedSaveStore::ListReadCopies(backupB).size(), 1u);
    // A copy holds the text as it was read, and one is kept even for a file that turned out to be
    // unusable.
    EXPECT_EQ(ReadText(EncryptedSaveStore::ListReadCopies(backupA)[0]), "unusable");
    EXPECT_EQ(ReadText(EncryptedSaveStore::ListReadCopies(backupB)[0]), backupBText);

    // Goes past the limit by three on top of the load above, so the number of copies has to stop
    // at the limit instead of growing.
    for (int i = 0; i < EncryptedSaveStore::kKeptReadCopies + 3; ++i) (void)EncryptedSaveStore::Load(path);
    EXPECT_EQ(static_cast<int>(EncryptedSaveStore::ListReadCopies(backupB).size()),
              EncryptedSaveStore::kKeptReadCopies);
}

TEST_F(EncryptedSaveStoreTest, DeleteRemovesTheMainFileAndBothBackups) {
    // An empty path stands for the default file, the one that GetDefaultPath names.
    ASSERT_TRUE(EncryptedSaveStore::Save("", "p1"));
    ASSERT_TRUE(EncryptedSaveStore::Save("", "p2"));
    (void)EncryptedSaveStore::Load("");
    const std::string main = EncryptedSaveStore::GetDefaultPath();
    ASSERT_TRUE(fs::exists(EncryptedSaveStore::GetBackupPathB(main)));
    EncryptedSaveStore::Delete("");
    EncryptedSaveStore::Delete("");  // nothing left: no error either
    for (const std::string& file : {main, EncryptedSaveStore::GetBackupPathA(main), EncryptedSaveStore::GetBackupPathB(main)}) {
        EXPECT_FALSE(fs::exists(file)) << file;
    }
}

TEST_F(EncryptedSaveStoreTest, AdoptedDefaultFileLoadsUnderTheKeysPath) {
    EXPECT_TRUE(EncryptedSaveStore::AdoptDefaultFile("profile")) << "no default file: nothing to adopt";
    // A missing default file counts as success because there is nothing to move, but an empty key
    // names no target and is refused.
    EXPECT_FALSE(EncryptedSaveStore::AdoptDefaultFile(""));
    ASSERT_TRUE(EncryptedSaveStore::Save("", "from default"));
    ASSERT_TRUE(EncryptedSaveStore::AdoptDefaultFile("profile"));
    Restart();
    EXPECT_EQ(EncryptedSaveStore::Load(path), "from default");
}

TEST_F(EncryptedSaveStoreTest, FileWrittenWithAnotherKeyDoesNotLoad) {
    ASSERT_TRUE(EncryptedSaveStore::Save(path, "secret"));
    EncryptedSaveStore::Key other = kTestKey;
    // One flipped bit in the key is enough to make the file unreadable. The load then returns the
    // empty payload and does not throw.
    other[0] ^= 1;
    Restart();
    // Must come after Restart, which sets the test key itself.
    EncryptedSaveStore::SetKey(other);
    EXPECT_EQ(EncryptedSaveStore::Load(path), "");
}

TEST_F(EncryptedSaveStoreTest, LogsNameTheKeptFileButNeverThePayloadOrTheKey) {
    const std::string payload = "wallet=secret-balance-913";
    ASSERT_TRUE(EncryptedSaveStore::Save(path, payload));
    // Saved twice so that backup A holds the same payload and the load still succeeds after the
    // main file is spoilt.
    ASSERT_TRUE(EncryptedSaveStore::Save(path, payload));
    const auto recorder = std::make_shared<RecordingAppender>();
    EncryptedSaveStore::AddAppender(recorder);
    WriteVouched(path, "garbage that is no save");
    // The reset inside Restart leaves the appender attached, so the messages of the following load
    // are recorded.
    Restart();
    EXPECT_EQ(EncryptedSaveStore::Load(path), payload);
    EncryptedSaveStore::RemoveAppender(recorder);

    const std::string keyHex = KeyHex("0123456789ABCDEF");
    const std::vector<std::string> lines = recorder->Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(path + ".unusable-") != std::string::npos;
    }));
    for (const std::string& line : lines) {
        // Looks for a part of the payload, so a log line that quotes only that part fails too.
        EXPECT_EQ(line.find("secret-balance"), std::string::npos) << line;
        EXPECT_EQ(line.find(keyHex), std::string::npos) << line;
    }
}

TEST_F(EncryptedSaveStoreTest, TheKeyComesFromTheConfigurationEntryAndWithoutItNothingIsTouched) {
    ASSERT_TRUE(EncryptedSaveStore::Save(path, "kept"));  // under the test key
    const std::string before = ReadText(path);

    // Content store, configuration table and save store are all cleared, so the key is looked up
    // anew for each entry. Without an entry no content store is started at all.
    auto configure = [](const std::optional<std::string>& entry) {
        game::ContentStore::Shutdown();
        game::ConfigKeys::Reset();
        if (entry)
            game::ContentStore::InitializeWith(
                {{"Base", "<Configuration><Entry name=\"Save.FileKey\">" + *entry + "</Entry></Configuration>"}});
        EncryptedSaveStore::Reset();
    };
    const std::optional<std::string> missing[] = {std::nullopt, std::string("not-a-key")};
    for (const std::optional<std::string>& entry : missing) {
        SCOPED_TRACE(entry ? *entry : "no configuration");
        configure(entry);
        LogCapture log;
        EXPECT_EQ(EncryptedSaveStore::Load(path), "");
        // Without a usable key a save has to fail instead of writing, and a load must not take the
        // file for a damaged one. The file may be readable under a key that arrives later, as the
        // last part of the test shows.
        EXPECT_FALSE(EncryptedSaveStore::Save(path, "lost?"));
        EXPECT_EQ(ReadText(path), before);  // neither overwritten nor moved aside
        for (const auto& file : fs::directory_iterator(fs::path(path).parent_path()))
            EXPECT_EQ(file.path().string().find(".unusable-"), std::string::npos) << file.path();
    }

    // The key entry is in lower-case hex here and in upper case in the content store test further
    // down; both forms are accepted.
    configure(KeyHex("0123456789abcdef"));
    EXPECT_EQ(EncryptedSaveStore::Load(path), "kept");
    ASSERT_TRUE(EncryptedSaveStore::Save(path, "configured"));
    EXPECT_EQ(RawUnprotect(ReadText(path)), CurrentHeader(6, "configured", EncryptedSaveStore::GetDeviceId()));
    game::ContentStore::Shutdown();
    game::ConfigKeys::Reset();
}

TEST_F(EncryptedSaveStoreTest, TextWrappedInWhiteSpaceReadsAsTheBase64Within) {
    const std::string text = RawProtect(CurrentHeader(6, "coins=7", ""));
    const struct {
        const char* head;
        const char* tail;
    } cases[] = {
        {"", "\n"}, {"", "\r\n"}, {"", " "}, {"", " \t\r\n\n"}, {"\n", ""}, {" ", ""}, {"\r\n\t ", ""}, {"\n", "\n"},
    };
    for (const auto& c : cases) {
        const std::string file = c.head + text + c.tail;
        SCOPED_TRACE(::testing::PrintToString(std::string(c.head)) + " ... " +
                     ::testing::PrintToString(std::string(c.tail)));
        Restart();
        // Leftovers of the previous row are removed, so a pass cannot come from one of its
        // backups.
        for (const std::string& old : FilesStartingWith(path)) fs::remove(old);
        WriteVouched(path, file);
        EXPECT_EQ(EncryptedSaveStore::Load(path), "coins=7");
        EXPECT_EQ(ReadText(path), file) << "read as it is, not rewritten";
        EXPECT_TRUE(FilesStartingWith(path + ".unusable-").empty());
        EXPECT_EQ(EncryptedSaveStore::Unprotect(file), EncryptedSaveStore::Unprotect(text));
    }
    // The space falls after eight characters, between two groups of four, and is still rejected:
    // only white space around the text is skipped.
    EXPECT_THROW((void)EncryptedSaveStore::Unprotect(text.substr(0, 8) + " " + text.substr(8)), engine::FormatException)
        << "white space inside the text is no Base64";
}

TEST_F(EncryptedSaveStoreTest, AContentStoreThatCannotStartNeitherHidesNorOverwritesTheSave) {
    // The key entry lies among the shipped resources, where it can be read without a started
    // content store. The second run below depends on that.
    assets.WriteResource("Config/Save", "<Configuration><Entry name=\"Save.FileKey\">" +
                                            KeyHex("0123456789ABCDEF") + "</Entry></Configuration>");
    TempAssets::ForgetLoaded();
    auto newRun = [] {
        game::ContentStore::Shutdown();
        game::ConfigKeys::Reset();
        EncryptedSaveStore::Reset();  // the key comes from the configuration
    };
    // The same application version filled the content cache: no wipe at start.
    engine::PlayerPrefs::SetString(game::ContentStore::get_VersionKey(), game::ConfigKeys::get_AppVersion());
    LogCapture log;

    newRun();
    game::ContentStore::Init(false, false);
    ASSERT_NE(game::ContentStore::get_Instance(), nullptr);
    ASSERT_TRUE(EncryptedSaveStore::Save(path, "progress-1"));
    ASSERT_TRUE(EncryptedSaveStore::Save(path, "progress-2"));

    // The next run downloaded a damaged content index: the store does not start.
    newRun();
    const std::string index = game::ContentIndexFiles::GetKeyIndexPath(game::FileLocations::get_DataFolder(),
                                                                       game::ContentUtility::GetContentLanguage());
    fs::create_directories(fs::path(index).parent_path());
    std::ofstream(index, std::ios::binary) << "damaged";
    EXPECT_ANY_THROW(game::ContentStore::Init(false, false));
    // Init has thrown and left no instance, so the following load and save have to manage with the
    // shipped key.
    ASSERT_EQ(game::ContentStore::get_Instance(), nullptr);
    EXPECT_EQ(EncryptedSaveStore::Load(path), "progress-2");
    ASSERT_TRUE(EncryptedSaveStore::Save(path, "progress-3"));
    // The previous progress moved into backup A, so the save built on what was loaded and did not
    // start over from an empty profile.
    EXPECT_EQ(PayloadIn(EncryptedSaveStore::GetBackupPathA(path)), "progress-2");

    // Later in the run the store starts; saving goes on as before.
    fs::remove(index);
    game::ContentStore::Init(false, false);
    ASSERT_NE(game::ContentStore::get_Instance(), nullptr);
    ASSERT_TRUE(EncryptedSaveStore::Save(path, "progress-4"));
    EXPECT_EQ(PayloadIn(path), "progress-4");
    EXPECT_EQ(PayloadIn(EncryptedSaveStore::GetBackupPathA(path)), "progress-3");
    // Backup B still holds what the load in this run found. Saves replace the main file and backup
    // A but leave B alone, so it lags behind by design.
    EXPECT_EQ(PayloadIn(EncryptedSaveStore::GetBackupPathB(path)), "progress-2");

    newRun();
    EXPECT_EQ(EncryptedSaveStore::Load(path), "progress-4");
    game::ContentStore::Shutdown();
    game::ConfigKeys::Reset();
}

TEST_F(EncryptedSaveStoreTest, APathNotReadInTheRunIsReadBeforeItsFirstSave) {
    struct Case {
        const char* name;
        bool loadedBeforeTheKey;  // the profile loaded while no key was known, and started empty
    };
    const Case cases[] = {{"saved without a load", false}, {"loaded before the key was known", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        for (const std::string& file : FilesStartingWith(path)) fs::remove(file);
        ASSERT_TRUE(EncryptedSaveStore::Save(path, "progress-1"));
        ASSERT_TRUE(EncryptedSaveStore::Save(path, "progress-2"));

        // No key is set after this reset, so a load at this point cannot read the file.
        EncryptedSaveStore::Reset();
        if (c.loadedBeforeTheKey) {
            LogCapture log;
            // This empty result must not mark the path as read; otherwise the first save with a
            // key would overwrite progress-2 without keeping it.
            EXPECT_EQ(EncryptedSaveStore::Load(path), "");
        }
        EncryptedSaveStore::SetKey(kTestKey);
        ASSERT_TRUE(EncryptedSaveStore::Save(path, "fresh-1"));
        EXPECT_EQ(PayloadIn(path), "fresh-1");
        // The first save reads the old file before it replaces it. progress-2 goes into backup A
        // as the previous save and into backup B as what was found.
        EXPECT_EQ(PayloadIn(EncryptedSaveStore::GetBackupPathA(path)), "progress-2");
        EXPECT_EQ(PayloadIn(EncryptedSaveStore::GetBackupPathB(path)), "progress-2");
        for (const char* next : {"fresh-2", "fresh-3"}) ASSERT_TRUE(EncryptedSaveStore::Save(path, next));
        // After fresh-3, backup A has moved on to fresh-2 while B keeps progress-2. Reading before
        // every save would have replaced B's content with one of the fresh payloads.
        EXPECT_EQ(PayloadIn(EncryptedSaveStore::GetBackupPathA(path)), "fresh-2") << "read once per run";
        EXPECT_EQ(PayloadIn(EncryptedSaveStore::GetBackupPathB(path)), "progress-2");
    }
}

TEST(EncryptedSaveStoreDigests, Md5HexIsUpperCaseHexOfOneBytePerCharacter) {
    struct Case {
        std::string text;
        int maxLength;
        std::string expected;
    };
    // A length of 8 keeps the first 8 characters; 0, or a length beyond the 32 that exist, leaves
    // the digest whole.
    const Case cases[] = {
        {"abc", 0, "900150983CD24FB0D6963F7D28E17F72"},
        {"abc", 8, "90015098"},
        {"abc", 99, "900150983CD24FB0D6963F7D28E17F72"},
        {"", 0, "D41D8CD98F00B204E9800998ECF8427E"},
        // U+00E9 is the single byte E9, not its two UTF-8 bytes
        {"\xC3\xA9", 0, "3406877694691DDD1DFB0ACA54681407"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + "/" + std::to_string(c.maxLength));
        EXPECT_EQ(EncryptedSaveStore::Md5Hex(c.text, c.maxLength), c.expected);
    }
}

TEST(EncryptedSaveStoreDigests, KeyAboveCode255CannotNameAFile) {
    EXPECT_THROW((void)EncryptedSaveStore::GetPathForKey("\xE2\x82\xAC"), engine::OverflowException);
    // An empty key is no error: it gives the empty path, which Save, Load and Delete take as the
    // default file.
    EXPECT_EQ(EncryptedSaveStore::GetPathForKey(""), "");
    // U+0100 (two UTF-8 bytes), U+20AC (three) and U+1F600 (two code units)
    for (const char* key : {"a\xC4\x80", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"}) {
        SCOPED_TRACE(key);
        EXPECT_THROW((void)EncryptedSaveStore::Md5Hex(key, 0), engine::OverflowException);
    }
    // Code 255 is the last one that fits into a byte; U+0100 in the list above is the first that
    // overflows.
    EXPECT_NO_THROW((void)EncryptedSaveStore::Md5Hex("\xC3\xBF", 0)) << "U+00FF is one byte";
}

TEST(EncryptedSaveStoreDigests, FromHexInvertsTheDigestForm) {
    // Both letter cases are read, so ff and 7E are equally valid. A character outside the hex
    // digits throws instead of being skipped.
    EXPECT_EQ(EncryptedSaveStore::FromHex("00ff7Ea0"), (Bytes{0x00, 0xff, 0x7e, 0xa0}));
    EXPECT_THROW((void)EncryptedSaveStore::FromHex("0g"), engine::FormatException);
}

TEST(EncryptedSaveStoreCipher, ProtectStringRoundTripsWithItsKeyOnly) {
    EncryptedSaveStore::Key iv = kTestKey;
    // Sets the vector apart from the key, so using the key in its place on one side only would
    // break the round trip.
    iv[15] = 0;
    // Contains a character of two UTF-8 bytes, which have to come back exactly as they went in.
    const std::string text = "h\xC3\xA9llo, world";
    const std::string protectedText = EncryptedSaveStore::ProtectString(text, kTestKey, iv);
    EXPECT_EQ(EncryptedSaveStore::UnprotectString(protectedText, kTestKey, iv), text);
    EXPECT_THROW((void)EncryptedSaveStore::UnprotectString("not base64!", kTestKey, iv), engine::FormatException);
}

TEST(EncryptedSaveStoreCipher, ProtectStringWritesTheSaveFilePipelineOverTheTextsBytes) {
    const std::string text = "gold=5,name=Qk9C";
    const Bytes bytes(text.begin(), text.end());
    // GZip, then AES with the given key and vector, then Base64, as a save file.
    const std::string protectedText = EncryptedSaveStore::ProtectString(text, kTestKey, kTestKey);
    // Unlike a save file, the result holds the text's bytes alone, without a header. RawAes takes
    // no separate vector, and passing kTestKey as both key and vector gives a text it can read.
    EXPECT_EQ(RawUnprotect(protectedText), bytes);
    EXPECT_EQ(EncryptedSaveStore::UnprotectString(RawProtect(bytes), kTestKey, kTestKey), text);
    EXPECT_EQ(EncryptedSaveStore::UnprotectString(RawProtect(bytes, false), kTestKey, kTestKey), text)
        << "text encrypted without compression reads as it is";
}

}  // namespace
