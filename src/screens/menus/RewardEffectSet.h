#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

class RewardFlyEffect;

// The fly-to effects of one reward flight, one per reward key, on a prefab the
// frame clones for every reward it launches. The set takes the frame's target
// for each key when it awakes, launches the effect of the reward's key, and
// finishes an effect when the interface sends the collect action for its key.
class RewardEffectSet : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    static constexpr const char* RewardCollectActionPrefix = "CollectReward:";

    engine::AnimationCurve horizontalCurve;
    engine::AnimationCurve verticalCurve;
    float flightTime = 0.6f;
    std::vector<engine::Ref<RewardFlyEffect>> effects;

    // Takes the frame's reward targets (at creation, before the first launch).
    void Awake() override;
    // True when an effect of the key flies; false when none can (no effect for
    // the key, an amount below 1, no target), and then no callback runs.
    bool Launch(const std::string& rewardKey, std::int64_t amount, bool autoFinish, std::function<void()> onFinish,
                std::function<void()> onArrival, const engine::Vector3& from, const engine::Vector3& to);
    [[nodiscard]] RewardFlyEffect* FindByKey(const std::string& rewardKey) const;
    [[nodiscard]] bool AnyActive() const;
    [[nodiscard]] bool AnyBlockingActive() const;
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

private:
    static const bool registered;
};

}  // namespace game
