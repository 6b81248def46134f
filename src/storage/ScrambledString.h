#pragma once

#include <cstdint>
#include <string>

#include "storage/SerializableObject.h"

namespace game::Ser {

// A string held only with its printable ASCII characters (codes 32 to 126)
// rotated by a shift derived from a clock key; the key changes on every read or
// write pass. Other characters are kept as they are.
class ScrambledString : public SerializableObject {
public:
    // The shift is (key mod kModulus) + kModulus, the remainder taking the
    // key's sign: from 1 to 2 * kModulus - 1, never a full turn of 95.
    static constexpr std::int32_t kModulus = 31;
    [[nodiscard]] static std::int32_t ShiftForKey(std::int32_t key) { return key % kModulus + kModulus; }

    ScrambledString() : ScrambledString(std::string(), true) {}
    explicit ScrambledString(const std::string& value) : ScrambledString(value, true) {}
    // Key 0 when clockKey is false.
    ScrambledString(const std::string& value, bool clockKey);

    [[nodiscard]] std::string get_Value() const;
    void set_Value(const std::string& value);
    [[nodiscard]] std::string ToString() const { return get_Value(); }

    // stored form, for inspection: UTF-16 code units
    [[nodiscard]] const std::u16string& get_Scrambled() const { return scrambled; }
    [[nodiscard]] std::int32_t get_Key() const { return key; }

    void Serialize() override;

    static constexpr const char* kTextKey = "m";
    static constexpr const char* kKeyKey = "k";

private:
    std::u16string scrambled;
    std::int32_t key = 0;
};

}  // namespace game::Ser
