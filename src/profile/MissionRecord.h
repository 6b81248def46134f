#pragma once

#include <cstdint>

#include "storage/MaskedInt.h"
#include "storage/SerializableObject.h"

namespace game {

// The player's record of one mission: its two progress counters, kept masked
// in memory like every saved number the player could edit. Saved with the
// profile.
class MissionRecord : public Ser::SerializableObject {
public:
    [[nodiscard]] std::int32_t get_FirstCount() const { return firstCount.get_Value(); }
    void set_FirstCount(std::int32_t value) { firstCount.set_Value(value); }
    [[nodiscard]] std::int32_t get_SecondCount() const { return secondCount.get_Value(); }
    void set_SecondCount(std::int32_t value) { secondCount.set_Value(value); }

    void Serialize() override {
        SerializeObject("first", &firstCount);
        SerializeObject("second", &secondCount);
        SerializableObject::Serialize();
    }

private:
    Ser::MaskedInt firstCount;
    Ser::MaskedInt secondCount;
};

}  // namespace game
