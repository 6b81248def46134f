#include "screens/MissionRewardCard.h"

#include "core/ResourceUtils.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/MissionDefinition.h"
#include "store/UiHelpers.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace game {

const bool MissionRewardCard::registered = [] {
    engine::TypeRegistry::Register<MissionRewardCard, engine::MonoBehaviour>("MissionRewardCard")
        .Field("missionButton", &MissionRewardCard::missionButton)
        .Field("costText", &MissionRewardCard::costText);
    return true;
}();

const bool MissionVariantEntry::registered = [] {
    engine::TypeRegistry::Register<MissionVariantEntry>("MissionVariantEntry")
        .Field("key", &MissionVariantEntry::key)
        .Field("widget", &MissionVariantEntry::widget);
    return true;
}();

const bool MissionVariantSwitch::registered = [] {
    engine::TypeRegistry::Register<MissionVariantSwitch, engine::MonoBehaviour>("MissionVariantSwitch")
        .Field("variants", &MissionVariantSwitch::variants)
        .Field("highlightObject", &MissionVariantSwitch::highlightObject);
    return true;
}();

namespace {

constexpr int kHighlightedMode = 5;
constexpr int kPlainMode = 1;

}  // namespace

void MissionRewardCard::Show(const std::string&, const MissionDefinition* mission) {
    if (mission == nullptr) return;
    if (VromiButton* button = missionButton.get())
        button->set_ActionDataGetter([mission] { return std::any(mission); });
    if (VromiText* text = costText.get()) text->set_Text(std::to_string(mission->get_MeterCost()));
}

void MissionVariantSwitch::Show(const MissionDefinition* mission, bool highlighted) {
    if (variants.empty() || mission == nullptr) return;
    const std::string& key = mission->get_ModeName();
    for (const MissionVariantEntry& entry : variants) {
        VromiWidget* widget = entry.widget.get();
        if (widget == nullptr) continue;
        const bool match = entry.key == key;
        ResourceUtils::SetActiveSafe(widget->get_gameObject(), match);
        if (match) UiHelpers::SetDisplayMode(widget, highlighted ? kHighlightedMode : kPlainMode);
    }
    ResourceUtils::SetActiveSafe(highlightObject.get(), highlighted);
}

}  // namespace game
