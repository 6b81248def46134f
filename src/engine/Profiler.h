#pragma once

#include <cstdint>

namespace engine {

class Object;

// The engine's profiler queries that game code reads.
class Profiler {
public:
    // The bytes `object` holds; 0 for null or a destroyed object.
    [[nodiscard]] static std::int64_t GetRuntimeMemorySize(const Object* object);
    // The process's heap as the allocator reports it: bytes reserved from the
    // system, and the part of them in use.
    [[nodiscard]] static std::int64_t GetMonoHeapSize();
    [[nodiscard]] static std::int64_t GetMonoUsedSize();

    Profiler() = delete;
};

}  // namespace engine
