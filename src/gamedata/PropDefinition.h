#pragma once

#include <cstdint>
#include <string>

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

    // The prop as a prop marker reads it: the scale of a marker hit's damage, of
    // the marker's size, lifetime and hits; its weight in a weighted pick; the
    // body part it marks (the first reference's name); its own visual (the
    // second reference's name, a content path; empty for the shared one); the
    // burst on appearing (Enabled); and the kill type a marker hit counts as.
    [[nodiscard]] float get_DamageFactor() const { return value1; }
    [[nodiscard]] float get_SizeFactor() const { return value2; }
    [[nodiscard]] float get_LifetimeFactor() const { return value3; }
    [[nodiscard]] float get_HitFactor() const { return value4; }
    [[nodiscard]] float get_Weight() const { return value5; }
    [[nodiscard]] std::string get_AnchorName() const;
    [[nodiscard]] std::string get_VisualPath() const;
    [[nodiscard]] bool get_BurstOnStart() const { return enabled; }
    [[nodiscard]] std::int32_t get_KillType() const { return value8; }
    void set_DamageFactor(float value) { value1 = value; }
    void set_SizeFactor(float value) { value2 = value; }
    void set_LifetimeFactor(float value) { value3 = value; }
    void set_HitFactor(float value) { value4 = value; }
    void set_Weight(float value) { value5 = value; }
    void set_Anchor(engine::Object* value) { reference1 = value; }
    void set_Visual(engine::Object* value) { reference2 = value; }
    void set_BurstOnStart(bool value) { enabled = value; }
    void set_KillType(std::int32_t value) { value8 = value; }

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
