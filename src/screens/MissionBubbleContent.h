#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "screens/IBubbleContent.h"

namespace engine {
class GameObject;
}

namespace game {

class DebugOptionBool;
class MissionDefinition;
class VromiButton;
class VromiText;

// One look of a mission's content: its button and the two states it shows.
struct BubbleVisualSet {
    static const bool registered;
    engine::Ref<VromiButton> button;
    engine::Ref<engine::GameObject> readyObject;
    engine::Ref<engine::GameObject> warningObject;
};

// The content that shows a mission in a bubble or in a stacked list: the
// action its button sends, a ready or warning look by whether the player's
// weapons suit the mission, and, in lists, a highlight while it is the
// session's current mission.
class MissionBubbleContent : public engine::MonoBehaviour, public IBubbleContent {
public:
    static constexpr float kDefaultSize = 45.0f;
    static constexpr const char* kDebugMissionLabelName = "MissionIdLabel";
    static constexpr const char* kMissionIdOptionName = "Show mission ids on bubbles";

    [[nodiscard]] static DebugOptionBool& get_MissionIdOption();

    // set-up
    virtual void Setup(const MissionDefinition* mission, bool trackCurrent);
    [[nodiscard]] const MissionDefinition* get_Mission() const { return mission; }
    void Refresh();
    void ShowStatic(float scale);

    // queries
    [[nodiscard]] float GetSize() const;
    [[nodiscard]] bool HasWeaponWarning() const;
    [[nodiscard]] engine::Color GetColor() override;
    [[nodiscard]] std::vector<std::string> GetActionNames() override;
    [[nodiscard]] bool get_IsCurrent() const { return isCurrent; }
    [[nodiscard]] VromiText* get_DebugLabel() const { return debugLabel.get(); }

    void Update() override;

    BubbleVisualSet visualA;
    BubbleVisualSet visualB;
    engine::Color readyColour{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color warningColour{1.0f, 0.0f, 0.0f, 1.0f};

protected:
    [[nodiscard]] BubbleVisualSet& get_ActiveVisual() { return useVisualB ? visualB : visualA; }
    [[nodiscard]] const BubbleVisualSet& get_ActiveVisual() const { return useVisualB ? visualB : visualA; }

private:
    static const bool registered;

    const MissionDefinition* mission = nullptr;
    bool trackCurrent = false;
    bool isCurrent = false;
    bool useVisualB = false;
    engine::Ref<VromiText> debugLabel;
};

// A mission content on the location screens: a badge for missions not done.
class LocationMissionBubbleContent : public MissionBubbleContent {
public:
    void Setup(const MissionDefinition* mission, bool trackCurrent) override;

    engine::Ref<engine::GameObject> newBadge;

private:
    static const bool registered;
};

}  // namespace game
