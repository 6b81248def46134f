#pragma once

#include <filesystem>

// A copy of the shipped assets serves its game data as one bundle built from
// Resources/GameData (the content server's gamedata bundle). After a test edits
// the copy's game data documents, this rebuilds that bundle from them and writes
// its sizes into both copies of the catalogue, so that the game loads the edit.
void RebuildServedGameData(const std::filesystem::path& assets);
