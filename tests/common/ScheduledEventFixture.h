/*
 * Installs a profile, global settings and an action handler in the game's static slots on top of
 * the plain engine fixture, and clears those slots again in TearDown. Actions that ask to show an
 * event reach the handler, which appends the event's id to `shown` in the order of arrival. A test
 * moves time by syncing `clock` to another At(day).
 */
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/ScheduledEventManager.h"
#include "common/EngineFixture.h"
#include "common/ManualTrustedClock.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "profile/PlayerProfile.h"
#include "storage/DateTime.h"
#include "vromi/VromiActionDispatch.h"

// A profile, global settings naming the events' unlock id, trusted time on
// day 15 of March 2026, and the ids of the events the manager asks to show.
class ScheduledEventFixture : public EngineFixture {
public:
    // Noon of that day of March 2026, UTC.
    static game::DateTime At(int day) {
        return game::DateTime::FromCivil(2026, 3, day, 12, 0, 0, game::DateTimeKind::Utc);
    }

protected:
    void SetUp() override {
        EngineFixture::SetUp();
        game::PlayerProfile::SetInstance(&profile);
        settings = std::make_shared<game::GlobalSettings>();
        settings->set_ScheduledEventsUnlockId("unlock.events");
        game::GameDatabase::get_Instance().set_GlobalSettings(settings);
        game::VromiActionDispatch::set_GlobalHandler(
            [this](const std::string& action, engine::GameObject*, const std::any& data) {
                // The payload must hold exactly a ScheduledEventDefinition pointer; with another
                // type the any_cast throws std::bad_any_cast.
                if (action == game::ScheduledEventManager::kShowEventAction)
                    shown.push_back(std::any_cast<game::ScheduledEventDefinition*>(data)->get_Id());
                // Actions that are not recorded are reported as handled too.
                return true;
            });
        clock.Sync(At(15));
    }
    // The handler captures this fixture, so it is taken out first; the base fixture is torn down
    // last, in the reverse of SetUp.
    void TearDown() override {
        game::VromiActionDispatch::set_GlobalHandler({});
        game::GameDatabase::get_Instance().set_GlobalSettings(nullptr);
        game::PlayerProfile::SetInstance(nullptr);
        EngineFixture::TearDown();
    }

    ManualTrustedClock clock;
    game::PlayerProfile profile;
    std::shared_ptr<game::GlobalSettings> settings;
    std::vector<std::string> shown;
};
