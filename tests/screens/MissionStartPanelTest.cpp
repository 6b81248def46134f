/*
 * Drives the mission start panel and the weapon info panel through judging a gun, previewing an
 * advised one and starting a mission. Most tests bend the first objective of one shared mission,
 * forest_deer_hunt, until the player's guns pass or fail it, then look at indicators, equipped
 * slots, sent actions and the session's current mission. A start passes a weapon check and a
 * refill meter check, and listeners hear of it only when both let it through. Since the mission
 * and the settings are shared records, the fixture saves the objective in SetUp and puts it back
 * in TearDown.
 */
#include <vector>
#include <utility>
#include <memory>
#include <any>
#include <gtest/gtest.h>

#include "app/EventScheduler.h"
#include "app/GameEventListener.h"
#include "app/MenuLayoutManager.h"
#include "common/OfferItemSale.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionLocationDefinition.h"
#include "gamedata/MissionOfferDefinition.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "missions/MissionLocation.h"
#include "missions/PlayerActionRules.h"
#include "profile/PlayerProfile.h"
#include "screens/FlowFixture.h"
#include "screens/MissionEndFlow.h"
#include "screens/MissionRewardCard.h"
#include "screens/MissionStartPanel.h"
#include "screens/UiActionData.h"
#include "screens/WeaponInfoPanel.h"
#include "services/LoadingSpinnerManager.h"
#include "services/PlayerActionRouter.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "weapons/PlayerShooter.h"
#include "weapons/WeaponAdvice.h"

namespace {

// What the player-action listeners heard of a mission rule context.
struct HeardMission {
    // Holds copies of the context's values, so a test can read them after the action is gone. The
    // profile stays null when the handler's argument is not a profile pointer.
    std::string missionId;
    std::int32_t locationKind = 0;
    std::int32_t missionKind = 0;
    bool succeeded = false;
    game::PlayerProfile* profile = nullptr;
};
// Set while a test listens; the listener stays for the process.
std::vector<HeardMission>* heardMissions = nullptr;

void ListenForMissions() {
    (void)game::PlayerActionRouter::get_Instance().AddGlobalHandlerOnce(
        &heardMissions, [](const game::IPlayerAction& action, const std::any& argument) {
            // The handler hears other kinds of action too; the cast gives null for those and they
            // are dropped. It captures nothing and reaches the test's list through the global
            // pointer, so it can outlive any single test.
            const auto* context = dynamic_cast<const game::MissionRuleContext*>(&action);
            if (heardMissions == nullptr || context == nullptr) return;
            const auto* profile = std::any_cast<game::PlayerProfile*>(&argument);
            heardMissions->push_back({context->mission.missionId, context->mission.locationKind,
                                      context->mission.missionKind, context->succeeded,
                                      profile != nullptr ? *profile : nullptr});
        });
}

class MissionStartPanelTest : public FlowFixture {
protected:
    // Remembers the code, value and mode of the first objective, because the tests rewrite them on
    // the database's own record. The mission is used without a null check, so the fixture's data
    // must contain it.
    void SetUp() override {
        FlowFixture::SetUp();
        root->SetMode(game::AppRoot::kModeMenu);
        deer = game::GameDatabase::get_Instance().GetMission("forest_deer_hunt");
        deerCode = deer->GetObjectiveCode(0);
        deerDemand = deer->GetObjectiveValueText(0);
        deerMode = deer->GetObjectiveMode(0);
    }
    void TearDown() override {
        // The list it points to is a local of the test body, so the pointer is cleared before a
        // later action could be written there.
        heardMissions = nullptr;
        // Uses the mission record and the database, so it comes before the base TearDown. The
        // meter cost goes to 0 and the class-bound setting is emptied whatever they held before;
        // only the objective is restored from saved values.
        deer->SetObjective(0, deerCode, deerDemand, deerMode);
        deer->set_MeterCost(0);
        game::GameDatabase::get_Instance().get_GlobalSettings()->set_ClassBoundMissions("");
        game::LoadingSpinnerManager::ClearInstance();
        FlowFixture::TearDown();
    }

