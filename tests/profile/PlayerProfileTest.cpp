/*
 * Checks profile parts that work without game data, so each test simply builds its object and
 * calls it directly. Recurring rules are that empty ids are turned away, that an id or number
 * already held is not added again, and that accepted changes mark the profile dirty. Play-time
 * stamps are the exception and leave the flag alone.
 */
#include "profile/PlayerProfile.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using game::PlayerProfile;

TEST(CurrencyWallet, BalancesStartAtZeroAndSaturate) {
    game::CurrencyWallet wallet;
    EXPECT_EQ(wallet.GetBalance("coins"), 0);
    // An empty id is told apart from an unknown one: -1 against 0.
    EXPECT_EQ(wallet.GetBalance(""), -1);
    wallet.AddWithReason("coins", 250, 3, 0);
    wallet.AddWithReason("coins", -40, 3, 0);  // not an addition
    EXPECT_EQ(wallet.GetBalance("coins"), 250);
    // 250 plus the largest value would overflow, so the balance and the earned total both stop at
    // the maximum.
    wallet.AddWithReason("coins", std::numeric_limits<std::int64_t>::max(), 3, 0);
    EXPECT_EQ(wallet.GetBalance("coins"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(wallet.GetTotalEarned("coins"), std::numeric_limits<std::int64_t>::max());
}

TEST(WeaponCollection, AddingAnOwnedWeaponGivesItsIndexAgain) {
    game::WeaponCollection weapons;
    EXPECT_EQ(weapons.AddWeapon("rifle"), 0);
    EXPECT_EQ(weapons.AddWeapon("bow"), 1);
    EXPECT_EQ(weapons.AddWeapon("rifle"), 0);
    EXPECT_TRUE(weapons.Contains("bow"));
    EXPECT_FALSE(weapons.Contains("shotgun"));
    EXPECT_EQ(weapons.GetLocationCount("plains"), 0);
    weapons.SetLocationCount("plains", 3);
    EXPECT_EQ(weapons.GetLocationCount("plains"), 3);
}

TEST(PlayerProfile, TimedKeysMeasurePlayTimeFromTheirStart) {
    PlayerProfile profile;
    profile.AddPlayTime(100.0f);
    profile.StampPlayTimeA("sale_a");
    profile.StampPlayTimeA("");
    EXPECT_FALSE(profile.get_IsDirty()) << "a stamp waits for the next save";
    profile.AddPlayTime(30.0f);
    // Play time now stands at 130. A fresh stamp would make the reading below 130 - 130 = 0, while
    // the kept start gives 130 - 100 = 30.
    profile.StampPlayTimeA("sale_a");  // already held: keeps its start
    EXPECT_TRUE(profile.HasPlayTimeStampA("sale_a"));
    EXPECT_FALSE(profile.HasPlayTimeStampA(""));
    EXPECT_FLOAT_EQ(profile.GetPlayTimeSinceStampA("sale_a"), 30.0f);
    EXPECT_FLOAT_EQ(profile.GetPlayTimeSinceStampA("sale_b"), 0.0f);
    profile.RemovePlayTimeStampA("sale_a");
    EXPECT_FALSE(profile.HasPlayTimeStampA("sale_a"));
}

TEST(PlayerProfile, HeldIdsAndSpendingMarkTheProfileDirty) {
    PlayerProfile profile;
    profile.AddId("");
    EXPECT_FALSE(profile.get_IsDirty());
    profile.AddId("mission_01");
    EXPECT_TRUE(profile.get_IsDirty());
    EXPECT_TRUE(profile.ContainsId("mission_01"));
    EXPECT_FALSE(profile.ContainsDefinition(nullptr));

    profile.RecordRealMoneySpend(199);
    EXPECT_EQ(profile.get_RealMoneySpentWhole(), 2);  // (199 + 1) / 100
    profile.RecordRealMoneySpend(-500);
    EXPECT_EQ(profile.get_RealMoneySpentWhole(), 2);

    PlayerProfile::SetInstance(&profile);
    EXPECT_EQ(PlayerProfile::get_Instance(), &profile);
    // The profile is a local variable, so the global pointer has to be cleared before it goes out
    // of scope.
    PlayerProfile::SetInstance(nullptr);
    EXPECT_EQ(PlayerProfile::get_Instance(), nullptr);
}

}  // namespace

namespace {

TEST(PlayerProfile, NumbersEntriesAndSeenOfferKeysAreKeptOnceAndMarkTheProfile) {
    PlayerProfile profile;
    // Numbers from 0 to 1000 are accepted, both ends included. -1 and 1001 fall outside and the
    // second 5 is already held, which leaves 5, 1000, 0 in the order added.
    for (const int number : {5, -1, 1001, 5, 1000, 0}) profile.AddNumber(number);
    EXPECT_EQ(profile.get_Numbers(), (std::vector<std::int32_t>{5, 1000, 0}));
    EXPECT_TRUE(profile.get_IsDirty());

    profile.set_IsDirty(false);
    profile.AddPendingGrant("", "ignored");
    EXPECT_FALSE(profile.get_IsDirty());
    // Both grants share the key codes, so they are listed under it in order, numbered 1 and 2.
    profile.AddPendingGrant("codes", "first");
    profile.AddPendingGrant("codes", "second");
    ASSERT_NE(profile.GetEntries("codes"), nullptr);
    EXPECT_EQ(*profile.GetEntries("codes"),
              (std::vector<PlayerProfile::Entry>{{"first", 1}, {"second", 2}}));
    EXPECT_EQ(profile.GetEntries("other"), nullptr);

    profile.AddActivatedSaleOffer("");
    profile.AddActivatedSaleOffer("offer_a");
    EXPECT_TRUE(profile.IsSaleOfferActivated("offer_a"));
    EXPECT_FALSE(profile.IsSaleOfferActivated(""));
    EXPECT_FALSE(profile.IsSaleOfferActivated("offer_b"));

    EXPECT_EQ(profile.GetDatedEntry("mission_1"), nullptr);
    // The pointer refers to the entry the profile itself holds, so a count set through it shows up
    // in the next lookup.
    profile.GetOrAddDatedEntry("mission_1")->set_FirstCount(7);
    EXPECT_EQ(profile.GetDatedEntry("mission_1")->get_FirstCount(), 7);
    EXPECT_EQ(profile.GetOrAddDatedEntry(""), nullptr);
}

}  // namespace
