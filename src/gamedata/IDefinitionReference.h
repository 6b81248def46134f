#pragma once

#include <string>

namespace game {

// A record that points at another definition by id. Grouping of records by
// content id skips such records while their reference id is empty.
class IDefinitionReference {
public:
    virtual ~IDefinitionReference() = default;
    [[nodiscard]] virtual const std::string& get_RefId() const = 0;
};

}  // namespace game
