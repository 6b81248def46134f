/*
 * Builds a bitmap font from a text description and a page texture, then answers glyph lookups and
 * width measurements from the tables it filled. The constructor runs Load, which consumes the
 * lines strictly in order: face, page metrics, page file, glyph count and glyphs, kerning count
 * and pairs. Later parts lean on earlier ones: ReadGlyph divides by the page size, and kerning is
 * attached to glyphs already stored. A missing description or texture ends loading quietly, while
 * a malformed number throws. The getters at the end take key=value fields out of a line and use no
 * font state.
 */
#include "vromi/VromiFont.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "content/ContentLoader.h"
#include "engine/Application.h"
#include "engine/Exceptions.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiSettings.h"

namespace game {

namespace {

// description keys
constexpr std::string_view kFace = "face";
constexpr std::string_view kInsets = "padding";
constexpr std::string_view kLineHeight = "lineHeight";
constexpr std::string_view kPageWidth = "scaleW";
constexpr std::string_view kPageHeight = "scaleH";
constexpr std::string_view kBaseline = "base";
constexpr std::string_view kPacked = "packed";
// Read from two lines: the one before the glyphs and the one before the kerning pairs.
constexpr std::string_view kCount = "count";
// From here to kChannel: the keys of a glyph line, read by ReadGlyph.
constexpr std::string_view kId = "id";
constexpr std::string_view kX = "x";
constexpr std::string_view kY = "y";
constexpr std::string_view kWidth = "width";
constexpr std::string_view kHeight = "height";
constexpr std::string_view kXOffset = "xoffset";
constexpr std::string_view kYOffset = "yoffset";
constexpr std::string_view kXAdvance = "xadvance";
constexpr std::string_view kPage = "page";
constexpr std::string_view kChannel = "chnl";
// The three keys of a kerning line.
constexpr std::string_view kFirst = "first";
constexpr std::string_view kSecond = "second";
constexpr std::string_view kAmount = "amount";
// Taken out of the face value before trimming.
constexpr std::string_view kFaceQuote = "\"";

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// Accepts a whole integer and nothing else: "12px" fails because parsing stops before the end, and
// a number too large for int fails through the error code.
int ParseInt(std::string_view text, std::string_view key) {
    int value = 0;
    const std::string trimmed = Trim(text);
    const char* begin = trimmed.data();
    const char* end = begin + trimmed.size();
    // std::from_chars takes a minus sign but not a plus sign, so the plus is stepped over.
    if (!trimmed.empty() && *begin == '+') ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (trimmed.empty() || error != std::errc() || stop != end)
        throw engine::FormatException("Font description: the value '" + trimmed + "' of '" + std::string(key) +
                                      "' is not an integer");
    return value;
}

float ParseFloat(const std::string& text, std::string_view key) {
    std::istringstream in(Trim(text));
    // The classic locale keeps the dot as decimal point whatever the program's global locale is.
    in.imbue(std::locale::classic());
    float value = 0.0f;
    // The eof test rejects trailing characters, so "1.5x" throws instead of reading as 1.5.
    if (!(in >> value) || !in.eof())
        throw engine::FormatException("Font description: the value '" + text + "' of '" + std::string(key) +
                                      "' is not a number");
    return value;
}

// The text as 16-bit character codes, as glyph ids are stored: UTF-8 decoded,
// characters past the basic plane as surrogate pairs, a malformed byte as itself.
std::u16string Utf16Units(std::string_view text) {
    std::u16string units;
    // Enough for any input: no byte yields more than one unit, and four bytes yield at most two.
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start a
        // sequence, such as a stray continuation byte.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        char32_t code = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes E9.
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            units.push_back(lead);
            // Moves on by one byte only, so the bytes after a broken lead are each tried as a new
            // start.
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            // U+1F600 leaves F600 here, which splits into the units D83D and DE00.
            code -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(code));
        }
        i += static_cast<std::size_t>(length);
    }
    return units;
}

