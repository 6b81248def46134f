/*
 * Both probe classes register themselves during static initialisation and write to one journal, so
 * a test can check the order of calls across them. The wait field decides what the begin methods
 * return.
 */
#include "common/ProcessProbe.h"

#include "engine/TypeRegistry.h"

const bool ProcessProbe::registered = [] {
    engine::TypeRegistry::Register<ProcessProbe, game::VromiSinglePhaseProcess>("ProcessProbe")
        .Field("label", &ProcessProbe::label)
        .Field("wait", &ProcessProbe::wait);
    return true;
}();

const bool InOutProcessProbe::registered = [] {
    engine::TypeRegistry::Register<InOutProcessProbe, game::VromiInOutProcess>("InOutProcessProbe")
        .Field("label", &InOutProcessProbe::label)
        .Field("wait", &InOutProcessProbe::wait);
    return true;
}();

// Returned by reference so that a test can clear it; otherwise entries pile up for the life of the
// program.
std::vector<std::string>& ProcessProbe::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

bool ProcessProbe::Begin(int value) {
    Journal().push_back(label + " begin " + std::to_string(value));
    // Copied, so changing wait later does not alter a phase already begun; Cancel and Finish clear
    // the copy.
    waiting = wait;
    return wait;
}

bool ProcessProbe::BeginAlternate(int value) {
    Journal().push_back(label + " alt " + std::to_string(value));
    waiting = wait;
    return wait;
}

void ProcessProbe::Cancel() {
    Journal().push_back(label + " cancel");
    waiting = false;
    VromiSinglePhaseProcess::Cancel();
}

void ProcessProbe::Finish() {
    Journal().push_back(label + " finish");
    waiting = false;
    VromiSinglePhaseProcess::Finish();
}

// Only the two begin methods journal here: this class overrides neither Cancel nor Finish and
// keeps no waiting state.
bool InOutProcessProbe::Begin(int value) {
    ProcessProbe::Journal().push_back(label + " begin " + std::to_string(value));
    return wait;
}

bool InOutProcessProbe::BeginAlternate(int value) {
    ProcessProbe::Journal().push_back(label + " alt " + std::to_string(value));
    return wait;
}
