#pragma once

#include <string>

#include "engine/MonoBehaviour.h"

namespace game {

// Keeps its object active only while the current event theme has its name
// (ignoring case); decided once, at start, while the event file exists.
class EventThemeSwitch : public engine::MonoBehaviour {
public:
    void Start() override;

    std::string themeName;

private:
    static const bool registered;
};

}  // namespace game
