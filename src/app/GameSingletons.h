#pragma once

namespace game {

// Puts the game's process-wide state (store and its bridge, shared mission advice, game
// data, content store, loader and bundle tables, open asset bundles, configuration, ad zones, cached texts and
// fonts, spinner, loaded resources, logging) back to none, so a second game can boot in the
// same process from a clean start.
void ResetGameSingletons();

}  // namespace game
