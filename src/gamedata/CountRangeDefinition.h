#pragma once

#include <cstdint>
#include <string>

#include "gamedata/ContentDefinition.h"
#include "gamedata/IDefinitionReference.h"

namespace game {

// A count range attached to another definition, named by its content id. In a
// grouped table it joins the group before it; one without a reference id is
// left out of the table.
class CountRangeDefinition : public ContentDefinition, public IDefinitionReference {
public:
    [[nodiscard]] const std::string& get_RefId() const override { return refId; }
    [[nodiscard]] std::int32_t get_MinCount() const { return minCount; }
    [[nodiscard]] std::int32_t get_MaxCount() const { return maxCount; }

    // MinCount + (MaxCount - MinCount) * t; t is not clamped.
    [[nodiscard]] float GetCount(float t) const;

private:
    static const bool registered;
    std::string refId;
    std::int32_t minCount = 1;
    std::int32_t maxCount = 1;
};

}  // namespace game
