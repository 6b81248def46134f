#include "storage/MaskedInt.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "storage/ScrambledString.h"
#include "storage/SerializableObject.h"

using game::Ser::MaskedInt;
using game::Ser::MaskedIntVariant;
using game::Ser::ScrambledString;
using game::Ser::SerializableObject;

namespace {

struct Wallet : SerializableObject {
    MaskedInt coins;
    MaskedIntVariant gems;
    ScrambledString name;
    void Serialize() override {
        SerializeObject("coins", &coins);
        SerializeObject("gems", &gems);
        SerializeObject("name", &name);
        SerializableObject::Serialize();
    }
};

struct Fields : SerializableObject {
    std::int32_t masked = 0;
    std::int32_t key = 0;
    void Serialize() override {
        SerializeInt(MaskedInt::kMaskedKey, masked, 0);
        SerializeInt(MaskedInt::kKeyKey, key, 0);
    }
};

}  // namespace

TEST(MaskedInt, ValueSurvivesTextWriteAndReadWhileTheStoredFormIsReKeyed) {
    MaskedInt value(7);
    std::int32_t maskedBefore = value.get_Masked();
    std::int32_t keyBefore = value.get_Key();
    std::string text = value.WriteText(false);

    Fields written;
    written.ReadText(text);
    EXPECT_EQ(7, written.masked ^ written.key);
    EXPECT_EQ(maskedBefore, written.masked);
    EXPECT_EQ(keyBefore, written.key);
    EXPECT_NE(written.key, value.get_Key());
    EXPECT_NE(written.masked, value.get_Masked());
    EXPECT_EQ(7, value.get_Value());

    MaskedInt back(0, false);
    back.ReadText(text);
    EXPECT_EQ(7, back.get_Value());
    EXPECT_NE(written.key, back.get_Key());
}

TEST(MaskedInt, NestedMaskedValuesAreReKeyedAcrossWriteAndRead) {
    struct Case {
        const char* name;
        bool binary;
    };
    const Case cases[] = {{"text", false}, {"binary", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wallet wallet;
        wallet.coins.set_Value(-250);
        wallet.gems.set_Value(4'000'000'000u);
        wallet.name.set_Value("Ann ~ caf\u00e9");
        Wallet loaded;
        if (c.binary) {
            std::vector<std::uint8_t> first = wallet.WriteBytes();
            std::vector<std::uint8_t> second = wallet.WriteBytes();
            EXPECT_NE(first, second);
            loaded.ReadBytes(second, true);
        } else {
            std::string first = wallet.WriteText(false);
            std::string second = wallet.WriteText(false);
            EXPECT_NE(first, second);
            loaded.ReadText(second);
        }
        EXPECT_EQ(-250, loaded.coins.get_Value());
        EXPECT_EQ(4'000'000'000u, loaded.gems.get_Value());
        EXPECT_EQ("Ann ~ caf\u00e9", loaded.name.get_Value());
        EXPECT_EQ(-250, wallet.coins.get_Value());
        EXPECT_EQ("Ann ~ caf\u00e9", wallet.name.get_Value());
    }
}

TEST(MaskedInt, AbsentFieldsReadAsZeroWithKeyZero) {
    // Both fields read 0, so re-keying after the read leaves exactly the clock
    // key of that moment in both: masked and key equal, within the clock
    // readings taken around the read. A key kept from before the read would
    // show as its XOR with the clock key instead.
    auto readFromTheClock = [](std::int32_t key, std::uint32_t before, std::uint32_t after) {
        return static_cast<std::uint32_t>(key) - before <= after - before;
    };
    MaskedInt value(99);
    const auto before = static_cast<std::uint32_t>(MaskedInt::ClockKey());
    value.ReadText("");
    const auto after = static_cast<std::uint32_t>(MaskedInt::ClockKey());
    EXPECT_EQ(0, value.get_Value());
    EXPECT_EQ(value.get_Masked(), value.get_Key());
    EXPECT_TRUE(readFromTheClock(value.get_Key(), before, after)) << value.get_Key();

    ScrambledString text("kept");
    const auto textBefore = static_cast<std::uint32_t>(MaskedInt::ClockKey());
    text.ReadText("");
    const auto textAfter = static_cast<std::uint32_t>(MaskedInt::ClockKey());
    EXPECT_EQ("", text.get_Value());
    EXPECT_TRUE(text.get_Scrambled().empty());
    EXPECT_TRUE(readFromTheClock(text.get_Key(), textBefore, textAfter)) << text.get_Key();
}

TEST(MaskedInt, AddWrapsLikeThirtyTwoBitArithmetic) {
    MaskedInt value(INT_MAX);
    EXPECT_EQ(INT_MIN + 1, value.Add(2));
    EXPECT_EQ(INT_MIN + 1, value.get_Value());
    EXPECT_EQ("-2147483647", value.ToString());

    MaskedIntVariant unsigned_(4294967295u);
    EXPECT_EQ("4294967295", unsigned_.ToString());
    unsigned_.Add(2);
    EXPECT_EQ(1u, unsigned_.get_Value());
}
