#pragma once

#include <cstdint>
#include <string>

#include "gamedata/NamedDefinition.h"

namespace game {

// A numbered progress target with four staged entries.
class ProgressGoalDefinition : public NamedDefinition {
public:
    // fields
    [[nodiscard]] std::int32_t get_Number() const { return number; }
    void set_Number(std::int32_t value) { number = value; }
    [[nodiscard]] std::int32_t get_Target() const { return target; }
    void set_Target(std::int32_t value) { target = value; }

    // progress
    // 0 to 100; 0 when the target is 0 or less.
    [[nodiscard]] double GetPercent(std::int32_t progress) const;
    // The progress reaching the percent of the target, truncated; 0 for a percent of 0 or less.
    [[nodiscard]] std::int32_t GetProgressForPercent(double percent) const;

    // stage entries (0 to 3; other stages give 0 and the empty text)
    [[nodiscard]] std::int32_t GetStageValue(std::int32_t stage) const;
    [[nodiscard]] const std::string& GetStageText(std::int32_t stage) const;

private:
    static const bool registered;
    std::int32_t number = 0;
    std::int32_t target = 0;
    std::int32_t stage0Value = 0;
    std::string stage0Text;
    std::int32_t stage1Value = 0;
    std::string stage1Text;
    std::int32_t stage2Value = 0;
    std::string stage2Text;
    std::int32_t stage3Value = 0;
    std::string stage3Text;
};

}  // namespace game
