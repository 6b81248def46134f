#pragma once

#include <any>
#include <string>
#include <vector>

#include "vromi/IVromiActionHandler.h"

// Every action the dispatch offers it, in order; it handles none.
class ActionWatch : public game::IVromiActionHandler {
public:
    bool HandleAction(const std::string& action, engine::GameObject*, const std::any&) override {
        actions.push_back(action);
        return false;
    }
    std::vector<std::string> actions;
};
