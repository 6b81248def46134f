/*
 * Takes one snapshot of the interface from the installed source and tests its fields in turn until
 * one of them forbids an interruption.
 */
#include "services/UiStateQuery.h"

#include <algorithm>

#include "screens/tutorial/TutorialSequence.h"

namespace game {

bool UiStateQuery::IsBlockingUiState(const std::vector<std::string>* excludedNames) {
    const UiState state = GetState();
    // Without a source the snapshot is a default UiState with mode 0, not kMenuMode (4), so the
    // answer is blocking.
    if (state.mode != kMenuMode) return true;
    if (state.firstStateBusy || state.secondStateBusy) return true;
    if (!state.screenReady) return true;
    if (state.thirdContentName && excludedNames != nullptr &&
        std::find(excludedNames->begin(), excludedNames->end(), *state.thirdContentName) != excludedNames->end())
        return true;
    return state.popupShowing;
}

bool UiStateQuery::IsAnyPanelShown() { return TutorialSequence::IsAnyShown(); }

}  // namespace game
