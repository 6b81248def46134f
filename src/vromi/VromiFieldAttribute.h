#pragma once

#include <string>
#include <utility>

#include "engine/Attribute.h"

namespace game {

// Editor marks on registered fields, read by the inspector only; no run-time
// behaviour.

// A label and a number.
class VromiFieldAttribute : public engine::Attribute {
public:
    VromiFieldAttribute() = default;
    explicit VromiFieldAttribute(std::string label) : label(std::move(label)) {}
    explicit VromiFieldAttribute(int value) : value(value) {}
    VromiFieldAttribute(std::string label, int value) : label(std::move(label)), value(value) {}

    [[nodiscard]] const std::string& get_Label() const { return label; }
    void set_Label(std::string text) { label = std::move(text); }
    [[nodiscard]] int get_Value() const { return value; }
    void set_Value(int number) { value = number; }

private:
    std::string label;
    int value = 2;
};

// An inspector drawing mark on a registered field: two texts, a number and a
// flag for the editor's property drawer. No run-time behaviour; with no editor
// in this build no field carries it.
class VromiInspectorAttribute : public engine::Attribute {
public:
    VromiInspectorAttribute() = default;
    explicit VromiInspectorAttribute(std::string textA) : textA(std::move(textA)) {}
    VromiInspectorAttribute(std::string textA, std::string textB) : textA(std::move(textA)), textB(std::move(textB)) {}
    VromiInspectorAttribute(std::string textA, std::string textB, int number)
        : textA(std::move(textA)), textB(std::move(textB)), number(number) {}

    [[nodiscard]] const std::string& get_TextA() const { return textA; }
    void set_TextA(std::string text) { textA = std::move(text); }
    [[nodiscard]] const std::string& get_TextB() const { return textB; }
    void set_TextB(std::string text) { textB = std::move(text); }
    [[nodiscard]] int get_Number() const { return number; }
    void set_Number(int value) { number = value; }
    [[nodiscard]] bool get_Flag() const { return flag; }
    void set_Flag(bool value) { flag = value; }

private:
    std::string textA;
    std::string textB;
    int number = 0;
    bool flag = false;
};

}  // namespace game
