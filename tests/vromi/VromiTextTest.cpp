/*
 * Tests a text widget from its markup down to its mesh: tags are parsed, the text is split into
 * words and lines, shrunk or cut to the widget, and turned into one quad per visible character.
 * Most tests write a small font into a temporary asset folder, build a widget of scale 1 around it
 * and read the resulting words, lines, pens or vertices, so expected numbers follow from the glyph
 * advances. Character indexes count the units of the whole text, tags included. Settings, content
 * store and resource cache are static, which is why the fixture resets them after a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/DeviceLocaleScope.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Gizmos.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "content/ContentStore.h"
#include "content/ContentStringTables.h"
#include "presentation/DeviceResourceCache.h"
#include "services/TextLocale.h"
#include "vromi/VromiSettings.h"
#include "vromi/VromiAssetSlot.h"
#include "vromi/VromiAtlasFrame.h"
#include "vromi/VromiCore.h"
#include "vromi/VromiLineBreakRules.h"
#include "vromi/VromiTextureRef.h"
#include "vromi/VromiText.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using game::VromiLineBreakRules;
using game::VromiText;
using game::VromiTextTag;

constexpr float kTolerance = 1e-3f;

// A font whose reference height is 8 (its baseline): letters are 5 by 8 and
// advance 6, the space advances 3, '-' 4, the ellipsis 6, the two ideographic
// characters 10. 'x' sits lower (no ascender); 'A' kerns -2 before 'V'; 'B'
// lies in two colour channels. Glyph n of the letters lies at (5 (n % 20), 10 (n / 20)).
std::string FontDescription(int base = 8, bool packed = false) {
    // The character lines are collected first because the header that precedes them has to state
    // their count.
    std::string chars;
    int count = 0;
    const auto add = [&](int id, int x, int y, int width, int height, int yOffset, int advance, int channel) {
        chars += "char id=" + std::to_string(id) + " x=" + std::to_string(x) + " y=" + std::to_string(y) +
                 " width=" + std::to_string(width) + " height=" + std::to_string(height) +
                 " xoffset=0 yoffset=" + std::to_string(yOffset) + " xadvance=" + std::to_string(advance) +
                 " page=0 chnl=" + std::to_string(channel) + "\n";
        ++count;
    };
    // X, Y, Z and '?' have no glyph here, and 'x' is added separately below. A test that expects a
    // quad per character has to keep to the characters listed, as a missing one would not be
    // drawn.
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWabcdefghijklmnopqrstuvwyz0123456789";
    // Twenty glyphs of width 5 fill the 100 units of the page, so the 58 letters and digits take
    // three rows, at 0, 10 and 20. That keeps them clear of the glyphs placed by hand at y 90. For
    // example 'a' is number 23 and lies at (15, 10).
    for (std::size_t n = 0; n < letters.size(); ++n)
        add(letters[n], static_cast<int>(n % 20) * 5, static_cast<int>(n / 20) * 10, 5, 8, 0, 6,
            letters[n] == 'B' ? 3 : 15);
    add('x', 0, 90, 5, 5, 3, 6, 15);
    add(' ', 0, 0, 0, 0, 0, 3, 15);
    add('-', 0, 0, 3, 1, 4, 4, 15);
    add(0x2026, 50, 90, 5, 2, 6, 6, 15);
    add(0x65E5, 60, 90, 10, 8, 0, 10, 15);  // 日
    add(0xFF08, 70, 90, 10, 8, 0, 10, 15);  // full-width (
    add(0x3001, 80, 90, 10, 8, 0, 10, 15);  // ideographic comma
    return "info face=\"Mono\" size=10 padding=0,0,0,0 spacing=0,0\n"
           "common lineHeight=10 scaleW=100 scaleH=100 base=" + std::to_string(base) +
           " packed=" + (packed ? "1" : "0") + "\n"
           "page id=0 file=\"Mono_0.png\"\n"
           "chars count=" + std::to_string(count) + "\n" + chars +
           "kernings count=1\n"
           "kerning first=65 second=86 amount=-2\n";
}

std::string PagePng() {
    // The page has to exist and load, but its size does not enter the expected texture
    // coordinates: those come from the 100 by 100 scale in the description, so a width of 5 is
    // 0.05 and not 5/8.
    engine::Texture2D page(8, 8, engine::TextureFormat::Alpha8, false);
    const auto bytes = page.EncodeToPNG();
    return {bytes.begin(), bytes.end()};
}

class VromiTextTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        // The temporary assets folder reconfigures the application: back to playing.
        engine::Application::SetPlaying(true);
        // Description and page must both be on disk before the font is constructed, because the
        // constructor loads them by name.
        assets->Write("Resources/Vromi/Fonts/Mono.txt", FontDescription());
        assets->Write("Resources/Vromi/Fonts/Mono_0.png", PagePng());
        font = std::make_shared<game::VromiFont>("Mono", false, false);
        ASSERT_FALSE(font->glyphs.empty());
    }

    // A text widget of the size whose scale is 1 (one UI unit per font unit).
    VromiText* MakeText(Vector2 size, bool shrink = false) {
        GameObject* object = GameObject::Create("Label");
        object->AddComponent<engine::MeshFilter>();
        object->AddComponent<engine::MeshRenderer>();
        auto* widget = object->AddComponent<VromiText>();
        widget->shrinkToFit = shrink;
        // The scale is textSize times 94.34 over the font's reference height. With a reference
        // height of 8 this value gives 1, so advances and positions can be compared directly in
        // font units. A font with another baseline needs its own value.
        widget->textSize = 8.0f / 94.34f;
        widget->set_Size(size);
        widget->set_Font(font);
        return widget;
    }

    [[nodiscard]] static const engine::Mesh* MeshOf(const VromiText* widget) {
        return widget->GetComponent<engine::MeshFilter>()->get_sharedMesh();
    }

    // The texts of the lines, visible characters only.
    [[nodiscard]] static std::vector<std::u16string> LineTexts(const VromiText& widget) {
        std::vector<std::u16string> texts;
        for (const game::VromiTextLine& line : widget.lines) {
            std::u16string shown;
            // The end index is inclusive. Tags and spaces lie within a line's range too, so a
            // character counts only when it is visible and has a glyph; "AB CD" on one line is
            // therefore returned as "ABCD".
            for (int c = line.start; c <= line.end; ++c) {
                const auto& rec = widget.chars[static_cast<std::size_t>(c)];
                if (rec.visible && rec.glyph != nullptr) shown.push_back(rec.glyph->id);
            }
            texts.push_back(shown);
        }
        return texts;
    }

    void TearDown() override {
        // A test that did not set up a content store has none to shut down.
        if (game::ContentStore::get_Instance() != nullptr) game::ContentStore::Shutdown();
        game::VromiSettings::ResetForTests();
        EngineFixture::TearDown();
        assets.reset();
        // Destroyed texts give their images back to this cache, so it is emptied after the engine
        // has been torn down.
        game::DeviceResourceCache::Reset();
    }

    std::unique_ptr<TempAssets> assets;
    std::shared_ptr<game::VromiFont> font;
};

// ---------------------------------------------------------------------------
// line-break rules

TEST(VromiLineBreakRulesTest, TablesFillOnceWithCodePointsThatMatchDecodedText) {
    VromiLineBreakRules::EnsureInitialized();
    const std::size_t after = VromiLineBreakRules::NoBreakAfter().size();
    // Filling is done once: a second call must leave the number of entries unchanged.
    VromiLineBreakRules::EnsureInitialized();
    EXPECT_EQ(VromiLineBreakRules::NoBreakAfter().size(), after);
    EXPECT_EQ(VromiLineBreakRules::CombiningMarks().size(), 13u);
    struct Case {
        char16_t previous, current;
        bool wordless, breaks;
    };
    // In wordless mode a break is allowed between two characters unless one of them forbids it or
    // both are ASCII letters or digits. In the other mode the only break allowed among these pairs
    // is the one after a hyphen, and not the one before it.
    const Case cases[] = {
        {u'日', u'日', true, true},      {u'日', u'日', false, false},
        {u'日', u'、', true, false},     {u'日', u'。', true, false},
        {u'（', u'日', true, false},     {u'「', u'日', true, false},   // opening brackets keep to what follows
        {u'日', u'」', true, false},     {u'日', u'）', true, false},   // closing ones keep to what precedes
        {u'日', u'！', true, false},     {u'￥', u'1', true, false},
        {u'(', u'日', true, false},      {u'日', u')', true, false},
        {u'a', u'b', true, false},       {u'a', u'1', true, false},     // ASCII runs stay whole
        {u'a', u'日', true, true},       {u'a', u'日', false, false},
        {u'-', u'a', false, true},       {u'a', u'-', false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << static_cast<int>(c.previous) << " "
                                        << static_cast<int>(c.current) << " " << c.wordless);
        EXPECT_EQ(VromiLineBreakRules::CanBreakBetween(c.previous, c.current, c.wordless), c.breaks);
        // The widget has an entry point of its own for the same question, and layout depends on
        // both giving the same answer.
        EXPECT_EQ(VromiText::CanBreakBetween(c.previous, c.current, c.wordless), c.breaks);
    }
}

TEST(VromiLineBreakRulesTest, TheTextWidgetFillsTheClassesAndTellsAsciiLettersAndDigits) {
    VromiText::EnsureLineBreakRules();
    EXPECT_TRUE(VromiLineBreakRules::get_Initialized());
    EXPECT_TRUE(VromiLineBreakRules::NoBreakBefore().contains(u'.'));
    // These are the ends of the three ASCII ranges. The next list holds their direct neighbours,
    // such as '@' before 'A' and '[' after 'Z', and then letters and digits outside ASCII, which a
    // Unicode classification would accept but this one must refuse.
    for (const char16_t c : {u'a', u'z', u'A', u'Z', u'0', u'9'}) EXPECT_TRUE(VromiText::IsAsciiLetterOrDigit(c)) << int(c);
    for (const char16_t c : {u'-', u' ', u'@', u'[', u'`', u'{', u'/', u':', u'\u00E9', u'\uFF21', u'\u0661'})
        EXPECT_FALSE(VromiText::IsAsciiLetterOrDigit(c)) << int(c);
}

TEST(VromiLineBreakRulesTest, CharacterWrapLanguages) {
    for (const char* language : {"ja", "ko", "th", "zh-Hans", "zh-Hant"})
        EXPECT_TRUE(VromiLineBreakRules::IsCharacterWrapLanguage(std::string_view(language))) << language;
    for (const char* language : {"en", "fr", "ru", ""})
        EXPECT_FALSE(VromiLineBreakRules::IsCharacterWrapLanguage(std::string_view(language))) << language;
}

// ---------------------------------------------------------------------------
// markup

TEST_F(VromiTextTest, MarkupTagsAreFoundOrKeptAsText) {
    struct Tag {
        int kind, start, end;
    };
    struct Case {
        std::u16string text;
        std::vector<Tag> tags;
    };
    // Start and end are inclusive. In the first case the colour tag is eleven units, 0 to 10, "ab"
    // takes 11 and 12, and the closer 13 to 15. A line-break tag also takes in the blanks after
    // it: "<n>" covers 1 to 3 and two spaces extend it to 5. Input that does not form a valid tag
    // leaves no entry, so it stays ordinary text.
    const Case cases[] = {
        {u"<#FF000080>ab</>c", {{VromiTextTag::ColorSpan, 0, 10}, {VromiTextTag::Closer, 13, 15}}},
        {u"<#ff00ff0>ab", {}},          // seven digits: the '>' is not where the eighth digit goes
        {u"<#GG000000>a", {}},          // not hexadecimal
        {u"<#FF000000", {}},            // no '>'
        {u"</>a", {}},                  // a closer with nothing before it
        {u"<s=2,3>a</>", {{VromiTextTag::ScaleSpan, 0, 6}, {VromiTextTag::Closer, 8, 10}}},
        {u"<s=1,2,3>a", {}},            // three numbers
        {u"<s=2>a", {}},                // one number
        {u"<s=2,x>a", {}},              // not a number
        {u"<S=2,2>a", {}},              // another letter case
        {u"a<n>  b", {{VromiTextTag::LineBreak, 1, 5}}},
        {u"<#FF0000FF>a</></>", {{VromiTextTag::ColorSpan, 0, 10}, {VromiTextTag::Closer, 12, 14},
                                 {VromiTextTag::Closer, 15, 17}}},
        {u"<i=nothing>a", {}},          // no image slot of that name
    };
    VromiText* widget = MakeText({200, 100});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        // The widget is reused, so a parse has to replace the tags of the case before; the exact
        // count below would show leftovers.
        widget->ParseTags(c.text);
        ASSERT_EQ(widget->tags.size(), c.tags.size());
        for (std::size_t n = 0; n < c.tags.size(); ++n) {
            EXPECT_EQ(widget->tags[n].kind, c.tags[n].kind);
            EXPECT_EQ(widget->tags[n].start, c.tags[n].start);
            EXPECT_EQ(widget->tags[n].end, c.tags[n].end);
        }
    }
}

TEST_F(VromiTextTest, SpansGiveColoursAndScalesAndShareOneCloser) {
    VromiText* widget = MakeText({200, 100});
    // The qualified call runs the base class's setter directly. The grey tint differs from the
    // span colours, so a character outside a span can be told from one inside.
    widget->VromiWidget::set_Color(Color(0.25f, 0.25f, 0.25f, 1.0f));
    // red, then green inside it, closed twice; then a scale span; then a colour never closed
    widget->ParseTags(u"<#FF0000FF>a<#00FF00FF>b</>c</>d<s=2,3>e</>f<#0000FFFF>g");
    // The lookups take indexes into the text with its tags. The first colour tag fills 0 to 10, so
    // a is at 11; the second fills 12 to 22, so b is at 23.
    const Color plain(0.25f, 0.25f, 0.25f, 1.0f);
    EXPECT_EQ(widget->ColorAt(11), Color(1, 0, 0, 1));    // a
    EXPECT_EQ(widget->ColorAt(23), Color(1, 0, 0, 1));    // b: the outer span opened first wins
    EXPECT_EQ(widget->ColorAt(27), Color(1, 0, 0, 1));    // c: the inner span is closed, the outer not yet
    EXPECT_EQ(widget->ColorAt(31), plain);                // d
    EXPECT_EQ(widget->ScaleAt(38), Vector2(2, 3));        // e
    EXPECT_EQ(widget->ScaleAt(42), Vector2(1, 1));        // f
    EXPECT_EQ(widget->ColorAt(54), plain);                // g: a span never closed colours nothing
    // A pattern that runs past the end of the text does not match, while an empty pattern matches
    // even at a position beyond the end.
    EXPECT_TRUE(VromiText::MatchAt(u"ab", 1, u"b"));
    EXPECT_TRUE(VromiText::MatchAt(u"ab", 5, u""));
    EXPECT_FALSE(VromiText::MatchAt(u"ab", 1, u"bc"));
}

TEST_F(VromiTextTest, ALineBreakTagStartsTheNextLineAtItsNextVisibleCharacter) {
    VromiText* widget = MakeText({200, 100});
    // The tag takes units 2 to 4 and absorbs the three spaces at 5 to 7, so C is unit 8. Its line
    // is two advances of 6, and centring those 12 units puts the pen at -6.
    widget->set_Text("AB<n>   CD");
    ASSERT_EQ(widget->lines.size(), 2u);
    EXPECT_EQ(LineTexts(*widget), (std::vector<std::u16string>{u"AB", u"CD"}));
    // The second line's first character sits where a line of two letters starts.
    EXPECT_NEAR(widget->chars[8].position.x, -6.0f, kTolerance);
    EXPECT_EQ(widget->get_QuadCount(), 4);

    // This is a plain field, so the change shows only after Refresh has laid the text out again.
    widget->ignoreLineBreaks = true;
    widget->Refresh();
    EXPECT_EQ(widget->lines.size(), 1u);
}

TEST_F(VromiTextTest, AnImageTagShowsItsSlotInACellOfTheLine) {
    // A slot "star" showing a 64 x 32 atlas frame.
    auto frame = std::make_shared<game::VromiAtlasFrame>();
    frame->frameWidth = 0.125f;
    frame->frameHeight = 0.0625f;
    frame->pixelWidth = 64.0f;
    frame->pixelHeight = 32.0f;
    assets->Write("Resources/Atlas.Star" + std::string(game::VromiTextureRef::TextureSuffix) + ".png", PagePng());
    auto slot = std::make_shared<game::VromiAssetSlot>();
    slot->key = "star";
    slot->path = game::ContentPath("Atlas.Star");
    // The store starts empty and the two folders are put in by hand. The slot is found under
    // "TextImages" by the name in the tag, and its path "Atlas.Star" then leads to the frame in
    // the "Atlas" folder.
    game::ContentStore::InitializeWith({});
    game::ContentStore::get_Instance()->SetTypedFolder("VromiAtlasFrame", "Atlas", {frame}, {"Star"});
    game::ContentStore::get_Instance()->SetTypedFolder("VromiAssetSlot", "TextImages", {slot}, {"star"});

    VromiText* widget = MakeText({200, 100});
    widget->set_Text("A<i=star>B");
    ASSERT_EQ(widget->tags.size(), 1u);
    EXPECT_EQ(widget->tags[0].kind, VromiTextTag::Image);
    // "<i=star>" is eight units starting at 1, so it ends at 8 and B is unit 9, the index used for
    // the distance below.
    EXPECT_EQ(widget->tags[0].end, 8);
    GameObject* image = widget->tags[0].image.get();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->get_name(), "TextImage_star");
    // The image is a child object of the text, so it moves with it.
    EXPECT_EQ(image->get_transform()->get_parent(), widget->get_transform());
    // The cell: lineHeight 10 / 9.434 truncated is 1, so 9.434 units square times the 2:1 ratio.
    const auto* picture = image->GetComponent<game::VromiWidget>();
    EXPECT_NEAR(picture->get_Size().x, 2.0f * 9.434f, kTolerance);
    EXPECT_NEAR(picture->get_Size().y, 9.434f, kTolerance);
    EXPECT_EQ(widget->get_QuadCount(), 2);  // the image has no quad of its own
    // A advances 6, the image cell 2 x 9 = 18, then B.
    EXPECT_NEAR(widget->chars[9].position.x - widget->chars[0].position.x, 6.0f + 18.0f, kTolerance);

    // A Ref reads null once its object has been destroyed, where the raw pointer would dangle. The
    // Step gives the removal of the old image a frame in which to happen.
    engine::Ref<GameObject> previous = image;
    widget->set_Text("A<i=moon>B");  // no such slot: plain text; the old image goes
    Step();
    EXPECT_EQ(previous.get(), nullptr);
    EXPECT_TRUE(widget->tags.empty());
}

TEST_F(VromiTextTest, AnImageSlotWithoutAPathShowsItsOwnAssetHeldInTheDeviceCache) {
    // The use counts below are exact, so entries left in the static cache would upset them.
    game::DeviceResourceCache::Reset();
    assets->Write("Resources/TextImages/moon.png", PagePng());
    auto moon = std::make_shared<game::VromiAssetSlot>();
    moon->key = "moon";
    auto ghost = std::make_shared<game::VromiAssetSlot>();  // nothing lies behind it
    ghost->key = "ghost";
    // Neither slot has a path, so the widget falls back to the resource named after folder and
    // key. "TextImages/moon" exists on disk; "TextImages/ghost" does not, so its tag remains text
    // and leaves no cache entry behind.
    game::ContentStore::InitializeWith({});
    game::ContentStore::get_Instance()->SetTypedFolder("VromiAssetSlot", "TextImages", {moon, ghost},
                                                      {"moon", "ghost"});

    VromiText* widget = MakeText({200, 100});
    widget->set_Text("A<i=moon>B<i=ghost>");
    ASSERT_EQ(widget->tags.size(), 1u) << "a slot whose asset cannot be loaded stays text";
    GameObject* image = widget->tags[0].image.get();
    ASSERT_NE(image, nullptr);
    const game::DeviceResourceEntry* entry = game::DeviceResourceCache::Get("TextImages/moon");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->get_UseCount(), 1);
    ASSERT_NE(entry->get_Asset(), nullptr);
    EXPECT_EQ(image->GetComponent<game::VromiWidget>()->get_Texture(), entry->get_Asset());
    EXPECT_FALSE(game::DeviceResourceCache::Contains("TextImages/ghost"));

    widget->set_Text("A<i=moon><i=moon>");  // a new parse holds the resource once per tag, the old one given back
    // Two tags hold the resource twice. A count of three would mean that the hold of the previous
    // parse had not been released.
    EXPECT_EQ(game::DeviceResourceCache::Get("TextImages/moon")->get_UseCount(), 2);
    // With no tag left the last hold is given back, and the entry itself leaves the cache.
    widget->set_Text("AB");
    EXPECT_FALSE(game::DeviceResourceCache::Contains("TextImages/moon"));

    widget->set_Text("<i=moon>");
    ASSERT_TRUE(game::DeviceResourceCache::Contains("TextImages/moon"));
    // The text is destroyed while it still shows an image, so the release has to come from the
    // destruction and not from a new parse.
    engine::Object::DestroyImmediate(widget->get_gameObject());
    EXPECT_FALSE(game::DeviceResourceCache::Contains("TextImages/moon")) << "a destroyed text gives its images back";
    game::DeviceResourceCache::Reset();
}

// ---------------------------------------------------------------------------
// layout

TEST_F(VromiTextTest, AHyphenatedWordSplitsAfterTheHyphen) {
    VromiText* widget = MakeText({200, 100});
    widget->set_Text("ab-cd ef");
    // A word ends after its hyphen or after the spaces that follow it, and those belong to its
    // width. "ab-" is 6 + 6 + 4 = 16, "cd " is 6 + 6 + 3 = 15 and "ef" is 12, which makes 43 in
    // total.
    ASSERT_EQ(widget->words.size(), 3u);
    EXPECT_EQ(widget->words[0].GetText(widget->displayUnits), u"ab-");
    EXPECT_EQ(widget->words[1].GetText(widget->displayUnits), u"cd ");
    EXPECT_EQ(widget->words[1].spaceCount, 1);
    EXPECT_EQ(widget->words[2].GetText(widget->displayUnits), u"ef");
    EXPECT_NEAR(widget->words[0].width, 16.0f, kTolerance);
    EXPECT_NEAR(widget->totalWidth, 16.0f + 15.0f + 12.0f, kTolerance);
}

TEST_F(VromiTextTest, WrappingAtTheWidgetWidth) {
    struct Case {
        float width;
        std::vector<std::u16string> lines;
    };
    // "AB " is 15 wide with its space, "CD " 15, "EF" 12.
    const Case cases[] = {
        {100.0f, {u"ABCDEF"}},
        {42.0f, {u"ABCDEF"}},         // exactly the width: no wrap
        {41.0f, {u"ABCD", u"EF"}},
        {20.0f, {u"AB", u"CD", u"EF"}},
        {5.0f, {u"AB", u"CD", u"EF"}},  // words wider than the widget stay whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        VromiText* widget = MakeText({c.width, 100});
        widget->set_Text("AB CD EF");
        EXPECT_EQ(LineTexts(*widget), c.lines);
    }
    VromiText* widget = MakeText({41, 100});
    widget->set_Text("AB CD EF");
    // "AB " and "CD " add up to 30, and the 3 of the space at the line's end is taken off again.
    // Alignment thus centres the visible text alone.
    EXPECT_NEAR(widget->lines[0].width, 27.0f, kTolerance);  // without its trailing space
    EXPECT_NEAR(widget->lines[1].width, 12.0f, kTolerance);
}

TEST_F(VromiTextTest, ACharacterWrapLanguageBreaksBetweenCharactersButNotBeforeAComma) {
    DeviceLocaleScope japanese("iPhonePlayer", "Japanese", "JP");
    // If the locale did not switch the wordless rules on, the expected lines below would test
    // nothing, so this is checked first.
    ASSERT_TRUE(VromiLineBreakRules::UsesWordlessBreaking());
    // The pieces that may not be split are the first ideograph (10), the second with its comma
    // (20), the third (10) and "AB" (12). In 25 units 10 + 20 is too wide, and so is 20 + 10, but
    // 10 + 12 fits, which gives three lines.
    VromiText* widget = MakeText({25, 100});
    widget->set_Text("日日、日AB");
    // 日 and 日 fit (20); the comma may not begin a line, so it goes with the second 日.
    EXPECT_EQ(LineTexts(*widget), (std::vector<std::u16string>{u"日", u"日、", u"日AB"}));
}

TEST_F(VromiTextTest, WithoutACharacterWrapLanguageIdeographsStayOneWord) {
    DeviceLocaleScope english("iPhonePlayer", "English", "US");
    VromiText* widget = MakeText({25, 100});
    widget->set_Text("日日、日AB");
    // The same text is 52 units wide against the widget's 25. Without the wordless rules it has no
    // place to break, and a single word is not split to make it fit.
    EXPECT_EQ(widget->words.size(), 1u);
    EXPECT_EQ(widget->lines.size(), 1u);
}

TEST_F(VromiTextTest, EllipsisCutsAtTheWidthAndTheLineCapacity) {
    struct Case {
        const char* text;
        Vector2 size;
        std::vector<std::u16string> lines;
    };
    // The cut removes whole words, not letters: of "ABCDEFGH" nothing is kept, although "AB" and
    // the ellipsis would need just 18 of the 20 units. The test at the right edge is also stricter
    // than in plain wrapping, where a text of exactly the widget's width still fits.
    const Case cases[] = {
        {"AB CD", {27, 100}, {u"AB\u2026"}},            // exactly the width is cut (greater or equal)
        {"AB CD", {28, 100}, {u"ABCD"}},
        {"ABCDEFGH", {20, 100}, {u"\u2026"}},            // one word wider than the widget
        {"AB CD EF", {20, 25}, {u"AB", u"\u2026"}},      // two lines fit: the second ends cut
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        VromiText* widget = MakeText(c.size);
        widget->ellipsis = true;
        widget->set_Text(c.text);
        EXPECT_EQ(LineTexts(*widget), c.lines);
    }
}

TEST_F(VromiTextTest, ShrinkingScalesTheTextUntilItFits) {
    VromiText* wide = MakeText({30, 100}, true);
    // With wrapping off there is one line, so the width alone decides the factor: 30 over 60,
    // reached in a single pass.
    wide->wrap = false;
    wide->set_Text("ABCDEFGHIJ");  // 60 wide: one factor of one half
    EXPECT_NEAR(wide->get_Scale(), 0.5f, kTolerance);
    EXPECT_NEAR(wide->lines[0].width, 30.0f, kTolerance);
    EXPECT_EQ(wide->shrinkPasses, 1);

    VromiText* tall = MakeText({30, 9}, true);
    // A smaller scale lets more words onto a line, so the height has to be measured again after a
    // pass. The test therefore checks the final height and not a particular number of passes.
    tall->set_Text("AB AB AB AB AB AB");  // six lines of 10 against 9: the first factor is 0.85
    EXPECT_GT(tall->shrinkPasses, 1);
    EXPECT_LE(tall->TextHeight(), 9.0f + kTolerance);
}

TEST_F(VromiTextTest, ShrinkingStopsAtItsBoundAndCutsTheText) {
    // Taller line spacing than the widget: no scale can ever make a line fit.
    VromiText* widget = MakeText({30, 4}, true);
    // The spacing is added to the line height without being scaled. At 5 it already exceeds the
    // widget's height of 4, so no factor can succeed, and without a limit on the passes the
    // shrinking would not end.
    widget->lineSpacing = 5;
    widget->ellipsis = false;
    widget->set_Text("AB CD EF GH");
    EXPECT_EQ(widget->shrinkPasses, VromiText::kMaxShrinkPasses);
    EXPECT_EQ(widget->lines.size(), 1u);  // the one line the widget holds
}

TEST_F(VromiTextTest, ALineHeightBelowOneUnitKeepsTheLinesOfThePreviousLayout) {
    VromiText* widget = MakeText({30, 100});
    widget->set_Text("AB CD EF GH");
    // This is a copy, since the widget's own list is what the next layout would change. "AB CD"
    // and "EF GH" are 27 wide and make two lines in 30 units.
    const std::vector<game::VromiTextLine> before = widget->lines;
    ASSERT_GT(before.size(), 1u);
    widget->lineSpacing = -10;  // 10 x 1 - 10: a line of no height
    // These three words are each wider than the widget and would normally take three lines.
    // Finding the two old ones with their old ranges shows that the line list was left untouched.
    widget->set_Text("ABCDEFGH IJKLMNOP QRSTUVW");
    ASSERT_EQ(widget->lines.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(widget->lines[i].start, before[i].start) << i;
        EXPECT_EQ(widget->lines[i].end, before[i].end) << i;
        EXPECT_FLOAT_EQ(widget->lines[i].width, before[i].width) << i;
    }
}

TEST_F(VromiTextTest, AlignmentsAndKerningPlaceThePens) {
    struct Case {
        int alignment;
        float firstX;
    };
    // "AV A": A 6 - 2 kerning, V 6, space 3, A 6; line width 6 - 2 + 6 + 3 + 6 = 19.
    const Case cases[] = {{0, -50.0f}, {1, -9.5f}, {2, 50.0f - 19.0f}, {3, -50.0f}};
    // The alignments are left, centre, right and justified in this order. The widget reaches from
    // -50 to 50, so a line of 19 units starts at -50, -9.5 or 31.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        VromiText* widget = MakeText({100, 100});
        widget->textAlignment = c.alignment;
        widget->set_Text("AV A");
        EXPECT_NEAR(widget->lines[0].width, 19.0f, kTolerance);
        EXPECT_NEAR(widget->chars[0].position.x, c.firstX, kTolerance);
        EXPECT_NEAR(widget->chars[1].position.x, c.firstX + 4.0f, kTolerance);  // kerned
        // The last A stands 4 + 6 + 3 = 13 after the first. Justified, the one space also takes
        // the 100 - 19 = 81 units left over, so the letter starts at -50 + 13 + 81 = 44 and ends
        // at the right edge.
        const float last = c.alignment == 3 ? 50.0f - 6.0f : c.firstX + 13.0f;  // justified: to the right edge
        EXPECT_NEAR(widget->chars[3].position.x, last, kTolerance);
    }
    VromiText* plain = MakeText({100, 100});
    plain->kerning = false;
    plain->set_Text("AV");
    // Without kerning the V follows at A's full advance of 6 instead of 4.
    EXPECT_NEAR(plain->chars[1].position.x - plain->chars[0].position.x, 6.0f, kTolerance);
}

TEST_F(VromiTextTest, VerticalAlignmentsPlaceTheFirstBaseline) {
    struct Case {
        int alignment;
        float y;
    };
    // One line, scale 1, height 100: middle 0, top 50 - 8, bottom 10 - 50 - 8.
    const Case cases[] = {{0, 0.0f}, {1, 42.0f}, {2, -48.0f}};
    for (const Case& c : cases) {
        VromiText* widget = MakeText({100, 100});
        // The alignment is a plain field, so it is set before the text, whose assignment does the
        // layout.
        widget->verticalAlignment = c.alignment;
        widget->set_Text("AB");
        EXPECT_NEAR(widget->chars[0].position.y, c.y, kTolerance) << c.alignment;
    }
}

// A font with its baseline at 6: glyph tops 6 above the line's base, bottoms
// 2 below, so the upper share of a line is |-2 / 6| = 1/3 and the lower 2/3.
// Between a line of scale 1 (height 10) and one of scale 2 (height 20) the
// baselines lie lower(first) + upper(second) apart.
TEST_F(VromiTextTest, TopAndBottomAlignmentsSpaceLinesByTheFontsUpperAndLowerShares) {
    // This description names the same page file as the Mono font, which SetUp has already written,
    // so no second page is needed.
    assets->Write("Resources/Vromi/Fonts/Low.txt", FontDescription(6));
    auto low = std::make_shared<game::VromiFont>("Low", false, false);
    ASSERT_FALSE(low->glyphs.empty());
    ASSERT_FLOAT_EQ(low->glyphTop, 6.0f);
    ASSERT_FLOAT_EQ(low->glyphBottom, -2.0f);
    struct Case {
        int alignment;
        float gap;
    };
    // Middle alignment takes half of either line: 5 + 10 = 15. Top and bottom take two thirds of
    // the first line's 10 and one third of the second's 20, which is 6.67 + 6.67 = 13.33. A layout
    // that ignored the shares would give 15 in all three cases.
    const Case cases[] = {{0, 10.0f * 0.5f + 20.0f * 0.5f},
                          {1, 10.0f * 2.0f / 3.0f + 20.0f / 3.0f},
                          {2, 10.0f * 2.0f / 3.0f + 20.0f / 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        VromiText* widget = MakeText({200, 100});
        widget->set_Font(low);
        widget->textSize = 6.0f / 94.34f;  // scale 1 with this font's baseline
        widget->verticalAlignment = c.alignment;
        widget->set_Text("A<n><s=2,2>B</>");
        ASSERT_EQ(widget->lines.size(), 2u);
        EXPECT_EQ(LineTexts(*widget), (std::vector<std::u16string>{u"A", u"B"}));
        // The break tag fills units 1 to 3 and the scale tag 4 to 10, so B is unit 11.
        EXPECT_NEAR(widget->chars[0].position.y - widget->chars[11].position.y, c.gap, kTolerance);
    }
}

// ---------------------------------------------------------------------------
// mesh

TEST_F(VromiTextTest, OneQuadPerVisibleCharacterWithItsUvsAndChannel) {
    VromiText* widget = MakeText({100, 100});
    widget->set_Text("A B");
    const engine::Mesh* mesh = MeshOf(widget);
    ASSERT_NE(mesh, nullptr);
    // Two quads of four vertices: the space takes up width but has no quad.
    ASSERT_EQ(mesh->get_vertexCount(), 8);
    // A quad's vertices run clockwise from the top left, and its two triangles share the diagonal
    // from vertex 2 to vertex 0. The second quad repeats the pattern with indexes raised by 4.
    const std::vector<int> triangles = mesh->get_triangles();
    EXPECT_EQ(triangles, (std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    // Quad 0 is A: its top edge first (width 5, height 8), middle alignment lifts it by half a line.
    const auto& v = mesh->get_vertices();
    EXPECT_NEAR(v[0].x, -7.5f, kTolerance);
    EXPECT_NEAR(v[0].y, 5.0f, kTolerance);
    EXPECT_NEAR(v[1].x, -2.5f, kTolerance);
    EXPECT_NEAR(v[2].y, -3.0f, kTolerance);
    // Quad 1 is B, after the space.
    EXPECT_NEAR(v[4].x, -7.5f + 9.0f, kTolerance);
    // Glyph rows count down from the top of the page while texture coordinates count up from the
    // bottom, so v is flipped. A's 8 rows out of 100 reach from 1 down to 0.92, and its 5 columns
    // from 0 to 0.05.
    const auto& uv = mesh->get_uv();
    EXPECT_NEAR(uv[0].x, 0.0f, kTolerance);
    EXPECT_NEAR(uv[0].y, 1.0f, kTolerance);
    EXPECT_NEAR(uv[2].x, 0.05f, kTolerance);
    EXPECT_NEAR(uv[2].y, 0.92f, kTolerance);
    const auto& uv2 = mesh->get_uv2();
    EXPECT_FLOAT_EQ(uv2[0].x, 0.875f);  // all channels
    EXPECT_FLOAT_EQ(uv2[4].x, 0.0f);    // B: channel 3
}

TEST_F(VromiTextTest, ColoursComeFromTagsTheGradientOrTheDisabledColour) {
    VromiText* widget = MakeText({100, 100});
    widget->set_Text("<#FF0000FF>A</>x");
    const engine::Mesh* mesh = MeshOf(widget);
    ASSERT_EQ(mesh->get_vertexCount(), 8);
    EXPECT_EQ(mesh->get_colors()[0], Color(1, 0, 0, 1));
    EXPECT_EQ(mesh->get_colors()[4], Color(1, 1, 1, 1));

    // The two colours are written straight to the fields, which rebuilds nothing; set_Gradient
    // then rebuilds the mesh with both in place.
    widget->color1 = Color(0, 0, 0, 1);
    widget->color2 = Color(1, 1, 1, 1);
    widget->set_Gradient(true);
    mesh = MeshOf(widget);
    // A spans the font's whole height: color1 at its top, color2 at its bottom (times red).
    EXPECT_EQ(mesh->get_colors()[0], Color(0, 0, 0, 1));
    // The gradient is multiplied with the tag's colour: white at the bottom times red is red, and
    // black at the top stays black.
    EXPECT_EQ(mesh->get_colors()[2], Color(1, 0, 0, 1));
    // x starts three units down the eight of the font.
    EXPECT_NEAR(mesh->get_colors()[4].r, 3.0f / 8.0f, kTolerance);

    widget->set_Active(false);
    widget->Refresh();
    mesh = MeshOf(widget);
    // The disabled colour replaces the others altogether, so neither the red span nor the gradient
    // shows any longer.
    for (const Color& color : mesh->get_colors()) EXPECT_EQ(color, widget->get_DisabledColor());
}

TEST_F(VromiTextTest, TheShadowCopiesTheMeshOffsetAndTinted) {
    VromiText* widget = MakeText({100, 100});
    widget->set_AlignmentHorizontal(game::VromiAlignment::Left);
    widget->set_Text("AB");
    // The colour can be set before there is a shadow. It is kept, and the shadow object itself is
    // created when the shadow is switched on.
    widget->set_ShadowColor(Color(0, 0, 1, 1));
    EXPECT_EQ(widget->get_ShadowObject(), nullptr);
    widget->set_Shadow(true);
    GameObject* shadow = widget->get_ShadowObject();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->get_transform()->get_parent(), widget->get_transform());
    EXPECT_EQ(shadow->get_transform()->get_localPosition(), Vector3(2, -2, 1));
    const engine::Mesh* shadowMesh = shadow->GetComponent<engine::MeshFilter>()->get_sharedMesh();
    ASSERT_NE(shadowMesh, nullptr);
    EXPECT_EQ(shadowMesh->get_vertices(), MeshOf(widget)->get_vertices());  // the same alignment shift
    // Left alignment puts the widget's left edge at the origin, which moves the mesh right by half
    // the width of 100. The text of 12 units stays centred in that box, so it starts at -6 + 50 =
    // 44.
    EXPECT_NEAR(MeshOf(widget)->get_vertices()[0].x, -6.0f + 50.0f, kTolerance);
    for (const Color& color : shadowMesh->get_colors()) EXPECT_EQ(color, Color(0, 0, 1, 1));

    widget->set_ShadowColor(Color(0, 1, 0, 1));
    // The pointer taken earlier still serves: a new shadow colour is written into the existing
    // shadow mesh, and the text's own mesh stays white.
    EXPECT_EQ(shadowMesh->get_colors()[0], Color(0, 1, 0, 1));
    EXPECT_EQ(MeshOf(widget)->get_colors()[0], Color(1, 1, 1, 1));

    widget->set_Shadow(false);
    // As with images, the removed object is checked after a frame has passed.
    Step();
    EXPECT_EQ(widget->get_ShadowObject(), nullptr);
}

TEST_F(VromiTextTest, TheMeshIsRebuiltOnlyWhenTextColoursOrSizeChange) {
    VromiText* widget = MakeText({100, 100});
    widget->set_Text("AB");
    engine::Mesh* mesh = widget->GetComponent<engine::MeshFilter>()->get_sharedMesh();
    ASSERT_NE(mesh, nullptr);
    // A mesh emptied behind the widget's back shows whether a setter rebuilt it.
    const auto rebuilt = [&] {
        engine::Mesh* shown = widget->GetComponent<engine::MeshFilter>()->get_sharedMesh();
        const bool filled = shown->get_vertexCount() > 0;
        shown->Clear();
        return filled;
    };
    EXPECT_TRUE(rebuilt());
    // Four assignments that change nothing: the same text, a colour shift of a millionth, which
    // counts as equal, the same size and the same tint. They are checked together, since a rebuild
    // by any of them would refill the mesh.
    widget->set_Text("AB");
    widget->set_Color1(widget->get_Color1() + Color(1e-6f, 0, 0, 0));
    widget->set_Size({100, 100});
    widget->set_Color(widget->get_Color());
    EXPECT_FALSE(rebuilt());
    widget->set_Text("ABC");
    // Three letters of four vertices; read before the next call empties the mesh.
    EXPECT_EQ(MeshOf(widget)->get_vertexCount(), 12);
    EXPECT_TRUE(rebuilt());
    widget->set_Color(Color(0, 1, 0, 1));
    EXPECT_EQ(MeshOf(widget)->get_colors()[0], Color(0, 1, 0, 1));
    EXPECT_TRUE(rebuilt());
    widget->set_Color2(Color(0, 0, 1, 1));
    EXPECT_TRUE(rebuilt());
    widget->set_Size({50, 100});
    EXPECT_TRUE(rebuilt());
}

TEST_F(VromiTextTest, ArbitraryMarkupAndSizesGiveFiniteMeshesWithinTheText) {
    // The mix holds valid tags, closers that may lack an opener, tags broken off or malformed, a
    // scale of zero, a newline and a character without a glyph. Joined at random they also form
    // new sequences, such as a "<" directly before a real tag.
    const std::vector<std::string> pieces = {"A", "B", "x", " ", "  ", "-", "<n>", "<#FF0000FF>", "</>", "<s=2,0.5>",
                                             "<s=0,0>", "<#zz>", "<", ">", "\xE6\x97\xA5", "\xE3\x80\x81", "\n", "?"};
    // The seed is fixed so that a failing run can be repeated; the text is added to the failure
    // message by the trace below.
    unsigned state = 12345u;
    const auto next = [&state](unsigned bound) {
        // Unsigned arithmetic wraps without undefined behaviour. The result is taken from the
        // upper bits because the low bits of such a generator repeat after short periods.
        state = state * 1103515245u + 12345u;
        return (state >> 16) % bound;
    };
    for (int run = 0; run < 300; ++run) {
        // Widths run from 0 to 79 and heights from 0 to 39, so widgets without any area are
        // covered as well.
        VromiText* widget = MakeText({static_cast<float>(next(80)), static_cast<float>(next(40))}, next(2) == 0);
        widget->ellipsis = next(2) == 0;
        widget->wrap = next(3) != 0;
        widget->textAlignment = static_cast<int>(next(4));
        widget->verticalAlignment = static_cast<int>(next(3));
        widget->lineSpacing = static_cast<int>(next(3)) * 4;
        std::string text;
        for (unsigned n = next(20); n > 0; --n) text += pieces[next(static_cast<unsigned>(pieces.size()))];
        SCOPED_TRACE(text);
        widget->set_Text(text);
        // A unit gives at most one quad, and the units of a tag give none.
        ASSERT_LE(widget->get_QuadCount(), static_cast<int>(widget->displayUnits.size()));
        EXPECT_LE(widget->shrinkPasses, VromiText::kMaxShrinkPasses);
        // Zero sizes and zero scales could end up as divisors, and one infinite or undefined
        // coordinate would spoil the mesh.
        for (const Vector3& vertex : widget->vertices) {
            ASSERT_TRUE(std::isfinite(vertex.x)) << run;
            ASSERT_TRUE(std::isfinite(vertex.y)) << run;
        }
        engine::Object::DestroyImmediate(widget->get_gameObject());
    }
}

TEST_F(VromiTextTest, AWidgetWithoutAFontKeepsItsTextAndDrawsNothing) {
    // The object is built by hand because MakeText would give it a font.
    GameObject* object = GameObject::Create("Label");
    object->AddComponent<engine::MeshFilter>();
    auto* widget = object->AddComponent<VromiText>();
    widget->set_Text("Play");
    EXPECT_EQ(widget->get_Text(), "Play");
    EXPECT_EQ(widget->get_QuadCount(), 0);
    EXPECT_EQ(object->GetComponent<engine::MeshFilter>()->get_sharedMesh(), nullptr);
}

// ---------------------------------------------------------------------------
// setters, display text and fonts

// A widget that draws with the registry's fonts (none given directly); made
// while the registry has no fonts, so its first font is that of `fontName`.
VromiText* MakeRegistryText(const std::string& fontName, std::vector<game::FontEntry> entries) {
    // The registry is emptied first because a component could look for a font as soon as it is
    // added, before fontName holds the wanted name.
    game::VromiSettings::set_FontEntries({});
    GameObject* object = GameObject::Create("Label");
    object->AddComponent<engine::MeshFilter>();
    object->AddComponent<engine::MeshRenderer>();
    auto* widget = object->AddComponent<VromiText>();
    widget->shrinkToFit = false;
    widget->fontName = fontName;
    game::VromiSettings::set_FontEntries(std::move(entries));
    return widget;
}

game::FontEntry Entry(const std::string& name, bool secondFlag = false) {
    game::FontEntry entry;
    entry.name = name;
    entry.secondFlag = secondFlag;
    return entry;
}

TEST_F(VromiTextTest, SettersRebuildOnlyForANewTextAndFiltersDoNotChooseWhatTextShows) {
    struct Step {
        const char* name;
        bool waitForText;
        std::vector<const char*> texts;  // set in turn through Text
        int accepted;                     // calls that stored a new text
        std::string shown;
    };
    // The accepted count comes from a filter, which runs once for a text that is taken over. A
    // null after "AB" is a change to the empty text and counts; a waiting widget given a text
    // equal to its own does not accept it.
    const Step steps[] = {
        {"a first text", false, {"AB"}, 1, "AB"},
        {"the same text again", false, {"AB", "AB"}, 1, "AB"},
        {"null is the empty text", false, {"AB", nullptr}, 2, ""},
        {"waiting: a first text equal to its own", true, {""}, 0, ""},
        {"waiting: then a different one", true, {"", "A"}, 1, "A"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        VromiText* widget = MakeText({100, 100});
        widget->waitForText = step.waitForText;
        int accepted = 0;
        widget->textFilter.Add([&accepted](std::string&, const std::string&) { ++accepted; });
        for (const char* text : step.texts) widget->set_Text(text);
        EXPECT_EQ(accepted, step.accepted);
        EXPECT_EQ(widget->get_Text(), step.shown);
        // One quad per character holds because these texts have neither spaces nor tags.
        EXPECT_EQ(widget->get_QuadCount(), static_cast<int>(step.shown.size()));
        engine::Object::DestroyImmediate(widget->get_gameObject());
    }

    // Text keeps its value whatever the filter writes; SetTextDirect takes the filter's.
    VromiText* widget = MakeText({100, 100});
    widget->textFilter.Add([](std::string& display, const std::string&) { display = "zz"; });
    widget->set_Text("AB");
    EXPECT_EQ(widget->get_Text(), "AB");
    EXPECT_EQ(widget->get_DisplayText(), "AB");
    widget->SetTextDirect("CD");
    EXPECT_EQ(widget->get_Text(), "zz");
    EXPECT_EQ(widget->get_QuadCount(), 2);
}

TEST_F(VromiTextTest, AWaitingWidgetDrawsNothingUntilATextIsAssigned) {
    VromiText* widget = MakeText({100, 100});
    widget->waitForText = true;
    // Writing the field is not an assignment through the setter, so the widget goes on waiting and
    // Refresh draws nothing.
    widget->text = "AB";
    widget->Refresh();
    EXPECT_EQ(widget->get_QuadCount(), 0);
    widget->set_Text("AB");  // equal to its own before any assignment: still waiting
    EXPECT_EQ(widget->get_QuadCount(), 0);
    widget->set_Text("ABC");
    EXPECT_EQ(widget->get_QuadCount(), 3);
}

TEST_F(VromiTextTest, AKeyShowsItsLocalisedTextAndTextReadsItBack) {
    assets->WriteResource("Text/en", "<Strings><Table name=\"Main\"><Entry name=\"play\">Play now</Entry>"
                                     "</Table></Strings>");
    game::ContentStore::InitializeWith({});
    // The language selects the resource "Text/en", so it is set after that file has been written
    // and the store exists.
    game::ContentStringTables::set_Language("en");
    VromiText* widget = MakeText({100, 100});
    widget->set_Text("AB");
    // The key is the table's name, a dot and the entry's name. Its text is eight characters long,
    // but the space has no quad, hence the seven below.
    widget->set_TextKey("Main.play");
    EXPECT_EQ(widget->get_TextKey(), "Main.play");
    EXPECT_FALSE(widget->get_TextIsLiteral());
    EXPECT_EQ(widget->get_Text(), "Play now");
    EXPECT_EQ(widget->get_QuadCount(), 7);
    // A literal text takes over again.
    widget->set_Text("AB");
    EXPECT_TRUE(widget->get_TextIsLiteral());
    EXPECT_EQ(widget->get_Text(), "AB");
    EXPECT_EQ(widget->get_QuadCount(), 2);
}

TEST_F(VromiTextTest, CaseChangesKeepTagsInPlaceUnlessTheTextIsProtected) {
    VromiText* widget = MakeText({200, 100});
    widget->set_TextCase(VromiText::CaseUpper);
    // "ab" takes units 0 and 1 and the tag 2 to 12, so c is unit 13. The case change does not
    // alter the length, so the index holds in the display text as well.
    widget->set_Text("ab<#00FF00FF>cd</>");
    EXPECT_EQ(widget->get_DisplayText(), "AB<#00FF00FF>CD</>");
    EXPECT_EQ(widget->get_Text(), "ab<#00FF00FF>cd</>");  // the text before the case change
    ASSERT_EQ(widget->get_QuadCount(), 4);
    EXPECT_EQ(widget->chars[13].color, Color(0, 1, 0, 1));  // the tag's span still starts at 'C'
    EXPECT_EQ(widget->chars[13].glyph->id, u'C');

    // A text with this marker is left in its own case, and the marker remains part of the display
    // text.
    const std::string marked = std::string("ab") + std::string(VromiText::kCaseProtectionMarker);
    widget->set_Text(marked);
    EXPECT_EQ(widget->get_DisplayText(), marked);
    widget->set_TextCase(VromiText::CaseLower);
    widget->set_Text("AB");
    EXPECT_EQ(widget->get_DisplayText(), "ab");
}

TEST_F(VromiTextTest, FontsComeFromTheRegistryByNameWithTheDefaultAsFallback) {
    // "Default" is the placeholder name while the content loader is not ready.
    assets->Write("Resources/Vromi/Fonts/Default.txt", FontDescription());
    assets->Write("Resources/Vromi/Fonts/Packed.txt", FontDescription(8, true));
    assets->Write("Resources/Vromi/Fonts/PackedHd.txt", FontDescription(8, true));
    assets->Write("Resources/Vromi/Fonts/hd_Mono_0.png", PagePng());  // the page the descriptions name, prefixed
    // The three descriptions name the same page file. The entry with the second flag looks for
    // that page under the "hd_" prefix, which is why both files have to exist.
    const std::vector<game::FontEntry> entries = {Entry("Default"), Entry("Packed"), Entry("PackedHd", true)};
    struct Case {
        const char* fontName;
        const char* resolved;
        int displayMode;
    };
    // The order matters: an unknown name takes the default font only if that is already loaded,
    // and the first case loads it. The display mode is 6 for a plain font, 7 for a packed one and
    // 8 for a packed one with the second flag.
    const Case cases[] = {
        {"Default", "Default", 6},
        {"", "Default", 6},
        {"Unknown", "Default", 6},
        {"Packed", "Packed", 7},
        {"PackedHd", "PackedHd", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontName);
        VromiText* widget = MakeRegistryText(c.fontName, entries);
        widget->set_Text("AB");
        ASSERT_NE(widget->get_Font(), nullptr);
        EXPECT_EQ(widget->get_FontName(), c.resolved);
        EXPECT_EQ(widget->get_DisplayMode(), c.displayMode);
        EXPECT_EQ(widget->get_QuadCount(), 2);
        EXPECT_EQ(widget->get_Texture(), widget->get_Font()->texture.get());
        engine::Object::DestroyImmediate(widget->get_gameObject());
    }

    // A name change resolves the font of the new name.
    VromiText* widget = MakeRegistryText("Default", entries);
    widget->set_Text("AB");
    widget->set_FontName("PackedHd");
    // The descriptions share the face name "Mono", so this line does not tell the fonts apart; the
    // display mode on the next line does.
    EXPECT_EQ(widget->get_Font()->faceName, "Mono");
    EXPECT_EQ(widget->get_DisplayMode(), 8);
}

TEST_F(VromiTextTest, AnUnknownFontNameTakesTheDefaultFontOnlyOnceItIsLoaded) {
    assets->Write("Resources/Vromi/Fonts/Default.txt", FontDescription());
    // The test depends on a registry that has not loaded a font yet, as a default font left over
    // from elsewhere would be handed to the unknown name.
    ASSERT_EQ(game::VromiSettings::get_FontObjectCount(), 0);
    VromiText* unknown = MakeRegistryText("Unknown", {Entry("Default")});
    unknown->set_Text("AB");
    EXPECT_EQ(unknown->get_Font(), nullptr) << "the default font is not loaded for it";
    EXPECT_EQ(unknown->get_QuadCount(), 0);
    EXPECT_EQ(game::VromiSettings::get_FontObjectCount(), 0);

    VromiText* named = MakeRegistryText("Default", {Entry("Default")});
    named->set_Text("AB");
    ASSERT_NE(named->get_Font(), nullptr);
    // Building this widget replaces the registry's entries once more, yet the default font loaded
    // for the previous widget is still found. The same pointer shows that it was shared and not
    // loaded again.
    VromiText* later = MakeRegistryText("Unknown", {Entry("Default")});
    later->set_Text("AB");
    EXPECT_EQ(later->get_Font(), named->get_Font());
    EXPECT_EQ(later->get_FontName(), "Default");
    EXPECT_EQ(later->get_QuadCount(), 2);
}

TEST_F(VromiTextTest, WithoutFontDefinitionsNothingIsDrawnUntilTheFontArrives) {
    assets->Write("Resources/Vromi/Fonts/Default.txt", FontDescription());
    VromiText* widget = MakeRegistryText("Default", {});
    widget->set_Text("AB");
    EXPECT_EQ(widget->get_Font(), nullptr);
    EXPECT_EQ(widget->get_QuadCount(), 0);
    // Supplying the definitions is followed by a different text on purpose: assigning "AB" again
    // would count as unchanged and would not lay the text out.
    game::VromiSettings::set_FontEntries({Entry("Default")});
    widget->set_Text("ABC");
    EXPECT_NE(widget->get_Font(), nullptr);
    EXPECT_EQ(widget->get_QuadCount(), 3);
}

TEST_F(VromiTextTest, AFontWithoutAPositiveReferenceHeightDrawsNothingAndIsLoggedOnce) {
    // The scale is a division by this height, so 0 would give an infinite scale and -4 a negative
    // one.
    for (const int base : {0, -4}) {
        SCOPED_TRACE(base);
        assets->Write("Resources/Vromi/Fonts/Flat.txt", FontDescription(base));
        auto flat = std::make_shared<game::VromiFont>("Flat", false, false);
        ASSERT_FALSE(flat->glyphs.empty());
        LogCapture log;
        VromiText* widget = MakeText({100, 100});
        widget->set_Font(flat);
        widget->set_Text("AB");
        // A second text runs the layout again, and the error count must still be one.
        widget->set_Text("ABC");
        EXPECT_EQ(widget->get_QuadCount(), 0);
        EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "reference height"));
        for (const Vector3& vertex : widget->vertices) EXPECT_TRUE(std::isfinite(vertex.x));
        engine::Object::DestroyImmediate(widget->get_gameObject());
    }
}

TEST_F(VromiTextTest, ColoursAreTheTintAndTheShadowColour) {
    VromiText* widget = MakeText({100, 100});
    widget->set_Text("AB");
    // The list holds the tint first and the shadow colour second. The shadow colour is kept even
    // though this text has no shadow.
    widget->SetColors({Color(1, 0, 0, 1), Color(0, 0, 1, 1)});
    const std::vector<Color> colours = widget->GetColors();
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0], Color(1, 0, 0, 1));
    EXPECT_EQ(colours[1], Color(0, 0, 1, 1));
    EXPECT_EQ(MeshOf(widget)->get_colors()[0], Color(1, 0, 0, 1));
}

TEST_F(VromiTextTest, TheOutlineIsABlueBoxOfTheSizeCentredOnTheOriginWhateverTheAlignment) {
    VromiText* widget = MakeText({120, 40});
    // Left alignment would move the mesh by half the width; the recorded box must stay centred on
    // the origin all the same.
    widget->set_AlignmentHorizontal(game::VromiAlignment::Left);
    widget->get_transform()->set_position({5.0f, 6.0f, 0.0f});
    engine::Gizmos::Reset();
    // The recorder is static, so it is reset before recording and again once the calls have been
    // copied out.
    engine::Gizmos::SetRecording(true);
    widget->OnDrawGizmos();
    const auto calls = engine::Gizmos::GetRecorded();
    engine::Gizmos::Reset();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].shape, engine::Gizmos::Shape::WireCube);
    EXPECT_EQ(calls[0].color, Color(0, 0, 1, 1));
    EXPECT_EQ(calls[0].a, Vector3(0, 0, 0));
    EXPECT_EQ(calls[0].b, Vector3(120, 40, 0));
    // The box is drawn in the widget's own space and the position is carried by the matrix alone,
    // which maps the origin to (5, 6, 0).
    EXPECT_EQ(calls[0].matrix.MultiplyPoint3x4(Vector3(0, 0, 0)), Vector3(5, 6, 0));
}

TEST_F(VromiTextTest, AnImageSlotWhosePathLacksAFolderShowsItsOwnAssetFromTheDeviceCache) {
    game::DeviceResourceCache::Reset();
    assets->Write("Resources/TextImages/sun.png", PagePng());
    auto sun = std::make_shared<game::VromiAssetSlot>();
    sun->key = "sun";
    sun->path = game::ContentPath("sun");  // one component: not a texture path
    // A path that leads to a texture names a folder and an item, as "Atlas.Star" does. This one
    // cannot, so the slot is treated like one without a path and its own resource "TextImages/sun"
    // is used.
    game::ContentStore::InitializeWith({});
    game::ContentStore::get_Instance()->SetTypedFolder("VromiAssetSlot", "TextImages", {sun}, {"sun"});

    VromiText* widget = MakeText({200, 100});
    widget->set_Text("A<i=sun>B");
    ASSERT_EQ(widget->tags.size(), 1u);
    GameObject* image = widget->tags[0].image.get();
    ASSERT_NE(image, nullptr);

    const game::DeviceResourceEntry* entry = game::DeviceResourceCache::Get("TextImages/sun");
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->get_Asset(), nullptr);
    EXPECT_EQ(image->GetComponent<game::VromiWidget>()->get_Texture(), entry->get_Asset());
    // The fallback image is counted in the cache like any other, so dropping the tag removes the
    // entry.
    widget->set_Text("AB");
    EXPECT_FALSE(game::DeviceResourceCache::Contains("TextImages/sun"));
    game::DeviceResourceCache::Reset();
}

}  // namespace
