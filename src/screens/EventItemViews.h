#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Coroutine.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/IVromiItemProvider.h"
#include "vromi/VromiElement.h"

namespace game {

class ItemShowcasePanel;
class ScheduledRewardDefinition;
class VromiText;

// Sets the object's active state after the delay (a zero delay still waits a
// frame), when the object is still there.
engine::IEnumerator DelayedActivation(float delay, engine::Ref<engine::GameObject> target, bool active);

// The marks of one reward's badge model: collected, next to collect, new.
// While the reward screen reveals a reward, the changes it brings wait 3 s.
class EventItemBadge : public engine::MonoBehaviour {
public:
    static constexpr float RevealDelay = 3.0f;

    engine::Ref<engine::GameObject> collectedMark;
    engine::Ref<engine::GameObject> nextMark;
    engine::Ref<engine::GameObject> newMark;

    void Show(const ScheduledRewardDefinition* reward);

private:
    void SetLater(const engine::Ref<engine::GameObject>& mark, float delay, bool active);

    static const bool registered;
};

// One reward of the event's reward list: its name, its showcase, whether it
// is claimed, open or being revealed, and the button label that says so.
class EventItemElement : public VromiElementBase, public IVromiItemReceiver, public IVromiActionHandler {
public:
    static constexpr const char* ClaimAction = "EventItemClaim";
    static constexpr const char* ClaimAltAction = "EventItemClaimAlt";
    static constexpr const char* PreviewAction = "EventItemPreview";
    static constexpr const char* CloseDialogAction = "CloseDialog";
    static constexpr const char* NameFormatKey = "EventItemNameFormat";
    static constexpr const char* GrantedLabelKey = "EventItemGrantedLabel";
    static constexpr const char* BundleLabelKey = "EventItemBundleLabel";
    static constexpr const char* SingleLabelKey = "EventItemSingleLabel";
    static constexpr const char* SingleValueFormat = "{0}";
    // Placements of event rewards are named from this kind, the event and the position.
    static constexpr std::int32_t PlacementKind = 39;

    engine::Ref<ItemShowcasePanel> showcase;
    engine::Ref<VromiText> nameText;
    std::vector<engine::Ref<VromiText>> priceLabels;
    engine::Ref<engine::GameObject> openMark;
    engine::Ref<engine::GameObject> grantedMark;
    engine::Ref<engine::GameObject> pendingMark;

    // A reward record is shown; any other item leaves the element as it is.
    void SetItem(const std::any& item) override;
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

    [[nodiscard]] ScheduledRewardDefinition* get_Item() const { return item; }
    [[nodiscard]] bool get_IsPendingReward() const { return isPendingReward; }

private:
    ScheduledRewardDefinition* item = nullptr;
    bool isPendingReward = false;
    bool placementSent = false;

    static const bool registered;
};

// The running event's rewards, in track order, for a list.
class EventItemListSource : public MonoSingleton<EventItemListSource>, public IVromiItemProvider {
public:
    // Also writes them to `out`.
    static std::vector<std::any> GetItems(std::vector<std::any>& out);
    void GetItems(const std::optional<std::string>& key, int first, int count, std::vector<std::any>& items) override;

private:
    static const bool registered;
};

// The running event's dated missions, for a list.
class EventEntryListSource : public MonoSingleton<EventEntryListSource>, public IVromiItemProvider {
public:
    static std::vector<std::any> GetItems(std::vector<std::any>& out);
    void GetItems(const std::optional<std::string>& key, int first, int count, std::vector<std::any>& items) override;

private:
    static const bool registered;
};

}  // namespace game
