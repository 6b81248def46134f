#pragma once

#include "analytics/Pose.h"

namespace game {

// The placement code's name for a pose.
using WorldPose = Pose;

}  // namespace game
