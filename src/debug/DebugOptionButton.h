#pragma once

#include <any>
#include <string>
#include <utility>

#include "debug/DebugCallback.h"
#include "debug/DebugOption.h"

namespace game {

class DebugOptionButton;

// Called with the button when it is pressed.
using DebugOptionButtonAction = DebugCallback<DebugOptionButton&>;

// An action on a page: pressing it fires its action. Its numeric value and range are 0.
class DebugOptionButton : public DebugOption {
public:
    // construction: IsAction true
    DebugOptionButton(DebugOptionGroup& page, std::string name, DebugOptionButtonAction action, std::any userData,
                      engine::Color colour = DefaultColour);

    // action
    void Fire();
    void SetAction(DebugOptionButtonAction value) { action = std::move(value); }

    // text: a button shows no value
    [[nodiscard]] std::string GetValueText() const override { return {}; }

private:
    DebugOptionButtonAction action;
};

}  // namespace game
