#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "content/ContentLoader.h"
#include "engine/Resources.h"
#include "gamedata/CountedGoalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/TierSetDefinition.h"
#include "main/GameRun.h"
#include "profile/PlayerProfile.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> SessionArgs(const fs::path& data) {
    return {"--autoplay", "--seed", "1", "--data-dir", data.string(), "--assets", ShippedAssetsDir()};
}

// The first tiers a session finishes: animals taken and missions won.
const std::vector<std::string> kFirstTiers = {"tiers_kills tier 0", "tiers_missions tier 0"};

// What the data folder's profile holds of the goals, read as the next launch
// would, with the shipped rewards of the first tiers.
struct SavedGoals {
    std::set<std::string> claimed;  // "<tier set> tier <n>"
    std::int32_t badge = -1;
    std::int64_t gems = -1;
    std::map<std::string, std::string> goalOf;          // first tier -> its goal id
    std::map<std::string, std::int64_t> rewardGemsOf;  // first tier -> the gems its reward grants
};

SavedGoals ReadSavedGoals() {
    game::ContentLoader::Initialize();
    game::GameDatabase::get_Instance().LoadAllTables();
    game::PlayerProfile profile;
    profile.Load("");
    SavedGoals saved;
    for (game::TierSetDefinition* set : game::GameDatabase::get_Instance().GetAllTierSets())
        for (int tier = 0; tier < 3; ++tier) {
            const std::string key = set->get_Id() + " tier " + std::to_string(tier);
            if (profile.IsTierClaimed(set->get_Id(), tier)) saved.claimed.insert(key);
            game::CountedGoalDefinition* goal = game::TierSetDefinition::GetForTier(set, tier);
            const game::StoreItemDefinition* reward = goal != nullptr ? goal->GetRewardStoreItem() : nullptr;
            if (tier != 0 || reward == nullptr) continue;
            saved.goalOf[key] = goal->get_Id();
            if (reward->get_ContentId() == "gems") saved.rewardGemsOf[key] = reward->get_Count();
        }
    saved.badge = profile.get_GoalBadgeCount();
    saved.gems = profile.get_Wallet().GetBalance("gems");
    // Leave nothing behind that the next run in this process would find.
    game::PlayerProfile::SetInstance(nullptr);
    game::GameDatabase::ResetInstance();
    game::ContentLoader::Reset();
    engine::Resources::UnloadAll();
    return saved;
}

// The index of the first line at or after `from` holding `what`; the size when none.
std::size_t IndexFrom(const std::vector<std::string>& events, const std::string& what, std::size_t from) {
    for (std::size_t i = from; i < events.size(); ++i)
        if (events[i].find(what) != std::string::npos) return i;
    return events.size();
}

constexpr int kMostRuns = 8;

}  // namespace

