#pragma once

#include <string>
#include <vector>

#include "vromi/VromiProcessBase.h"

// A process for tests: it records every call in a shared journal as
// "<label> begin <phase>" (or "alt <phase>", "cancel", "finish") and asks to be
// waited for when `wait` is set. Registered (cloned with prefabs) under
// "ProcessProbe"; `label` and `wait` are fields.
class ProcessProbe : public game::VromiSinglePhaseProcess {
public:
    std::string label;
    bool wait = false;

    bool Begin(int value) override;
    bool BeginAlternate(int value) override;
    void Cancel() override;
    void Finish() override;

    // The probes that asked to be waited for and have not finished or been cancelled.
    [[nodiscard]] bool get_Waiting() const { return waiting; }

    static std::vector<std::string>& Journal();

private:
    static const bool registered;
    bool waiting = false;
};

// The same in phases 1 and 3.
class InOutProcessProbe : public game::VromiInOutProcess {
public:
    std::string label;
    bool wait = false;

    bool Begin(int value) override;
    bool BeginAlternate(int value) override;

private:
    static const bool registered;
};
