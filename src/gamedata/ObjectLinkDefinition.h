#pragma once

#include "engine/Object.h"
#include "engine/Ref.h"
#include "gamedata/ContentDefinition.h"

namespace game {

// Hands a level object on under a content id; the player's shooter makes
// these at run time. The target reads as null once the object is destroyed.
class ObjectLinkDefinition : public ContentDefinition {
public:
    [[nodiscard]] engine::Object* get_Target() const { return target.get(); }
    void set_Target(engine::Object* value) { target = value; }

private:
    static const bool registered;
    engine::Ref<engine::Object> target;
};

}  // namespace game
