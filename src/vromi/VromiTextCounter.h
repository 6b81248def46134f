#pragma once

#include <cstdint>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class VromiText;

// A number that counts up (or down) to its target on its text, over a fixed
// time of the game clock.
class VromiTextCounter : public engine::MonoBehaviour {
public:
    engine::Ref<VromiText> text;
    // Seconds a count takes.
    float countTime = 1.0f;

    // Shows the value at once.
    void SetValueImmediate(std::int64_t value);
    // Counts from the value shown to `value`.
    void CountTo(std::int64_t value);
    [[nodiscard]] std::int64_t get_Value() const { return shown; }
    [[nodiscard]] std::int64_t get_Target() const { return target; }
    [[nodiscard]] bool get_IsCounting() const { return shown != target; }
    // How far the running count is, 0 to 1; 1 when nothing is counting.
    [[nodiscard]] float get_Progress() const {
        if (shown == target || countTime <= 0.0f) return 1.0f;
        return elapsed >= countTime ? 1.0f : elapsed / countTime;
    }
    [[nodiscard]] VromiText* get_Text() const { return text.get(); }

    void Update() override;

private:
    static const bool registered;
    void Write();

    std::int64_t shown = 0;
    std::int64_t from = 0;
    std::int64_t target = 0;
    float elapsed = 0.0f;
};

}  // namespace game