// Missions won and animals taken raise the shipped goals; once a run's mission
// finishes a goal's first tier, the automatic player opens the bounty board from
// the game flow, taps the tier's claim once, the reward reaches the wallet and the
// save keeps the claim. The next run starts with the reward and claims nothing
// again. One seed gives one log, session for session.
TEST(GoalClaimRun, ASessionFinishesItsGoalsFirstTiersAndClaimsEachRewardOnceOnTheBountyBoard) {
    TempDataFolder data;
    LogCapture log;
    const fs::path root = data.get_path();
    std::vector<std::vector<std::string>> sessions[2];
    std::vector<int> claimRuns;
    SavedGoals afterClaims;
    SavedGoals afterNext;
    for (int session = 0; session < 2; ++session) {
        std::set<std::string> claimed;
        bool allClaimed = false;
        for (int run = 0; run < kMostRuns; ++run) {
            const RunResult result = Launch(SessionArgs(root / std::to_string(session)));
            ASSERT_EQ(result.code, 0) << result.err << "\n" << Joined(result.events);
            sessions[session].push_back(result.events);
            if (allClaimed) {
                if (session == 0) afterNext = ReadSavedGoals();
                break;  // one run after the last claim
            }
            const std::vector<std::string> claims = LinesAbout(result.events, "goal claimed: ");
            if (session == 0 && !claims.empty()) claimRuns.push_back(run);
            for (const std::string& tier : kFirstTiers)
                if (IndexOf(result.events, "goal claimed: " + tier + " (") < result.events.size()) claimed.insert(tier);
            allClaimed = claimed.size() == kFirstTiers.size();
            if (allClaimed && session == 0) afterClaims = ReadSavedGoals();
        }
        ASSERT_TRUE(allClaimed) << "session " << session << " claimed only " << claimed.size() << " first tiers in "
                                << kMostRuns << " runs";
    }
    const std::vector<std::vector<std::string>>& runs = sessions[0];
    ASSERT_FALSE(claimRuns.empty());

    // Before the first tier is finished the board is not opened.
    for (int run = 0; run < claimRuns.front(); ++run)
        EXPECT_TRUE(LinesAbout(runs[run], "autoplay: tap ShowBounties").empty()) << "run " << run + 1;

    // Each first tier is claimed once in the session, on the board, after a won mission.
    for (const std::string& tier : kFirstTiers) {
        SCOPED_TRACE(tier);
        int lines = 0;
        for (int run : claimRuns) {
            const std::vector<std::string>& events = runs[run];
            const std::string claimLine = "goal claimed: " + tier + " (" + afterClaims.goalOf[tier] + ")";
            const std::size_t claim = IndexOf(events, claimLine);
            if (claim == events.size()) continue;
            ++lines;
            EXPECT_EQ(LinesAbout(events, claimLine).size(), 1U) << Joined(events);
            const std::string set = tier.substr(0, tier.find(' '));
            const std::size_t won = IndexOf(events, "' ended: won");
            const std::size_t opened = IndexFrom(events, "autoplay: tap ShowBounties", won);
            const std::size_t shown = IndexFrom(events, "screen shown: bounty board", opened);
            const std::size_t tapped = IndexFrom(events, "autoplay: tap the claim of '" + set + "' tier 0", shown);
            EXPECT_LT(won, opened) << Joined(events);
            EXPECT_LT(opened, shown) << Joined(events);
            EXPECT_LT(shown, tapped) << Joined(events);
            EXPECT_LT(tapped, claim) << Joined(events);
            // The reward reaches the wallet as the claim is made.
            ASSERT_TRUE(afterClaims.rewardGemsOf.contains(tier)) << "a first tier's reward is gems";
            EXPECT_EQ(IndexFrom(events, "wallet gems +" + std::to_string(afterClaims.rewardGemsOf[tier]) + " = ", claim),
                      claim + 1)
                << Joined(events);
            // Then back to the game flow, where the run ends.
            const std::size_t closed = IndexFrom(events, "screen closed: bounty board", claim);
            EXPECT_LT(claim, closed) << Joined(events);
            EXPECT_LT(closed, IndexFrom(events, "autoplay: back in the game flow; quitting", closed)) << Joined(events);
        }
        EXPECT_EQ(lines, 1) << "claimed once in the session";
    }

    // The save keeps the claims and the rewards; no reached goal waits unclaimed.
    for (const std::string& tier : kFirstTiers) EXPECT_TRUE(afterClaims.claimed.contains(tier)) << tier;
    std::int64_t rewards = 0;
    for (const std::string& tier : kFirstTiers) rewards += afterClaims.rewardGemsOf[tier];
    EXPECT_GE(afterClaims.gems, rewards);
    EXPECT_EQ(afterClaims.badge, 0);

    // The next run starts with them, opens no board and claims nothing again.
    const std::vector<std::string>& next = runs.back();
    EXPECT_TRUE(LinesAbout(next, "goal claimed: ").empty()) << Joined(next);
    EXPECT_TRUE(LinesAbout(next, "autoplay: tap ShowBounties").empty()) << Joined(next);
    const std::vector<std::string> wallet = LinesAbout(next, "wallet ");
    ASSERT_FALSE(wallet.empty()) << Joined(next);
    EXPECT_NE(wallet.front().find(" gems " + std::to_string(afterClaims.gems)), std::string::npos) << wallet.front();
    EXPECT_EQ(afterNext.claimed, afterClaims.claimed);

    // One seed gives one log, run for run.
    ASSERT_EQ(sessions[0].size(), sessions[1].size());
    for (std::size_t run = 0; run < sessions[0].size(); ++run)
        EXPECT_EQ(sessions[0][run], sessions[1][run]) << "run " << run + 1;
}
