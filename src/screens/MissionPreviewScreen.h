#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <string>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class ObjectiveIcon;
class ObjectiveAdvice;
class VromiButton;
class VromiText;

// The preview before a mission starts: up to two of the mission's goals with
// their icons and objective texts (one layout for a single goal, one for two),
// and a recommendation from the shared list model's rows for those goals.
class MissionPreviewScreen : public MonoSingleton<MissionPreviewScreen>, public IVromiActionHandler {
public:
    // actions handled
    static constexpr const char* IdleAction = "MissionPreviewIdle";
    static constexpr const char* CloseAction = "ClosePreview";
    static constexpr const char* CancelAction = "Cancel";
    static constexpr const char* ConfirmAction = "ConfirmPreview";
    // actions sent
    static constexpr const char* HideOverlaysAction = "HideOverlays";
    static constexpr const char* ConfirmedAction = "PreviewConfirmed";
    // Goal kinds of the list model's rows.
    static constexpr std::int32_t kUnlockGoalKind = 2;
    static constexpr std::int32_t kUpgradeGoalKind = 1;
    static constexpr std::size_t kMaxShownGoals = 2;

    // Pressed in visual state 1, disabled in 3; false without a button.
    [[nodiscard]] static bool IsButtonPressed(const VromiButton* button);
    [[nodiscard]] static bool IsButtonDisabled(const VromiButton* button);

    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    // Replaces the goal icons and shows the current mission's goals and recommendation.
    void Refresh();
    // Sends HideOverlays from the screen.
    void Close();

    [[nodiscard]] ObjectiveAdvice* get_SelectedRecommendation() const { return selectedRecommendation; }
    [[nodiscard]] ObjectiveIcon* GetIcon(std::size_t index) const;

    // messages
    // Refreshes as the screen is shown.
    void OnEnable() override;

    engine::Ref<engine::GameObject> singleGoalLayout;
    engine::Ref<engine::GameObject> twoGoalLayout;
    engine::Ref<engine::GameObject> singleIconParent;
    engine::Ref<VromiText> singleText;
    engine::Ref<engine::GameObject> firstIconParent;
    engine::Ref<VromiText> firstText;
    engine::Ref<engine::GameObject> secondIconParent;
    engine::Ref<VromiText> secondText;
    engine::Ref<engine::Component> recommendation;
    engine::Ref<VromiText> recommendationText;

private:
    static const bool registered;
    void ReplaceIcons();

    // Single, first and second.
    std::array<engine::Ref<ObjectiveIcon>, 3> icons;
    ObjectiveAdvice* selectedRecommendation = nullptr;
};

}  // namespace game
