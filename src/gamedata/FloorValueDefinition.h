#pragma once

#include "engine/Object.h"
#include "engine/Ref.h"
#include "gamedata/ContentDefinition.h"

namespace game {

// A value for a target object, never read below 0.
class FloorValueDefinition : public ContentDefinition {
public:
    [[nodiscard]] engine::Object* get_Target() const { return target.get(); }
    // Value, or 0 when it is below 0 (or not a number).
    [[nodiscard]] float GetValue() const;

private:
    static const bool registered;
    engine::Ref<engine::Object> target;
    float value = 5.0F;
};

}  // namespace game
