/*
 * Binds the tutorial switches to string names in the engine's type registry during static
 * initialisation, before anything asks for them by name in main.
 */
#include "core/TutorialSettings.h"

#include "engine/TypeRegistry.h"

namespace game {

// The lambda runs for its side effect; the constant just gives static initialisation a value to
// store.
const bool TutorialSettings::registered = [] {
    engine::TypeRegistry::Register<TutorialSettings, engine::MonoBehaviour>("TutorialSettings")
        .Field("tutorialEnabled", &TutorialSettings::tutorialEnabled)
        .Field("extraFlag", &TutorialSettings::extraFlag)
        .Field("sendIntroAction", &TutorialSettings::sendIntroAction)
        .Field("screenHintFlag", &TutorialSettings::screenHintFlag)
        .Field("flightDuration", &TutorialSettings::flightDuration)
        .Field("moverSpeed", &TutorialSettings::moverSpeed)
        .Field("curveKeyIndex", &TutorialSettings::curveKeyIndex);
    return true;
}();

}  // namespace game
