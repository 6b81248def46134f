#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/PersistentMonoSingleton.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace game {

class VromiStateBase;
class VromiStateMachineBase;

// Requests a content placement when the watched UI state machine enters or
// leaves one of three groups of states: group k entered requests placement 2k,
// left 2k + 1. A move between two states of one group requests nothing.
class PlacementStateTrigger : public engine::MonoBehaviour {
public:
    engine::Ref<VromiStateMachineBase> StateInstance;
    std::vector<engine::Ref<VromiStateBase>> FirstStates;
    std::vector<engine::Ref<VromiStateBase>> SecondStates;
    std::vector<engine::Ref<VromiStateBase>> ThirdStates;

    void OnEnable() override;
    void OnDisable() override;
    void OnStateChanged(const std::string& left, const std::string& entered);

private:
    static const bool registered;
    std::uint64_t handlerId = 0;
    // The machine the handler was added to, even when StateInstance changed since.
    engine::Ref<VromiStateMachineBase> subscribed;
};

// A debug page that requests any content placement by hand.
class PlacementDebugPage : public PersistentMonoSingleton<PlacementDebugPage> {
public:
    static constexpr const char* kPageOptionName = "Content placements";
    static constexpr const char* kPageOptionUnit = "test";
    static constexpr const char* kBackName = "< Back";
    static constexpr int kPlacementCount = 38;

    PlacementDebugPage();
    ~PlacementDebugPage() override;

    void Start() override;
    void BuildPage();
    [[nodiscard]] DebugOptionGroup* get_Page() const { return page.get(); }
    void set_Page(std::unique_ptr<DebugOptionGroup> value) { page = std::move(value); }
    [[nodiscard]] DebugOptionBool& get_PageOption() { return pageOption; }

    static void OnOpenPage(bool value, DebugOptionBool& option);
    static void OnBack(bool value, DebugOptionBool& option);
    static void OnPlacement(bool value, DebugOptionBool& option);
    // Draws nothing (no gizmos in this build).
    static void DrawCircle(const engine::Vector3& centre, const engine::Vector3& normal, float radius);

private:
    static const bool registered;
    DebugOptionBool pageOption;
    std::unique_ptr<DebugOptionGroup> page;
    std::vector<std::unique_ptr<DebugOptionBool>> options;
};

}  // namespace game
