#pragma once

#include <string>
#include <utility>

#include "engine/Attribute.h"

namespace game {

// An editor mark on a registered field: a label and a number the inspector
// reads. No run-time behaviour.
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

}  // namespace game
