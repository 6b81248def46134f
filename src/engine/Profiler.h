#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

    // Named markers of native timing samples. CreateMarker hands out a marker
    // (null when it has none to give); ReleaseMarker takes it back (null is ignored).
    struct Marker {
        std::string name;
    };
    [[nodiscard]] static Marker* CreateMarker(const std::string& name);
    static void ReleaseMarker(Marker* marker);
    // The names of the markers handed out and not yet taken back, oldest first.
    [[nodiscard]] static std::vector<std::string> get_LiveMarkers();

    Profiler() = delete;
};

}  // namespace engine
