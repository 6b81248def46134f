#pragma once

namespace engine {
class Object;
}

namespace game {

// Orderings of engine objects for a memory report.
class MemoryReportOrder {
public:
    // The default string comparison of the objects' display names (hierarchy
    // path in a scene, else the name): negative, zero or positive.
    [[nodiscard]] static int CompareByName(const engine::Object* a, const engine::Object* b);

    MemoryReportOrder() = delete;
};

}  // namespace game