    // A panel with every indicator object, all hidden.
    game::WeaponInfoPanel* MakeInfoPanel() {
        engine::GameObject* object = engine::GameObject::Create("WeaponInfo");
        auto* panel = object->AddComponent<game::WeaponInfoPanel>();
        const auto make = [](const char* name) {
            engine::GameObject* indicator = engine::GameObject::Create(name);
            // Indicators start hidden, so one that is found active later was switched on by the
            // panel.
            indicator->SetActive(false);
            return engine::Ref<engine::GameObject>(indicator);
        };
        panel->suitableObject = make("Suitable");
        panel->kindOneFailObject = make("KindOneFail");
        panel->noWeaponWarnObject = make("NoWeaponWarn");
        panel->noWeaponFailObject = make("NoWeaponFail");
        panel->noWeaponOkObject = make("NoWeaponOk");
        panel->wrongClassObject = make("WrongClass");
        panel->outOfRangeObject = make("OutOfRange");
        panel->weaponOkObject = make("WeaponOk");
        return panel;
    }

    // Names come out in the fixed order of this list, not in the order they were switched on.
    // Expected lists must follow it, with "Suitable" ahead of "WeaponOk".
    static std::vector<std::string> Shown(const game::WeaponInfoPanel& panel) {
        std::vector<std::string> shown;
        for (const engine::Ref<engine::GameObject>* object :
             {&panel.suitableObject, &panel.kindOneFailObject, &panel.noWeaponWarnObject, &panel.noWeaponFailObject,
              &panel.noWeaponOkObject, &panel.wrongClassObject, &panel.outOfRangeObject, &panel.weaponOkObject})
            if ((*object)->get_activeSelf()) shown.push_back((*object)->get_name());
        return shown;
    }

    game::MissionStartPanel* MakeStartPanel() {
        return engine::GameObject::Create("StartPanel")->AddComponent<game::MissionStartPanel>();
    }
    // Changes the code and value but keeps the mission's own mode, because the mode also decides
    // how a failing gun is reported.
    void Demand(std::int32_t code, const char* value) { deer->SetObjective(0, code, value, deerMode); }

    // A marksman damage objective (code 6, category 6): no slot panel of the
    // start panel asks for it, but its slot is the third.
    static constexpr std::int32_t kMarksmanDamageCode = 6;
    static constexpr std::int32_t kMarksmanCategory = 6;

