#include "engine/TypeRegistry.h"
#include "services/GameClock.h"
#include "vromi/VromiText.h"
#include "vromi/VromiTextCounter.h"

namespace game {

const bool VromiText::registered = [] {
    engine::TypeRegistry::Register<VromiText, VromiWidget>("VromiText")
        .Field("text", &VromiText::text)
        .Field("color1", &VromiText::color1)
        .Field("color2", &VromiText::color2)
        .Field("useTwoColors", &VromiText::useTwoColors);
    return true;
}();

const bool VromiTextCounter::registered = [] {
    engine::TypeRegistry::Register<VromiTextCounter, engine::MonoBehaviour>("VromiTextCounter")
        .Field("text", &VromiTextCounter::text)
        .Field("countTime", &VromiTextCounter::countTime);
    return true;
}();

void VromiTextCounter::SetValueImmediate(std::int64_t value) {
    shown = from = target = value;
    elapsed = 0.0f;
    Write();
}

void VromiTextCounter::CountTo(std::int64_t value) {
    from = shown;
    target = value;
    elapsed = 0.0f;
    if (countTime <= 0.0f) SetValueImmediate(value);
}

void VromiTextCounter::Update() {
    if (shown == target) return;
    elapsed += GameClock::get_DeltaTime();
    const double t = elapsed >= countTime ? 1.0 : static_cast<double>(elapsed / countTime);
    shown = t >= 1.0 ? target : from + static_cast<std::int64_t>(static_cast<double>(target - from) * t);
    Write();
}

void VromiTextCounter::Write() {
    if (VromiText* widget = text.get()) widget->set_Text(std::to_string(shown));
}

}  // namespace game
