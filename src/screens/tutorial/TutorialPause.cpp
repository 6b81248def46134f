#include "screens/tutorial/TutorialPause.h"

#include "app/PauseRequest.h"
#include "app/TimeScaleController.h"

namespace game {

void TutorialPause::Set(bool pause) {
    if (!TimeScaleController::get_Exists()) return;
    TimeScaleController* controller = TimeScaleController::get_Instance();
    if (controller == nullptr) return;
    if (pause) {
        // A second pause while holding one keeps the first answer.
        if (pausedByMe) return;
        wasPaused = controller->get_IsPaused();
        const PauseRequest request(true);
        controller->Pause(&request);
        pausedByMe = !wasPaused;
        return;
    }
    // Only a pause this aid made is lifted: a pause that was there before (a
    // popup's, the pause menu's) stays, and so does one taken by someone else.
    if (pausedByMe) controller->Resume();
    pausedByMe = false;
    wasPaused = false;
}

}  // namespace game
