/*
 * Builds a small, fixed sale world before each test and takes it apart afterwards. SetUp writes a
 * few XML tables into a temporary assets folder, loads them into the game database, makes the
 * fixture's own profile the current one and gives the trusted clock a hand-driven time source.
 * That source returns clockBase plus clockOffset, so trusted time moves as AdvanceClock or Play
 * adds to the offset. The database, content loader, current profile and clock are reached through
 * statics that outlive the fixture, so TearDown resets them.
 */
#include "common/SaleFixture.h"

#include "common/DataAssetDocuments.h"
#include "content/ContentLoader.h"
#include "engine/Application.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/SaleOfferDefinition.h"
#include "services/TrustedClock.h"

game::DateTime SaleFixture::StartTime() { return game::DateTime::FromCivil(2024, 5, 1, 12, 0, 0, game::DateTimeKind::Utc); }

void SaleFixture::SetUp() {
    // The assets folder comes first: an engine made after it keeps playing.
    assets = std::make_unique<TempAssets>();
    world = std::make_unique<engine::Engine>();
    game::GameDatabase::ResetInstance();
    game::ContentLoader::Initialize();
    // The index and the tables it names must all be on disk before LoadAllTables runs at the end
    // of this block.
    assets->WriteResource("GameData/DataAssetIndex",
                          DataAssetIndexDocument({{"Items", "Items"},
                                                  {"StoreItems", "StoreItems"},
                                                  {"Missions", "Missions"},
                                                  {"SaleLinks", "SaleLinks"}}));
    assets->WriteResource("GameData/SaleLinks",
                          DataAssetDocument("SaleDisplayRecord", {{{"key", "banner_ticking"}, {"needsTick", "true"}},
                                                                  {{"key", "banner_still"}, {"needsTick", "false"}}}));
    assets->WriteResource("GameData/Items", DataAssetDocument("ItemDefinition", {{{"id", "gold"}, {"sortOrder", "1"}},
                                                                                 {{"id", "gems"}, {"sortOrder", "2"}},
                                                                                 {{"id", "tokens"}, {"sortOrder", "3"}}}));
    // The gold pack refers to the "gold" item written above through its contentId, so the two ids
    // have to stay equal.
    assets->WriteResource("GameData/StoreItems",
                          DataAssetDocument("StoreItemDefinition",
                                            {{{"id", "store_gold_pack"}, {"kind", "3"}, {"contentId", "gold"}, {"count", "100"}},
                                             {{"id", "store_starter_bundle"}, {"kind", "2"}, {"nameKey", "Starter Bundle"}}}));
    assets->WriteResource("GameData/Missions", DataAssetDocument("MissionDefinition", {{{"id", "mission_2"}}}));
    game::GameDatabase::get_Instance().LoadAllTables();

    game::PlayerProfile::SetInstance(&profile);
    // Finished offers sit in a static list, so one left by an earlier test would otherwise still
    // count here.
    game::SaleOfferDefinition::get_FinishedOffers().get_Items().clear();
    clockBase = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    clockOffset = {};
    // The source captures this fixture, so it must not outlive it. It is set before the network
    // time is reported, so that the report is paired with a reading of this source.
    game::TrustedClock::SetMonotonicSource([this] { return clockBase + clockOffset; });
    game::TrustedClock::ReportNetworkTime(StartTime());
}

void SaleFixture::TearDown() {
    game::GameDatabase::ResetInstance();
    game::ContentLoader::Reset();
    game::PlayerProfile::SetInstance(nullptr);
    game::SaleOfferDefinition::get_FinishedOffers().get_Items().clear();
    game::TrustedClock::ResetSync();
    // The empty function drops the lambda that points at this fixture.
    game::TrustedClock::SetMonotonicSource({});
    // The engine goes while its assets folder still exists; the folder is removed last.
    world.reset();
    engine::Application::CancelQuit();
    assets.reset();
}

void SaleFixture::AdvanceClock(double seconds) {
    // Calls add up, and fractions survive down to the steady clock's tick: 1.5 and then 0.25 leave
    // the offset at 1750 ms.
    clockOffset += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

game::DateTime SaleFixture::Now() const { return game::TrustedClock::get_UtcNow(); }

void SaleFixture::Play(double seconds) {
    AdvanceClock(seconds);
    profile.AddPlayTime(static_cast<float>(seconds));
}
