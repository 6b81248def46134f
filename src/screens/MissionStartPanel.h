#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

class MissionDefinition;
class WeaponInfoPanel;

// The panel of a played area: one weapon info panel per weapon slot, each with
// the first open mission whose first objective is of that slot's category.
// Its start action checks the refill meter, then starts the mission.
class MissionStartPanel : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    static constexpr const char* kStartAreaFlowAction = "StartAreaFlow";
    // The kind of the menu's mission offers shown before a mission no gun can meet.
    static constexpr std::int32_t kStartOfferKind = 2;

    static void SendStartAreaFlow();

    // messages: the panel comes up and goes away
    void Start() override;
    void OnDestroy() override;
    void SetUp();
    void RestoreLoadout();

    void SetupSlot(WeaponInfoPanel* panel, std::int32_t category, const std::vector<MissionDefinition*>& missions);
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    void StartMission(const MissionDefinition* mission);
    [[nodiscard]] bool get_MissionStarted() const { return missionStarted; }

    engine::Ref<WeaponInfoPanel> firstSlotPanel;
    engine::Ref<WeaponInfoPanel> secondSlotPanel;
    engine::Ref<WeaponInfoPanel> thirdSlotPanel;

private:
    static const bool registered;

    std::array<std::string, 3> savedWeaponIds;
    bool missionStarted = false;
};

}  // namespace game
