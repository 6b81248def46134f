#pragma once

#include "engine/MonoBehaviour.h"

namespace game {

// The base of UI components that redraw when marked changed. A change marked
// while disabled is remembered and applied by the owner's RefreshIfChanged.
// Neither call clears the mark: a subclass's Refresh clears it once redrawn.
class RefreshOnChangeBehaviour : public engine::MonoBehaviour {
public:
    // Marks the component changed and refreshes at once when it is enabled.
    void MarkChanged();
    void RefreshIfChanged() {
        if (changed) Refresh();
    }
    [[nodiscard]] bool get_Changed() const { return changed; }

protected:
    // The redraw; nothing in the base.
    virtual void Refresh() {}
    void ClearChanged() { changed = false; }

private:
    bool changed = false;
};

}  // namespace game
