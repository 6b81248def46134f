#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/MonoBehaviour.h"

// Receives tween callbacks by name ("Started", "Completed", "Float", "Colour")
// and logs them in order, with the values handed over.
class TweenProbe : public engine::MonoBehaviour {
public:
    std::vector<std::string> calls;
    std::vector<float> floats;
    std::vector<engine::Color> colours;

    void Started() { calls.emplace_back("start"); }
    void Completed() { calls.emplace_back("complete"); }
    void Float(float value) {
        calls.push_back("update " + std::to_string(value));
        floats.push_back(value);
    }
    void Colour(engine::Color value) {
        calls.emplace_back("colour");
        colours.push_back(value);
    }
};
