#pragma once

#include <cstdint>
#include <string>

#include "storage/SerializableObject.h"

namespace game::Ser {

// A 32-bit integer held only as value XOR key. The key comes from the clock and
// changes on every read or write pass, so neither stored number repeats from
// one save to the next; the value never changes by re-keying.
class MaskedInt : public SerializableObject {
public:
    // The low 32 bits of the current UTC tick count.
    [[nodiscard]] static std::int32_t ClockKey();

    MaskedInt() : MaskedInt(0, true) {}
    explicit MaskedInt(std::int32_t value) : MaskedInt(value, true) {}
    // Key 0 when clockKey is false.
    MaskedInt(std::int32_t value, bool clockKey);

    [[nodiscard]] std::int32_t get_Value() const { return masked ^ key; }
    void set_Value(std::int32_t value) { masked = value ^ key; }
    // The new value: value + delta with 32-bit wrap-around.
    std::int32_t Add(std::int32_t delta);
    [[nodiscard]] std::string ToString() const { return std::to_string(get_Value()); }

    // stored form, for inspection
    [[nodiscard]] std::int32_t get_Masked() const { return masked; }
    [[nodiscard]] std::int32_t get_Key() const { return key; }

    void Serialize() override;

    static constexpr const char* kMaskedKey = "m";
    static constexpr const char* kKeyKey = "k";

private:
    std::int32_t masked = 0;
    std::int32_t key = 0;
};

// The same storage read as an unsigned 32-bit integer.
class MaskedIntVariant : public MaskedInt {
public:
    MaskedIntVariant() : MaskedInt() {}
    explicit MaskedIntVariant(std::uint32_t value) : MaskedInt(static_cast<std::int32_t>(value)) {}
    MaskedIntVariant(std::uint32_t value, bool clockKey) : MaskedInt(static_cast<std::int32_t>(value), clockKey) {}

    [[nodiscard]] std::uint32_t get_Value() const { return static_cast<std::uint32_t>(MaskedInt::get_Value()); }
    void set_Value(std::uint32_t value) { MaskedInt::set_Value(static_cast<std::int32_t>(value)); }
    void Add(std::uint32_t delta) { MaskedInt::Add(static_cast<std::int32_t>(delta)); }
    [[nodiscard]] std::string ToString() const { return std::to_string(get_Value()); }
};

}  // namespace game::Ser
