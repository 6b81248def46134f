/*
 * Picks the fly effect for a reward key and drives it with curves and a flight time shared by the
 * whole set. Awake copies the frame's targets into the effects, which must happen before Launch,
 * since an effect without a target refuses to fly. After that an effect finishes by itself or
 * through the collect action, and the two activity queries tell callers how far the flights have
 * come.
 */
#include "screens/menus/RewardEffectSet.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "screens/UiFrame.h"
#include "screens/menus/RewardFlyEffect.h"
#include "vromi/VromiSound.h"

namespace game {

const bool RewardEffectSet::registered = [] {
    engine::TypeRegistry::Register<RewardEffectSet, engine::MonoBehaviour>("RewardEffectSet")
        .Field("horizontalCurve", &RewardEffectSet::horizontalCurve)
        .Field("verticalCurve", &RewardEffectSet::verticalCurve)
        .Field("flightTime", &RewardEffectSet::flightTime)
        .Field("effects", &RewardEffectSet::effects);
    return true;
}();

void RewardEffectSet::Awake() {
    UiFrame* frame = UiFrame::get_Instance();
    // Without a frame, or without a frame target for its key, an effect keeps the target it
    // already has.
    if (frame == nullptr) return;
    for (const engine::Ref<RewardFlyEffect>& entry : effects)
        if (RewardFlyEffect* effect = entry.get())
            if (const RewardTarget* found = frame->FindRewardTarget(effect->key))
                effect->SetTargets(found->target.get(), found->arrivalEffect.get());
}

RewardFlyEffect* RewardEffectSet::FindByKey(const std::string& rewardKey) const {
    // Empty entries are skipped, and when two effects share a key the first in the list wins.
    for (const engine::Ref<RewardFlyEffect>& entry : effects)
        if (RewardFlyEffect* effect = entry.get(); effect != nullptr && effect->key == rewardKey) return effect;
    return nullptr;
}

bool RewardEffectSet::Launch(const std::string& rewardKey, std::int64_t amount, bool autoFinish,
                             std::function<void()> onFinish, std::function<void()> onArrival,
                             const engine::Vector3& from, const engine::Vector3& to) {
    RewardFlyEffect* effect = FindByKey(rewardKey);
    if (effect == nullptr) return false;
    // The effect's own transform is placed as well as its flying object, because the homing after
    // the flight moves this transform.
    effect->get_transform()->set_position(from);
    if (!effect->get_gameObject()->get_activeSelf()) effect->get_gameObject()->SetActive(true);
    // The callbacks are moved into the effect, so they are gone from here even when it refuses.
    if (effect->Launch(from, to, horizontalCurve, verticalCurve, flightTime, amount, rewardKey, autoFinish,
                       std::move(onFinish), std::move(onArrival)))
        return true;
    effect->get_gameObject()->SetActive(false);  // refused: nothing shows
    return false;
}

bool RewardEffectSet::AnyActive() const {
    for (const engine::Ref<RewardFlyEffect>& entry : effects)
        if (entry && entry->get_gameObject()->get_activeSelf()) return true;
    return false;
}

bool RewardEffectSet::AnyBlockingActive() const {
    // An effect blocks while it flies or rests at its end point. Once finished it is still active
    // while it homes in, so AnyActive counts it and this query does not.
    for (const engine::Ref<RewardFlyEffect>& entry : effects)
        if (entry && entry->get_gameObject()->get_activeSelf() && !entry->get_IsFinished()) return true;
    return false;
}

bool RewardEffectSet::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    const std::string prefix = RewardCollectActionPrefix;
    if (action.rfind(prefix, 0) != 0) return false;
    // What follows the prefix is the key: "CollectReward:gold" looks up "gold". A key without an
    // effect returns false, as a foreign action does.
    RewardFlyEffect* effect = FindByKey(action.substr(prefix.size()));
    if (effect == nullptr) return false;
    effect->Finish();
    VromiSound::PlaySound(effect->soundName, get_gameObject());
    return true;
}

}  // namespace game
