#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "content/ContentLoader.h"
#include "engine/Resources.h"
#include "gamedata/GameDatabase.h"
#include "main/AutoPlayer.h"
#include "main/GameRun.h"
#include "profile/PlayerProfile.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kOffer = "offer_marksman_after_score";

std::vector<std::string> Args(const fs::path& data, unsigned seed) {
    return {"--autoplay", "--seed", std::to_string(seed), "--data-dir", data.string(), "--assets", ShippedAssetsDir()};
}

// The index of the first line at or after `from` whose text (after the stamp) begins with `what`, or the count of lines.
std::size_t Find(const std::vector<std::string>& events, const std::string& what, std::size_t from) {
    for (std::size_t i = from; i < events.size(); ++i) {
        const std::size_t text = events[i].find("] ");
        if (text != std::string::npos && events[i].compare(text + 2, what.size(), what) == 0) return i;
    }
    return events.size();
}

// The runs of one session over a fresh folder, up to and including the one that
// shows the offer after a mission (at most `bound` runs).
struct Session {
    std::vector<std::vector<std::string>> runs;
    bool ownsMarksman = false;  // the saved profile, after the run that showed the offer
    int marksmanSlot = -1;
};

Session PlayUntilTheOffer(const fs::path& data, unsigned seed, int bound) {
    Session session;
    for (int run = 0; run < bound; ++run) {
        const RunResult result = Launch(Args(data, seed));
        EXPECT_EQ(result.code, 0) << result.err << "\n" << Joined(result.events);
        session.runs.push_back(result.events);
        if (result.code != 0 || !LinesAbout(result.events, "offer shown: ").empty()) break;
    }
    // The save the run left, read as the next run would.
    game::ContentLoader::Initialize();
    game::GameDatabase::get_Instance().LoadAllTables();
    {
        game::PlayerProfile profile;
        profile.Load("");
        session.ownsMarksman = profile.get_OwnedWeapons().Contains("rifle_marksman");
        session.marksmanSlot = profile.GetSlotOfWeapon("rifle_marksman");
        game::PlayerProfile::SetInstance(nullptr);
    }
    game::GameDatabase::ResetInstance();
    game::ContentLoader::Reset();
    engine::Resources::UnloadAll();
    return session;
}

}  // namespace

// The seed's own choice: the default seed declines offers, the next one takes those its coins pay for.
TEST(MissionOfferRun, TheSeedAloneFixesWhetherTheAutomaticPlayerTakesAnOffer) {
    EXPECT_FALSE(runner::AutoPlayer::TakesOffers(1));
    EXPECT_TRUE(runner::AutoPlayer::TakesOffers(2));
    EXPECT_FALSE(runner::AutoPlayer::TakesOffers(7));
}

