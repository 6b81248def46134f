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
#include "missions/GameState.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"

namespace game {

const bool MissionCostLabel::registered = [] {
    engine::TypeRegistry::Register<MissionCostLabel, engine::MonoBehaviour>("MissionCostLabel")
        .Field("costText", &MissionCostLabel::costText);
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
    if (text->get_gameObject()->get_activeSelf() != visible) text->get_gameObject()->SetActive(visible);
    text->set_Text(std::to_string(mission->get_MeterCost()));
}

void FeatureValueScreen::Awake() {
    UiHelpers::SetGameplayViewEnabled(false);
    camera = UiHelpers::ActivateAppRootCamera();
}

void FeatureValueScreen::Start() {
    VromiText* text = valueText.get();
    const FeatureDefinition* feature =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetFeature(FeatureKey) : nullptr;
    if (text == nullptr || feature == nullptr) return;
    const std::array<FormatArg, 1> args{FormatArg(feature->get_CountValue())};
    text->set_Text(CompositeFormat::Format(ValueFormat, args));
}

void FeatureValueScreen::OnDestroy() { UiHelpers::DeactivateAppRootCamera(camera.get()); }

}  // namespace game
