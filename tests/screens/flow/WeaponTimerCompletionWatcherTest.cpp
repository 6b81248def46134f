/*
 * Checks when finished weapon deliveries are announced and claimed by the watcher. Deliver puts a
 * finished timer into the weapon data, and each Poll stands for one frame; the second idle frame
 * in a row claims all finished deliveries and announces the newest. The global action handler
 * records the announced ids, while the profile's weapon collection shows what was granted.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "app/MissionRootFixture.h"
#include "common/LogCapture.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponModuleSlot.h"
#include "gamedata/WeaponRecord.h"
#include "profile/PlayerProfile.h"
#include "screens/flow/WeaponTimerCompletionWatcher.h"
#include "vromi/VromiActionDispatch.h"
#include "weapons/WeaponData.h"

namespace {

// The root's weapon data; made here when the boot steps have not got to it.
game::WeaponData* UseWeaponData(game::AppRoot* root) {
    // The component is added only if the root has none, so a second one never replaces data the
    // boot already made.
    if (root->get_WeaponData() == nullptr)
        root->set_WeaponData(root->get_gameObject()->AddComponent<game::WeaponData>());
    return root->get_WeaponData();
}

using game::WeaponDataRecord;
using game::WeaponTimerCompletionWatcher;

// A booted root with three guns and two scope options of slot 4 of the rifle, its
// weapon data, and the watcher, polled by hand; announcements are recorded.
class WeaponTimerCompletionWatcherTest : public MissionRootFixture {
protected:
    void SetUp() override {
        MissionRootFixture::SetUp();
        LoadDatabase({{"Weapons", "WeaponDefinition",
                       {{{"id", "rifle"}, {"weaponClass", "1"}},
                        {{"id", "scope_a"}, {"category", "4"}, {"partKind", "2"}},
                        {{"id", "scope_b"}, {"category", "4"}, {"partKind", "2"}},
                        {{"id", "bow"}, {"weaponClass", "3"}},
                        {{"id", "pistol"}, {"weaponClass", "2"}}}}});
        BootRoot();
        data = UseWeaponData(root);
        watcher = engine::GameObject::Create("Watcher")->AddComponent<WeaponTimerCompletionWatcher>();
        watcher->set_enabled(false);  // polled by hand
        // The handler captures this fixture, so TearDown has to clear it before the fixture goes.
        // It answers true to every action but records only the announcement.
        game::VromiActionDispatch::set_GlobalHandler([this](const std::string& action, engine::GameObject*, const std::any& d) {
            if (action == WeaponTimerCompletionWatcher::ShowWeaponReadyAction) {
                // The pointer form of any_cast gives null for a wrong type and does not throw, so
                // a bad payload shows up as "?" in the list.
                const auto* record = std::any_cast<WeaponDataRecord*>(&d);
                announced.push_back(record != nullptr && *record != nullptr ? (*record)->get_Id() : std::string("?"));
            }
            return true;
        });
    }
    void TearDown() override {
        game::VromiActionDispatch::set_GlobalHandler(nullptr);
        MissionRootFixture::TearDown();
    }

    static const game::WeaponDefinition* Weapon(const char* id) {
        return game::GameDatabase::get_Instance().GetWeaponDefinition(id);
    }
    // The first option of the rifle's slot 4.
    static const game::WeaponDefinition* Scope() {
        // Slots are counted from 1 but indexed from 0, so index 3 is slot 4.
        const game::WeaponModuleSlot* slot = game::GameDatabase::get_Instance().GetWeapon("rifle")->GetEnumerable().at(3);
        return slot != nullptr && !slot->EnumerateOptions().empty() ? slot->EnumerateOptions().front() : nullptr;
    }
    // A delivery of `definition` for `weaponId`, finished and moved to the finished list.
    void Deliver(const std::string& weaponId, const game::WeaponDefinition* definition) {
        // The 30 seconds never have to pass: Finish ends the timer at once, and Update then moves
        // it to the finished list. A null definition is allowed here, as one test relies on it.
        game::WeaponData::Timer* timer = data->StartTimer(weaponId, definition, 30.0f);
        ASSERT_NE(timer, nullptr);
        timer->Finish();
        data->Update();
    }
    game::WeaponCollection& Owned() { return root->get_Profile()->get_OwnedWeapons(); }

    game::WeaponData* data = nullptr;
    WeaponTimerCompletionWatcher* watcher = nullptr;
    std::vector<std::string> announced;
};

TEST_F(WeaponTimerCompletionWatcherTest, OnTheSecondIdleFrameTheNewestIsAnnouncedAndAllAreClaimed) {
    Owned().AddWeapon("rifle");
    // Option 0 is the starting point, so the delivered scope should raise the slot to 1.
    Owned().SetUnlocked("rifle", 4, 0);
    const int scope = Owned().GetUnlocked("rifle", 4);
    ASSERT_EQ(scope, 0);
    Deliver("bow", Weapon("bow"));
    Deliver("rifle", Scope());
    // The pistol is delivered last, which makes it the newest and the only one announced.
    Deliver("pistol", Weapon("pistol"));
    ASSERT_EQ(data->get_FinishedCount(), 3);

    // The idle count runs 1, then back to 0 on the held frame, then 1 again after the release.
    // Only the fourth Poll reaches 2 and claims.
    watcher->Poll();
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(data->get_FinishedCount(), 3);
    root->AddHold();  // a busy frame starts the count again
    watcher->Poll();
    root->ReleaseHold();
    watcher->Poll();
    EXPECT_TRUE(announced.empty());

    watcher->Poll();
    EXPECT_EQ(announced, std::vector<std::string>{"pistol"});
    EXPECT_EQ(data->get_FinishedCount(), 0);
    EXPECT_TRUE(Owned().Contains("bow"));
    EXPECT_TRUE(Owned().Contains("pistol"));
    // A delivered part both raises the unlocked option from 0 to 1 and installs it.
    EXPECT_EQ(Owned().GetUnlocked("rifle", 4), scope + 1);
    EXPECT_EQ(Owned().GetInstalled("rifle", 4), scope + 1);
}

TEST_F(WeaponTimerCompletionWatcherTest, DuringAMissionDeliveriesWaitForTheMenus) {
    Deliver("bow", Weapon("bow"));
    root->SetMode(game::AppRoot::kModeMission);
    // Three frames are more than the two that would be enough in the menus, so it is the mission
    // mode that holds the delivery back. It stays in the finished list and is not lost.
    for (int frame = 0; frame < 3; ++frame) watcher->Poll();
    EXPECT_TRUE(announced.empty());
    EXPECT_FALSE(Owned().Contains("bow"));
    EXPECT_EQ(data->get_FinishedCount(), 1);
    root->SetMode(game::AppRoot::kModeMenu);
    watcher->Poll();
    watcher->Poll();
    EXPECT_EQ(announced, std::vector<std::string>{"bow"});
    EXPECT_TRUE(Owned().Contains("bow"));
}

// The part's delivery is used up and announced under the rifle's id, but it neither grants the
// rifle nor logs an error.
TEST_F(WeaponTimerCompletionWatcherTest, APartForAGunNotOwnedIsClaimedWithoutChange) {
    ASSERT_NE(Scope(), nullptr);
    LogCapture log;
    Deliver("rifle", Scope());
    watcher->Poll();
    watcher->Poll();
    EXPECT_EQ(announced, std::vector<std::string>{"rifle"});
    EXPECT_EQ(data->get_FinishedCount(), 0);
    EXPECT_FALSE(Owned().Contains("rifle"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The faulty delivery comes first, so the test shows that it does not stop the bow behind it from
// being claimed.
TEST_F(WeaponTimerCompletionWatcherTest, ADeliveryWithoutWeaponIsLoggedTheOthersClaimedAndNothingAnnouncedAgain) {
    Deliver("ghost", nullptr);
    Deliver("bow", Weapon("bow"));
    LogCapture log;
    watcher->Poll();
    watcher->Poll();
    // Two more polls make up another full idle count. As the finished list is empty by then, the
    // bow is not announced a second time.
    watcher->Poll();
    watcher->Poll();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, WeaponTimerCompletionWatcher::ClaimMissingWeaponMessage)) << log.Dump();
    EXPECT_EQ(announced, std::vector<std::string>{"bow"});
    EXPECT_TRUE(Owned().Contains("bow"));
    EXPECT_EQ(data->get_FinishedCount(), 0);
}

}  // namespace