    game::MissionDefinition* deer = nullptr;
    std::int32_t deerCode = 0;
    // Kept as a string because SetObjective takes the value as text.
    std::string deerDemand;
    std::int32_t deerMode = 0;
};

TEST_F(MissionStartPanelTest, TheWeaponInfoPanelsIndicatorsJudgeAWeaponAgainstTheMission) {
    // The deer hunt asks for a first-slot (class 1) weapon; the new player holds one there.
    ASSERT_EQ(deer->FindObjectiveCategory(), 1);
    ASSERT_FALSE(root->get_Profile()->GetEquippedWeaponId(0).empty());
    // A slot of another class that holds nothing.
    const int other = root->get_Profile()->GetEquippedWeaponId(1).empty() ? 1 : 2;
    ASSERT_TRUE(root->get_Profile()->GetEquippedWeaponId(other).empty());
    struct Case {
        const char* name;
        int slot;
        bool classBound;
        bool emptyFirstSlot;
        std::vector<std::string> shown;
    };
    // The order matters: the last case empties slot 0 and nothing refills it, while the first case
    // needs the gun that is there at the start.
    const std::vector<Case> cases = {
        {"the gun of the mission's class suits it", 0, false, false, {"Suitable", "WeaponOk"}},
        {"an empty slot of another class warns", other, false, false, {"NoWeaponWarn"}},
        {"an empty slot of another class on a class-bound mission", other, true, false, {"WrongClass"}},
        {"an empty slot of the mission's class cannot be judged", 0, false, true, {"NoWeaponFail"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The setting holds mission ids, so writing the deer hunt's id binds it to its class. It
        // is written in every pass, which keeps one case from carrying over into the next.
        game::GameDatabase::get_Instance().get_GlobalSettings()->set_ClassBoundMissions(c.classBound ? deer->get_Id()
                                                                                                     : "");
        // Emptying a slot moves its gun to a free slot.
        if (c.emptyFirstSlot) (void)root->get_Profile()->SetEquipped(-1, 0);
        // Slot 0 is expected to be empty only in the case that empties it; the other slot is empty
        // in each case that uses it.
        ASSERT_EQ(root->get_Profile()->GetEquippedWeaponId(c.slot).empty(), c.slot != 0 || c.emptyFirstSlot);
        // A fresh panel per case, so indicators lit by an earlier case cannot show up in this one.
        game::WeaponInfoPanel* panel = MakeInfoPanel();
        panel->ShowEquipped(c.slot, deer);
        EXPECT_EQ(Shown(*panel), c.shown);
    }
}

// A gun of another class is judged only by its reach: one that reaches the
// mission's location suits it, unless the mission is bound to its own class.
TEST_F(MissionStartPanelTest, AGunOfAnotherClassThatReachesTheLocationSuitsUnlessTheMissionIsClassBound) {
    const char* const gunId = "rifle_marksman";
    const game::WeaponRecord* record = game::GameDatabase::get_Instance().GetWeapon(gunId);
    ASSERT_NE(record, nullptr);
    // With a gun of the mission's own class the result could come from the class match, and the
    // test would say nothing about reach.
    ASSERT_NE(record->get_Definition()->get_Class(), deer->FindObjectiveCategory());
    ASSERT_NE(deer->get_Location(), nullptr);
    const game::LocationDefinition* location = Session().GetLocationDefinition(deer->get_Location()->get_SceneName());
    ASSERT_NE(location, nullptr);
    // The index counts from zero and the range from one: a gun with a maximum range of 1 reaches
    // index 0, and index 2 needs at least 3.
    ASSERT_LE(location->GetIndexInGroup(), record->get_Definition()->get_RangeMax() - 1) << "the gun reaches the forest";
    struct Case {
        const char* name;
        bool classBound;
        std::vector<std::string> shown;
    };
    // "WeaponOk" is lit in both cases. Binding the mission swaps only "Suitable" for "WrongClass".
    const Case cases[] = {
        {"an open mission", false, {"Suitable", "WeaponOk"}},
        {"a class-bound mission", true, {"WrongClass", "WeaponOk"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::GameDatabase::get_Instance().get_GlobalSettings()->set_ClassBoundMissions(c.classBound ? deer->get_Id()
                                                                                                     : "");
        game::WeaponInfoPanel* panel = MakeInfoPanel();
        // Show judges a gun by its id, so the marksman does not have to be equipped for this,
        // unlike with ShowEquipped.
        panel->Show(gunId, deer);
        EXPECT_EQ(Shown(*panel), c.shown);
    }
}

TEST_F(MissionStartPanelTest, TheStartActionWithAMissionEntersItAfterTheRefillCheck) {
    deer->set_MeterCost(3);
    game::TimedRefillMeter& meter = root->get_Profile()->get_RefillMeter();
    // Adding the negated value brings the meter to 0, and the next line leaves it at 1, below the
    // cost of 3.
    meter.Add(-meter.get_Value(), false);
    meter.Add(1, false);
    engine::GameObject* object = engine::GameObject::Create("StartPanel");
    auto* panel = object->AddComponent<game::MissionStartPanel>();
    auto* card = object->AddComponent<game::MissionRewardCard>();
    card->missionButton = engine::GameObject::Create("Play")->AddComponent<game::VromiButton>();
    card->costText = engine::GameObject::Create("Cost")->AddComponent<game::VromiText>();
    card->Show("", deer);
    EXPECT_EQ(card->costText->get_Text(), "3");
    ASSERT_TRUE(card->missionButton->get_ActionDataGetter());
    // The data comes from the card's button, so this test covers the real hand-over from card to
    // start panel and not a value built by hand.
    const std::any data = card->missionButton->get_ActionDataGetter()();

    Session().set_CurrentMissionId("");
    SentActions sent;
    // The return value says whether the panel knows the action, not whether a mission started. An
    // unknown name gives false, while the start action gives true even with an int as data or a
    // meter that is too low.
    EXPECT_FALSE(panel->HandleAction("Other", nullptr, data));
    EXPECT_TRUE(panel->HandleAction(game::MissionEndFlow::kStartAction, nullptr, std::any(42)));  // no mission: nothing
    EXPECT_TRUE(panel->HandleAction(game::MissionEndFlow::kStartAction, nullptr, data));
    EXPECT_EQ(sent.Count(game::MissionEndFlow::kShowEnergyRefillAction), 1);
    EXPECT_FALSE(panel->get_MissionStarted());
    EXPECT_EQ(Session().get_CurrentMissionId(), "");  // set only by a real start

    // 1 + 5 = 6 covers the cost of 3. The refused try must have taken nothing, or the final value
    // would come out lower.
    meter.Add(5, false);
    EXPECT_TRUE(panel->HandleAction(game::MissionEndFlow::kStartAction, nullptr, data));
    EXPECT_TRUE(panel->get_MissionStarted());
    EXPECT_EQ(Session().get_CurrentMissionId(), "forest_deer_hunt");
    // The mode change takes some frames, so the loop steps until it happens. The bound of 120
    // turns a start that never arrives into a failed expectation instead of an endless loop.
    for (int frame = 0; frame < 120 && root->get_Mode() != game::AppRoot::kModeMission; ++frame) Step();
    EXPECT_EQ(root->get_Mode(), game::AppRoot::kModeMission);
    // 6 - 3 = 3: the cost was paid once, by the start that went through.
    EXPECT_EQ(meter.get_Value(), 3);
}

TEST_F(MissionStartPanelTest, EachSlotShowsTheFirstOpenMissionOfItsCategoryOrHides) {
    auto* area =
        dynamic_cast<game::MissionLocationDefinition*>(game::GameDatabase::get_Instance().GetLocationRecord("forest"));
    ASSERT_NE(area, nullptr);
    // The kind is changed on the shared location record, so it is set back to 1 below, once the
    // panel has had its activation and one step.
    area->set_Kind(8);
    UnlockArea("forest");
    Session().SetLocationSceneName("forest");
    Session().set_AreaId("forest");
    engine::GameObject* object = engine::GameObject::Create("StartPanel");
    // The object stays inactive while the panel is added and its slots are filled in, so that
    // start-up work done on activation finds all three slot panels.
    object->SetActive(false);
    auto* panel = object->AddComponent<game::MissionStartPanel>();
    panel->firstSlotPanel = MakeInfoPanel();
    panel->secondSlotPanel = MakeInfoPanel();
    panel->thirdSlotPanel = MakeInfoPanel();
    object->SetActive(true);
    Step();
    area->set_Kind(1);
    const std::int32_t deerCategory = game::MissionDefinition::GetObjectiveCategory(deer->GetObjectiveCode(0));
    // Slots and categories do not run in parallel: the second slot stands for category 3 and the
    // third for category 2.
    for (auto [slotPanel, category] :
         {std::pair{panel->firstSlotPanel.get(), 1}, std::pair{panel->secondSlotPanel.get(), 3},
          std::pair{panel->thirdSlotPanel.get(), 2}}) {
        SCOPED_TRACE(category);
        // The expectation is worked out from the objectives of the two missions, the deer hunt and
        // the high score one. A slot whose category matches neither must be hidden.
        const bool hasMission =
            category == deerCategory ||
            category == game::MissionDefinition::GetObjectiveCategory(
                            game::GameDatabase::get_Instance().GetMission("forest_high_score")->GetObjectiveCode(0));
        EXPECT_EQ(slotPanel->get_gameObject()->get_activeSelf(), hasMission);
    }
}

TEST_F(MissionStartPanelTest, AMissionNoGunCanMeetIsNotStartedAndAnUpgradableOneIs) {
    const std::int32_t code = deer->GetObjectiveCode(0);
    const std::string demand = deer->GetObjectiveValueText(0);
    // Each try gets a new panel and a cleared current mission, so neither the started flag nor the
    // mission id can be left over from the try before. Both must agree for the start to count.
    const auto start = [&](std::int32_t objectiveCode, const char* value) {
        deer->SetObjective(0, objectiveCode, value, deer->GetObjectiveMode(0));
        engine::GameObject* object = engine::GameObject::Create("StartPanel");
        auto* panel = object->AddComponent<game::MissionStartPanel>();
        Session().set_CurrentMissionId("");
        panel->StartMission(deer);
        return panel->get_MissionStarted() && Session().get_CurrentMissionId() == deer->get_Id();
    };
    SentActions sent;
    // This has to run before the upgradable try, because the store action is counted in between
    // and must come from this failure alone.
    EXPECT_FALSE(start(code, "1000")) << "no gun of the player reaches the damage";
    EXPECT_EQ(sent.Count(game::MissingWeaponAdvice::kStoreAction), 1) << "the missing gun's row sends the player shopping";
    EXPECT_TRUE(start(9, "6")) << "a scope upgrade of the equipped rifle would do: the start goes on";
    deer->SetObjective(0, code, demand, deer->GetObjectiveMode(0));
}

TEST_F(MissionStartPanelTest, AGunThatCannotMeetAModeTwoObjectiveFailsTheFirstKind) {
    const std::string demand = deer->GetObjectiveValueText(0);
    // The indicator under test belongs to mode 2, so the test stops here if the mission's data
    // uses another mode.
    ASSERT_EQ(deer->GetObjectiveMode(0), 2);
    deer->SetObjective(0, deer->GetObjectiveCode(0), "1000", 2);
    game::WeaponInfoPanel* panel = MakeInfoPanel();
    panel->ShowEquipped(0, deer);
    // The same slot lights "Suitable" and "WeaponOk" with the mission's normal demand; a value of
    // 1000 leaves neither of them on.
    EXPECT_EQ(Shown(*panel), std::vector<std::string>{"KindOneFail"});
    deer->SetObjective(0, deer->GetObjectiveCode(0), demand, 2);
}

TEST_F(MissionStartPanelTest, AnAdvisedGunIsEquippedForThePreviewAndTheSavedOneComesBackUnlessAMissionStarted) {
    game::PlayerProfile* profile = root->get_Profile();
    (void)profile->get_OwnedWeapons().AddWeapon("rifle_marksman");
    (void)profile->get_OwnedWeapons().AddWeapon("bow_recurve");
    const int slot = game::PlayerShooter::SlotForCategory(kMarksmanCategory);
    // The case table relies on this shared slot: equipping the advised marksman pushes the bow
    // out, and that gives the panel something to put back.
    ASSERT_EQ(slot, game::PlayerProfile::SlotForWeapon("bow_recurve")) << "the bow and the marksman share a slot";
    const std::string firstGun = profile->GetEquippedWeaponId(0);
    struct Case {
        const char* name;
        bool bowBefore;
        bool start;
        const char* after;
    };
    const Case cases[] = {
        {"the bow held the slot: it comes back", true, false, "bow_recurve"},
        {"the slot was empty: the preview's gun stays", false, false, "rifle_marksman"},
        {"a started mission keeps the preview's gun", true, true, "rifle_marksman"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again in each pass, because a case that starts the mission puts the normal objective
        // back.
        Demand(kMarksmanDamageCode, "3");
        (void)profile->SetEquipped(-1, slot);
        // The slot was emptied just above, since the case before leaves a gun in it. Without the
        // bow it stays empty, and the panel then has no earlier gun to restore.
        if (c.bowBefore) {
            ASSERT_TRUE(profile->EquipWeapon("bow_recurve"));
        }
        ASSERT_EQ(profile->GetEquippedWeaponId(slot), c.bowBefore ? "bow_recurve" : "");
        game::MissionStartPanel* panel = MakeStartPanel();
        game::WeaponInfoPanel* info = MakeInfoPanel();
        info->get_gameObject()->SetActive(false);
        // SetupSlot finds no equipped gun that meets the marksman objective, equips the advised
        // one for real in the profile, and then fills the info panel from the slot.
        panel->SetupSlot(info, kMarksmanCategory, {deer});
        EXPECT_TRUE(info->get_gameObject()->get_activeSelf());
        EXPECT_EQ(profile->GetEquippedWeaponId(slot), "rifle_marksman") << "the advised gun, for the preview";
        EXPECT_EQ(info->get_WeaponId(), "rifle_marksman") << "the panel shows the slot as it now is";
        if (c.start) {
            // The normal objective is needed again, as the start would otherwise be judged against
            // the marksman demand instead of the one the first gun meets.
            Demand(deerCode, deerDemand.c_str());
            panel->StartMission(deer);
            ASSERT_TRUE(panel->get_MissionStarted());
        }
        // Destroying the panel is what triggers the putting back. It must be immediate, because
        // the slot is read on the next line with no frame in between.
        engine::Object::DestroyImmediate(panel->get_gameObject());
        EXPECT_EQ(profile->GetEquippedWeaponId(slot), c.after);
        EXPECT_EQ(profile->GetEquippedWeaponId(0), firstGun) << "the other slots are not touched";
    }
}

TEST_F(MissionStartPanelTest, AMissionTheEquippedGunMeetsNeedsNoPreviewAndLeavesNothingToPutBack) {
    game::PlayerProfile* profile = root->get_Profile();
    (void)profile->get_OwnedWeapons().AddWeapon("rifle_marksman");
    // Compares the whole set of slots, so a change in a slot the test does not name is caught too.
    const std::vector<std::int32_t> before = profile->get_EquippedSlots();
    game::MissionStartPanel* panel = MakeStartPanel();
    game::WeaponInfoPanel* info = MakeInfoPanel();
    // Category 1 is the class of the gun the new player already holds, so no other gun is advised
    // although a marksman is owned.
    panel->SetupSlot(info, 1, {deer});
    EXPECT_EQ(profile->get_EquippedSlots(), before);
    EXPECT_EQ(info->get_WeaponId(), profile->GetEquippedWeaponId(0));
    // The marksman is equipped by hand while the panel is up: closing keeps it.
    ASSERT_TRUE(profile->EquipWeapon("rifle_marksman"));
    // This state differs from the one before the panel opened, so a panel that restored old slots
    // without having made a preview would fail the last check.
    const std::vector<std::int32_t> chosen = profile->get_EquippedSlots();
    engine::Object::DestroyImmediate(panel->get_gameObject());
    EXPECT_EQ(profile->get_EquippedSlots(), chosen);
}

TEST_F(MissionStartPanelTest, AMissionNoGunCanMeetShowsTheMenusStartOfferFirstAndItsCloseRunsTheRowsAction) {
    game::GameDatabase& database = game::GameDatabase::get_Instance();
    const OfferItemSale offerSale("bundle_field_kit");
    ASSERT_NE(offerSale.get_Item(), nullptr);
    auto offers = std::make_shared<game::RecordTable<game::MissionOfferDefinition>>();
    // Both offers belong to the same mission and differ in kind, so the id that turns up later
    // tells which kind the start picked.
    for (const auto& [id, kind] : {std::pair{"deer_menu_offer", 0}, std::pair{"deer_start_offer", 2}}) {
        auto offer = engine::ScriptableObject::CreateInstance<game::MissionOfferDefinition>();
        offer->set_Id(id);
        offer->set_Kind(kind);
        offer->set_MissionId(deer->get_Id());
        (void)offers->TryAdd(id, offer);
    }
    database.set_MissionOffers(offers);
    // The layout manager keeps the chosen offer and handles its close action, so it is created
    // before the start is tried.
    auto* layout = engine::GameObject::Create("Layout")->AddComponent<game::MenuLayoutManager>();

    Demand(deerCode, "1000");
    SentActions sent;
    game::MissionStartPanel* panel = MakeStartPanel();
    Session().set_CurrentMissionId("");
    // With 1000 asked for, the start fails at the weapon check. The offer is shown first, and the
    // store action of the advice row is held back until the offer closes.
    panel->StartMission(deer);
    EXPECT_FALSE(panel->get_MissionStarted());
    EXPECT_EQ(Session().get_CurrentMissionId(), "");
    EXPECT_EQ(sent.Count(game::UiActionData::ShowSaleOfferAction), 1);
    ASSERT_NE(layout->get_MissionOffer(), nullptr);
    EXPECT_EQ(layout->get_MissionOffer()->GetId(), "deer_start_offer") << "the start offers kind 2 only";
    EXPECT_EQ(sent.Count(game::MissingWeaponAdvice::kStoreAction), 0) << "the row waits for the offer";
    (void)layout->OnUiAction(game::MenuLayoutManager::kOfferClosedAction);
    EXPECT_EQ(sent.Count(game::MissingWeaponAdvice::kStoreAction), 1) << "the offer's close sends the player shopping";

    // The offer was shown: the next try runs the row at once.
    panel->StartMission(deer);
    // Still 1: the second try does not show the offer again, so its store action follows directly
    // and brings that count from 1 to 2.
    EXPECT_EQ(sent.Count(game::UiActionData::ShowSaleOfferAction), 1);
    EXPECT_EQ(sent.Count(game::MissingWeaponAdvice::kStoreAction), 2);
    EXPECT_FALSE(panel->get_MissionStarted());

}

TEST_F(MissionStartPanelTest, OnlyARealStartTellsThePlayerActionListenersOfTheMission) {
    std::vector<HeardMission> heard;
    heardMissions = &heard;
    ListenForMissions();
    game::MissionStartPanel* panel = MakeStartPanel();

    // The two refusals come first, and the list must still be empty after each, so the one entry
    // at the end can only come from the real start.
    Demand(deerCode, "1000");
    panel->StartMission(deer);
    EXPECT_TRUE(heard.empty()) << "a mission no gun can meet does not start";

    Demand(deerCode, deerDemand.c_str());
    deer->set_MeterCost(3);
    game::TimedRefillMeter& meter = root->get_Profile()->get_RefillMeter();
    // Empties the meter, so the gun check passes but the cost of 3 cannot be paid.
    meter.Add(-meter.get_Value(), false);
    // The cast matters: std::any keeps the exact pointer type, and the reward card's button also
    // sends a pointer to a const mission.
    EXPECT_TRUE(panel->HandleAction(game::MissionEndFlow::kStartAction, nullptr,
                                    std::any(static_cast<const game::MissionDefinition*>(deer))));
    EXPECT_TRUE(heard.empty()) << "nor does one the refill meter cannot pay";

    meter.Add(5, false);
    EXPECT_TRUE(panel->HandleAction(game::MissionEndFlow::kStartAction, nullptr,
                                    std::any(static_cast<const game::MissionDefinition*>(deer))));
    // Fatal on purpose, since the lines below index the first entry. Exactly one also rules out a
    // second report of the same start.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].missionId, deer->get_Id());
    EXPECT_EQ(heard[0].locationKind, deer->GetLocationKind());
    EXPECT_EQ(heard[0].missionKind, deer->get_Kind());
    EXPECT_TRUE(heard[0].succeeded);
    EXPECT_EQ(heard[0].profile, root->get_Profile());
    EXPECT_TRUE(panel->get_MissionStarted());
}

TEST_F(MissionStartPanelTest, OnlyARealStartTellsTheLevelFlowWhichScreenStartsWhichMission) {
    auto listener = std::make_shared<game::GameEventListener>();
    std::vector<std::pair<engine::Component*, const game::MissionDefinition*>> heard;
    // The callback holds a reference to the local list, so the listener is unregistered before the
    // fatal check below could leave the test early.
    listener->levelFlowEvent = [&heard](const std::any& first, const std::any& second) {
        // The screen must arrive as a plain component pointer. An any holding the panel's own type
        // would not match, would be recorded as null, and would fail the comparison with the
        // panel.
        const auto* screen = std::any_cast<engine::Component*>(&first);
        const auto* mission = std::any_cast<const game::MissionDefinition*>(&second);
        heard.emplace_back(screen != nullptr ? *screen : nullptr, mission != nullptr ? *mission : nullptr);
    };
    ASSERT_TRUE(game::EventScheduler::Register(listener));
    game::MissionStartPanel* panel = MakeStartPanel();

    Demand(deerCode, "1000");
    panel->StartMission(deer);
    EXPECT_TRUE(heard.empty()) << "a mission no gun can meet does not start";

    // The mission can be started again with its normal demand, so the same panel that was just
    // refused now sends the event.
    Demand(deerCode, deerDemand.c_str());
    panel->StartMission(deer);
    (void)game::EventScheduler::Unregister(listener);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, panel);
    EXPECT_EQ(heard[0].second, deer);
}

}  // namespace
