#pragma once

#include <cstdint>

#include "gamedata/NamedDefinition.h"

namespace game {

// One playable location: its group and whether it is offered.
class LocationDefinition : public NamedDefinition {
public:
    [[nodiscard]] std::int32_t get_Group() const { return group; }
    void set_Group(std::int32_t value) { group = value; }
    [[nodiscard]] bool get_Hidden() const { return hidden; }
    void set_Hidden(bool value) { hidden = value; }
    // The number the location-by-number search matches; -1 when unset.
    [[nodiscard]] std::int32_t get_CachedIndex() const { return cachedIndex; }
    void set_CachedIndex(std::int32_t value) { cachedIndex = value; }

    // True while the location is switched off.
    [[nodiscard]] bool IsExcluded() const { return hidden; }
    [[nodiscard]] std::int32_t GetDefaultGroup() const { return 0; }

private:
    static const bool registered;
    std::int32_t group = 0;
    bool hidden = false;
    std::int32_t cachedIndex = -1;
};

}  // namespace game
