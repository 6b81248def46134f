/*
 * Registers itself as a dispatch filter for as long as it lives and keeps the name of each action
 * it is offered, repeats included, for Count to tally.
 */
#pragma once

#include <any>
#include <string>
#include <vector>

#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiActionDispatch.h"

// Every action the dispatch offers, in order; it handles none.
class SentActions : public game::IVromiActionHandler {
public:
    // The dispatch is given this object's own address, so the destructor has to withdraw it.
    SentActions() { game::VromiActionDispatch::AddFilter(this); }
    ~SentActions() override { (void)game::VromiActionDispatch::RemoveFilter(this); }
    bool HandleAction(const std::string& action, engine::GameObject*, const std::any&) override {
        actions.push_back(action);
        return false;
    }
    [[nodiscard]] int Count(const std::string& action) const {
        int count = 0;
        for (const std::string& sent : actions) count += sent == action ? 1 : 0;
        return count;
    }
    std::vector<std::string> actions;
};
