/*
 * Holds thirteen independent floats, each with its own default and a plain getter and setter.
 * Nothing here derives one value from another, notifies a user or limits a range, so a change is
 * seen at the next read.
 */
#pragma once

#include <cstdint>
#include <string>

#include "gamedata/NamedDefinition.h"

namespace game {

// A named set of tuning values, read directly by its users.
class NamedTuningDefinition : public NamedDefinition {
public:
    // The getters return copies: a caller that keeps the result does not see a later set. The
    // setters store whatever float they get, negative or NaN included, so any limit has to be kept
    // by the caller.
    [[nodiscard]] float get_Value1() const { return value1; }
    void set_Value1(float value) { value1 = value; }
    [[nodiscard]] float get_Value2() const { return value2; }
    void set_Value2(float value) { value2 = value; }
    [[nodiscard]] float get_Value3() const { return value3; }
    void set_Value3(float value) { value3 = value; }
    [[nodiscard]] float get_Value4() const { return value4; }
    void set_Value4(float value) { value4 = value; }
    [[nodiscard]] float get_Value5() const { return value5; }
    void set_Value5(float value) { value5 = value; }
    [[nodiscard]] float get_Value6() const { return value6; }
    void set_Value6(float value) { value6 = value; }
    [[nodiscard]] float get_Value7() const { return value7; }
    void set_Value7(float value) { value7 = value; }
    [[nodiscard]] float get_Value8() const { return value8; }
    void set_Value8(float value) { value8 = value; }
    [[nodiscard]] float get_Value9() const { return value9; }
    void set_Value9(float value) { value9 = value; }
    [[nodiscard]] float get_Value10() const { return value10; }
    void set_Value10(float value) { value10 = value; }
    [[nodiscard]] float get_Value11() const { return value11; }
    void set_Value11(float value) { value11 = value; }
    [[nodiscard]] float get_Value12() const { return value12; }
    void set_Value12(float value) { value12 = value; }
    [[nodiscard]] float get_Value13() const { return value13; }
    void set_Value13(float value) { value13 = value; }

private:
    static const bool registered;
    // These defaults stand until a setter or a loaded record replaces them. Equal defaults, such
    // as 3.0 in value2 and value8 or 0.5 in value7 and value9, are not linked; changing one leaves
    // the other alone.
    float value1 = 20.0f;
    float value2 = 3.0f;
    float value3 = 0.33f;
    float value4 = 0.2f;
    float value5 = 0.35f;
    float value6 = 7.0f;
    float value7 = 0.5f;
    float value8 = 3.0f;
    float value9 = 0.5f;
    float value10 = 8.0f;
    float value11 = 0.3f;
    float value12 = 5.0f;
    float value13 = 2.0f;
};

}  // namespace game
