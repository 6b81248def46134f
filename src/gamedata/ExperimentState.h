#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "content/CachedDataFileSingleton.h"
#include "storage/SerializableObject.h"

namespace game {

// The small saved state of the experiment hooks: a flag and a value.
class ExperimentState : public Ser::SerializableObject {
public:
    bool flag = false;
    std::int32_t value = 0;

    void Serialize() override;
    // "ExperimentState flag <flag> value <value>".
    [[nodiscard]] std::string ToString() const;
};

// The data file of the experiment state. It is kept as shipped or saved and
// never refreshed from the content server.
class ExperimentStateFile : public CachedDataFileSingleton<ExperimentStateFile> {
public:
    static constexpr const char* kFileKey = "experiment_state.txt";

    ExperimentStateFile() = default;
    [[nodiscard]] std::string get_FileKey() const override { return kFileKey; }
    [[nodiscard]] bool get_RefreshEnabled() const override { return false; }

    // The kept record when it is an experiment state, else null.
    [[nodiscard]] ExperimentState* get_State() const;
    // The state's flag and value; false and 0 while no state is kept.
    [[nodiscard]] bool get_Flag() const;
    [[nodiscard]] std::int32_t get_Value() const;

protected:
    [[nodiscard]] std::unique_ptr<Ser::SerializableObject> CreateDefaultData() const override {
        return std::make_unique<ExperimentState>();
    }

private:
    static const bool registered;
};

}  // namespace game
