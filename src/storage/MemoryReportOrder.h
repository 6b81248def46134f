#pragma once

namespace engine {
class Object;
}

namespace game {

// Orderings of engine objects for a memory report.
class MemoryReportOrder {
public:
    // The culture-aware comparison of the objects' display names (hierarchy
    // path in a scene, else the name): -1, 0 or 1.
    [[nodiscard]] static int CompareByName(const engine::Object* a, const engine::Object* b);
    // Runtime memory size of a minus that of b, as a 32-bit difference: sorts by
    // increasing memory use (null or destroyed objects count as 0 bytes).
    [[nodiscard]] static int CompareByMemorySize(const engine::Object* a, const engine::Object* b);

    MemoryReportOrder() = delete;
};

}  // namespace game
