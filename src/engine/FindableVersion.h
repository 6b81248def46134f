#pragma once

#include <cstdint>

namespace engine {

// Counts the changes to what Object::FindObjectOfType and FindObjectsOfType can
// give: game objects and components made or destroyed, game objects activated
// or deactivated, engines made or gone. While the count stands still their
// results stay the same, raw pointers included.
[[nodiscard]] std::uint64_t FindableVersion();

}  // namespace engine
