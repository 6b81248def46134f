#pragma once

namespace game {

// Puts the game's process-wide state (game data, content store and loader,
// configuration, cached texts, spinner, loaded resources, logging) back to none, so a
// second game can boot in the same process from a clean start.
void ResetGameSingletons();

}  // namespace game
