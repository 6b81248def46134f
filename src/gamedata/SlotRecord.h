#pragma once

#include <cstdint>

#include "engine/ScriptableObject.h"

namespace game {

// A record placed in a numbered array by its slot index.
class SlotRecord : public engine::ScriptableObject {
public:
    [[nodiscard]] std::int32_t get_SlotIndex() const { return slotIndex; }
    void set_SlotIndex(std::int32_t value) { slotIndex = value; }

private:
    static const bool registered;
    std::int32_t slotIndex = 0;
};

}  // namespace game
