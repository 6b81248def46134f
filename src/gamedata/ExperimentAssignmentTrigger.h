#pragma once

#include <cstdint>

namespace game {

// When the experiment code draws a variant for an experiment that has none stored.
enum class ExperimentAssignmentTrigger : std::int32_t {
    OnApply = 0,       // whenever the experiments are applied
    OnNewDraws = 1,    // only in a pass whose caller asks for new draws
    OnEvent = 2,       // when an event whose number equals the trigger number is reported
};

}  // namespace game
