#pragma once

#include <string>

#include "gamedata/NamedDefinition.h"

namespace game {

// A goal that is done or not, completed with its group.
class GoalDefinition : public NamedDefinition {
public:
    [[nodiscard]] const std::string& get_GroupId() const { return groupId; }
    void set_GroupId(std::string value) { groupId = std::move(value); }

private:
    static const bool registered;
    std::string groupId;
};

}  // namespace game
