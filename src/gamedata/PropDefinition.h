#pragma once

#include <cstdint>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "gamedata/ContentDefinition.h"

namespace game {

// One prop a prop point can place: scale values for what the placement is
// handed, and the objects the prop code finds, places or removes in the prop's
// hierarchy (chosen with Value8 and Enabled).
class PropDefinition : public ContentDefinition {
public:
    [[nodiscard]] float get_Value1() const { return value1; }
    [[nodiscard]] float get_Value2() const { return value2; }
    [[nodiscard]] float get_Value3() const { return value3; }
    [[nodiscard]] float get_Value4() const { return value4; }
    [[nodiscard]] float get_Value5() const { return value5; }
    [[nodiscard]] std::int32_t get_Value6() const { return value6; }
    [[nodiscard]] float get_Value7() const { return value7; }
    [[nodiscard]] engine::Object* get_Reference1() const { return reference1.get(); }
    [[nodiscard]] engine::Object* get_Reference2() const { return reference2.get(); }
    [[nodiscard]] bool get_Enabled() const { return enabled; }
    [[nodiscard]] std::int32_t get_Value8() const { return value8; }

private:
    static const bool registered;
    float value1 = 1;
    float value2 = 1;
    float value3 = 1;
    float value4 = 1;
    float value5 = 1;
    std::int32_t value6 = 0;
    float value7 = 1;
    engine::Ref<engine::Object> reference1;
    engine::Ref<engine::Object> reference2;
    bool enabled = true;
    std::int32_t value8 = 0;
};

}  // namespace game