// The content loader returns a general object, so the cast gives null for an asset of another type
// and the caller treats it as missing.
engine::TextAsset* LoadText(const std::string& path, bool useContentLoader) {
    if (useContentLoader)
        return dynamic_cast<engine::TextAsset*>(ContentLoader::Load(
            path, engine::TypeRegistry::Find<engine::TextAsset>(), ContentLoader::get_LoadingMode()));
    return engine::Resources::Load<engine::TextAsset>(path);
}

engine::Texture2D* LoadTexture(const std::string& path, bool useContentLoader) {
    if (useContentLoader)
        return dynamic_cast<engine::Texture2D*>(ContentLoader::Load(
            path, engine::TypeRegistry::Find<engine::Texture2D>(), ContentLoader::get_LoadingMode()));
    return engine::Resources::Load<engine::Texture2D>(path);
}


}  // namespace

// The extremes start at opposite infinities so that the first glyph replaces both. They and
// prefixPageName must be set before Load, which reads them.
VromiFont::VromiFont(const std::string& name, bool prefixPageName, bool useContentLoader)
    : prefixPageName(prefixPageName),
      glyphTop(-std::numeric_limits<float>::infinity()),
      glyphBottom(std::numeric_limits<float>::infinity()) {
    Load(name, useContentLoader);
}

void VromiFont::Load(const std::string& name, bool useContentLoader) {
    const engine::TextAsset* description = LoadText(DescriptionPath(name, useContentLoader), useContentLoader);
    if (description == nullptr) return;
    const std::vector<std::string> lines = VromiSettings::ReadLines(*description, false);
    std::size_t next = 0;
    // Past the last line this gives an empty view, in which every key is missing and integers read
    // as 0. A file that ends before the kerning count thus has no pairs. The views point into
    // lines, which stays unchanged until Load returns.
    auto line = [&lines, &next]() -> std::string_view {
        return next < lines.size() ? std::string_view(lines[next++]) : std::string_view();
    };

    const std::string_view info = line();
    std::string face = GetString(info, kFace);
    // Removes every quote, wherever it stands in the value.
    for (auto at = face.find(kFaceQuote); at != std::string::npos; at = face.find(kFaceQuote))
        face.erase(at, kFaceQuote.size());
    faceName = Trim(face);
    insets = GetVector4(info, kInsets);

    const std::string_view common = line();
    lineHeight = static_cast<float>(GetInt(common, kLineHeight));
    pageWidth = GetInt(common, kPageWidth);
    pageHeight = GetInt(common, kPageHeight);
    // The first padding number is taken off: a base of 26 with padding 2,2,2,2 gives a baseline of
    // 24. The insets must be read before this.
    baseline = static_cast<float>(GetInt(common, kBaseline)) - insets.x;
    packedFlag = GetInt(common, kPacked) != 0;

    const std::string_view page = line();
    std::string pageFile;
    if (const auto quote = page.find('"'); quote != std::string_view::npos) {
        // Takes the text from the first quote to the next dot, so file="menu_0.png" gives menu_0
        // and the asset is loaded without its extension.
        const auto dot = page.find('.', quote + 1);
        pageFile = std::string(page.substr(quote + 1, dot == std::string_view::npos ? std::string_view::npos
                                                                                     : dot - quote - 1));
    }
    if (prefixPageName) pageFile.insert(0, PagePrefix);
    std::string pagePath(useContentLoader ? ContentFolder : BuiltInFolder);
    // A font named with a folder has its page in that folder: "ui/title" puts "ui/" ahead of the
    // page name.
    if (name.find(FolderSeparator) != std::string::npos) pagePath += name.substr(0, name.find('/') + 1);
    pagePath += pageFile;
    texture = LoadTexture(pagePath, useContentLoader);
    // The face and page metrics are already set at this point, but no glyph is stored, so lookups
    // find nothing.
    if (texture == nullptr) return;

    const int glyphCount = GetInt(line(), kCount);
    // A negative count would turn into a huge size, so it is raised to 0 first.
    glyphs.reserve(static_cast<std::size_t>(std::max(glyphCount, 0)));
    for (int i = 0; i < glyphCount; ++i) ReadGlyph(line());

    glyphSpan = glyphTop - glyphBottom;
    // With a top of 24 and a bottom of -8 the span is 32, the descent ratio 8/24, about 0.33, and
    // the ascent ratio about 0.67. A top of exactly 0 cannot be the divisor, so the fraction is
    // turned over.
    if (glyphTop > glyphBottom && glyphTop != 0.0f)
        descentRatio = std::fabs(glyphBottom / glyphTop);
    else if (glyphBottom != 0.0f)
        descentRatio = std::fabs(glyphTop / glyphBottom);
    ascentRatio = 1.0f - descentRatio;

    const int kerningCount = GetInt(line(), kCount);
    for (int i = 0; i < kerningCount; ++i) {
        const std::string_view pair = line();
        const auto first = static_cast<std::uint16_t>(GetInt(pair, kFirst));
        const auto second = static_cast<std::uint16_t>(GetInt(pair, kSecond));
        const auto amount = static_cast<std::int16_t>(GetInt(pair, kAmount));
        // The pair is kept on its first character, keyed by the second, which is how MeasureWidth
        // looks it up.
        const auto owner = glyphs.find(first);
        if (owner == glyphs.end()) break;  // a pair for a missing character ends the file
        auto& table = owner->second.kerning;
        // The table is created with the first pair, so a glyph without kerning carries none.
        if (!table) table.emplace();
        if (!table->emplace(second, amount).second)
            throw engine::ArgumentException("Font '" + name + "': the kerning pair " + std::to_string(first) + ", " +
                                            std::to_string(second) + " is listed twice");
    }
}

