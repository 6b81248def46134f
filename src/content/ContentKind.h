#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace game {

// The kind of a downloadable content file. The member names are also texts of
// its download URL and cache path.
enum class ContentKind : std::int32_t { None = 0, Bundle = 1, Audio = 2, Texture = 3, Text = 4, Other = 5 };

inline constexpr int kContentKindCount = 6;

// The member name; "None" for a value outside the enumeration.
[[nodiscard]] constexpr std::string_view ContentKindName(ContentKind kind) {
    switch (kind) {
        case ContentKind::Bundle: return "Bundle";
        case ContentKind::Audio: return "Audio";
        case ContentKind::Texture: return "Texture";
        case ContentKind::Text: return "Text";
        case ContentKind::Other: return "Other";
        case ContentKind::None: break;
    }
    return "None";
}

// Equality of kinds for the kind-keyed tables: equal integer values are equal
// kinds; the hash is the integer value.
struct ContentKindComparer {
    [[nodiscard]] bool Equals(ContentKind a, ContentKind b) const {
        return static_cast<std::int32_t>(a) == static_cast<std::int32_t>(b);
    }
    [[nodiscard]] std::size_t GetHashCode(ContentKind kind) const {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(kind)));
    }
    [[nodiscard]] bool operator()(ContentKind a, ContentKind b) const { return Equals(a, b); }
    [[nodiscard]] std::size_t operator()(ContentKind kind) const { return GetHashCode(kind); }
};

// Ordering of kinds by integer value: Compare gives -1, 0 or 1; the call
// operator is the matching less-than.
struct ContentKindOrder {
    [[nodiscard]] int Compare(ContentKind a, ContentKind b) const {
        const auto x = static_cast<std::int32_t>(a);
        const auto y = static_cast<std::int32_t>(b);
        return x < y ? -1 : (x == y ? 0 : 1);
    }
    [[nodiscard]] bool operator()(ContentKind a, ContentKind b) const { return Compare(a, b) < 0; }
};

}  // namespace game
