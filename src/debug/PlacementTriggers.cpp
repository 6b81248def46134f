#include "debug/PlacementTriggers.h"

#include <any>

#include "debug/DebugMenu.h"
#include "engine/TypeRegistry.h"
#include "services/ContentPlacementManager.h"
#include "vromi/VromiStateBase.h"
#include "vromi/VromiStateMachineBase.h"

namespace game {

namespace {

const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kEntryColour{1.0f, 0.9f, 0.9f, 1.0f};

bool GroupHolds(const std::vector<engine::Ref<VromiStateBase>>& group, const std::string& name) {
    if (name.empty()) return false;
    for (const engine::Ref<VromiStateBase>& state : group)
        if (state != nullptr && state->stateName == name) return true;
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// PlacementStateTrigger

const bool PlacementStateTrigger::registered = [] {
    engine::TypeRegistry::Register<PlacementStateTrigger, engine::MonoBehaviour>("PlacementStateTrigger")
        .Field("StateInstance", &PlacementStateTrigger::StateInstance)
        .Field("FirstStates", &PlacementStateTrigger::FirstStates)
        .Field("SecondStates", &PlacementStateTrigger::SecondStates)
        .Field("ThirdStates", &PlacementStateTrigger::ThirdStates);
    return true;
}();

void PlacementStateTrigger::OnEnable() {
    VromiStateMachineBase* machine = StateInstance.get();
    if (machine == nullptr) return;
    handlerId = machine->add_StateChanged(
        [this](const std::string& left, const std::string& entered) { OnStateChanged(left, entered); });
    subscribed = machine;
}

void PlacementStateTrigger::OnDisable() {
    if (subscribed != nullptr) (void)subscribed->remove_StateChanged(handlerId);
    subscribed = nullptr;
}

void PlacementStateTrigger::OnStateChanged(const std::string& left, const std::string& entered) {
    const std::vector<engine::Ref<VromiStateBase>>* groups[] = {&FirstStates, &SecondStates, &ThirdStates};
    for (int k = 0; k < 3; ++k) {
        const bool inLeft = GroupHolds(*groups[k], left);
        const bool inEntered = GroupHolds(*groups[k], entered);
        if (!inLeft && inEntered)
            ContentPlacementManager::RequestPlacement(static_cast<PlacementId>(2 * k));
        else if (inLeft && !inEntered)
            ContentPlacementManager::RequestPlacement(static_cast<PlacementId>(2 * k + 1));
    }
}

// ---------------------------------------------------------------------------
// PlacementDebugPage

const bool PlacementDebugPage::registered = [] {
    engine::TypeRegistry::Register<PlacementDebugPage, engine::MonoBehaviour>("PlacementDebugPage");
    return true;
}();

PlacementDebugPage::PlacementDebugPage()
    : pageOption(kPageOptionName, false, &OnOpenPage, true, std::any{}, std::string(kPageOptionUnit), kGreen) {}

PlacementDebugPage::~PlacementDebugPage() = default;

void PlacementDebugPage::Start() { BuildPage(); }

void PlacementDebugPage::BuildPage() {
    if (page != nullptr) return;
    page = std::make_unique<DebugOptionGroup>();
    options.push_back(std::make_unique<DebugOptionBool>(*page, kBackName, false, &OnBack, std::any{}, kWhite));
    for (int value = 0; value < kPlacementCount; ++value)
        options.push_back(std::make_unique<DebugOptionBool>(
            *page, ContentPlacementManager::GetPlacementName(static_cast<PlacementId>(value)), false, &OnPlacement,
            std::any(value), kEntryColour));
}

void PlacementDebugPage::OnOpenPage(bool /*value*/, DebugOptionBool& option) {
    option.SetValue(false, false);
    PlacementDebugPage* instance = get_Instance();
    if (instance == nullptr) return;
    // A singleton made by this very press has not started yet: its page is
    // built here rather than showing no page.
    instance->BuildPage();
    if (DebugMenu* menu = DebugMenu::get_Instance()) menu->ShowGroup(instance->get_Page());
}

void PlacementDebugPage::OnBack(bool /*value*/, DebugOptionBool& option) {
    option.SetValue(false, false);
    if (DebugMenu* menu = DebugMenu::get_Instance()) menu->ShowRootGroup();
}

void PlacementDebugPage::OnPlacement(bool /*value*/, DebugOptionBool& option) {
    option.SetValue(false, false);
    if (const int* value = std::any_cast<int>(&option.get_UserData()))
        ContentPlacementManager::RequestPlacement(static_cast<PlacementId>(*value));
}

void PlacementDebugPage::DrawCircle(const engine::Vector3& /*centre*/, const engine::Vector3& /*normal*/,
                                    float /*radius*/) {}

}  // namespace game
