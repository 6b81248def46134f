#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace game {

// The key of a localised text, as records and UI elements carry it. It does no
// lookup itself. A key read from a data asset has its flag cleared.
class TextKey {
public:
    TextKey() = default;
    explicit TextKey(std::optional<std::string> key_, bool flag_ = true) : key(std::move(key_)), flag(flag_) {}

    [[nodiscard]] TextKey Clone() const { return *this; }

    // key
    // None until a key is set.
    [[nodiscard]] const std::optional<std::string>& get_Key() const { return key; }
    // The key, or the empty string when none is set.
    [[nodiscard]] const std::string& get_KeyOrEmpty() const;
    // Stores the key when it differs from the stored one (no key counts as a value
    // of its own); answers whether it changed.
    bool SetKey(std::optional<std::string> value);

    [[nodiscard]] bool get_Flag() const { return flag; }
    void set_Flag(bool value) { flag = value; }

    // Equal when the keys are equal (both none included), whatever the flags.
    [[nodiscard]] bool Equals(const TextKey& other) const { return key == other.key; }
    [[nodiscard]] bool operator==(const TextKey& other) const { return Equals(other); }
    // The key's hash; hashing a TextKey without a key is a logic error.
    [[nodiscard]] std::size_t GetHashCode() const;

private:
    std::optional<std::string> key;
    bool flag = true;
};

}  // namespace game

template <>
struct std::hash<game::TextKey> {
    std::size_t operator()(const game::TextKey& value) const { return value.GetHashCode(); }
};
