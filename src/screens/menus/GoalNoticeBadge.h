#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace engine {
class GameObject;
}

namespace game {

// Counts the goals completed and not yet seen on the goals screen, over every
// location that is not excluded, and opens or closes the goal notice.
class GoalNoticeBadge : public MonoSingleton<GoalNoticeBadge>, public IVromiActionHandler {
public:
    static constexpr const char* CloseGoalNoticeAction = "CloseGoalNotice";
    static constexpr const char* ToggleGoalNoticeAction = "ToggleGoalNotice";
    static constexpr const char* DismissGoalNoticeAction = "DismissGoalNotice";

    // with a VromiText among its children, which shows the count
    engine::Ref<engine::GameObject> badgeObject;
    engine::Ref<engine::GameObject> noticePanel;

    void Awake() override;
    void OnEnable() override { Refresh(); }
    void Refresh();
    [[nodiscard]] static std::int32_t CountUnseenCompletedGoals();
    [[nodiscard]] static bool HasCompletedAnyGoal();

    // Close and toggle let the action travel on; dismiss consumes it.
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

private:
    static const bool registered;
};

}  // namespace game
