#pragma once

#include <string>
#include <vector>

#include "vromi/VromiStackMachine.h"

namespace game {

// A stack machine whose entries stay ordered by priority: the popup of the
// highest priority is shown, the others wait below it (equal priorities: the
// newest first). A popup that arrives while a transition is leaving is neither
// dropped nor shown twice: the higher of it and the one being gone to is shown
// next, the other waits below.
class VromiPopupQueueMachine : public VromiStackMachine {
public:
    static constexpr const char* kMenuPath = "Vromi State/Popup Queue Machine";

    // Back and root actions close; anything else is enqueued. Actions are not
    // offered to the shown popup's content.
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

    // queue operations
    // False when no state matches the name.
    bool Enqueue(const std::string& name, std::any data);
    void Insert(const VromiStateEntryPtr& entry);
    // Removes queued entries of the state below the top (the first from the
    // bottom, or all); the shown one closes when `all` or when nothing was queued.
    void Close(const std::string& name, bool all);
    // On the stack, or arrived during a closing transition and not yet placed.
    [[nodiscard]] bool IsQueued(const std::string& name) const;

    // A popup that a running transition is showing is kept: it is placed by
    // priority once the closing pops are done, not dropped with the show.
    void Back() override;
    void PopTo(VromiStateBase* state, bool alternate) override;

protected:
    void OnEntriesPopped() override;

private:
    static const bool registered;
    void KeepPendingPopup();
    // Popups that arrived during a back or pop-to: placed once the pops are done.
    std::vector<VromiStateEntryPtr> arrivedWhileClosing;
};

}  // namespace game
