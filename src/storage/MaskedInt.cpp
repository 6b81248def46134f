#include "storage/MaskedInt.h"

#include "storage/DateTime.h"

namespace game::Ser {

std::int32_t MaskedInt::ClockKey() {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(DateTime::get_UtcNow().ToBinary()));
}

MaskedInt::MaskedInt(std::int32_t value, bool clockKey) : key(clockKey ? ClockKey() : 0) { set_Value(value); }

std::int32_t MaskedInt::Add(std::int32_t delta) {
    auto sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(get_Value()) + static_cast<std::uint32_t>(delta));
    set_Value(sum);
    return sum;
}

void MaskedInt::Serialize() {
    if (get_Skip()) return;
    SerializeInt(kMaskedKey, masked, 0);
    SerializeInt(kKeyKey, key, 0);
    // Not during the checking run of a read: the fields are not stored then.
    if ((get_IsReading() && !get_IsValidating()) || get_IsWriting()) {
        std::int32_t fresh = ClockKey();
        key ^= fresh;
        masked ^= fresh;
    }
    SerializableObject::Serialize();
}

}  // namespace game::Ser
