/*
 * Decides from the player's profile whether the gated sequence should start, and marks it as
 * playing when told to.
 */
#include "core/ProfileGatedSequence.h"

#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "profile/PlayerProfile.h"

namespace game {

const bool ProfileGatedSequence::registered = [] {
    // Runs at static initialisation and registers the two configuration fields; the state is not
    // among them.
    engine::TypeRegistry::Register<ProfileGatedSequence, engine::MonoBehaviour>("ProfileGatedSequence")
        .Field("hasConfiguration", &ProfileGatedSequence::hasConfiguration)
        .Field("configurationFlag", &ProfileGatedSequence::configurationFlag);
    return true;
}();

bool ProfileGatedSequence::ShouldStart() {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr) return false;
    // The database is asked for only once it is known to exist.
    const GlobalSettings* settings =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
    return !profile->ContainsId(settings != nullptr ? settings->get_GatedSequenceId() : std::string());
}

// Sets the state without consulting ShouldStart, so the caller has to ask first.
void ProfileGatedSequence::StartSequence() { state = kPlaying; }

}  // namespace game
