#pragma once

#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class MissionDefinition;
class VromiButton;
class VromiText;
class VromiWidget;

// The weapon info panel's companion on the mission screens: the mission's
// refill cost, and a button whose actions carry the mission.
class MissionRewardCard : public engine::MonoBehaviour {
public:
    // The weapon id is not used.
    void Show(const std::string& weaponId, const MissionDefinition* mission);

    engine::Ref<VromiButton> missionButton;
    engine::Ref<VromiText> costText;

private:
    static const bool registered;
};

// One child widget of a mission variant switch, shown for missions of its key.
struct MissionVariantEntry {
    std::string key;
    engine::Ref<VromiWidget> widget;
    static const bool registered;
};

// Shows the one widget whose key is the mission's and hides the others.
class MissionVariantSwitch : public engine::MonoBehaviour {
public:
    // A mission's key is its mode name.
    void Show(const MissionDefinition* mission, bool highlighted);

    std::vector<MissionVariantEntry> variants;
    engine::Ref<engine::GameObject> highlightObject;

private:
    static const bool registered;
};

}  // namespace game
