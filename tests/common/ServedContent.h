#pragma once

#include <filesystem>

// A copy of the shipped assets serves its game data and scenes as bundles that
// the catalogue lists (scripts/content_server.sh builds the shipped ones). After
// a test edits the copy's game data documents or scenes, this builds those
// bundles and the catalogue again from the copy, as the script does, into the
// copy's content server folder and its catalogue copy (when it has one), so
// that the game loads the edit. Throws when the tool fails.
void RebuildServedContent(const std::filesystem::path& assets);
