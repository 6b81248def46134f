#pragma once

#include <any>
#include <memory>
#include <string>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

class MissionProgress;
class PurchaseInfo;

// Leaves a mission for the game flow screen: time runs again, the outcome is
// booked in the profile, the shooter goes and the menu comes back.
class MissionExitScreen : public MonoSingleton<MissionExitScreen> {
public:
    static constexpr const char* ShowUiFrameAction = "ShowUiFrame";
    // The engine message a UI binding sends to run ExitMission.
    static constexpr const char* ExitMissionMessage = "ExitMission";

    // Shown exactly when the mission ended by a target.
    engine::Ref<engine::GameObject> outcomeObject;

    void Awake() override;
    // Every call books the outcome again. Without a session, progress or
    // profile the booking is skipped (logged); the way back still runs.
    void ExitMission();
    [[nodiscard]] const MissionProgress* get_Progress() const { return progress; }

private:
    void BookOutcome();

    const MissionProgress* progress = nullptr;

    static const bool registered;
};

// Sells a reset of the current location's special-mission state for one unit
// of the default currency. The UI frame's panel is hidden while it exists.
class LocationResetScreen : public MonoSingleton<LocationResetScreen>, public IVromiActionHandler {
public:
    static constexpr const char* BuyAction = "BuyLocationReset";
    static constexpr const char* CloseDialogAction = "CloseDialog";
    static constexpr const char* PurchaseItemId = "location_reset";
    static constexpr std::int32_t PurchaseKind = 20;
    static constexpr std::int32_t PurchaseContext = 5;

    void Start() override;
    void OnDestroy() override;
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    // The purchase's answer: a paid reset resets the location and closes the dialog.
    bool OnPurchased(const std::shared_ptr<PurchaseInfo>& info, bool cancelled);

private:
    static const bool registered;
};

}  // namespace game
