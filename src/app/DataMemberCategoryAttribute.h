#pragma once

#include <optional>
#include <typeindex>

#include "engine/Attribute.h"

namespace game {

// Marks a record field as data with a category (0, 1 or 2). The writer and the
// schema writer deal only with marked fields; a reader can be told to leave out
// the fields of chosen categories. The optional type is carried for tools.
class DataMemberCategoryAttribute : public engine::Attribute {
public:
    DataMemberCategoryAttribute() = default;
    explicit DataMemberCategoryAttribute(int category_) : category(category_) {}
    DataMemberCategoryAttribute(int category_, std::type_index type_) : category(category_), type(type_) {}

    [[nodiscard]] int get_Category() const { return category; }
    void set_Category(int value) { category = value; }
    [[nodiscard]] const std::optional<std::type_index>& get_Type() const { return type; }
    void set_Type(std::optional<std::type_index> value) { type = value; }

private:
    int category = 2;
    std::optional<std::type_index> type;
};

// The three fixed-category forms.
class DataMemberCategory0Attribute : public DataMemberCategoryAttribute {
public:
    DataMemberCategory0Attribute() : DataMemberCategoryAttribute(0) {}
    explicit DataMemberCategory0Attribute(std::type_index type) : DataMemberCategoryAttribute(0, type) {}
};

class DataMemberCategory1Attribute : public DataMemberCategoryAttribute {
public:
    DataMemberCategory1Attribute() : DataMemberCategoryAttribute(1) {}
    explicit DataMemberCategory1Attribute(std::type_index type) : DataMemberCategoryAttribute(1, type) {}
};

class DataMemberCategory2Attribute : public DataMemberCategoryAttribute {
public:
    DataMemberCategory2Attribute() : DataMemberCategoryAttribute(2) {}
    explicit DataMemberCategory2Attribute(std::type_index type) : DataMemberCategoryAttribute(2, type) {}
};

}  // namespace game
