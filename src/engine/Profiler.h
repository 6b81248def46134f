#pragma once

#include <cstdint>

namespace engine {

class Object;

// The engine's profiler queries that game code reads.
class Profiler {
public:
    // The bytes `object` holds; 0 for null or a destroyed object.
    [[nodiscard]] static std::int64_t GetRuntimeMemorySize(const Object* object);

    Profiler() = delete;
};

}  // namespace engine
