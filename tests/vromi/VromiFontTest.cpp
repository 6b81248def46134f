/*
 * Builds bitmap fonts from a text description and a page image and checks their glyphs, metrics,
 * kerning, measured widths and error handling. Most tests write both files into temporary assets
 * first, because the font reads them while it is constructed. The parsing helpers are also tested
 * alone on a single line. The last test loads the shipped settings and font instead, and has to
 * clear cached resources and settings before and after, so that neither side sees the other's.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/TempAssets.h"
#include "common/TempDataFolder.h"
#include "engine/Resources.h"
#include "engine/Exceptions.h"
#include "engine/Texture2D.h"
#include "vromi/VromiFont.h"
#include "vromi/VromiSettings.h"

namespace {

using game::VromiFont;

// Two glyphs A (65) and V (86), a space, a repeated A that must not win, and
// kerning pairs of which the third names a character without a glyph (which
// ends the file: the V-V pair after it is never read).
constexpr const char* kDescription =
    "info face=\"TestSans\" size=32 bold=0 padding=2,1,1,1 spacing=1,1\n"
    "common lineHeight=36 scaleW=256 scaleH=256 base=30 packed=1\n"
    "page id=0 file=\"TestSans_0.png\"\n"
    "chars count=5\n"
    "char id=65 x=0 y=0 width=16 height=32 xoffset=0 yoffset=2 xadvance=10 page=0 chnl=15\n"
    "char id=86 x=16 y=32 width=12 height=20 xoffset=1 yoffset=10 xadvance=10 page=0 chnl=15\n"
    "char id=65 x=99 y=99 width=1 height=1 xoffset=0 yoffset=0 xadvance=99 page=0 chnl=15\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\n"
    "char id=233 x=40 y=0 width=10 height=20 xoffset=0 yoffset=10 xadvance=7 page=0 chnl=15\n"
    "kernings count=4\n"
    "kerning first=65 second=86 amount=-2\n"
    "kerning first=86 second=65 amount=-1\n"
    "kerning first=90 second=65 amount=-4\n"
    "kerning first=86 second=86 amount=-3\n";

// A real PNG, so the texture loads. Its 8 x 8 size differs from the 256 x 256 in the description,
// and the expected coordinates below follow the description.
std::string PagePng() {
    engine::Texture2D page(8, 8, engine::TextureFormat::Alpha8, false);
    const auto bytes = page.EncodeToPNG();
    return {bytes.begin(), bytes.end()};
}

class VromiFontTest : public ::testing::Test {
protected:
    // An empty page path writes the description alone, which is how the test of a missing page
    // gets its font.
    void WriteFont(const std::string& descriptionPath, const std::string& pagePath) {
        assets.Write("Resources/" + descriptionPath + ".txt", kDescription);
        if (!pagePath.empty()) assets.Write("Resources/" + pagePath + ".png", PagePng());
    }
    TempAssets assets;
};

TEST_F(VromiFontTest, GlyphRectanglesBecomeTextureCoordinatesFromTheBottom) {
    WriteFont("Vromi/Fonts/TestSans", "Vromi/Fonts/TestSans_0");
    const VromiFont font("TestSans", false, false);
    ASSERT_NE(font.texture.get(), nullptr);
    // Five char lines give four glyphs, since the repeated A is left out.
    EXPECT_EQ(font.glyphs.size(), 4u);
    struct Case {
        std::uint16_t id;
        float uvX, uvY, uvWidth, uvHeight;
        int xAdvance;
    };
    // Pixel rows count from the top and v from the bottom, so uvY is the glyph's lower edge: for
    // V, 1 - (32 + 20) / 256 = 0.796875. The zero-height space at row 0 ends up at 1. The repeated
    // A would have given an advance of 99.
    const Case cases[] = {
        {65, 0.0f, 0.875f, 0.0625f, 0.125f, 10},  // the first A, not the repeated one
        {86, 0.0625f, 0.796875f, 0.046875f, 0.078125f, 10},
        {32, 0.0f, 1.0f, 0.0f, 0.0f, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const game::VromiGlyph* glyph = font.FindGlyph(c.id);
        ASSERT_NE(glyph, nullptr);
        EXPECT_FLOAT_EQ(glyph->uvX, c.uvX);
        EXPECT_FLOAT_EQ(glyph->uvY, c.uvY);
        EXPECT_FLOAT_EQ(glyph->uvWidth, c.uvWidth);
        EXPECT_FLOAT_EQ(glyph->uvHeight, c.uvHeight);
        EXPECT_EQ(glyph->xAdvance, c.xAdvance);
    }
}

TEST_F(VromiFontTest, DescriptionGivesMetricsAndRatios) {
    WriteFont("Vromi/Fonts/TestSans", "Vromi/Fonts/TestSans_0");
    const VromiFont font("TestSans", false, false);
    EXPECT_EQ(font.faceName, "TestSans");
    EXPECT_EQ(font.insets, engine::Vector4(2, 1, 1, 1));
    EXPECT_FLOAT_EQ(font.lineHeight, 36.0f);
    // The other heights are measured from this baseline: a glyph's top is the baseline less its
    // yoffset, 28 - 2 = 26 for A, and its bottom lies its height lower, 26 - 32 = -6.
    EXPECT_FLOAT_EQ(font.baseline, 28.0f);  // 30 less the first inset
    EXPECT_TRUE(font.packedFlag);
    EXPECT_EQ(font.pageWidth, 256);
    EXPECT_EQ(font.pageHeight, 256);
    // Tops: A 26, V 18, space 28, repeated A 28; bottoms: A -6, V -2, space 28, repeated A 27.
    EXPECT_FLOAT_EQ(font.glyphTop, 28.0f);
    // The repeated A takes part in these extremes even though it is not stored as a glyph.
    EXPECT_FLOAT_EQ(font.glyphBottom, -6.0f);
    // Highest top less lowest bottom, 28 - (-6) = 34.
    EXPECT_FLOAT_EQ(font.glyphSpan, 34.0f);
    EXPECT_FLOAT_EQ(font.descentRatio, 6.0f / 28.0f);
    EXPECT_FLOAT_EQ(font.ascentRatio, 1.0f - 6.0f / 28.0f);
}

TEST_F(VromiFontTest, KerningPairsStopAtACharacterWithoutGlyph) {
    WriteFont("Vromi/Fonts/TestSans", "Vromi/Fonts/TestSans_0");
    const VromiFont font("TestSans", false, false);
    const game::VromiGlyph* a = font.FindGlyph('A');
    const game::VromiGlyph* v = font.FindGlyph('V');
    // A pair is kept on the glyph of its first character under the code of the second, so A then V
    // and V then A are separate entries. The optional stays empty for a glyph that starts no pair,
    // as the space shows, so callers must test it before use.
    ASSERT_TRUE(a->kerning.has_value());
    EXPECT_EQ(a->kerning->at('V'), -2);
    ASSERT_TRUE(v->kerning.has_value());
    EXPECT_EQ(v->kerning->at('A'), -1);
    EXPECT_EQ(v->kerning->count('V'), 0u);
    EXPECT_FALSE(font.FindGlyph(' ')->kerning.has_value());
}

TEST_F(VromiFontTest, MeasureWidthAddsAdvancesAndKerning) {
    WriteFont("Vromi/Fonts/TestSans", "Vromi/Fonts/TestSans_0");
    const VromiFont font("TestSans", false, false);
    struct Case {
        const char* text;
        int extraSpacing;
        float scale;
        int width;
    };
    // "AV" is 10 + 10 - 2 = 18. In "A V" the space stands between the letters, so no kerning
    // applies: 10 + 5 + 10 = 25. A character without a glyph adds neither advance nor spacing, so
    // "AVx" with spacing 1 is 18 + 2 = 20. Spacing of -12 gives 18 - 24 = -6. Scaled widths are
    // cut toward zero: 18 * 0.3 = 5.4 becomes 5, and -5.4 becomes -5.
    const Case cases[] = {
        {"", 0, 1.0f, 0},        {"xyz", 0, 1.0f, 0},     {"AV", 0, 1.0f, 18},   {"AV", 0, 0.5f, 9},
        {"VA", 0, 1.0f, 19},     {"A V", 0, 1.0f, 25},    {"AVx", 1, 1.0f, 20},  {"AV", 0, 0.3f, 5},
        {"V", 0, 1.0f, 10},      {"AV", -12, 1.0f, -6},   {"AV", 0, -0.3f, -5},
        {"A\xC3\xA9", 0, 1.0f, 17},  // e acute is one character of two UTF-8 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "' spacing " + std::to_string(c.extraSpacing) + " scale " +
                     std::to_string(c.scale));
        EXPECT_EQ(font.MeasureWidth(c.text, c.extraSpacing, c.scale), c.width);
    }
    EXPECT_EQ(font.MeasureWidth("AV"), 18);
}

TEST_F(VromiFontTest, PageIsFoundBesideTheDescriptionAndWithItsPrefix) {
    struct Case {
        const char* name;
        bool prefix;
        const char* description;
        const char* page;
    };
    // The page named in the description is looked for in the description's own folder. With the
    // prefix flag, "hd_" goes before the page's name but not before the description's.
    const Case cases[] = {
        {"Set/TestSans", false, "Vromi/Fonts/Set/TestSans", "Vromi/Fonts/Set/TestSans_0"},
        {"TestSans", true, "Vromi/Fonts/TestSans", "Vromi/Fonts/hd_TestSans_0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops resources loaded by the row before, so each font is read from the files just
        // written.
        TempAssets::ForgetLoaded();
        WriteFont(c.description, c.page);
        const VromiFont font(c.name, c.prefix, false);
        EXPECT_NE(font.texture.get(), nullptr);
        EXPECT_EQ(font.glyphs.size(), 4u);
    }
}

TEST_F(VromiFontTest, RepeatedKerningPairIsAnErrorOfTheData) {
    std::string description = kDescription;
    // Both texts are 18 characters long, so the rest of the line is untouched; the A-V pair now
    // stands in the file twice.
    description.replace(description.find("first=86 second=65"), 18, "first=65 second=86");
    assets.Write("Resources/Vromi/Fonts/Twice.txt", description);
    assets.Write("Resources/Vromi/Fonts/TestSans_0.png", PagePng());
    // The font itself lets the error out; turning it into a log entry and a null font is left to
    // the settings, as the next test shows.
    EXPECT_THROW(VromiFont("Twice", false, false), engine::ArgumentException);
}

// The settings make no font of a damaged description: the error names the font's file, and the
// font is not read again until the settings reload.
TEST_F(VromiFontTest, TheSettingsLeaveOutAFontWhoseDescriptionCannotBeRead) {
    std::string twice = kDescription;
    twice.replace(twice.find("first=86 second=65"), 18, "first=65 second=86");
    std::string malformed = kDescription;
    // Hits the first glyph's advance, which then is not a number, so this description fails for
    // another reason than the repeated pair.
    malformed.replace(malformed.find("xadvance=10"), 11, "xadvance=ten");
    const struct {
        const char* name;
        std::string description;
    } cases[] = {{"Twice", twice}, {"Malformed", malformed}};
    // The settings remember what they have loaded, failures included, so they are reset here and
    // again at the end to keep this test apart from others.
    game::VromiSettings::ResetForTests();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        assets.Write(std::string("Resources/Vromi/Fonts/") + each.name + ".txt", each.description);
        assets.Write("Resources/Vromi/Fonts/TestSans_0.png", PagePng());
        LogCapture log;
        const game::FontEntry entry{each.name, false, false, 0, {"en"}};
        EXPECT_EQ(game::VromiSettings::GetFont(entry), nullptr);
        EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
        EXPECT_TRUE(log.Contains(engine::LogType::Error, std::string("'") + each.name + "' (Vromi/Fonts/" + each.name))
            << log.Dump();
        // The second request must return null from memory: reading the damaged file again would
        // log a second error.
        EXPECT_EQ(game::VromiSettings::GetFont(entry), nullptr);
        EXPECT_EQ(log.Count(engine::LogType::Error), 1) << "read once";
    }
    game::VromiSettings::ResetForTests();
}

TEST_F(VromiFontTest, MissingFilesLeaveTheFontEmpty) {
    const VromiFont nothing("Absent", false, false);
    EXPECT_TRUE(nothing.faceName.empty());
    EXPECT_EQ(nothing.texture.get(), nullptr);
    EXPECT_TRUE(nothing.glyphs.empty());
    EXPECT_EQ(nothing.MeasureWidth("AV"), 0);

    WriteFont("Vromi/Fonts/NoPage", "");
    const VromiFont noPage("NoPage", false, false);
    // The face name is read although the page is missing, but without a texture no glyphs are
    // kept.
    EXPECT_EQ(noPage.faceName, "TestSans");
    EXPECT_EQ(noPage.texture.get(), nullptr);
    EXPECT_TRUE(noPage.glyphs.empty());
}

TEST(VromiFontParsing, ValuesAreFoundByKeyAnywhereInTheLine) {
    const std::string line = "common lineHeight=36 padding=1,2,3 spacing=4,5,6,7 name=\"Quoted\"";
    struct Case {
        const char* key;
        bool found;
        std::vector<std::string> values;
    };
    // Values come back as raw text split at commas, with quotes left on; removing them or turning
    // them into numbers is up to the caller.
    const Case cases[] = {
        {"lineHeight", true, {"36"}},
        {"padding", true, {"1", "2", "3"}},
        {"name", true, {"\"Quoted\""}},
        {"missing", false, {}},
        // The first occurrence of the text counts, even inside another key.
        {"Height", true, {"36"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::vector<std::string> values;
        EXPECT_EQ(VromiFont::TryGetValues(line, c.key, values), c.found);
        EXPECT_EQ(values, c.values);
    }
    // The key's text alone is not enough: without an equals sign after it, no value is found.
    EXPECT_FALSE([] {
        std::vector<std::string> values;
        return VromiFont::TryGetValues("key without equals", "key", values);
    }());
    // A missing key gives an empty string or 0, so a caller of these two cannot tell a missing
    // value from one that is really empty or zero.
    EXPECT_EQ(VromiFont::GetString(line, "missing"), "");
    EXPECT_EQ(VromiFont::GetInt(line, "missing"), 0);
    EXPECT_EQ(VromiFont::GetInt(line, "lineHeight"), 36);
    // A vector needs exactly the four numbers it holds; with three, the result is all zeros and
    // not a partly filled vector.
    EXPECT_EQ(VromiFont::GetVector4(line, "padding"), engine::Vector4(0, 0, 0, 0));  // three numbers
    EXPECT_EQ(VromiFont::GetVector4(line, "spacing"), engine::Vector4(4, 5, 6, 7));
    std::vector<int> ints;
    EXPECT_TRUE(VromiFont::GetInts(line, "padding", ints));
    EXPECT_EQ(ints, (std::vector<int>{1, 2, 3}));
    // The flag picks the root folder, and any folder inside the name is kept below it.
    EXPECT_EQ(VromiFont::DescriptionPath("Set/Name", false), "Vromi/Fonts/Set/Name");
    EXPECT_EQ(VromiFont::DescriptionPath("Name", true), "Content/Fonts/Name");
}

}  // namespace

// The shipped settings name one built-in font for the Latin and Cyrillic
// languages; its page loads and its glyphs cover the printable ASCII range,
// each inside the page, with kerning read for the common pairs.
TEST(VromiShippedFont, TheSettingsListTheDefaultFontAndItsGlyphsLieOnItsPage) {
    const TempDataFolder folder(ShippedAssetsDir());
    // Done once the shipped folder is in place, so that settings and fonts are read from there and
    // not taken from an earlier test's cache.
    engine::Resources::UnloadAll();
    game::VromiSettings::ResetForTests();
    const std::vector<game::FontEntry>& entries = game::VromiSettings::get_FontEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "Default");
    EXPECT_FALSE(entries[0].fromContent);
    EXPECT_EQ(game::VromiSettings::get_DefaultLayer(), 8);
    EXPECT_TRUE(game::VromiSettings::get_WidgetFlag());
    EXPECT_EQ(game::VromiSettings::get_DefaultTableName(), "Strings");
    for (const char* language : {"en", "fr", "ru"}) {
        const auto font = game::VromiSettings::FindFont("", language);
        ASSERT_NE(font, nullptr) << language;
        // The same object is expected, not an equal one: all three languages share the font loaded
        // for the entry.
        EXPECT_EQ(font, game::VromiSettings::GetFont(entries[0])) << language;
    }
    const auto font = game::VromiSettings::GetFont(entries[0]);
    ASSERT_NE(font->texture.get(), nullptr);
    // Glyph coordinates are fractions of the page size in the description, so an image of another
    // size would shift every glyph.
    EXPECT_EQ(font->texture->get_width(), font->pageWidth);
    EXPECT_EQ(font->texture->get_height(), font->pageHeight);
    EXPECT_GT(font->baseline - font->insets.x - font->insets.z, 0.0f);
    EXPECT_FALSE(font->packedFlag);
    for (std::uint16_t c = 32; c <= 126; ++c) {
        const game::VromiGlyph* glyph = font->FindGlyph(c);
        ASSERT_NE(glyph, nullptr) << c;
        EXPECT_GT(glyph->xAdvance, 0) << c;
        EXPECT_GE(glyph->uvX, 0.0f) << c;
        EXPECT_GE(glyph->uvY, 0.0f) << c;
        EXPECT_LE(glyph->uvX + glyph->uvWidth, 1.0f) << c;
        EXPECT_LE(glyph->uvY + glyph->uvHeight, 1.0f) << c;
        // The space moves the pen but has no picture, so a width is asked of the other characters
        // alone.
        if (c != ' ') {
            EXPECT_GT(glyph->width, 0) << c;
        }
    }
    // Samples beyond ASCII: e acute, a Cyrillic capital and the ellipsis.
    for (const std::uint16_t c : {0xE9, 0x416, 0x2026}) EXPECT_NE(font->FindGlyph(c), nullptr) << c;
    // Measured together the two letters must be narrower than apart, which can only come from a
    // negative kerning pair.
    EXPECT_LT(font->MeasureWidth("AV"), font->MeasureWidth("A") + font->MeasureWidth("V"));
    game::VromiSettings::ResetForTests();
    engine::Resources::UnloadAll();
}
