#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"

namespace game {

class VromiText;

// The level-up view: the player's new level, then, after a delay, the level's
// rewards (the refill of the timed refill meter and, when the progress
// snapshot names one, a reward item) flown from a source point to the wallet
// display; the view closes once every flight has landed.
class LevelUpRewardPanel : public MonoSingleton<LevelUpRewardPanel> {
public:
    static constexpr const char* RefillMeterKey = "refill";
    static constexpr const char* DefaultOverlayOnAction = "DefaultOverlayOn";

    engine::Ref<VromiText> levelText;
    engine::Ref<engine::Transform> flySource;
    engine::Ref<engine::Transform> flyTarget;
    float showDelay = 0.5f;

    void Start() override;
    void Update() override;
    void OnFlightLanded(const std::string& id);

    [[nodiscard]] int get_PendingFlights() const { return pendingFlights; }
    [[nodiscard]] bool get_FlightsStarted() const { return flightsStarted; }

private:
    static const bool registered;

    void StartFlights();
    // One flight through the frame; one that cannot fly lands at once.
    void Fly(const std::string& id, std::int64_t amount, std::size_t slot);

    int pendingFlights = 0;
    bool flightsStarted = false;
    float elapsed = 0.0f;
    std::vector<engine::Vector3> offsets;
};

}  // namespace game