void VromiFont::ReadGlyph(std::string_view line) {
    VromiGlyph glyph;
    glyph.id = static_cast<std::uint16_t>(GetInt(line, kId));
    glyph.x = static_cast<std::int16_t>(GetInt(line, kX));
    glyph.y = static_cast<std::int16_t>(GetInt(line, kY));
    glyph.width = static_cast<std::int16_t>(GetInt(line, kWidth));
    glyph.height = static_cast<std::int16_t>(GetInt(line, kHeight));
    glyph.xOffset = static_cast<std::int16_t>(GetInt(line, kXOffset));
    glyph.yOffset = static_cast<std::int16_t>(GetInt(line, kYOffset));
    glyph.xAdvance = static_cast<std::int16_t>(GetInt(line, kXAdvance));
    glyph.pageIndex = static_cast<std::uint8_t>(GetInt(line, kPage));
    glyph.channel = static_cast<std::uint8_t>(GetInt(line, kChannel));
    const auto width = static_cast<float>(pageWidth);
    const auto height = static_cast<float>(pageHeight);
    glyph.uvX = static_cast<float>(glyph.x) / width;
    glyph.uvWidth = static_cast<float>(glyph.width) / width;
    // Must be computed before uvY, which uses it.
    glyph.uvHeight = static_cast<float>(glyph.height) / height;
    // The page is addressed from its top, texture coordinates from its bottom.
    glyph.uvY = 1.0f - (static_cast<float>(glyph.y) / height + glyph.uvHeight);
    // Heights are measured upwards from the baseline: baseline 24, offset 4 and height 28 give a
    // top of 20 and a bottom of -8, below the line.
    const float top = baseline - static_cast<float>(glyph.yOffset);
    const float bottom = top - static_cast<float>(glyph.height);
    glyphs.emplace(glyph.id, glyph);  // the first glyph of an id wins
    glyphTop = std::max(glyphTop, top);
    glyphBottom = std::min(glyphBottom, bottom);
}

// The pointer leads into the font's own table, so it must not be used after the font is gone. Null
// means the font lacks the character.
const VromiGlyph* VromiFont::FindGlyph(std::uint16_t character) const {
    const auto it = glyphs.find(character);
    return it != glyphs.end() ? &it->second : nullptr;
}

