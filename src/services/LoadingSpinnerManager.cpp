#include "services/LoadingSpinnerManager.h"

namespace game {

void LoadingSpinnerManager::Init() {
    HideAll();
    for (Spinner& spinner : spinners) spinner = Spinner{true, false, false};
}

void LoadingSpinnerManager::Show(bool centred) {
    if (!IsRegistered(0)) return;
    spinners[0].shown = true;
    spinners[0].centred = centred;
}

void LoadingSpinnerManager::Hide(int kind) {
    if (IsShown(kind)) spinners[kind].shown = false;
}

void LoadingSpinnerManager::HideAll() {
    for (int kind = 0; kind < kKindCount; ++kind) Hide(kind);
}

}  // namespace game
