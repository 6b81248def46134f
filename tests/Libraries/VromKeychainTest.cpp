/*
 * Stores and reads items through the keychain entry points and checks the encrypted file behind
 * them. KeychainWrapper is one shared instance that holds items in memory, so Reload plays the
 * part of a restart: the next read has to come from the file. SetKey swaps the key in the middle
 * of a test, and the tests that do so finish by setting kTestKeychainKey again, because the
 * instance outlives them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Libraries/VromKeychain.h"
#include "common/LogCapture.h"
#include "common/TempDataFolder.h"
#include "platform/DeviceProfile.h"
#include "platform/KeychainWrapper.h"

namespace {

// Reload runs on both sides of a test because the shared instance would otherwise carry items from
// one temporary data folder into the next.
class VromKeychainTest : public ::testing::Test {
protected:
    void SetUp() override { platform::KeychainWrapper::sharedInstance().Reload(); }
    void TearDown() override { platform::KeychainWrapper::sharedInstance().Reload(); }
    // Null becomes "<null>" so that a failed read can be told from the empty string, which is the
    // answer for an identifier that was never stored.
    static std::string Get(const char* identifier) {
        const char* text = VromKeychain_GetString(identifier);
        return text != nullptr ? text : "<null>";
    }
    TempDataFolder folder;
};

TEST_F(VromKeychainTest, StoringTwiceKeepsTheSecondValueAndCaseMakesTwoItems) {
    EXPECT_EQ(Get("slot"), "");
    EXPECT_EQ(VromKeychain_SetString("slot", "first"), 1);
    EXPECT_EQ(VromKeychain_SetString("slot", "second"), 1);
    EXPECT_EQ(VromKeychain_SetString("Slot", "other"), 1);
    EXPECT_EQ(Get("slot"), "second");
    EXPECT_EQ(Get("Slot"), "other");
    // A null identifier is accepted and reads like an unknown one.
    EXPECT_EQ(Get(nullptr), "");
}

TEST_F(VromKeychainTest, ValuesPersistEncryptedAcrossARestart) {
    ASSERT_EQ(VromKeychain_SetString("token", "PlainSecretValue-123"), 1);
    std::ifstream in(platform::KeychainWrapper::get_FilePath(), std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file would pass the two searches below without proving anything.
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.find("PlainSecretValue"), std::string::npos);
    // The identifier must be unreadable in the file too, not just the value.
    EXPECT_EQ(file.find("token"), std::string::npos);

    platform::KeychainWrapper::sharedInstance().Reload();
    EXPECT_EQ(Get("token"), "PlainSecretValue-123");
}

// The other key takes effect at the next read: the file does not open, is renamed with the suffix
// .unreadable-1, an error is logged and the item reads as empty.
TEST_F(VromKeychainTest, AFileUnderAnotherKeyIsMovedAsideNotDestroyed) {
    ASSERT_EQ(VromKeychain_SetString("token", "kept"), 1);
    platform::KeychainWrapper::sharedInstance().SetKey(
        std::array<std::uint8_t, 16>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    {
        LogCapture log;
        EXPECT_EQ(Get("token"), "");
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "moved to"));
    }
    const std::string aside = platform::KeychainWrapper::get_FilePath() + ".unreadable-1";
    ASSERT_TRUE(std::filesystem::exists(aside));

    // Under the original key the moved file still opens.
    std::filesystem::rename(aside, platform::KeychainWrapper::get_FilePath());
    platform::KeychainWrapper::sharedInstance().SetKey(kTestKeychainKey);
    EXPECT_EQ(Get("token"), "kept");
}

TEST_F(VromKeychainTest, WithoutAKeySettingItemsStayInMemoryAndNoFileIsTouched) {
    ASSERT_EQ(VromKeychain_SetString("token", "saved"), 1);
    const std::string path = platform::KeychainWrapper::get_FilePath();
    ASSERT_TRUE(std::filesystem::exists(path));
    // Compared again at the end: an unchanged time shows that the store made without a key did not
    // rewrite the file.
    const auto saved = std::filesystem::last_write_time(path);

    platform::KeychainWrapper::sharedInstance().SetKey(std::nullopt);  // the default profile sets none
    {
        LogCapture log;
        EXPECT_EQ(Get("token"), "");  // the file is not read without its key
        EXPECT_EQ(VromKeychain_SetString("token", "memory"), 1);
        EXPECT_EQ(Get("token"), "memory");
        EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();  // no key is the profile's default
    }
    EXPECT_EQ(std::filesystem::last_write_time(path), saved);
    EXPECT_FALSE(std::filesystem::exists(path + ".unreadable-1"));

    platform::KeychainWrapper::sharedInstance().SetKey(kTestKeychainKey);
    // Setting the key again brings back the value from the file, and "memory" is gone.
    EXPECT_EQ(Get("token"), "saved");
}

TEST_F(VromKeychainTest, OnlyAProfileKeyThatDoesNotReadIsAnError) {
    // A copy, because ApplyToEngine replaces the current profile in the loop. The loop uses only
    // EXPECT checks, so a failed one does not skip the restore at the end.
    const platform::DeviceProfile before = platform::DeviceProfile::Current();
    // The short key has 8 digits instead of 32. The last one has the full 32 characters but starts
    // with "zz", so the length alone does not make a key valid.
    const struct {
        const char* name;
        const char* profile;
        bool error;
    } cases[] = {
        {"no keychain section", R"({})", false},
        {"a section without a key", R"({"services": {"keychain": {}}})", false},
        {"a key too short", R"({"services": {"keychain": {"key": "4d6b736d"}}})", true},
        {"a key not hex", R"({"services": {"keychain": {"key": "zz6b736d2e6b636861696e2e76319e27"}}})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::DeviceProfile::Parse(c.profile, "device.json").ApplyToEngine();
        platform::KeychainWrapper::sharedInstance().SetKey(std::nullopt);
        // The capture starts after SetKey, so the error is expected on first use of the keychain,
        // and once for the store and the read together.
        LogCapture log;
        EXPECT_EQ(VromKeychain_SetString("token", "memory"), 1);
        EXPECT_EQ(Get("token"), "memory");
        EXPECT_FALSE(platform::KeychainWrapper::sharedInstance().get_WritesFile());
        EXPECT_EQ(log.Count(engine::LogType::Error), c.error ? 1 : 0) << log.Dump();
        EXPECT_EQ(log.Contains(engine::LogType::Error, "services.keychain.key is not 32 hex digits"), c.error)
            << log.Dump();
    }
    before.ApplyToEngine();
    platform::KeychainWrapper::sharedInstance().SetKey(kTestKeychainKey);
}

TEST_F(VromKeychainTest, InvalidUtf8ReadsAsNull) {
    // 0xc3 opens a two-byte UTF-8 sequence, but 0x28 is not a continuation byte (0x80 to 0xbf), so
    // the data cannot be returned as text.
    ASSERT_TRUE(platform::KeychainWrapper::sharedInstance().setSecureData({0xc3, 0x28}, "bad"));
    EXPECT_EQ(VromKeychain_GetString("bad"), nullptr);
}

}  // namespace

namespace {

TEST_F(VromKeychainTest, SeveralItemsAreSetWithOneWriteAndPersist) {
    ASSERT_EQ(VromKeychain_SetString("kept", "before"), 1);
    auto& keychain = platform::KeychainWrapper::sharedInstance();
    const auto bytes = [](const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
    // Two new items and one replacement go in with a single call. The Reload after it makes the
    // reads below depend on what reached the file.
    ASSERT_TRUE(keychain.setSecureItems({{"one", bytes("1")}, {"two", bytes("2")}, {"kept", bytes("after")}}));
    keychain.Reload();
    EXPECT_EQ(Get("one"), "1");
    EXPECT_EQ(Get("two"), "2");
    EXPECT_EQ(Get("kept"), "after");
}

}  // namespace
