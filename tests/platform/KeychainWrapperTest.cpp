/*
 * Checks that the keychain's items survive damage, loss and a process killed halfway, by means of
 * a second file that is kept identical to the first. Most tests store items, disturb the files on
 * disk, and then read the items back through a reload, as a restarted game would. They also
 * compare the files byte for byte and check the log, where a repair from the copy is one warning
 * and the loss of both files one error. The keychain is a single shared instance, so the fixture
 * reloads it around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/KilledProcess.h"
#include "common/LogCapture.h"
#include "common/TempDataFolder.h"
#include "engine/Crypto.h"
#include "platform/KeychainWrapper.h"

namespace {

namespace fs = std::filesystem;
using platform::KeychainWrapper;
using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened reads as no bytes, so two missing files compare equal. Where that
// matters, a test also checks that the bytes are not empty or compares them with known ones.
Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates first, so no tail of a longer earlier file remains. The unnamed stream is destroyed at
// the end of the statement, which closes the file before the function returns.
void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Removes the files that failing loads moved aside.
void RemoveMovedAside() {
    // Only the parent folder of the keychain file is searched, not its subfolders, and only names
    // containing the marker are removed; the file and its copy stay.
    for (const auto& entry : fs::directory_iterator(fs::path(KeychainWrapper::get_FilePath()).parent_path()))
        if (entry.path().filename().string().find(".unreadable-") != std::string::npos) fs::remove(entry.path());
}

// Holds the temporary folder and the sample items. Members are built before SetUp and destroyed
// after TearDown, so both reloads run while the folder exists.
class KeychainWrapperTest : public ::testing::Test {
protected:
    // Makes the shared instance forget what an earlier test left in memory, so its next read
    // starts from the files.
    void SetUp() override { Keychain().Reload(); }
    void TearDown() override { Keychain().Reload(); }

    static KeychainWrapper& Keychain() { return KeychainWrapper::sharedInstance(); }
    // The items as a restarted game reads them.
    static std::map<std::string, std::optional<Bytes>> Restarted() {
        // Without the reload the values could come from memory and would prove nothing about the
        // files. An item that is not there appears as nullopt, so the whole map can be compared at
        // once.
        Keychain().Reload();
        return {{"save.key", Keychain().secureDataForIdentifier("save.key")},
                {"digest.profile", Keychain().secureDataForIdentifier("digest.profile")}};
    }
    void StoreItems() {
        ASSERT_TRUE(Keychain().setSecureItems({{"save.key", saveKey}, {"digest.profile", digest}}));
    }

    TempDataFolder folder;
    // Sixteen bytes. The test on a file of an older run writes the same key as hexadecimal text,
    // where the character 0 is 30 and a is 61.
    const Bytes saveKey = BytesOf("0123456789abcdef");
    const Bytes digest = BytesOf("1700000000;c2F2ZWQgcHJvZmlsZQ==");
    const std::map<std::string, std::optional<Bytes>> stored = {{"save.key", saveKey}, {"digest.profile", digest}};
};

TEST_F(KeychainWrapperTest, EveryWriteLeavesAnIdenticalCopyBesideTheFile) {
    StoreItems();
    const Bytes file = ReadBytes(KeychainWrapper::get_FilePath());
    // Guards the comparison below, which two missing files would pass as well.
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(ReadBytes(KeychainWrapper::get_CopyPath()), file);
    EXPECT_EQ(Restarted(), stored);
}

// Later writes reuse what the last one left beside each file: a write that
// comes out shorter than that leftover must still read back exactly, and a
// leftover that is damaged must change nothing.
TEST_F(KeychainWrapperTest, LaterWritesShorterThanTheLastReadBackExactlyWhateverIsLeftBeside) {
    // A 600-byte item, then a one-byte one, makes the second write much shorter than the first, so
    // bytes of a longer leftover would show at the end of the file if they were not cut off.
    const Bytes longDigest(600, 'd');
    ASSERT_TRUE(Keychain().setSecureItems({{"save.key", saveKey}, {"digest.profile", longDigest}}));
    ASSERT_TRUE(Keychain().setSecureItems({{"save.key", saveKey}, {"digest.profile", BytesOf("a")}}));
    for (const std::string& path : {KeychainWrapper::get_FilePath(), KeychainWrapper::get_CopyPath()}) {
        const std::string leftover = path + ".tmp";
        // Fills a leftover with 2000 bytes of junk. The next write may reuse the file but not its
        // content or its length. The existence check keeps the test from requiring that a leftover
        // is there.
        if (fs::exists(leftover)) WriteBytes(leftover, Bytes(2000, 0xee));
    }
    StoreItems();
    EXPECT_EQ(ReadBytes(KeychainWrapper::get_CopyPath()), ReadBytes(KeychainWrapper::get_FilePath()));
    EXPECT_EQ(Restarted(), stored);
    const std::string copyPath = KeychainWrapper::get_CopyPath();
    // The copy takes the file's place, so the items read next are the ones the copy holds.
    fs::remove(KeychainWrapper::get_FilePath());
    fs::copy_file(copyPath, KeychainWrapper::get_FilePath());
    EXPECT_EQ(Restarted(), stored) << "the copy alone holds the last items";
}

TEST_F(KeychainWrapperTest, AnyOneDamagedByteOfTheFileIsMadeGoodFromTheCopy) {
    StoreItems();
    const std::string path = KeychainWrapper::get_FilePath();
    const Bytes good = ReadBytes(path);
    // Goes through the whole file, the IV at its front included, and flips the lowest bit of one
    // byte at a time. Each pass can start from a whole copy because the load before it repaired
    // the file and left the copy as it was.
    for (std::size_t at = 0; at < good.size(); ++at) {
        SCOPED_TRACE("byte " + std::to_string(at));
        Bytes damaged = good;
        damaged[at] ^= 0x01;
        WriteBytes(path, damaged);
        LogCapture log;
        EXPECT_EQ(Restarted(), stored);
        // Exactly one warning and no error: a repair is reported once and does not count as a
        // loss.
        EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << log.Dump();
        EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, KeychainWrapper::get_CopyPath())) << log.Dump();
        // The damaged file is kept aside and the file is whole again.
        EXPECT_EQ(ReadBytes(path + ".unreadable-1"), damaged);
        EXPECT_EQ(ReadBytes(path), good);
        // Frees the name for the next pass, which again expects its damaged file under
        // .unreadable-1.
        RemoveMovedAside();
        // Stops at the first byte that fails, as the later passes would start from files in an
        // unknown state.
        if (testing::Test::HasFailure()) break;
    }
}

TEST_F(KeychainWrapperTest, OnlyWhenTheCopyFailsTooDoesTheKeychainStartEmpty) {
    StoreItems();
    const std::string path = KeychainWrapper::get_FilePath();
    const std::string copyPath = KeychainWrapper::get_CopyPath();
    Bytes damaged = ReadBytes(path);
    damaged[damaged.size() / 2] ^= 0x01;
    // Both files get the same damage, so neither can make the other good.
    WriteBytes(path, damaged);
    WriteBytes(copyPath, damaged);
    LogCapture log;
    const std::map<std::string, std::optional<Bytes>> empty = {{"save.key", std::nullopt},
                                                               {"digest.profile", std::nullopt}};
    EXPECT_EQ(Restarted(), empty);
    // One error covers both files and names the places they were moved to, which lets them still
    // be found.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, path + ".unreadable-1")) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, copyPath + ".unreadable-1")) << log.Dump();
    // Neither is destroyed.
    EXPECT_EQ(ReadBytes(path + ".unreadable-1"), damaged);
    EXPECT_EQ(ReadBytes(copyPath + ".unreadable-1"), damaged);
    // Both paths are free afterwards, so the next load sees a keychain without files and not the
    // damaged bytes again.
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(fs::exists(copyPath));
}

TEST_F(KeychainWrapperTest, AFileOfAnOlderRunWithoutCopyOrDigestOpensAndGainsItsCopy) {
    // Sealed as earlier runs sealed it: IV, then the items' JSON without a digest.
    const std::string text = R"({"items":{"save.key":"30313233343536373839616263646566"},"service":")" +
                             KeychainWrapper::get_ServiceName() + R"("})";
    // A fixed IV is enough, since the test needs only a file that opens. The load learns it from
    // the first sixteen bytes of the file.
    const Bytes iv(16, 0x5a);
    const std::optional<Bytes> sealed =
        engine::Crypto::Aes128Cbc(true, kTestKeychainKey, std::span<const std::uint8_t, 16>(iv.data(), 16), BytesOf(text));
    ASSERT_TRUE(sealed.has_value());
    // The layout is the IV followed directly by the sealed bytes, so the file is sixteen bytes
    // longer than the sealed text.
    Bytes file(iv.size() + sealed->size());
    std::copy(iv.begin(), iv.end(), file.begin());
    std::copy(sealed->begin(), sealed->end(), file.begin() + static_cast<std::ptrdiff_t>(iv.size()));
    const std::string path = KeychainWrapper::get_FilePath();
    // Nothing has been stored in this test, so the folder may not exist yet.
    fs::create_directories(fs::path(path).parent_path());
    WriteBytes(path, file);

    LogCapture log;
    Keychain().Reload();
    EXPECT_EQ(Keychain().secureDataForIdentifier("save.key"), saveKey);
    // A missing copy or digest is normal for such a file and is not worth a message.
    EXPECT_EQ(log.Messages().size(), 0u) << log.Dump();
    // Loading leaves the old file exactly as it was, without sealing it anew; only the copy is
    // added, byte for byte the same.
    EXPECT_EQ(ReadBytes(path), file);
    EXPECT_EQ(ReadBytes(KeychainWrapper::get_CopyPath()), file);

}

// A file that is gone beside its copy (a restore cut short, a file lost) is
// made again from the copy; only without either is the keychain empty.
TEST_F(KeychainWrapperTest, AMissingFileIsMadeGoodFromTheCopy) {
    StoreItems();
    const std::string path = KeychainWrapper::get_FilePath();
    const Bytes good = ReadBytes(path);
    // Only the file goes; the copy left beside it is what tells a lost file from a keychain never
    // written.
    fs::remove(path);
    {
        LogCapture log;
        EXPECT_EQ(Restarted(), stored);
        EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << log.Dump();
        EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, KeychainWrapper::get_CopyPath())) << log.Dump();
    }
    EXPECT_EQ(ReadBytes(path), good);
    EXPECT_EQ(ReadBytes(KeychainWrapper::get_CopyPath()), good);

    // With both gone there is nothing to repair and nothing was damaged, so the keychain is empty
    // without a message, as on a first run.
    fs::remove(path);
    fs::remove(KeychainWrapper::get_CopyPath());
    LogCapture log;
    const std::map<std::string, std::optional<Bytes>> empty = {{"save.key", std::nullopt},
                                                               {"digest.profile", std::nullopt}};
    EXPECT_EQ(Restarted(), empty);
    EXPECT_EQ(log.Messages().size(), 0u) << log.Dump();
}

// Every instant of the work is tried: a child process does it and is killed
// just before its first system call, then its second, and so on until it
// finishes. Whatever it leaves, the next load finds the items (the old or, for
// a write, the new ones) and leaves the file and its copy alike.
TEST_F(KeychainWrapperTest, AProcessKilledAtAnyInstantOfARestoreOrAWriteLosesNoItem) {
    StoreItems();
    const std::string path = KeychainWrapper::get_FilePath();
    const std::string copyPath = KeychainWrapper::get_CopyPath();
    const Bytes good = ReadBytes(path);
    Bytes damaged = good;
    damaged[damaged.size() / 2] ^= 0x01;
    // The items after the write in the last case: only the save key differs, and the digest has to
    // come through unchanged.
    std::map<std::string, std::optional<Bytes>> written = stored;
    written["save.key"] = BytesOf("the new key");

    // One kind of work and the state it starts from. The outcomes list each set of items that may
    // be found after a kill; a mixture of old and new is not among them.
    struct Case {
        const char* name;
        std::optional<Bytes> file;  // none: missing
        std::function<void()> work;
        std::vector<std::map<std::string, std::optional<Bytes>>> outcomes;
    };
    const auto load = [] {
        Keychain().Reload();
        (void)Keychain().secureDataForIdentifier("save.key");
    };
    const auto write = [] {
        // Starts the child from the files of this pass, not from items its parent had in memory. A
        // refused write throws, so it cannot pass for finished work.
        Keychain().Reload();
        if (!Keychain().setSecureData(BytesOf("the new key"), "save.key")) throw std::runtime_error("not written");
    };
    const std::vector<Case> cases = {
        {"a damaged file restored from the copy", damaged, load, {stored}},
        {"a missing file restored from the copy", std::nullopt, load, {stored}},
        {"a write over the file and its copy", good, write, {stored, written}},
    };
    for (const Case& c : cases) {
        bool finished = false;
        int call = 1;
        // The kill moves one system call further with each pass. The upper bound ends the loop if
        // the work never finishes, and the check after it then fails.
        for (; !finished && call < 5000; ++call) {
            SCOPED_TRACE(std::string(c.name) + ", killed before system call " + std::to_string(call));
            // Builds the starting files anew, so that what one killed child left cannot help or
            // harm the next.
            fs::remove_all(fs::path(path).parent_path());
            fs::create_directories(fs::path(path).parent_path());
            if (c.file) WriteBytes(path, *c.file);
            WriteBytes(copyPath, good);
            // True once the work ran to its end before the chosen call was reached, which means
            // that every earlier instant has been tried.
            finished = RunKilledBeforeSystemCall(c.work, call);
            LogCapture log;
            const std::map<std::string, std::optional<Bytes>> found = Restarted();
            EXPECT_NE(std::find(c.outcomes.begin(), c.outcomes.end(), found), c.outcomes.end());
            // Warnings are allowed here, since a kill can leave a file that has to be repaired
            // from its copy; an error would mean that both were unusable.
            EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
            EXPECT_EQ(ReadBytes(copyPath), ReadBytes(path));
            if (testing::Test::HasFailure()) return;
        }
        EXPECT_TRUE(finished) << c.name;
        // Guards against a test that proves nothing: had the child finished almost at once, hardly
        // any instant would have been tried.
        EXPECT_GT(call, 10) << c.name << ": the work made almost no system call";
    }
}

// Writes keep a temporary beside the file and the copy for the next write to
// reuse; closing at the end of a run removes them and nothing else.
TEST_F(KeychainWrapperTest, CloseLeavesOnlyTheFileAndItsCopy) {
    StoreItems();
    ASSERT_TRUE(Keychain().setSecureData(BytesOf("new key"), "save.key"));
    ASSERT_TRUE(Keychain().setSecureData(BytesOf("newer key"), "save.key"));
    Keychain().Close();
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(KeychainWrapper::get_FilePath()).parent_path()))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"keychain.bin", "keychain.copy.bin"}));
    EXPECT_EQ(Restarted().at("save.key"), BytesOf("newer key"));
    // Closing does not end the use of the keychain: it can still be read, and a later write again
    // updates both the file and its copy.
    ASSERT_TRUE(Keychain().setSecureData(BytesOf("latest key"), "save.key"));
    EXPECT_EQ(Restarted().at("save.key"), BytesOf("latest key"));
    EXPECT_EQ(ReadBytes(KeychainWrapper::get_CopyPath()), ReadBytes(KeychainWrapper::get_FilePath()));
}

TEST_F(KeychainWrapperTest, ACopyThatCannotBeWrittenIsRemovedAndLoggedOnce) {
    StoreItems();
    const std::string copyPath = KeychainWrapper::get_CopyPath();
    // A folder where the copy's temporary file goes makes every copy fail.
    fs::create_directories(copyPath + ".tmp/blocker");
    LogCapture log;
    // The write succeeds although its copy fails, because the file itself was written. The second
    // failure adds no second warning.
    ASSERT_TRUE(Keychain().setSecureData(BytesOf("new key"), "save.key"));
    ASSERT_TRUE(Keychain().setSecureData(BytesOf("newer key"), "save.key"));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, copyPath)) << log.Dump();
    // The stale copy is gone, so a damaged file can never bring back the older key.
    EXPECT_FALSE(fs::exists(copyPath));
    EXPECT_EQ(Restarted().at("save.key"), BytesOf("newer key"));

    // With the obstacle gone, loading alone makes the copy again from the file; no further write
    // is needed.
    fs::remove_all(copyPath + ".tmp");
    Keychain().Reload();
    EXPECT_EQ(Keychain().secureDataForIdentifier("save.key"), BytesOf("newer key"));
    EXPECT_EQ(ReadBytes(copyPath), ReadBytes(KeychainWrapper::get_FilePath()));
}

}  // namespace
