#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "screens/LocationListScreen.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiElement.h"

namespace game {

class CountdownText;
class VromiButton;
class VromiElementBase;
class VromiMeter;
class VromiText;

// The data object of a region's item in the region list: its number, lock,
// "new", progress and completion markers, the unlock effect, and the scale
// that grows towards the list's centred item.
class RegionNavigationData : public VromiListItemData {
public:
    static constexpr const char* RegionPercentFormat = "region_percent";
    static constexpr const char* RegionPercentPlaceholder = "{0}";
    static constexpr const char* RegionPercentFallbackFormat = "{0}%";
    static constexpr const char* RegionEventCountdownLabel = "region_event_countdown";
    static constexpr float kNewMarkerDelay = 1.0f;
    // the largest number of time units the event countdown shows: at its
    // first showing, and once each refresh has restarted it
    static constexpr std::int32_t kFirstCountdownFormat = 2;
    static constexpr std::int32_t kEventCountdownFormat = 3;

    engine::Ref<VromiText> indexText;
    engine::Ref<VromiButton> selectButton;
    engine::Ref<VromiMeter> progressMeter;
    engine::Ref<VromiText> percentText;
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<engine::GameObject> completeObject;
    engine::Ref<engine::GameObject> inProgressObject;
    engine::Ref<engine::GameObject> unlockEffectObject;
    float centredScale = 1.0f;
    float farScale = 0.8f;
    std::int32_t farDistance = 2;
    // shows the countdown of a scheduled event on the region's location
    engine::Ref<VromiElementBase> countdownElement;
    engine::Ref<engine::GameObject> selectedOpenObject;
    engine::Ref<engine::GameObject> selectedLockedObject;
    engine::Ref<engine::GameObject> newObject;
    float targetScale = 1.0f;
    bool snapScale = false;

    // Data that is not a RegionEntry leaves the item as it was.
    void ApplyItem(const std::any& data) override;
    void Refresh(engine::GameObject* item);
    void PlayUnlock();
    // While a scheduled event runs on the entry's location, the element shows
    // the time to its end: one countdown, made stopped on first use and
    // restarted from the trusted clock on every refresh. The element stays on.
    void UpdateEventCountdown();
    [[nodiscard]] const std::shared_ptr<CountdownText>& get_Countdown() const { return countdown; }
    [[nodiscard]] bool IsCentred() const;
    [[nodiscard]] const std::optional<RegionEntry>& get_Entry() const { return entry; }

    // The region is open when the profile holds it; the unlock is shown once
    // announced, and visited once the game flow showed the area.
    [[nodiscard]] static bool IsOpen(const std::string& regionId);
    [[nodiscard]] static bool IsUnlockShown(const std::string& regionId);
    [[nodiscard]] static bool IsVisited(const std::string& regionId);

private:
    std::optional<RegionEntry> entry;
    std::shared_ptr<CountdownText> countdown;
};

// A region's item in the region list. Enabled items are listed class-wide so
// that a region's item can be found by its id; selecting one travels to the
// region's location and passes the selection on with the entry's index.
class RegionNavigationItem : public VromiElement<RegionNavigationData>, public IVromiActionHandler {
public:
    static constexpr const char* kMenuPath = "Vromi/VromiElement Region Navigation Item";
    static constexpr const char* SelectRegionAction = "SelectRegion";

    [[nodiscard]] static RegionNavigationItem* Find(const std::string& regionId);
    [[nodiscard]] RegionNavigationData& get_Data() { return data; }

    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static const bool registered;
};

}  // namespace game
