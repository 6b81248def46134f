/*
 * Shows one tier of a goal as a list row and carries out its claim. Data bound to the row reaches
 * ApplyItem, which reads the player profile, works out whether the tier is complete or already
 * claimed, and passes the result to the helpers that switch markers, meter, button and reward. The
 * claim action goes to Claim, which completes the tier and then binds a fresh entry for the next
 * one, flagged JustClaimed so that the old reward can leave before the new one enters. Claim's own
 * effects must come after that bind, because binding switches them off.
 */
#include "screens/BountyListItem.h"

#include <algorithm>

#include "core/CompositeFormat.h"
#include "debug/TieredGoals.h"
#include "engine/Animation.h"
#include "engine/AnimationState.h"
#include "engine/Debug.h"
#include "engine/ParticleSystem.h"
#include "engine/TypeRegistry.h"
#include "gamedata/CountedGoalDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/TierSetDefinition.h"
#include "profile/PlayerProfile.h"
#include "screens/RewardItemsView.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiText.h"
#include "vromi/VromiTransitionTweener.h"

namespace game {

namespace {

// One marker of one tier, for scene data: "tier<N>Done", "tier<N>Claimable", "tier<N>Claimed".
template <std::size_t Tier, engine::Ref<engine::GameObject> BountyListItemData::TierMarkers::*Marker>
engine::Ref<engine::GameObject>& TierMarkerField(BountyListItem& row) {
    // Tier and marker are template arguments, so each pair yields a plain function whose address
    // the registration below can take.
    return row.data.tiers[Tier].*Marker;
}

}  // namespace

// The lambda runs during static initialisation, so the registration happens as a side effect of
// giving this constant its value.
const bool BountyListItem::registered = [] {
    using D = BountyListItemData;
    using M = D::TierMarkers;
    engine::TypeRegistry::Register<BountyListItem, VromiElementBase>("BountyListItem")
        .Field("nameText", &VromiDataField<BountyListItem, &D::nameText>)
        .Field("descriptionText", &VromiDataField<BountyListItem, &D::descriptionText>)
        .Field("progressMeter", &VromiDataField<BountyListItem, &D::progressMeter>)
        .Field("progressText", &VromiDataField<BountyListItem, &D::progressText>)
        .Field("unclaimedMarker", &VromiDataField<BountyListItem, &D::unclaimedMarker>)
        .Field("claimButton", &VromiDataField<BountyListItem, &D::claimButton>)
        .Field("tier0Done", &TierMarkerField<0, &M::done>)
        .Field("tier0Claimable", &TierMarkerField<0, &M::claimable>)
        .Field("tier0Claimed", &TierMarkerField<0, &M::claimed>)
        .Field("tier1Done", &TierMarkerField<1, &M::done>)
        .Field("tier1Claimable", &TierMarkerField<1, &M::claimable>)
        .Field("tier1Claimed", &TierMarkerField<1, &M::claimed>)
        .Field("tier2Done", &TierMarkerField<2, &M::done>)
        .Field("tier2Claimable", &TierMarkerField<2, &M::claimable>)
        .Field("tier2Claimed", &TierMarkerField<2, &M::claimed>)
        .Field("finaleTweensRoot", &VromiDataField<BountyListItem, &D::finaleTweensRoot>)
        .Field("finaleObject", &VromiDataField<BountyListItem, &D::finaleObject>)
        .Field("particlesRoot", &VromiDataField<BountyListItem, &D::particlesRoot>)
        .Field("allClaimedMarker", &VromiDataField<BountyListItem, &D::allClaimedMarker>)
        .Field("claimAnimation", &VromiDataField<BountyListItem, &D::claimAnimation>)
        .Field("rewardViews", &VromiDataField<BountyListItem, &D::rewardViews>);
    return true;
}();

namespace {

constexpr std::int32_t kKindNone = 0;

// A null object is skipped, so a row may leave markers unassigned.
void SetActive(engine::GameObject* object, bool value) {
    if (object != nullptr) object->SetActive(value);
}

}  // namespace

// Plays the state at index 0 by its name; without an animation or a state nothing happens.
void BountyListItem::PlayDefault(engine::Animation* animation) {
    if (animation == nullptr) return;
    if (const engine::AnimationState* first = animation->GetStateAt(0)) (void)animation->Play(first->get_name());
}

// ---------------------------------------------------------------------------
// Data.

void BountyListItemData::SetParticles(engine::GameObject* root, bool on) {
    if (root == nullptr) return;
    root->SetActive(on);
    for (engine::ParticleSystem* particles : root->GetComponentsInChildren<engine::ParticleSystem>(true))
        particles->set_enableEmission(on);
}

// Data of another type is treated like a null entry: the entry is cleared, the widgets keep their
// last look, and the next real entry is drawn in full.
void BountyListItemData::ApplyItem(const std::any& data) {
    const auto* boxed = std::any_cast<std::shared_ptr<BountyEntry>>(&data);
    if (boxed == nullptr || *boxed == nullptr) {
        entry = nullptr;
        return;
    }
    const std::shared_ptr<BountyEntry>& next = *boxed;
    // Only record and tier are compared, not JustClaimed or the profile's progress. Claim still
    // gets a redraw because its new entry carries a different tier.
    if (entry != nullptr && entry->Record == next->Record && entry->Tier == next->Tier) return;
    entry = next;
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (entry->Record == nullptr || profile == nullptr) return;
    VromiListItemData::ApplyItem(data);

    TierSetDefinition* record = entry->Record;
    // An entry may arrive without a usable tier. The one chosen here is written back into the
    // shared entry, so Claim later reads the same tier that the row shows.
    if (!TierSetDefinition::IsValidTier(entry->Tier))
        entry->Tier = TieredGoals::FirstIncompleteTier(record->get_Id(), profile);
    const std::int32_t tier = entry->Tier;
    CountedGoalDefinition* goal = TierSetDefinition::GetForTier(record, tier);
    if (goal == nullptr) return;

    // Complete means the goal has been reached; claimed means the tier has also been completed
    // through TieredGoals. The button shows only between the two.
    const bool complete = goal->IsComplete(profile);
    const bool claimed = TieredGoals::IsTierComplete(record, tier, profile);
    // A finished tier shows its full target, whatever the profile's counter says.
    const std::int32_t progress = complete || claimed ? goal->get_Target() : profile->GetGoalProgress(goal->get_Id());
    const double percent = goal->GetPercent(progress);

    SetParticles(particlesRoot.get(), false);
    if (nameText != nullptr) nameText->set_Text(goal->get_DisplayName());
    if (descriptionText != nullptr) descriptionText->set_Text(goal->get_Description());
    SetProgress(progress, goal->get_Target(), static_cast<float>(percent / 100.0));

    const bool claimable = complete && !claimed;
    // The first argument counts finished tiers: with tier 1 showing it is 1 before the claim and 2
    // after it.
    ShowTierState(claimed ? tier + 1 : tier, claimable);
    ShowClaimButton(claimable);
    // A claimed tier passes null: no new reward is set up, though a just claimed entry still sends
    // the old one out.
    ShowReward(claimed ? nullptr : goal->GetRewardStoreItem(), false);

    SetActive(allClaimedMarker.get(), claimed);
    if (entry->JustClaimed) BountyListItem::PlayDefault(claimAnimation.get());
    SetActive(unclaimedMarker.get(), !claimed);
}

void BountyListItemData::SetProgress(std::int32_t progress, std::int32_t target, float ratio) {
    if (progressMeter != nullptr) progressMeter->set_Value(ratio);
    if (progressText != nullptr) {
        // The count is capped in the text only: 12 of 10 reads as 10 of 10, while the meter gets
        // the ratio as passed.
        const FormatArg args[] = {FormatArg(std::min(progress, target)), FormatArg(target)};
        progressText->set_Text(CompositeFormat::Format(ProgressFormat, args));
    }
}

// Tiers below tierCount are done and the one equal to it may be claimable. With a count of 1, tier
// 0 is done, tier 1 can be claimable and tier 2 is neither; a count of 3 also turns on the finale.
void BountyListItemData::ShowTierState(std::int32_t tierCount, bool claimable) {
    for (std::int32_t t = 0; t < kTierCount; ++t) {
        SetActive(tiers[t].done.get(), tierCount > t);
        SetTierClaimable(t, tierCount == t && claimable);
    }
    SetActive(finaleTweensRoot.get(), tierCount > 2);
    SetActive(finaleObject.get(), tierCount > 2);
    // Claimed markers belong to the moment of claiming, so each redraw hides them and Claim shows
    // one again.
    HideClaimedMarkers();
}

// The range is checked before indexing, so an invalid tier is ignored.
void BountyListItemData::SetTierClaimable(std::int32_t tier, bool value) {
    if (TierSetDefinition::IsValidTier(tier)) SetActive(tiers[tier].claimable.get(), value);
}

void BountyListItemData::SetTierClaimed(std::int32_t tier, bool value) {
    if (TierSetDefinition::IsValidTier(tier)) SetActive(tiers[tier].claimed.get(), value);
}

void BountyListItemData::HideClaimedMarkers() {
    for (std::int32_t t = 0; t < kTierCount; ++t) SetTierClaimed(t, false);
}

void BountyListItemData::PlayTierClaim(std::int32_t tier) {
    if (!TierSetDefinition::IsValidTier(tier)) return;
    if (engine::GameObject* done = tiers[tier].done.get())
        BountyListItem::PlayDefault(done->GetComponent<engine::Animation>());
    // Only the last tier goes on to play the finale.
    if (tier != kTierCount - 1) return;
    if (finaleTweensRoot != nullptr)
        for (VromiTransitionTweener* tweener : finaleTweensRoot->GetComponentsInChildren<VromiTransitionTweener>(true))
            (void)tweener->Play(0, false);
    SetActive(finaleObject.get(), true);
}

void BountyListItemData::ShowClaimButton(bool value) {
    if (claimButton != nullptr) claimButton->get_gameObject()->SetActive(value);
}

// Runs in up to two passes. After a claim, the first sends the old view out and returns; its
// finished event calls this again with animate set to bring in the next reward.
void BountyListItemData::ShowReward(StoreItemDefinition* item, bool animate) {
    if (RewardItemsView* shown = shownRewardView.get(); shown != nullptr && entry != nullptr && entry->JustClaimed) {
        // The old reward leaves first; the new one comes in after it.
        if (auto* tweener = shown->get_gameObject()->GetComponent<VromiTransitionTweener>()) {
            engine::Ref<StoreItemDefinition> next(item);
            // The handler disconnects itself first, so it serves a single swap.
            rewardHidden = tweener->finished.Connect([this, next](int) {
                rewardHidden.Disconnect();
                ShowReward(next.get(), true);
            });
            // Cleared before playback starts, so the second pass finds no old view and goes on to
            // show the new reward.
            shownRewardView = nullptr;
            (void)tweener->PlayBackward();
            return;
        }
    }
    if (item == nullptr) return;
    std::size_t contents = 0;
    for (const StoreItemDefinition* member : item->GetBundleItems())
        if (member != nullptr && member->get_Kind() != StoreItemDefinition::kKindBundle && member->get_Kind() != kKindNone)
            ++contents;
    // Besides skipping empty rewards, this keeps the unsigned contents - 1 below from wrapping
    // round.
    if (contents < 1) return;

    shownRewardView = nullptr;
    for (std::size_t i = 0; i < rewardViews.size(); ++i) {
        RewardItemsView* view = rewardViews[i].get();
        if (view == nullptr) continue;
        // Views are ordered by how many items they hold: a reward of two items uses
        // rewardViews[1], and the others are hidden.
        const bool shows = i == contents - 1;
        if (shows) {
            shownRewardView = view;
            view->ShowStoreItem(item);
        }
        view->get_gameObject()->SetActive(shows);
    }
    if (shownRewardView == nullptr) {
        engine::Debug::LogError("BountyListItem: reward '" + item->get_Id() + "' has " + std::to_string(contents) +
                                " items but the row has " + std::to_string(rewardViews.size()) +
                                " reward views; no reward is shown. Add a view for that many items.");
        return;
    }
    if (auto* tweener = shownRewardView->get_gameObject()->GetComponent<VromiTransitionTweener>()) {
        // Without animation the tween is started and moved straight to its end, so an ordinary
        // bind shows the reward at once.
        if (!animate) {
            (void)tweener->PlayForward();
            tweener->JumpToEnd();
        } else {
            rewardHidden.Disconnect();
            (void)tweener->PlayForward();
        }
    }
}

// ---------------------------------------------------------------------------
// Row.

bool BountyListItem::HandleAction(const std::string& action, engine::GameObject* /*sender*/, const std::any& /*data*/) {
    // A claim returns false, just as an unknown action does; only the animation action returns
    // true.
    if (action == ClaimBountyAction) {
        Claim();
        return false;
    }
    if (action == PlayAnimationAction) {
        PlayAnimation();
        return true;
    }
    return false;
}

void BountyListItem::Claim() {
    // This copy keeps the old entry alive while SetItem below replaces it.
    const std::shared_ptr<BountyEntry> bound = data.get_Entry();
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (bound == nullptr || bound->Record == nullptr || profile == nullptr) return;
    const std::int32_t tier = bound->Tier;
    // Checked against the profile again, so a repeated press cannot claim a tier twice.
    if (!TieredGoals::IsTierGoalComplete(bound->Record, tier, profile) ||
        TieredGoals::IsTierComplete(bound->Record, tier, profile))
        return;
    TieredGoals::CompleteTier(bound->Record, tier, profile);
    // The tier must be completed before this bind, since ApplyItem reads the claimed state from
    // the profile. After the last tier, tier + 1 may be out of range, and ApplyItem then picks one
    // itself.
    SetItem(std::any(std::make_shared<BountyEntry>(bound->Record, tier + 1, true)));
    // These use the tier just claimed, not the newly bound one, and follow the bind because it
    // hides claimed markers and stops the particles.
    data.PlayTierClaim(tier);
    data.SetTierClaimed(tier, true);
    BountyListItemData::SetParticles(data.particlesRoot.get(), true);
}

void BountyListItem::PlayAnimation() { PlayDefault(get_gameObject()->GetComponent<engine::Animation>()); }

}  // namespace game