std::u16string VromiFont::ToUtf16(std::string_view text) {
    return Utf16Units(text);
}

// Characters without a glyph add nothing, not even the extra spacing. Advances 10 and 8 with
// spacing 1 and a kerning of -2 between them give 9 + 9 = 18; at scale 0.75 that is 13.5, returned
// as 13.
int VromiFont::MeasureWidth(std::string_view text, int extraSpacing, float scale) const {
    const std::u16string characters = ToUtf16(text);
    int total = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const VromiGlyph* glyph = FindGlyph(characters[i]);
        if (glyph == nullptr) continue;
        int step = glyph->xAdvance + extraSpacing;
        // The last character has no successor, so its kerning is not consulted; its extra spacing
        // still counts.
        if (glyph->kerning && i + 1 < characters.size()) {
            const auto amount = glyph->kerning->find(characters[i + 1]);
            if (amount != glyph->kerning->end()) step += amount->second;
        }
        total += step;
    }
    // Scaling the sum once, rather than each step, keeps rounding from building up along the text.
    return static_cast<int>(std::trunc(static_cast<float>(total) * scale));
}

// Only a playing application that uses the content loader outside resources mode has to wait for
// it to be initialised.
bool VromiFont::CanLoadFonts(bool useContentLoader) {
    if (!engine::Application::get_isPlaying() || ContentLoader::IsResourcesMode() || !useContentLoader) return true;
    return ContentLoader::get_IsInitialized();
}

// Finds the key as plain text at its first occurrence, then reads from the next equals sign to the
// following space or the line's end. A short key such as x must therefore come ahead of longer
// names containing it, like xoffset. False means the key or its equals sign is absent.
bool VromiFont::TryGetValues(std::string_view line, std::string_view key, std::vector<std::string>& values) {
    values.clear();
    const auto at = line.find(key);
    if (at == std::string_view::npos) return false;
    const auto equals = line.find('=', at);
    if (equals == std::string_view::npos) return false;
    const auto end = line.find(' ', equals + 1);
    const std::string value =
        Trim(line.substr(equals + 1, end == std::string_view::npos ? std::string_view::npos : end - equals - 1));
    std::size_t start = 0;
    // "1,2,3,4" gives four texts and "1,,3" gives an empty middle one. An empty value still gives
    // one empty text, so a true result comes with at least one entry.
    while (true) {
        const auto comma = value.find(',', start);
        values.push_back(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return true;
}

std::string VromiFont::GetString(std::string_view line, std::string_view key) {
    std::vector<std::string> values;
    return TryGetValues(line, key, values) && !values.empty() ? values.front() : std::string();
}

// A missing key reads as 0, but a key that is present with an empty or malformed value throws from
// ParseInt.
int VromiFont::GetInt(std::string_view line, std::string_view key) {
    std::vector<std::string> values;
    if (!TryGetValues(line, key, values)) return 0;
    return ParseInt(values.front(), key);
}

bool VromiFont::GetInts(std::string_view line, std::string_view key, std::vector<int>& values) {
    values.clear();
    std::vector<std::string> texts;
    if (!TryGetValues(line, key, texts)) return false;
    // A malformed entry throws partway, leaving the numbers before it in values.
    for (const std::string& text : texts) values.push_back(ParseInt(text, key));
    return true;
}

engine::Vector4 VromiFont::GetVector4(std::string_view line, std::string_view key) {
    std::vector<std::string> values;
    // Fewer than four numbers count as none at all; anything past the fourth is ignored.
    if (!TryGetValues(line, key, values) || values.size() < 4) return {};
    return {ParseFloat(values[0], key), ParseFloat(values[1], key), ParseFloat(values[2], key),
            ParseFloat(values[3], key)};
}

// The folder is joined directly to the name, without adding a separator or an extension.
std::string VromiFont::DescriptionPath(std::string_view name, bool useContentLoader) {
    return std::string(useContentLoader ? ContentFolder : BuiltInFolder) + std::string(name);
}

}  // namespace game
