#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

namespace game {

// A component that supplies the items of a list by key (the list sources ask
// it). Not the data-bound elements' query interface: the two stay apart.
class IVromiItemProvider {
public:
    virtual ~IVromiItemProvider() = default;
    // Fills `items` for the key (none: the provider's default set), from `first`, at most `count` (0: all).
    virtual void GetItems(const std::optional<std::string>& key, int first, int count, std::vector<std::any>& items) = 0;
};

}  // namespace game
