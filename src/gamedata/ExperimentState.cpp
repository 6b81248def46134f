/*
 * Saves and loads a flag and a value, and reads them through the data file that keeps them. Both
 * getters fetch the record anew on each call, so they follow a replaced record.
 */
#include "gamedata/ExperimentState.h"

#include "engine/TypeRegistry.h"

namespace game {

namespace {

// These names are part of the saved format: data written under an old name is not found under a
// new one.
constexpr const char* kFlagKey = "flag";
constexpr const char* kValueKey = "value";

}  // namespace

void ExperimentState::Serialize() {
    SerializeBool(kFlagKey, flag, false);
    SerializeInt(kValueKey, value, 0);
    SerializableObject::Serialize();
}

std::string ExperimentState::ToString() const {
    return std::string("ExperimentState flag ") + (flag ? "true" : "false") + " value " + std::to_string(value);
}

const bool ExperimentStateFile::registered = [] {
    engine::TypeRegistry::Register<ExperimentStateFile, engine::MonoBehaviour>("ExperimentStateFile");
    return true;
}();

// The cast gives null for no data and for data of another type alike, so the getters need one
// test.
ExperimentState* ExperimentStateFile::get_State() const { return dynamic_cast<ExperimentState*>(get_Data()); }

bool ExperimentStateFile::get_Flag() const {
    const ExperimentState* state = get_State();
    return state != nullptr && state->flag;
}

std::int32_t ExperimentStateFile::get_Value() const {
    const ExperimentState* state = get_State();
    return state != nullptr ? state->value : 0;
}

}  // namespace game
