/*
 * Builds one consistent event schedule on top of the store data, so that the event tests can
 * change a single fact at a time. SetUp loads the store tables, unlocks the schedule, sets the
 * trusted time and then hands the entry, the rewards and the missions to their managers. A derived
 * fixture has to call this SetUp before its own steps and can then move the clock, claim rewards
 * or replace records.
 */
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/ScheduledContent.h"
#include "common/ManualTrustedClock.h"
#include "common/TempDataFolder.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/ScheduledContentRecords.h"
#include "screens/StoreDataFixture.h"
#include "storage/DateTime.h"
#include "store/UiHelpers.h"

// The running event "spring" (day 10 to day 20 of March 2026, trusted time on
// day 15) with three rewards on its track — 100 coins at 0 points, a rifle
// bundle at 10, 50 coins at 20 — and two dated missions; the profile has
// earned the schedule.
class EventScreenFixture : public StoreDataFixture {
public:
    // The default hour is noon, so At(10) and At(20) match the 12:00 start and end of the
    // missions.
    static game::DateTime At(int day, int hour = 12, int minute = 0, int second = 0) {
        return game::DateTime::FromCivil(2026, 3, day, hour, minute, second, game::DateTimeKind::Utc);
    }

protected:
    void SetUp() override {
        // The data folder exists before the base fixture starts and is released after the base has
        // been torn down, so the base has it for its whole life.
        folder = std::make_unique<TempDataFolder>(assets.get_path());
        StoreDataFixture::SetUp();
        LoadTables({{"Items", "ItemDefinition", {{{"id", "coins"}}}},
                    {"Weapons", "WeaponDefinition", {{{"id", "rifle"}, {"weaponClass", "1"}}}},
                    {"StoreItems",
                     "StoreItemDefinition",
                     {{{"id", "coins_100"}, {"kind", "3"}, {"contentId", "coins"}, {"count", "100"}},
                      {{"id", "coins_50"}, {"kind", "3"}, {"contentId", "coins"}, {"count", "50"}},
                      {{"id", "rifle"}, {"kind", "1"}, {"contentId", "rifle"}},
                      {{"id", "rifle_bundle"}, {"kind", "2"}, {"bundleItemIds", "rifle"}}}}});
        settings = std::make_shared<game::GlobalSettings>();
        settings->set_ScheduledContentUnlockId("unlock.schedule");
        game::GameDatabase::get_Instance().set_GlobalSettings(settings);
        // Has to equal the id given to the settings above; without it the profile counts as not
        // having earned the schedule.
        profile.AddId("unlock.schedule");
        clock.Sync(At(15));

        auto entry = std::make_shared<game::ScheduledContentEntry>();
        entry->set_Id("spring");
        entry->set_Start(At(10));
        entry->set_End(At(20));
        entry->set_TextA("event_spring_name");
        Content().set_Entries(std::vector{entry});
        rewards = {Reward("first", "coins_100", 0, 1, "Badges/First"), Reward("second", "rifle_bundle", 10, 2, ""),
                   Reward("third", "coins_50", 20, 3, "")};
        Rewards().set_Records(rewards);
        // Neither mission is given a location, so both yield the same location key, which the
        // counter test relies on.
        for (const char* id : {"spring_a", "spring_b"}) {
            auto mission = std::make_shared<game::ScheduledMissionDefinition>();
            mission->set_EntryId("spring");
            mission->set_MissionId(id);
            mission->SetStart(2026, 3, 10, 12, 0);
            mission->SetEnd(2026, 3, 20, 12, 0);
            missions.push_back(mission);
        }
        game::ScheduledMissionManager::get_Instance()->set_Records(missions);
    }
    void TearDown() override {
        game::UiHelpers::ClearTexts();
        game::GameDatabase::get_Instance().set_GlobalSettings(nullptr);
        StoreDataFixture::TearDown();
        folder.reset();
    }

    // The reward always belongs to "spring"; a test that needs another entry changes it
    // afterwards. An empty model name stands for no model.
    static std::shared_ptr<game::ScheduledRewardDefinition> Reward(const std::string& id, const std::string& item,
                                                                   int required, int order, const std::string& model) {
        auto reward = std::make_shared<game::ScheduledRewardDefinition>();
        reward->set_Id(id);
        reward->set_EntryId("spring");
        reward->set_StoreItemId(item);
        reward->set_RequiredCount(required);
        reward->set_Order(order);
        reward->set_ModelName(model);
        return reward;
    }
    static game::ScheduledContentManager& Content() { return *game::ScheduledContentManager::get_Instance(); }
    static game::ScheduledRewardManager& Rewards() { return *game::ScheduledRewardManager::get_Instance(); }
    // Marks the reward as collected without granting its item, so the wallet stays as it was.
    void Claim(int index) { profile.AddScheduledEventProgress("spring", rewards[index]->get_Id()); }
    // Frames of the default step for that many seconds.
    void StepSeconds(float seconds) {
        // Rounds up to whole frames, less a small tolerance so that float error does not add one.
        // With a step of 0.02, a quotient of 95.0001 for 1.9 seconds still gives 95 frames, while
        // 2.5 gives 3.
        const int frames = static_cast<int>(std::ceil(seconds / world->get_frameStep() - 1e-3f));
        for (int i = 0; i < frames; ++i) world->Step();
    }

    std::unique_ptr<TempDataFolder> folder;
    ManualTrustedClock clock;
    std::shared_ptr<game::GlobalSettings> settings;
    std::vector<std::shared_ptr<game::ScheduledRewardDefinition>> rewards;
    std::vector<std::shared_ptr<game::ScheduledMissionDefinition>> missions;
};
