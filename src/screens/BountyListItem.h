#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/MulticastEvent.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "screens/BountyScreen.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiElement.h"

namespace engine {
class Animation;
}

namespace game {

class RewardItemsView;
class StoreItemDefinition;
class VromiButton;
class VromiMeter;
class VromiText;

// The widgets of one bounty row: the shown tier's goal, progress and reward,
// the markers of the three tiers and the claim effects.
class BountyListItemData : public VromiListItemData {
public:
    static constexpr const char* ProgressFormat = "{0}/{1}";
    static constexpr int kTierCount = 3;

    // The markers of one tier.
    struct TierMarkers {
        engine::Ref<engine::GameObject> done;
        engine::Ref<engine::GameObject> claimable;
        engine::Ref<engine::GameObject> claimed;
    };

    // widgets (each optional)
    engine::Ref<VromiText> nameText;
    engine::Ref<VromiText> descriptionText;
    engine::Ref<VromiMeter> progressMeter;
    engine::Ref<VromiText> progressText;
    engine::Ref<engine::GameObject> unclaimedMarker;
    engine::Ref<engine::Component> claimButton;
    std::array<TierMarkers, kTierCount> tiers;
    engine::Ref<engine::GameObject> finaleTweensRoot;
    engine::Ref<engine::GameObject> finaleObject;
    engine::Ref<engine::GameObject> particlesRoot;
    engine::Ref<engine::GameObject> allClaimedMarker;
    engine::Ref<engine::Animation> claimAnimation;
    // One view per reward size: the view at n - 1 shows n contents.
    std::vector<engine::Ref<RewardItemsView>> rewardViews;

    // A shared_ptr<BountyEntry>; the same record and tier again changes nothing.
    void ApplyItem(const std::any& data) override;
    void SetProgress(std::int32_t progress, std::int32_t target, float ratio);
    void ShowTierState(std::int32_t tierCount, bool claimable);
    void SetTierClaimable(std::int32_t tier, bool value);
    void SetTierClaimed(std::int32_t tier, bool value);
    void PlayTierClaim(std::int32_t tier);
    void ShowClaimButton(bool value);
    void ShowReward(StoreItemDefinition* item, bool animate);
    void HideClaimedMarkers();
    // Switches the root and the emission of every particle system under it.
    static void SetParticles(engine::GameObject* root, bool on);

    [[nodiscard]] const std::shared_ptr<BountyEntry>& get_Entry() const { return entry; }
    [[nodiscard]] RewardItemsView* get_ShownRewardView() const { return shownRewardView.get(); }

private:
    std::shared_ptr<BountyEntry> entry;
    engine::Ref<RewardItemsView> shownRewardView;
    MulticastEvent<int>::Connection rewardHidden;
};

// One bounty row; claims its tier on ClaimBounty and lets the screen refresh.
class BountyListItem : public VromiElement<BountyListItemData>, public IVromiActionHandler {
public:
    static constexpr const char* kMenuPath = "KS UI/VromiElement BountyListItem";
    static constexpr const char* ClaimBountyAction = BountyScreen::ClaimBountyAction;
    static constexpr const char* PlayAnimationAction = "PlayBountyAnimation";

    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    void Claim();
    void PlayAnimation();
    void SetItem(const std::any& record) override {
        VromiElement<BountyListItemData>::SetItem(record);
        data.HideClaimedMarkers();
    }

    // Plays the first clip of the animation; null-safe.
    static void PlayDefault(engine::Animation* animation);

private:
    static const bool registered;
};

}  // namespace game
