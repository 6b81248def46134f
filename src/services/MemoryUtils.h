#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/Object.h"
#include "engine/Profiler.h"

namespace game {

// The loaded engine objects of a type with their run-time memory sizes.
class MemoryUtils {
public:
    // objects = every loaded T (inactive and not yet instantiated ones too), in the
    // engine's order; sizes[i] = the bytes objects[i] holds, a 32-bit figure
    // (saturated, never wrapped); total = the sum of the sizes of at least 1.
    template <class T>
    static void GetObjectsWithSizes(std::vector<T*>& objects, std::vector<std::int64_t>& sizes, std::int64_t& total) {
        objects = engine::Object::FindObjectsOfTypeAll<T>();
        sizes.assign(objects.size(), 0);
        total = 0;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            sizes[i] = ToFigure(engine::Profiler::GetRuntimeMemorySize(objects[i]));
            if (sizes[i] >= 1) total += sizes[i];
        }
    }

    MemoryUtils() = delete;

private:
    [[nodiscard]] static std::int64_t ToFigure(std::int64_t bytes) {
        constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
        constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
        return bytes > kMax ? kMax : (bytes < kMin ? kMin : bytes);
    }
};

}  // namespace game
