#pragma once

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

}  // namespace game
