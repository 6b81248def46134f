#pragma once

namespace engine {

// The frame a transform operation works in.
enum class Space { World, Self };

}  // namespace engine