// After the forest's score hunt the game flow opens the store carousel on the
// hunt's sale offer, the marksman rifle at a quarter off. With the default seed
// the player leaves the carousel and confirms letting the offer go: nothing is
// paid or bought, and the way back ends in the game flow. One seed, one log.
TEST(MissionOfferRun, WithAnOddSeedThePlayerDeclinesTheOfferAfterTheScoreHuntThroughTheStoresBackAndItsQuestion) {
    TempDataFolder data;
    LogCapture log;
    const fs::path root = data.get_path();
    const Session first = PlayUntilTheOffer(root / "a", 1, 6);
    const Session second = PlayUntilTheOffer(root / "b", 1, 6);
    ASSERT_FALSE(first.runs.empty());
    const std::vector<std::string>& events = first.runs.back();
    const std::vector<std::string> shown = LinesAbout(events, "offer shown: ");
    ASSERT_EQ(shown.size(), 1U) << Joined(events);
    EXPECT_NE(shown.front().find(std::string("offer shown: ") + kOffer + ", rifle_marksman for 150 coins"),
              std::string::npos)
        << shown.front();
    const std::size_t won = Find(events, "mission 'forest_high_score' ended: won", 0);
    const std::size_t carrousel = Find(events, "screen shown: store carousel", won);
    const std::size_t offered = Find(events, "offer shown: ", carrousel);
    const std::size_t back = Find(events, "autoplay: tap ShowGameFlowScreen", offered);
    const std::size_t asked = Find(events, "screen shown: popup", back);
    const std::size_t confirmed = Find(events, "autoplay: tap PopupConfirm", asked);
    const std::size_t declined = Find(events, std::string("offer declined: ") + kOffer, confirmed);
    const std::size_t flow = Find(events, "screen shown: game flow", declined);
    const std::size_t quit = Find(events, "autoplay: back in the game flow; quitting", flow);
    EXPECT_LT(won, carrousel) << Joined(events);
    EXPECT_LT(quit, events.size()) << Joined(events);
    EXPECT_TRUE(LinesAbout(events, "offer taken: ").empty()) << Joined(events);
    // Nothing paid or bought after the offer showed.
    EXPECT_EQ(Find(events, "wallet coins -", offered), events.size()) << Joined(events);
    EXPECT_EQ(Find(events, "bought ", offered), events.size()) << Joined(events);
    EXPECT_FALSE(first.ownsMarksman);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    EXPECT_EQ(first.runs, second.runs) << "one seed gives one log, run for run";
}

// With an even seed the player buys the offered rifle with the carousel's coin
// button: it pays the offer's price, the gun comes equipped, the offer is taken,
// and the save keeps the gun; the next run's store visit has nothing left to buy it for.
TEST(MissionOfferRun, WithAnEvenSeedThePlayerTakesTheOfferAndTheSaveKeepsTheGunBoughtAtItsPrice) {
    TempDataFolder data;
    LogCapture log;
    const fs::path root = data.get_path();
    const Session first = PlayUntilTheOffer(root / "a", 2, 6);
    const Session second = PlayUntilTheOffer(root / "b", 2, 6);
    ASSERT_FALSE(first.runs.empty());
    const std::vector<std::string>& events = first.runs.back();
    const std::size_t offered = Find(events, std::string("offer shown: ") + kOffer + ", rifle_marksman for 150 coins", 0);
    ASSERT_LT(offered, events.size()) << Joined(events);
    const std::size_t buy = Find(events, "autoplay: tap CarrouselBuyWeapon:coins", offered);
    const std::size_t paid = Find(events, "wallet coins -150 = ", buy);
    const std::size_t bought = Find(events, "bought rifle_marksman", paid);
    const std::size_t equipped = Find(events, "equipped rifle_marksman in slot 2", bought);
    const std::size_t taken = Find(events, std::string("offer taken: ") + kOffer, equipped);
    const std::size_t back = Find(events, "autoplay: tap ShowGameFlowScreen", taken);
    const std::size_t quit = Find(events, "autoplay: back in the game flow; quitting", back);
    EXPECT_LT(quit, events.size()) << Joined(events);
    EXPECT_TRUE(LinesAbout(events, "offer declined: ").empty()) << Joined(events);
    for (std::size_t line = offered; line < quit && line < events.size(); ++line)
        EXPECT_TRUE(LinesAbout({events[line]}, "screen shown: popup").empty()) << "taking asks nothing";
    EXPECT_TRUE(first.ownsMarksman);
    EXPECT_EQ(first.marksmanSlot, 2);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    EXPECT_EQ(first.runs, second.runs) << "one seed gives one log, run for run";

    // The next run resumes the save: the rifle is owned, so neither the store nor an offer sells it again.
    const RunResult next = Launch(Args(root / "a", 2));
    ASSERT_EQ(next.code, 0) << next.err << "\n" << Joined(next.events);
    EXPECT_TRUE(LinesAbout(next.events, "bought rifle_marksman").empty()) << Joined(next.events);
    EXPECT_TRUE(LinesAbout(next.events, "offer shown: ").empty()) << Joined(next.events);
}
