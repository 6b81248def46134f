/*
 * Runs a weapon list row by hand against a booted root with real timers, a finishing feature and a
 * small database. A row is given either a running timer or a plain weapon record through SetItem.
 * RefreshItem then updates it, and a timer that is sped up reports back to the row by itself.
 * HandleAction covers dismissing the skip panel and opening the weapon, which leaves a request for
 * the carrousel. The setting, the texts and the action handler are shared beyond a single test, so
 * the fixture sets them at the start of each test.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "app/MissionRootFixture.h"
#include "debug/GameSettings.h"
#include "engine/ScriptableObject.h"
#include "engine/Transform.h"
#include "gamedata/FeatureDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "profile/PlayerProfile.h"
#include "screens/CurrencyDisplay.h"
#include "screens/flow/TimedWeaponListItem.h"
#include "store/CarrouselScreen.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActivatable.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"
#include "weapons/WeaponData.h"

namespace {

// An effect that counts its hooks.
class CountingEffect : public game::VromiActivatable {
public:
    int resets = 0;
    int activations = 0;

protected:
    void OnReset() override { ++resets; }
    void OnActivate() override { ++activations; }
};

// The root's weapon data; made here when the boot steps have not got to it.
game::WeaponData* UseWeaponData(game::AppRoot* root) {
    if (root->get_WeaponData() == nullptr)
        root->set_WeaponData(root->get_gameObject()->AddComponent<game::WeaponData>());
    return root->get_WeaponData();
}

using game::TimedWeaponItemData;
using game::TimedWeaponListItem;
using Timer = game::WeaponData::Timer;

// A booted root with a rifle delivered at one premium item per 10 minutes, a
// bow and a crossbow of the same class without a timer record, the finishing feature (free under 10 minutes)
// switched on, and a row with every widget; sent actions are recorded.
class TimedWeaponListItemTest : public MissionRootFixture {
protected:
    void SetUp() override {
        MissionRootFixture::SetUp();
        // With ten minutes per item, a timer of 30 minutes costs 3 to skip. Bow and crossbow share
        // a weapon class and so compete for one equipment slot. The feature of kind 4 is free for
        // up to ten minutes.
        LoadDatabase({{"Weapons", "WeaponDefinition",
                       {{{"id", "rifle"}, {"weaponClass", "1"}},
                        {{"id", "bow"}, {"weaponClass", "3"}},
                        {{"id", "crossbow"}, {"weaponClass", "3"}}}},
                      {"WeaponTimers", "WeaponTimerDefinition", {{{"weaponId", "rifle"}, {"minutesPerItem", "10"}}}},
                      {"Features", "FeatureDefinition",
                       {{{"key", "finish_now"}, {"kind", "4"}, {"durationMinutes", "10"}, {"textKey", "finish_text"}}}}});
        BootRoot();
        // One test switches the kind off in the shared settings, so it is switched on again for
        // whichever test comes next.
        SetKind4Off(false);
        game::UiHelpers::SetText("finish_text", "Finish now");
        game::UiHelpers::SetText(TimedWeaponItemData::FinishFreeLabel, "Free");
        // The two patterns nest: a skip of five minutes first becomes "5 min" and is then put into
        // "Skipped {0}", giving "Skipped 5 min".
        game::UiHelpers::SetText(TimedWeaponItemData::FallbackText, "Skipped {0}");
        game::UiHelpers::SetText(game::UiHelpers::kMinutesKey, "{0} min");
        data = UseWeaponData(root);
        // The row comes after the boot, the texts and the weapon data, so that they are there when
        // it is built and given an item.
        row = MakeRow();
        game::VromiActionDispatch::set_GlobalHandler([this](const std::string& action, engine::GameObject*, const std::any&) {
            actions.push_back(action);
            return true;
        });
    }
    void TearDown() override {
        game::VromiActionDispatch::set_GlobalHandler(nullptr);
        game::UiHelpers::ClearTexts();
        MissionRootFixture::TearDown();
    }

    static void SetKind4Off(bool off) {
        game::GameSettings::get_Instance()->LoadText(std::string("featureKind4Off=") + (off ? "1" : "0"));
    }
    // Hangs the new object under its parent before the component is added, so the component finds
    // itself in place from the start.
    template <class T>
    static T* Child(engine::GameObject* parent, const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->get_transform()->SetParent(parent->get_transform());
        return object->AddComponent<T>();
    }
    static TimedWeaponListItem* MakeRow() {
        engine::GameObject* object = engine::GameObject::Create("Row");
        auto* item = object->AddComponent<TimedWeaponListItem>();
        item->set_enabled(false);  // refreshed by hand
        TimedWeaponItemData& d = item->get_Data();
        d.nameText = Child<game::VromiText>(object, "Name");
        d.costDisplay = Child<game::CurrencyBasic>(object, "Cost");
        d.timeText = Child<game::VromiText>(object, "Time");
        d.readyIndicator = Child<game::VromiWidget>(object, "Ready");
        // Only x may be changed by the row. The other two values differ from zero, so a move of
        // the whole position to the origin would show.
        d.readyIndicator->get_transform()->set_localPosition(engine::Vector3(40.0f, 3.0f, 1.0f));
        d.finishButton = Child<game::VromiButton>(object, "Finish");
        // The label is a child of the button, and FinishLabel finds it there by looking through
        // the button's children.
        Child<game::VromiText>(d.finishButton->get_gameObject(), "Label");
        d.skipPanel = engine::GameObject::Create("Skip");
        // Closed at first, so that an open panel can only be the work of a speed-up.
        d.skipPanel->SetActive(false);
        d.skipText = Child<game::VromiText>(d.skipPanel.get(), "SkipText");
        auto* effect = Child<CountingEffect>(d.skipPanel.get(), "SkipEffect");
        // Otherwise the start of the effect could add an activation that no test asked for.
        effect->activateOnStart = false;
        d.skipEffect = effect;
        return item;
    }
    Timer* Deliver(const char* weaponId, float minutes) {
        return data->StartTimer(weaponId, game::GameDatabase::get_Instance().GetWeaponDefinition(weaponId), minutes);
    }
    TimedWeaponItemData& Row() { return row->get_Data(); }
    // The bow owned but not equipped: the crossbow, owned first, holds its slot.
    game::PlayerProfile& OwnBowUnequipped() {
        game::PlayerProfile& profile = *root->get_Profile();
        profile.get_OwnedWeapons().AddWeapon("crossbow");
        profile.get_OwnedWeapons().AddWeapon("bow");
        // Both must hold before a test begins: if the bow were equipped already, opening its row
        // would prove nothing about equipping.
        EXPECT_TRUE(profile.IsWeaponEquipped("crossbow"));
        EXPECT_FALSE(profile.IsWeaponEquipped("bow"));
        return profile;
    }
    // The cast is valid because MakeRow puts a CountingEffect into this field.
    CountingEffect& Effect() { return static_cast<CountingEffect&>(*Row().skipEffect); }
    // The argument true includes inactive objects, so the label is found even when the button is
    // hidden.
    std::string FinishLabel() { return Row().finishButton->GetComponentInChildren<game::VromiText>(true)->get_Text(); }

    game::WeaponData* data = nullptr;
    TimedWeaponListItem* row = nullptr;
    std::vector<std::string> actions;
};

// Rows are reused for other weapons. The old timer must lose its hold in both directions: the row
// shows nothing of it any more, and the timer no longer calls the row.
TEST_F(TimedWeaponListItemTest, ARowRecycledToAWeaponWithoutTimerDropsTheOldTimer) {
    Timer* timer = Deliver("rifle", 30.0f);
    row->SetItem(std::any(timer));
    row->RefreshItem();
    // 30 minutes at ten minutes per item make 3.
    EXPECT_EQ(Row().GetSkipCost(), 3);
    Row().timeText->set_Text("0:30:00");  // as the timed gun's row showed it

    game::WeaponDataRecord bow("bow", game::GameDatabase::get_Instance().GetWeaponDefinition("bow"));
    // A record carries no timer, so the cost, the time text and the timer itself must all be
    // emptied and not left from the rifle.
    row->SetItem(std::any(&bow));
    EXPECT_EQ(Row().get_Timer(), nullptr);
    EXPECT_EQ(Row().GetSkipCost(), 0);
    EXPECT_EQ(Row().costDisplay->get_Data().Amount, 0);
    EXPECT_TRUE(Row().timeText->get_Text().empty());
    EXPECT_EQ(timer->get_CallbackCount(), 0);
    (void)timer->Skip(game::TimeSpan::FromMinutes(5.0));
    EXPECT_FALSE(Row().skipPanel->get_activeSelf());
}

// The feature can be unusable in two ways: switched off in the settings, or not present in the
// database. Both must look the same to the player.
TEST_F(TimedWeaponListItemTest, WithoutAUsableFinishingFeatureTheButtonHidesAndTheIndicatorMovesToZero) {
    for (bool switchedOff : {true, false}) {
        SCOPED_TRACE(switchedOff ? "kind switched off" : "no feature of the kind");
        if (switchedOff) {
            SetKind4Off(true);
        } else {
            SetKind4Off(false);
            // Renaming the kind to 9 leaves no feature of kind 4. The change stays in the database
            // for the rest of the test, which is why this case runs last.
            game::GameDatabase::get_Instance().FindFeatureOfKind(4)->set_Kind(9);
        }
        // A new row for each case, because the first one has already had its button hidden and its
        // indicator moved.
        TimedWeaponListItem* fresh = MakeRow();
        fresh->SetItem(std::any(Deliver("rifle", 30.0f)));
        EXPECT_FALSE(fresh->get_Data().finishButton->get_gameObject()->get_activeSelf());
        const engine::Vector3 position = fresh->get_Data().readyIndicator->get_transform()->get_localPosition();
        // Moved from 40 to 0 into the space of the hidden button, with the height kept at 3.
        EXPECT_FLOAT_EQ(position.x, 0.0f);
        EXPECT_FLOAT_EQ(position.y, 3.0f);
    }
}

TEST_F(TimedWeaponListItemTest, TheFreeLabelShowsOnlyWithinTheFeaturesFreeSpan) {
    struct Case {
        float minutes;
        const char* label;
    };
    // The free span is ten minutes and includes its limit: 30 gives the feature's own text, while
    // 10 and 4 give "Free". The button opens the feature in either case; only the label differs.
    for (const Case& c : {Case{30.0f, "Finish now"}, Case{10.0f, "Free"}, Case{4.0f, "Free"}}) {
        SCOPED_TRACE(c.minutes);
        row->SetItem(std::any(Deliver("rifle", c.minutes)));
        EXPECT_TRUE(Row().finishButton->get_gameObject()->get_activeSelf());
        EXPECT_EQ(Row().finishButton->clickActions, std::vector<std::string>{TimedWeaponItemData::OpenFeatureAction});
        EXPECT_EQ(FinishLabel(), c.label);
    }
}

// The row is refreshed again and again, so without a memory of having sent the action it would
// repeat it on each refresh after the end.
TEST_F(TimedWeaponListItemTest, TheLastSecondActionIsSentOnce) {
    Timer* timer = Deliver("rifle", 30.0f);
    // Set before the item is handed over, so that the row knows from its first refresh that it
    // should send the action.
    Row().sendFinishingAction = true;
    row->SetItem(std::any(timer));
    row->RefreshItem();
    EXPECT_TRUE(actions.empty());
    (void)timer->Finish();
    row->RefreshItem();
    row->RefreshItem();
    EXPECT_EQ(actions, std::vector<std::string>{TimedWeaponItemData::DefaultOverlayOnAction});
}

// Both ways end in a callback from the timer, but only time skipped from a timer that goes on is
// worth a message. Finishing leaves the panel closed and the effect untouched.
TEST_F(TimedWeaponListItemTest, APartialSpeedUpShowsTheSkipPanelAndFinishingDoesNot) {
    Timer* timer = Deliver("rifle", 30.0f);
    row->SetItem(std::any(timer));
    (void)timer->Finish();
    EXPECT_FALSE(Row().skipPanel->get_activeSelf());
    EXPECT_EQ(Effect().resets, 0);

    // The first timer is finished, so a new one of 30 minutes is needed; taking off five leaves it
    // running.
    Timer* other = Deliver("rifle", 30.0f);
    row->SetItem(std::any(other));
    (void)other->Skip(game::TimeSpan::FromMinutes(5.0));
    EXPECT_TRUE(Row().skipPanel->get_activeSelf());
    EXPECT_EQ(Row().skipText->get_Text(), "Skipped 5 min");
    EXPECT_EQ(Effect().resets, 1) << "the effect restarts with each speed-up";
    EXPECT_EQ(Effect().activations, 1);
    // The instant dismissal closes the panel in the same call, without waiting for an effect.
    EXPECT_TRUE(row->HandleAction(TimedWeaponListItem::InstantDismissAction, nullptr, std::any()));
    EXPECT_FALSE(Row().skipPanel->get_activeSelf());
}

// The row needs no item for this, since the dismissal only concerns the skip panel's effect.
TEST_F(TimedWeaponListItemTest, TheAnimatedDismissActivatesTheSkipEffect) {
    // Put into a known inactive state first, so that being active afterwards is the work of the
    // action.
    Row().skipEffect->Deactivate();
    EXPECT_TRUE(row->HandleAction(TimedWeaponListItem::AnimatedDismissAction, nullptr, std::any()));
    EXPECT_TRUE(Row().skipEffect->get_IsActive());
    EXPECT_EQ(Effect().activations, 1);
    EXPECT_EQ(Effect().resets, 0) << "an activation, not a restart";
}

TEST_F(TimedWeaponListItemTest, OpeningAGunEquipsItAndOtherActionsAreNotHandled) {
    game::PlayerProfile& profile = OwnBowUnequipped();
    game::WeaponDataRecord bow("bow", game::GameDatabase::get_Instance().GetWeaponDefinition("bow"));
    row->SetItem(std::any(&bow));
    EXPECT_TRUE(row->HandleAction(TimedWeaponListItem::TimedWeaponOpenAction, nullptr, std::any()));
    // The dialog closes before the carrousel is asked for.
    EXPECT_EQ(actions, (std::vector<std::string>{TimedWeaponListItem::CloseDialogAction,
                                                 TimedWeaponListItem::ShowCarrouselAction}));
    // The carrousel reads what to show from this shared request, so the row must fill it in
    // completely: an old mission, sale item or price left in it would show up there.
    const game::CarrouselRequest* request = game::CarrouselScreen::get_CurrentRequest();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->weaponId, "bow");
    // A gun has no slot of its own and asks for slot 1, but not as a default slot.
    EXPECT_EQ(request->slotId, 1) << "a gun without a module slot";
    EXPECT_FALSE(request->slotIsDefault);
    EXPECT_EQ(request->mission.get(), nullptr);
    EXPECT_EQ(request->saleItem.get(), nullptr);
    EXPECT_EQ(request->priceOverride, 0);
    EXPECT_TRUE(profile.IsWeaponEquipped("bow"));
    // The row must leave unknown actions to others by returning false.
    EXPECT_FALSE(row->HandleAction("SomethingElse", nullptr, std::any()));
}

// The record names the weapon the part belongs to and carries the part's own definition. The
// request must take the weapon from the first and the slot from the second.
TEST_F(TimedWeaponListItemTest, OpeningAPartShowsItsSlotInTheCarrouselAndEquipsNothing) {
    auto part = engine::ScriptableObject::CreateInstance<game::WeaponDefinition>();
    part->set_Id("bow_string_2");
    // This part kind separates the part from a gun, and the category 4 is what becomes the slot
    // number in the request.
    part->set_PartKind(1);
    part->set_Category(4);
    game::PlayerProfile& profile = OwnBowUnequipped();
    game::WeaponDataRecord bowString("bow", part.get());
    row->SetItem(std::any(&bowString));
    EXPECT_TRUE(row->HandleAction(TimedWeaponListItem::TimedWeaponOpenAction, nullptr, std::any()));
    const game::CarrouselRequest* request = game::CarrouselScreen::get_CurrentRequest();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->weaponId, "bow");
    EXPECT_EQ(request->slotId, 4);
    EXPECT_FALSE(profile.IsWeaponEquipped("bow")) << "a part is not equipped as a gun";
}

}  // namespace
