#pragma once

#include <cstdint>

#include "gamedata/ContentDefinition.h"

namespace game {

// How a prop point of a target actor places props: a placement limit, the
// random interval and first delay of its timer, the values handed to each
// placement, and whether it takes the props of its list in turn. What each
// number means in play is fixed by the prop code that reads it.
class PropPlacementDefinition : public ContentDefinition {
public:
    // The point stops placing once its placement count reaches this.
    [[nodiscard]] std::int32_t get_Value1() const { return value1; }
    [[nodiscard]] std::int32_t get_PlacementLimit() const { return value1; }
    // Low and high end of the timer interval after a placement.
    [[nodiscard]] float get_Value2() const { return value2; }
    [[nodiscard]] float get_Value3() const { return value3; }
    // The first delay when 0 or more; negative: half a draw from the interval.
    [[nodiscard]] float get_Value4() const { return value4; }
    [[nodiscard]] float get_Value5() const { return value5; }
    [[nodiscard]] float get_Value6() const { return value6; }
    // A percentage of the actor's maximum health.
    [[nodiscard]] float get_Value7() const { return value7; }
    // Low and high end of the random value drawn for each placement.
    [[nodiscard]] float get_Value8() const { return value8; }
    [[nodiscard]] float get_Value9() const { return value9; }
    // When 1 or more: a count handed to the placement.
    [[nodiscard]] std::int32_t get_Value10() const { return value10; }
    [[nodiscard]] bool get_Flag1() const { return flag1; }
    // The point takes the props of its list in turn.
    [[nodiscard]] bool get_Flag2() const { return flag2; }
    [[nodiscard]] float get_Value11() const { return value11; }

    // The placement as an actor's prop spawner reads it.
    [[nodiscard]] std::int32_t get_MaxItems() const { return value1; }
    [[nodiscard]] float get_DelayMin() const { return value2; }
    [[nodiscard]] float get_DelayMax() const { return value3; }
    [[nodiscard]] float get_InitialDelay() const { return value4; }
    [[nodiscard]] float get_MarkerHitDamageFactor() const { return value5; }
    [[nodiscard]] float get_OtherHitDamageFactor() const { return value6; }
    [[nodiscard]] float get_HealthPercent() const { return value7; }
    [[nodiscard]] float get_LifetimeMin() const { return value8; }
    [[nodiscard]] float get_LifetimeMax() const { return value9; }
    [[nodiscard]] std::int32_t get_HitCount() const { return value10; }
    [[nodiscard]] bool get_AutoStart() const { return flag1; }
    [[nodiscard]] bool get_Sequential() const { return flag2; }
    void set_MaxItems(std::int32_t value) { value1 = value; }
    void set_Delays(float min, float max, float initial) {
        value2 = min;
        value3 = max;
        value4 = initial;
    }
    void set_DamageFactors(float markerHit, float otherHit) {
        value5 = markerHit;
        value6 = otherHit;
    }
    void set_HealthPercent(float value) { value7 = value; }
    void set_Lifetimes(float min, float max) {
        value8 = min;
        value9 = max;
    }
    void set_HitCount(std::int32_t value) { value10 = value; }
    void set_AutoStart(bool value) { flag1 = value; }
    void set_Sequential(bool value) { flag2 = value; }

private:
    static const bool registered;
    std::int32_t value1 = 0;
    float value2 = 0;
    float value3 = 0;
    float value4 = -1;
    float value5 = 0;
    float value6 = 0;
    float value7 = 0;
    float value8 = 0;
    float value9 = 0;
    std::int32_t value10 = 0;
    bool flag1 = false;
    bool flag2 = false;
    float value11 = 0.1F;
};

}  // namespace game
