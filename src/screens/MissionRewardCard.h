#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/VromiStateMachineTypes.h"

namespace engine {
class GameObject;
}

namespace game {

class ItemShowcasePanel;
class LocationStoreLink;
class MissionDefinition;
struct MissionListEntry;
class StoreItemDefinition;
class VromiButton;
class VromiText;
class VromiWidget;

// The store item that shows a mission's reward: a currency grant of the
// reward (an item made for the purpose, not in any table) combined with the
// mission's own store item. It holds what it made.
struct MissionRewardItem {
    std::shared_ptr<StoreItemDefinition> grant;
    std::shared_ptr<StoreItemDefinition> shown;
    // Nothing for a null mission; no grant without a reward currency.
    [[nodiscard]] static MissionRewardItem For(const MissionDefinition* mission);
};

// The weapon info panel's companion on the mission screens: the mission's
// refill cost, the player's count for its location, its reward, and a button
// whose actions carry the mission.
class MissionRewardCard : public engine::MonoBehaviour {
public:
    // The UI text with one integer placeholder, the location's count.
    static constexpr const char* kLocationCountFormat = "mission_location_count";

    // The weapon id is not used.
    void Show(const std::string& weaponId, const MissionDefinition* mission);
    [[nodiscard]] StoreItemDefinition* get_RewardItem() const { return reward.shown.get(); }

    engine::Ref<VromiButton> missionButton;
    engine::Ref<VromiText> locationCountText;
    engine::Ref<ItemShowcasePanel> rewardShowcase;
    engine::Ref<VromiText> costText;

private:
    static const bool registered;
    MissionRewardItem reward;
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
    // A mission's key is its display key, which every mission record leaves empty.
    void Show(const MissionDefinition* mission, bool highlighted);

    std::vector<MissionVariantEntry> variants;
    engine::Ref<engine::GameObject> highlightObject;

private:
    static const bool registered;
};

// The offer of a mission's location: three texts and its store item in a
// showcase (with the fourth text as the showcase's description); two objects
// mirror whether the showcase's open button shows.
class LocationOfferPanel : public engine::MonoBehaviour, public IVromiStateDataReceiver {
public:
    // Takes a shared MissionListEntry; anything else leaves the panel as it is.
    void set_Data(const std::any& value);
    [[nodiscard]] const std::shared_ptr<MissionListEntry>& get_Data() const { return data; }
    [[nodiscard]] const LocationStoreLink* get_Offer() const { return offer; }
    void ReceiveStateData(const std::any& value) override { set_Data(value); }
    void Update() override;

    engine::Ref<ItemShowcasePanel> showcase;
    engine::Ref<VromiText> detailText;
    engine::Ref<VromiText> subtitleText;
    engine::Ref<VromiText> titleText;
    engine::Ref<engine::GameObject> openButtonHiddenObject;
    engine::Ref<engine::GameObject> openButtonShownObject;

private:
    static const bool registered;
    std::shared_ptr<MissionListEntry> data;
    const LocationStoreLink* offer = nullptr;
};

}  // namespace game
