#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class MissionDefinition;
class ObjectiveReadinessRow;

// A mission's four objective readiness rows, one under each row parent, and
// the mark of the mission's first objective kind. With highlighting on, the
// first row that needs attention opens.
class ObjectiveReadinessPanel : public MonoSingleton<ObjectiveReadinessPanel> {
public:
    static constexpr std::int32_t RowCount = 4;
    static constexpr const char* ReadinessFlagKey = "flag.readinessHint";
    // the objective codes of the six kind objects, in field order
    static constexpr std::array<std::int32_t, 6> KindCodes{1, 2, 3, 4, 7, 8};

    std::vector<engine::Ref<engine::GameObject>> rowParents;
    std::vector<engine::Ref<engine::GameObject>> kindObjects;

    void Awake() override;
    void SetMission(const MissionDefinition* mission);
    [[nodiscard]] std::vector<std::int32_t> GetBlockedRows() const { return RowsInState(2); }
    [[nodiscard]] std::vector<std::int32_t> GetWarningRows() const { return RowsInState(1); }
    [[nodiscard]] ObjectiveReadinessRow* GetRow(std::int32_t index) const;
    // The game data's auto-expand switch, read once per panel, and the
    // profile's hints switch or its readiness flag.
    [[nodiscard]] bool IsHighlightApplied();

private:
    static const bool registered;
    [[nodiscard]] std::vector<std::int32_t> RowsInState(std::int32_t state) const;

    std::array<engine::Ref<ObjectiveReadinessRow>, RowCount> rows{};
    bool highlightEnabled = false;
    bool highlightEnabledRead = false;
};

}  // namespace game
