/*
 * Keeps text as UTF-16 units whose printable ASCII is rotated by a shift taken from the key, and
 * turns it back on request. The stored units and the key belong together: code that changes the
 * key must first take the plain text out and then set it again, as Serialize does.
 */
#include "storage/ScrambledString.h"

#include "core/Utf8.h"
#include "storage/MaskedInt.h"
#include "storage/StringBuilderPool.h"

namespace game::Ser {
namespace {

constexpr std::int32_t kFirst = 32;
constexpr std::int32_t kSpan = 95;

std::u16string Rotate(const std::u16string& units, std::int32_t shift) {
    std::u16string result = units;
    for (char16_t& unit : result) {
        if (unit >= kFirst && unit < kFirst + kSpan) {
            // The second modulo lifts a negative remainder on the way back: with shift 31, '~'
            // (offset 94) becomes offset 30, '>', and 30 - 31 = -1 becomes 94 again.
            std::int32_t offset = ((unit - kFirst + shift) % kSpan + kSpan) % kSpan;
            unit = static_cast<char16_t>(kFirst + offset);
        }
    }
    return result;
}

std::u16string ToUtf16(const std::string& text) {
    std::u16string result;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<std::uint8_t>(text[i]);
        std::uint32_t code = lead;
        std::size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        if (extra > 0) code = lead & (0x3F >> extra);
        ++i;
        for (std::size_t n = 0; n < extra && i < text.size(); ++n, ++i) {
            code = (code << 6) | (static_cast<std::uint8_t>(text[i]) & 0x3F);
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            // U+1F600 less 0x10000 is 0xF600, which gives the pair D83D DE00.
            result += static_cast<char16_t>(0xD800 + (code >> 10));
            result += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            result += static_cast<char16_t>(code);
        }
    }
    return result;
}

void AppendUtf16(std::string& out, const std::u16string& units) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t code = units[i];
        // A surrogate without its partner is passed on as a code of its own.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, code);
    }
}

}  // namespace

// The key must be set before set_Value, which rotates by it; key 0 still gives a shift of 31.
ScrambledString::ScrambledString(const std::string& value, bool clockKey) : key(clockKey ? MaskedInt::ClockKey() : 0) {
    set_Value(value);
}

std::string ScrambledString::get_Value() const {
    std::string builder = StringBuilderPool::Acquire();
    AppendUtf16(builder, Rotate(scrambled, -ShiftForKey(key)));
    std::string result = builder;
    StringBuilderPool::Release(std::move(builder));
    return result;
}

void ScrambledString::set_Value(const std::string& value) { scrambled = Rotate(ToUtf16(value), ShiftForKey(key)); }

void ScrambledString::Serialize() {
    if (get_Skip()) return;
    bool storing = (get_IsReading() && !get_IsValidating()) || get_IsWriting();
    std::string text;
    if (get_IsWriting()) AppendUtf16(text, scrambled);
    SerializeString(kTextKey, text, std::string());
    if (get_IsReading() && !get_IsValidating()) scrambled = ToUtf16(text);
    SerializeInt(kKeyKey, key, 0);
    // The key changes only after text and key have both been written or read, so the stored pair
    // matches. The plain text is taken under the old key before the new one is set.
    if (storing) {
        std::string plain = get_Value();
        key ^= MaskedInt::ClockKey();
        set_Value(plain);
    }
    SerializableObject::Serialize();
}

}  // namespace game::Ser
