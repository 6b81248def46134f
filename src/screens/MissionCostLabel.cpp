/*
 * Fills three small screen pieces from game data: a mission's cost, a check of the equipped gun
 * against a mission's objective, and the number held by a feature record. The first two are
 * refilled on demand through Show and Refresh, while the feature screen fills itself once in
 * Start. That screen also holds a camera between Awake and OnDestroy, so those two must stay
 * paired.
 */
#include "screens/MissionCostLabel.h"

#include <array>
#include <string>

#include "app/AppRoot.h"
#include "core/CompositeFormat.h"
#include "core/FormatArg.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/FeatureDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/GameState.h"
#include "profile/PlayerProfile.h"
#include "store/CarrouselScreen.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"
#include "weapons/GameHelpers.h"
#include "weapons/PlayerShooter.h"

namespace game {

const bool MissionCostLabel::registered = [] {
    engine::TypeRegistry::Register<MissionCostLabel, engine::MonoBehaviour>("MissionCostLabel")
        .Field("costText", &MissionCostLabel::costText);
    return true;
}();

const bool ObjectiveWeaponCheck::registered = [] {
    engine::TypeRegistry::Register<ObjectiveWeaponCheck, engine::MonoBehaviour>("ObjectiveWeaponCheck")
        .Field("amountTexts", &ObjectiveWeaponCheck::amountTexts)
        .Field("metObject", &ObjectiveWeaponCheck::metObject)
        .Field("notMetObject", &ObjectiveWeaponCheck::notMetObject);
    return true;
}();

const bool FeatureValueScreen::registered = [] {
    engine::TypeRegistry::Register<FeatureValueScreen, engine::MonoBehaviour>("FeatureValueScreen")
        .Field("valueText", &FeatureValueScreen::valueText);
    return true;
}();

void MissionCostLabel::Show(const MissionDefinition* mission) {
    if (mission == nullptr) return;
    const bool visible = mission->GetLocationKind() != kFlaggedLocationKind ||
                         GameState::get_Instance().GetLocationFlag(mission->get_LocationSceneName());
    VromiText* text = costText.get();
    if (text == nullptr) return;
    // SetActive is called only on a real change. The text below is written even while hidden, so
    // it is already right when the label appears.
    if (text->get_gameObject()->get_activeSelf() != visible) text->get_gameObject()->SetActive(visible);
    text->set_Text(std::to_string(mission->get_MeterCost()));
}

void ObjectiveWeaponCheck::Refresh() {
    const MissionDefinition* mission = CarrouselScreen::GetRequestOrCurrentMission();
    // Without a mission both category and amount are 0, so the texts show zero and the comparison
    // below still runs.
    const std::int32_t category = mission != nullptr ? mission->FindObjectiveCategory() : 0;
    const float amount = mission != nullptr ? mission->GetObjectiveAmount() : 0.0f;
    const std::string amountText = FormatArg(amount).ToText();
    for (const engine::Ref<VromiText>& text : amountTexts)
        if (VromiText* label = text.get()) label->set_Text(amountText);
    // Reaching the amount exactly is enough: 120 against 120 is met. The -1 for no gun fails even
    // an amount of 0, since -1 >= 0 is false.
    const bool met = GetEquippedStat(category) >= amount;
    if (engine::GameObject* object = metObject.get()) object->SetActive(met);
    if (engine::GameObject* object = notMetObject.get()) object->SetActive(!met);
}

float ObjectiveWeaponCheck::GetEquippedStat(std::int32_t category) {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr) return -1.0f;
    const std::string weaponId = profile->GetEquippedWeaponId(PlayerShooter::SlotForCategory(category));
    // The weapon is built with the profile's fitted parts, so its main stat includes them. An
    // empty id skips the build and ends in -1.
    const std::shared_ptr<WeaponDefinition> weapon =
        weaponId.empty() ? nullptr : GameHelpers::CreateWeapon(weaponId, GameHelpers::FittedPartsOf(profile));
    return weapon != nullptr ? static_cast<float>(weapon->get_MainStat()) : -1.0f;
}

void FeatureValueScreen::Awake() {
    UiHelpers::SetGameplayViewEnabled(false);
    // The camera is kept so that OnDestroy hands back the same one.
    camera = UiHelpers::ActivateAppRootCamera();
}

void FeatureValueScreen::Start() {
    VromiText* text = valueText.get();
    // The existence test comes first, so the database instance is not asked for when there is
    // none. The text then stays as it was.
    const FeatureDefinition* feature =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetFeature(FeatureKey) : nullptr;
    if (text == nullptr || feature == nullptr) return;
    const std::array<FormatArg, 1> args{FormatArg(feature->get_CountValue())};
    text->set_Text(CompositeFormat::Format(ValueFormat, args));
}

void FeatureValueScreen::OnDestroy() { UiHelpers::DeactivateAppRootCamera(camera.get()); }

}  // namespace game
