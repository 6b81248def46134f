#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"
#include "engine/Texture2D.h"
#include "engine/Vector4.h"

namespace game {

// One character of a bitmap font: its rectangle on the page (pixels, from the
// page's top-left), how it sits on the line, and its texture coordinates
// (from the page's bottom-left).
class VromiGlyph {
public:
    std::uint16_t id = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::int16_t xOffset = 0;
    std::int16_t yOffset = 0;
    std::int16_t xAdvance = 0;
    std::uint8_t pageIndex = 0;
    std::uint8_t channel = 0;
    float uvX = 0.0f;
    float uvY = 0.0f;
    float uvWidth = 0.0f;
    float uvHeight = 0.0f;
    // Amount by following character; absent until the glyph's first kerning pair.
    std::optional<std::unordered_map<std::uint16_t, std::int16_t>> kerning;
};

// A bitmap font: a page texture and the description of every character on it,
// read from a text description in lines of key=value pairs:
//
//   info face="Name" size=32 padding=1,1,1,1
//   common lineHeight=32 scaleW=256 scaleH=256 base=26 packed=0
//   page id=0 file="Name_0.png"
//   chars count=N
//   char id=65 x=0 y=0 width=16 height=32 xoffset=0 yoffset=2 xadvance=15 page=0 chnl=15   (N lines)
//   kernings count=K
//   kerning first=65 second=86 amount=-2                                                  (K lines)
//
// Descriptions and pages load from Resources under BuiltInFolder, or through
// the content loader under ContentFolder; a font named "Set/Name" finds its page
// beside its description ("Set/Name_0"). A missing description or page leaves
// the font empty (no glyphs, or no texture); nothing is raised.
class VromiFont {
public:
    // description format keys and folders
    static constexpr std::string_view BuiltInFolder = "Vromi/Fonts/";
    static constexpr std::string_view ContentFolder = "Content/Fonts/";
    // Put in front of the page file name when the font asks for it (the
    // high-resolution page of a font).
    static constexpr std::string_view PagePrefix = "hd_";
    // A font name with this text has its page in the folder of its description.
    static constexpr std::string_view FolderSeparator = "/";

    // Loads the font at once.
    VromiFont(const std::string& name, bool prefixPageName, bool useContentLoader);

    // fields, in the order of the description
    std::string faceName;
    engine::Ref<engine::Texture2D> texture;
    bool prefixPageName = false;
    std::unordered_map<std::uint16_t, VromiGlyph> glyphs;
    engine::Vector4 insets;
    float lineHeight = 0.0f;
    // The description's baseline less the first inset.
    float baseline = 0.0f;
    bool packedFlag = false;
    std::int32_t pageWidth = 0;
    std::int32_t pageHeight = 0;
    // Highest glyph top and lowest glyph bottom above the line's top, in pixels.
    float glyphTop;
    float glyphBottom;
    float descentRatio = 0.5f;
    float ascentRatio = 0.5f;
    float glyphSpan = 0.0f;

    // measuring
    // Sum of the advances (each plus extraSpacing, plus the kerning toward the
    // next character) of the characters that have glyphs, times scale,
    // truncated toward zero. The UTF-8 text is measured in 16-bit character codes.
    [[nodiscard]] int MeasureWidth(std::string_view text, int extraSpacing, float scale) const;
    [[nodiscard]] int MeasureWidth(std::string_view text) const { return MeasureWidth(text, 0, 1.0f); }
    // UTF-8 decoded to 16-bit character codes (past the basic plane as surrogate
    // pairs, a malformed byte as itself), as glyph ids are stored.
    [[nodiscard]] static std::u16string ToUtf16(std::string_view text);
    // The glyph of a character, or null.
    [[nodiscard]] const VromiGlyph* FindGlyph(std::uint16_t character) const;

    // Whether fonts may load now: always outside play, from built-in resources or
    // without the content loader; else once the content loader is initialised.
    [[nodiscard]] static bool CanLoadFonts(bool useContentLoader);

    // parsing of one description line
    // The comma-separated parts of the value after the first occurrence of the
    // key (anywhere in the line) and the next '=', up to the next space.
    [[nodiscard]] static bool TryGetValues(std::string_view line, std::string_view key, std::vector<std::string>& values);
    // The first part, or empty.
    [[nodiscard]] static std::string GetString(std::string_view line, std::string_view key);
    // The first part as a decimal integer; 0 when missing. FormatException for a malformed number.
    [[nodiscard]] static int GetInt(std::string_view line, std::string_view key);
    [[nodiscard]] static bool GetInts(std::string_view line, std::string_view key, std::vector<int>& values);
    // The first four parts as numbers; four zeros when fewer are present.
    [[nodiscard]] static engine::Vector4 GetVector4(std::string_view line, std::string_view key);
    [[nodiscard]] static std::string DescriptionPath(std::string_view name, bool useContentLoader);

private:
    void Load(const std::string& name, bool useContentLoader);
    void ReadGlyph(std::string_view line);
};

}  // namespace game
