/*
 * Builds a button as an action on the given page and, when fired, hands the button itself to its
 * stored action, if it has one.
 */
#include "debug/DebugOptionButton.h"

#include <utility>

namespace game {

DebugOptionButton::DebugOptionButton(DebugOptionGroup& page, std::string name, DebugOptionButtonAction action,
                                     std::any userData, engine::Color colour) {
    Init(std::move(name), true, std::move(userData), std::nullopt, &page, true, 0.0f, 0.0f, 0.0f, colour);
    this->action = std::move(action);
}

void DebugOptionButton::Fire() {
    if (action) action(*this);
}

}  // namespace game
