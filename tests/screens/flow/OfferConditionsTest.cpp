/*
 * Checks two conditions that gate tutorial hints on offers. One follows the offer kept by the menu
 * layout manager; the other looks up the sale offer for the mission just played and asks whether
 * its item is a weapon. Both read global state instead of taking arguments, so each test calls
 * Prepare to load tables and boot a root before it adds a condition. The last test puts the
 * conditions on a tutorial sequence's object, where an unmet one keeps the sequence from starting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/MenuLayoutManager.h"
#include "debug/GameSettings.h"
#include "debug/GameSettingsData.h"
#include "common/ManualTrustedClock.h"
#include "engine/GameObject.h"
#include "engine/ScriptableObject.h"
#include "gamedata/MissionOfferDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "screens/flow/OfferConditions.h"
#include "screens/flow/RifleOfferFixture.h"
#include "screens/tutorial/TutorialSequence.h"

namespace {

using game::CurrentMissionEntries;
using game::MissionOfferCondition;

class OfferConditionsTest : public RifleOfferFixture {
protected:
    // A root in the aftermath of mission_2 whose sale offer sells `offerItem`
    // ("" gives the mission no offer); the store lists a rifle and a badge. The
    // sale-offer manager offers only listed items.
    void Prepare(const std::string& offerItem) {
        // A fixed time, set before the root boots, keeps the result independent of the machine's
        // date.
        clock.Sync(game::DateTime::FromCivil(2026, 3, 15, 12, 0, 0, game::DateTimeKind::Utc));
        std::vector<DataAssetRow> offers;
        // An empty id leaves the sale-offer table without rows. Otherwise the single row ties the
        // item to mission_2, the mission BootIntoAftermath makes current.
        if (!offerItem.empty())
            offers.push_back({{"key", "mission_offer"}, {"missionId", "mission_2"}, {"storeItemId", offerItem},
                              {"missionFirstMin", "1"}, {"missionSecondMin", "1"}, {"missionTotalMin", "1"}});
        LoadDatabase(RifleStoreTables(offers));
        BootIntoAftermath();
    }
    ManualTrustedClock clock;

    template <class T>
    T* AddCondition() {
        return engine::GameObject::Create("Condition")->AddComponent<T>();
    }
};

TEST_F(OfferConditionsTest, TheMissionOfferConditionFollowsTheLayoutsLiveOffer) {
    Prepare("");
    auto* condition = AddCondition<MissionOfferCondition>();
    game::MenuLayoutManager* layout = game::MenuLayoutManager::get_Instance();
    // The boot may already have made a layout manager, so any instance is removed at once to reach
    // the case without one.
    if (layout != nullptr) engine::Object::DestroyImmediate(layout);
    EXPECT_FALSE(condition->IsMet()) << "no layout manager";

    layout = engine::GameObject::Create("Layout")->AddComponent<game::MenuLayoutManager>();
    EXPECT_FALSE(condition->IsMet()) << "no offer kept";
    std::shared_ptr<game::MissionOfferDefinition> offer =
        engine::ScriptableObject::CreateInstance<game::MissionOfferDefinition>();
    layout->set_SelectedOffer(offer.get());
    EXPECT_TRUE(condition->IsMet());
    layout->set_SelectedOffer(nullptr);
    EXPECT_FALSE(condition->IsMet()) << "offer cleared";
    layout->set_SelectedOffer(offer.get());
    // The shared_ptr still holds the memory here. Only the engine object is destroyed, and both
    // the condition and the getter must then treat the kept offer as null.
    engine::Object::DestroyImmediate(offer.get());
    EXPECT_FALSE(condition->IsMet()) << "offer destroyed";
    EXPECT_EQ(layout->get_SelectedOffer(), nullptr);
}

TEST_F(OfferConditionsTest, TheMissionEntriesConditionAsksWhetherTheOffersItemSellsAWeapon) {
    struct Case {
        const char* offerItem;
        bool expectWeapon;
        bool met;
    };
    // The condition is met only when an offer exists and "its item is a weapon" equals
    // expectWeapon. The badge is offered but is no weapon, so it passes with false and fails with
    // true; without an offer both settings fail.
    const Case cases[] = {
        {"", false, false},           {"", true, false},  // no offer for the mission
        {"rifle", true, true},        {"rifle", false, false},
        {"store_badge", false, true}, {"store_badge", true, false},
        {"no_such_item", false, false}, {"no_such_item", true, false},  // never offered
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.offerItem) + (c.expectWeapon ? " expecting a weapon" : " expecting none"));
        Prepare(c.offerItem);
        auto* condition = AddCondition<CurrentMissionEntries>();
        condition->expectWeapon = c.expectWeapon;
        EXPECT_EQ(condition->IsMet(), c.met);
        // GetLastSorted depends on the offer alone, so it is non-null for the rifle even in the
        // row that expects no weapon.
        const bool offered = std::string(c.offerItem) == "rifle" || std::string(c.offerItem) == "store_badge";
        EXPECT_EQ(CurrentMissionEntries::GetLastSorted() != nullptr, offered);
        // BootIntoAftermath set the progress; without it there is no aftermath, and even a listed
        // offer must disappear.
        root->get_MissionSession()->set_Progress(nullptr);
        EXPECT_EQ(CurrentMissionEntries::GetLastSorted(), nullptr) << "outside a mission's aftermath";
        EXPECT_FALSE(condition->IsMet());
        // Each row boots its own root, so the fixture is rebuilt by hand between rows. The
        // framework's own TearDown matches the last SetUp.
        TearDown();
        SetUp();
    }
}

TEST_F(OfferConditionsTest, TheSaleOffersSwitchOfTheGameSettingsTurnsTheMissionEntriesConditionOff) {
    Prepare("rifle");
    auto* condition = AddCondition<CurrentMissionEntries>();
    condition->expectWeapon = true;
    ASSERT_TRUE(condition->IsMet());
    game::GameSettings* settings = game::GameSettings::EnsureInstance();
    ASSERT_NE(settings, nullptr);
    settings->LoadText(std::string(game::GameSettingsData::kSaleOffersOffKey) + "=1");
    EXPECT_NE(CurrentMissionEntries::GetLastSorted(), nullptr) << "the offer is still there";
    EXPECT_FALSE(condition->IsMet());
    // The same condition object is asked again, so it must read the setting on each call and not
    // keep an earlier answer.
    settings->LoadText(std::string(game::GameSettingsData::kSaleOffersOffKey) + "=0");
    EXPECT_TRUE(condition->IsMet()) << "a reload takes effect at the next question";
    engine::Object::DestroyImmediate(settings->get_gameObject());
}

// The tutorial sequences evaluate the UI conditions on their own object; the
// offer conditions are among them.
TEST_F(OfferConditionsTest, ATutorialSequenceWaitsForTheOfferConditionsOnItsObject) {
    Prepare("rifle");
    game::PlayerProfile* profile = game::PlayerProfile::get_Instance();
    ASSERT_NE(profile, nullptr);
    profile->set_HintsEnabled(true);
    engine::GameObject* object = engine::GameObject::Create("Hint");
    // An inactive object keeps the components' own callbacks out of the test; CanStart is called
    // directly.
    object->SetActive(false);
    auto* sequence = object->AddComponent<game::TutorialSequence>();
    auto* entries = object->AddComponent<CurrentMissionEntries>();
    entries->expectWeapon = true;
    EXPECT_TRUE(sequence->CanStart()) << "the offer sells the rifle";
    entries->expectWeapon = false;
    EXPECT_FALSE(sequence->CanStart());
    entries->expectWeapon = true;

    // A second sequence that also asks for a kept mission offer.
    engine::GameObject* other = engine::GameObject::Create("OfferHint");
    other->SetActive(false);
    auto* second = other->AddComponent<game::TutorialSequence>();
    other->AddComponent<CurrentMissionEntries>()->expectWeapon = true;
    other->AddComponent<MissionOfferCondition>();
    game::MenuLayoutManager* layout = game::MenuLayoutManager::get_Instance();
    if (layout == nullptr) layout = engine::GameObject::Create("Layout")->AddComponent<game::MenuLayoutManager>();
    layout->set_SelectedOffer(nullptr);
    // The entries condition is already met on this object, so only the missing mission offer can
    // hold the sequence back: one unmet condition is enough.
    EXPECT_FALSE(second->CanStart()) << "no mission offer kept";
    std::shared_ptr<game::MissionOfferDefinition> offer =
        engine::ScriptableObject::CreateInstance<game::MissionOfferDefinition>();
    layout->set_SelectedOffer(offer.get());
    EXPECT_TRUE(second->CanStart());
    // The local shared_ptr is about to release the offer, so the manager's pointer to it is
    // cleared first.
    layout->set_SelectedOffer(nullptr);
}

}  // namespace
