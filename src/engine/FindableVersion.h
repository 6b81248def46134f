#pragma once

#include <cstdint>

namespace engine {

// Counts the changes to what Object::FindObjectOfType and FindObjectsOfType can
// give: game objects and components made or destroyed, game objects activated
// or deactivated, engines made or gone. While the count stands still their
// results stay the same, raw pointers included.
[[nodiscard]] std::uint64_t FindableVersion();

// Counts the components attached, and engines made or gone. While it stands
// still no component has come that a find could newly give: those it gave may
// only have gone, or changed their activation.
[[nodiscard]] std::uint64_t AttachedVersion();

}  // namespace engine
