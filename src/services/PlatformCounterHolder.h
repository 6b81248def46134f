#pragma once

#include <cstdint>

#include "core/Singleton.h"

namespace game {

// An integer counter kept by the platform services for the life of the
// process; the application root reports it to analytics. Starts at 0.
class PlatformCounterHolder : public Singleton<PlatformCounterHolder> {
public:
    PlatformCounterHolder() = default;

    [[nodiscard]] std::int32_t get_Value() const { return value; }
    void set_Value(std::int32_t newValue) { value = newValue; }

private:
    std::int32_t value = 0;
};

}  // namespace game
