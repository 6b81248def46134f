/*
 * Tests the check that compares the main stat of the equipped gun with the amount a mission asks
 * for, writes that amount into its texts and switches between a met and a not-met mark. The first
 * objective gives the weapon category and the second the amount. The mission is the session's,
 * unless a carousel screen exists and its request names another.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/FormatArg.h"
#include "engine/ScriptableObject.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "profile/PlayerProfile.h"
#include "screens/FlowFixture.h"
#include "screens/MissionCostLabel.h"
#include "store/CarrouselScreen.h"
#include "vromi/VromiText.h"
#include "weapons/GameHelpers.h"

namespace {

using game::ObjectiveWeaponCheck;

// The deer hunt (a first-slot objective) with an amount objective in its
// second slot, and a check with two amount texts and both marks.
class ObjectiveWeaponCheckTest : public FlowFixture {
protected:
    // Keeps the second objective before the tests overwrite it, and leaves the check inactive so
    // that a test can set its amount before the first refresh.
    void SetUp() override {
        FlowFixture::SetUp();
        deer = game::GameDatabase::get_Instance().GetMission("forest_deer_hunt");
        ASSERT_NE(deer, nullptr);
        ASSERT_EQ(deer->FindObjectiveCategory(), 1);
        savedCode = deer->GetObjectiveCode(1);
        savedValue = deer->GetObjectiveValueText(1);
        savedMode = deer->GetObjectiveMode(1);
        // Takes the first code below 200 that is of the amount kind, so the tests do not depend on
        // a fixed code number; the loop ends as soon as one is found.
        for (std::int32_t code = 1; code < 200 && amountCode == 0; ++code)
            if (game::MissionDefinition::GetObjectiveKind(code) == kAmountKind) amountCode = code;
        ASSERT_NE(amountCode, 0);
        Session().set_CurrentMissionId(deer->get_Id());

        engine::GameObject* object = engine::GameObject::Create("Check");
        object->SetActive(false);
        check = object->AddComponent<ObjectiveWeaponCheck>();
        for (const char* name : {"AmountA", "AmountB"})
            check->amountTexts.emplace_back(engine::GameObject::Create(name)->AddComponent<game::VromiText>());
        check->metObject = engine::GameObject::Create("Met");
        check->notMetObject = engine::GameObject::Create("NotMet");
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when SetUp stopped at a failed assertion, so the mission
        // may still be null here.
        if (deer != nullptr) deer->SetObjective(1, savedCode, savedValue, savedMode);
        game::CarrouselScreen::ResetStatics();
        FlowFixture::TearDown();
    }

    void Demand(game::MissionDefinition* mission, const std::string& amount) const {
        mission->SetObjective(1, amountCode, amount, 0);
    }
    // Builds the gun with its fitted parts, as these may count towards the stat, and gives -1 when
    // the slot holds none.
    [[nodiscard]] static float EquippedStat(int slot) {
        const game::PlayerProfile* profile = game::PlayerProfile::get_Instance();
        const auto weapon = game::GameHelpers::CreateWeapon(profile->GetEquippedWeaponId(slot),
                                                            game::GameHelpers::FittedPartsOf(profile));
        return weapon != nullptr ? static_cast<float>(weapon->get_MainStat()) : -1.0f;
    }
    [[nodiscard]] bool Met() const { return check->metObject->get_activeSelf(); }
    [[nodiscard]] bool NotMet() const { return check->notMetObject->get_activeSelf(); }

    static constexpr std::int32_t kAmountKind = 12;
    game::MissionDefinition* deer = nullptr;
    std::int32_t amountCode = 0;
    std::int32_t savedCode = 0;
    std::string savedValue;
    std::int32_t savedMode = 0;
    ObjectiveWeaponCheck* check = nullptr;
};

TEST_F(ObjectiveWeaponCheckTest, TheEquippedGunsMainStatMeetsTheAmountOrNot) {
    const float stat = EquippedStat(0);
    ASSERT_GT(stat, 0.0f) << "the new player's first-slot gun";
    struct Case {
        const char* what;
        float amount;
        bool met;
    };
    // Equal counts as met. The half point above shows that the amount is not rounded down: with a
    // stat of 10, an amount of 10.5 must fail, though 10 would pass.
    const Case cases[] = {{"below the stat", stat - 1.0f, true},
                          {"equal to the stat", stat, true},
                          {"above the stat", stat + 0.5f, false},
                          {"none asked", 0.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = game::FormatArg(c.amount).ToText();
        Demand(deer, text);
        ASSERT_FLOAT_EQ(deer->GetObjectiveAmount(), c.amount);
        // the enable step refreshes
        check->get_gameObject()->SetActive(false);
        check->get_gameObject()->SetActive(true);
        for (const engine::Ref<game::VromiText>& amountText : check->amountTexts)
            EXPECT_EQ(amountText->get_Text(), text);
        EXPECT_EQ(Met(), c.met);
        EXPECT_EQ(NotMet(), !c.met);
    }
    Demand(deer, "2.5");
    check->Refresh();
    EXPECT_EQ(check->amountTexts[0]->get_Text(), "2.5");
}

// Without a gun the stat is -1, which lies below zero, so an amount of 0 that an equipped gun
// would meet is still not met.
TEST_F(ObjectiveWeaponCheckTest, NoGunForTheCategoryNeverMeetsEvenAnAmountOfZero) {
    Demand(deer, "0");
    (void)game::PlayerProfile::get_Instance()->SetEquipped(-1, 0);
    ASSERT_TRUE(game::PlayerProfile::get_Instance()->GetEquippedWeaponId(0).empty());
    EXPECT_EQ(ObjectiveWeaponCheck::GetEquippedStat(1), -1.0f);
    check->get_gameObject()->SetActive(true);
    EXPECT_FALSE(Met());
    EXPECT_TRUE(NotMet());
}

TEST_F(ObjectiveWeaponCheckTest, TheCarouselRequestsMissionIsCheckedInsteadOfTheSessions) {
    Demand(deer, "0");
    // The first objective is copied so that both missions ask for the same weapon category; they
    // then differ in the amount, 0 against 100000.
    auto asked = engine::ScriptableObject::CreateInstance<game::MissionDefinition>();
    asked->SetObjective(0, deer->GetObjectiveCode(0), deer->GetObjectiveValueText(0), deer->GetObjectiveMode(0));
    Demand(asked.get(), "100000");
    game::CarrouselScreen::ShowRequest(game::CarrouselRequest("", 0, false, asked.get(), nullptr, 0));
    check->get_gameObject()->SetActive(true);
    EXPECT_TRUE(Met()) << "without the carousel screen the session's mission counts";
    EXPECT_EQ(check->amountTexts[1]->get_Text(), "0");

    engine::GameObject::Create("Carrousel")->AddComponent<game::CarrouselScreen>();
    ASSERT_TRUE(game::CarrouselScreen::get_Exists());
    // The request was already set; with the screen now existing, the same check reads the other
    // mission on its next refresh.
    check->Refresh();
    EXPECT_EQ(check->amountTexts[1]->get_Text(), "100000");
    EXPECT_FALSE(Met());
    EXPECT_TRUE(NotMet());
}

}  // namespace
