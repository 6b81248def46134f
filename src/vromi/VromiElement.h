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

namespace game {

// The data object behind a list element: the element forwards its hooks to it.
class VromiListItemData {
public:
    virtual ~VromiListItemData() = default;
    // The bind hook: fills the widgets from the bound record.
    virtual void Bind(const std::any& data) { bound = data; }
    [[nodiscard]] const std::any& get_Bound() const { return bound; }

private:
    std::any bound;
};

// An element over its data object T, which does the work.
template <class T>
class VromiElement : public VromiElementBase {
public:
    void SetValue(const std::any& record) override {
        VromiElementBase::SetValue(record);
        item.Bind(record);
    }
    [[nodiscard]] T& get_Item() { return item; }

protected:
    T item;
};

}  // namespace game
