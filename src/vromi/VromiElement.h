#pragma once

#include <any>

#include "vromi/VromiComponent.h"

namespace game {

// A data-bound element: a component that shows one bound record. Lists hand
// each item view's element its item through SetValue.
class VromiElementBase : public VromiComponent {
public:
    // Binds the record and fills the widgets from it.
    virtual void SetValue(const std::any& record);
    [[nodiscard]] const std::any& get_Value() const { return value; }

protected:
    // The bind hook: the widgets from the bound record.
    virtual void OnBind() {}

private:
    static const bool registered;
    std::any value;
};

}  // namespace game
