#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class MissionDefinition;
class ObjectiveAdvice;
class VromiButton;
class VromiText;

// One detail widget of a readiness row: the objective's text and the buttons
// that run the row's action or its upgrade.
class ObjectiveReadinessText : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    static constexpr const char* kActionPrefix = "ReadinessAction.";
    static constexpr const char* kUpgradePrefix = "ReadinessUpgrade.";
    static constexpr const char* kUpgradeAltPrefix = "ReadinessUpgradeAlt.";
    // An owned gun's detail: the objective, a line break and the upgrade note.
    static constexpr const char* kUpgradeObjectiveFormat = "{0}{1}{2}";
    static constexpr const char* kNameBreakText = "\n";
    static constexpr const char* kUpgradeNoteKey = "readiness_upgrade_note";

    void SetObjective(const MissionDefinition* mission, std::int32_t index, const std::string& text);
    // The buttons' labels from the row as it is now; also each time the widget shows.
    void RefreshLabels();
    void OnEnable() override { RefreshLabels(); }
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

    engine::Ref<VromiText> text;
    engine::Ref<VromiButton> actionButton;
    engine::Ref<VromiButton> upgradeButton;
    engine::Ref<VromiButton> upgradeAltButton;

private:
    static const bool registered;
    std::int32_t rowIndex = -1;
};

// One of a mission's four objective slots: an icon for the objective's kind,
// a state marker from the shared list model's row, and on a tap one detail
// widget (the other rows close theirs).
class ObjectiveReadinessRow : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    static constexpr const char* kActionPrefix = "ReadinessRow.";
    static constexpr const char* kPrefabPath = "UI/ObjectiveReadinessRow";
    static constexpr std::int32_t kNoIcon = -1;

    // The icon index of an objective code; kNoIcon for kind 0 or above 12.
    [[nodiscard]] static std::int32_t GetIconIndex(std::int32_t objectiveCode);
    [[nodiscard]] static ObjectiveReadinessRow* Create(engine::GameObject* parent);
    static void CollapseAll();
    // The enabled rows, in the order they were enabled.
    [[nodiscard]] static std::vector<ObjectiveReadinessRow*> GetLiveRows();

    void Bind(const MissionDefinition* mission, std::int32_t index);
    [[nodiscard]] std::int32_t GetState() const;
    void Expand();
    void Collapse();
    [[nodiscard]] bool IsOpen() const;
    void set_Visible(bool value) { visible = value; }
    void set_UsePrimaryDetail(bool value) { usePrimaryDetail = value; }
    [[nodiscard]] virtual bool HasDetailText() const;
    [[nodiscard]] virtual bool HasUpgradeDetail() const;
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    [[nodiscard]] const std::string& get_ActionName() const { return actionName; }
    // The objective slot the row stands for and the shared model's row it shows (null without one).
    [[nodiscard]] std::int32_t get_RowIndex() const { return rowIndex; }
    [[nodiscard]] const ObjectiveAdvice* GetShownRow() const { return ModelRow(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    std::vector<engine::Ref<engine::Component>> icons;
    engine::Ref<engine::Component> stateWarning;
    engine::Ref<engine::Component> stateBlocked;
    engine::Ref<engine::Component> stateReady;
    engine::Ref<ObjectiveReadinessText> plainDetailPrimary;
    engine::Ref<ObjectiveReadinessText> plainDetailAlternate;
    engine::Ref<ObjectiveReadinessText> textDetailPrimary;
    engine::Ref<ObjectiveReadinessText> textDetailAlternate;
    engine::Ref<ObjectiveReadinessText> upgradeDetailPrimary;
    engine::Ref<ObjectiveReadinessText> upgradeDetailAlternate;
    engine::Ref<VromiButton> rowButton;

protected:
    [[nodiscard]] ObjectiveAdvice* ModelRow() const;
    bool ToggleFrom(const std::string& action, bool matches);

private:
    static const bool registered;
    void ShowMarkers(std::int32_t state);
    void HideMarkers();

    std::string actionName;
    std::int32_t rowIndex = -1;
    std::int32_t lastState = 0;
    const ObjectiveAdvice* lastRow = nullptr;
    bool visible = true;
    bool usePrimaryDetail = true;
};

// A readiness row of the unlock kind: exact action names, no detail texts.
class ObjectiveUnlockRow : public ObjectiveReadinessRow {
public:
    [[nodiscard]] bool HasDetailText() const override { return false; }
    [[nodiscard]] bool HasUpgradeDetail() const override { return false; }
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    void OnEnable() override;

private:
    static const bool registered;
};

}  // namespace game
