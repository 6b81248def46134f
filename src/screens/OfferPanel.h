#pragma once

#include <string>

#include "core/MonoSingleton.h"

namespace game {

// An offer shown over a screen (the refill video's, among others). Once the
// reward the player took has been acknowledged it is dismissed: its shown flag
// clears and it sends its two actions, close first, from its own object, so
// the screen that holds it can take it down and refresh.
class OfferPanel : public MonoSingleton<OfferPanel> {
public:
    static constexpr const char* kDefaultCloseAction = "CloseOfferPanel";
    static constexpr const char* kDefaultDismissedAction = "OfferPanelDismissed";

    // sent in this order by DismissIfShown
    std::string closeAction = kDefaultCloseAction;
    std::string dismissedAction = kDefaultDismissedAction;

    [[nodiscard]] bool get_Shown() const { return shown; }
    void set_Shown(bool value) { shown = value; }
    // Nothing unless shown.
    void DismissIfShown();

private:
    static const bool registered;
    bool shown = false;
};

}  // namespace game
