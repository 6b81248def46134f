#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "vromi/VromiFont.h"
#include "vromi/VromiHookList.h"
#include "vromi/VromiWidget.h"

namespace game {

// One markup tag of a text: its character range (UTF-16 indices, inclusive)
// and what it stands for.
class VromiTextTag {
public:
    enum Kind { None = 0, ColorSpan = 1, LineBreak = 2, Image = 3, ScaleSpan = 4, Closer = 5 };

    int start = 0;
    int end = 0;
    int kind = None;
    engine::Color color{1.0f, 0.0f, 1.0f, 1.0f};
    engine::Ref<engine::GameObject> image;
    // The device resource the image holds while the tag lives; empty for none.
    std::string resourceName;
    engine::Vector2 scale{1.0f, 1.0f};
    // Where a colour or scale span begins, and where its closer begins (-1 while open).
    int openIndex = -1;
    int closeIndex = -1;

    // Each reads its form at `s` (the tag's opener starts there) and fills the tag;
    // false when the text there is not a tag of the kind.
    bool ParseColor(std::u16string_view text, int s);
    bool ParseScale(std::u16string_view text, int s);
    // Also needs the content store and an asset slot of the name; makes the image object.
    bool ParseImage(std::u16string_view text, int s);
};

// One character of the display text as laid out.
class VromiTextChar {
public:
    // The glyph drawn: one of the font's, or one of the record's own (tags, image cells).
    const VromiGlyph* glyph = nullptr;
    engine::Vector3 position{0.0f, 0.0f, 0.0f};
    engine::Vector3 offset{0.0f, 0.0f, 0.0f};
    engine::Vector2 scale{1.0f, 1.0f};
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool visible = false;

    // A glyph owned by the record, with the given character code; becomes `glyph`.
    VromiGlyph& MakeOwnGlyph(std::uint16_t id);

    [[nodiscard]] float Width() const { return glyph == nullptr ? 0.0f : glyph->width * scale.x; }
    [[nodiscard]] float Height() const { return glyph == nullptr ? 0.0f : glyph->height * scale.y; }
    [[nodiscard]] float Advance() const { return glyph == nullptr ? 0.0f : glyph->xAdvance * scale.x; }
    [[nodiscard]] float XOffset() const { return glyph == nullptr ? 0.0f : glyph->xOffset * scale.x; }
    [[nodiscard]] float YOffset() const { return glyph == nullptr ? 0.0f : glyph->yOffset * scale.y; }
    // The kerning toward the following character, in UI units; 0 without a pair.
    [[nodiscard]] float KerningTo(char16_t next) const;

private:
    std::unique_ptr<VromiGlyph> ownGlyph;
};

// A measured word: its characters (inclusive; the white space after it belongs to it).
class VromiTextWord {
public:
    int start = 0;
    int end = 0;
    int spaceCount = 0;
    float width = 0.0f;
    float spaceWidth = 0.0f;

    [[nodiscard]] int Length() const { return end + 1 - start; }
    [[nodiscard]] std::u16string_view GetText(std::u16string_view text) const;
};

// One laid-out line of a text: its characters (inclusive indices), its width in
// UI units and its words (inclusive indices into the text's words).
struct VromiTextLine {
    int start = 0;
    int end = 0;
    float width = 0.0f;
    int firstWord = 0;
    int lastWord = 0;
};

// The text widget's filter hooks: (ref display, source), both holding the new text.
using VromiTextFilter = VromiHookList<std::string&, const std::string&>;

// The framework's text widget: a string drawn as one quad per visible character
// from a bitmap font, inside the widget's rectangle. A rebuild parses the inline
// markup (colour, scale and image spans, forced breaks), measures the words,
// breaks and places the lines (wrapping, ellipsis, shrinking to fit, alignment,
// kerning) and fills the mesh (flat or gradient colours, the font channel in the
// second UV set) and the optional drop shadow. Character indices are UTF-16 code
// units of the display text.
//
// Markup: "<#RRGGBBAA>" colours, "<s=X,Y>" scales, "<i=name>" shows an image,
// "<n>" breaks the line (swallowing the white space after it) and "</>" closes
// the innermost open colour or scale span.
class VromiText : public VromiWidget {
public:
    static constexpr const char* kMenuPath = "Vromi/Text";
    // markup texts
    static constexpr std::u16string_view kColorOpener = u"<#";
    static constexpr std::u16string_view kScaleOpener = u"<s=";
    static constexpr std::u16string_view kImageOpener = u"<i=";
    static constexpr std::u16string_view kLineBreakMarker = u"<n>";
    static constexpr std::u16string_view kCloser = u"</>";
    // The folder of the image slots, and the name prefix of the image objects.
    static constexpr std::string_view kImageFolder = "TextImages";
    static constexpr std::string_view kImageObjectPrefix = "TextImage_";
    static constexpr std::string_view kShadowObjectName = "TextShadow";
    static constexpr std::string_view kShadowMeshName = "TextShadowMesh";
    // Drawn for a character the font lacks.
    static constexpr char16_t kFallbackChar = u'-';
    // At most this many shrink passes; after them the text is cut to fit instead.
    static constexpr int kMaxShrinkPasses = 48;
    // UI units that the font's reference height (baseline less the first and
    // third insets) spans at text size 1.
    static constexpr float kReferenceHeight = 94.34f;
    // A display text holding this (an invisible hair space) keeps its case.
    static constexpr std::string_view kCaseProtectionMarker = "\xE2\x80\x8A";
    // The lookup texture of fonts packed into colour channels, and the material property it goes to.
    static constexpr std::string_view kChannelLookupResource = "Vromi/ChannelLookup";
    static constexpr std::string_view kChannelLookupProperty = "_ChannelTex";
    enum Case { CaseUnchanged = 0, CaseUpper = 1, CaseLower = 2 };

    VromiText() = default;
    ~VromiText() override;

    // text
    [[nodiscard]] const std::string& get_Text() const { return text; }
    // A different text (or the first one) is stored and the widget rebuilds;
    // while playing it is shown literally from then on. The text filter sees
    // it, but what the filter writes to its display text is not taken: a filter
    // changes this text only by setting Text itself. A waitForText widget
    // ignores a first text equal to the one it holds.
    virtual void set_Text(std::string value);
    // Null stands for the empty text.
    void set_Text(const char* value) { set_Text(value == nullptr ? std::string() : std::string(value)); }
    // Stores what the text filter leaves of the value (the value itself without
    // one) and shows it literally.
    void SetTextDirect(std::string value);
    void SetTextDirect(const char* value) { SetTextDirect(value == nullptr ? std::string() : std::string(value)); }
    // A localisation key (table, separator, key), shown while playing as its
    // localised text; stored and rebuilt unconditionally.
    [[nodiscard]] const std::string& get_TextKey() const { return textKey; }
    void set_TextKey(std::string value);
    // The text the next rebuild shows: while playing the localised text of the
    // key unless a setter made the text literal; otherwise (and outside play) the text.
    [[nodiscard]] std::string GetDisplayText() const;
    [[nodiscard]] bool get_WaitForText() const { return waitForText; }
    void set_WaitForText(bool value) { waitForText = value; }
    [[nodiscard]] bool get_TextAssigned() const { return textAssigned; }
    [[nodiscard]] bool get_TextIsLiteral() const { return textIsLiteral; }
    // (display, source): hooks that modulators attach to.
    VromiTextFilter textFilter;
    [[nodiscard]] const std::string& get_DisplayText() const { return displayText; }

    // settings: a different value is stored, then the widget rebuilds
    [[nodiscard]] int get_TextAlignment() const { return textAlignment; }
    void set_TextAlignment(int value) { SetAndRefresh(textAlignment, value); }
    [[nodiscard]] int get_VerticalAlignment() const { return verticalAlignment; }
    void set_VerticalAlignment(int value) { SetAndRefresh(verticalAlignment, value); }
    [[nodiscard]] int get_CharSpacing() const { return charSpacing; }
    void set_CharSpacing(int value) { SetAndRefresh(charSpacing, value); }
    [[nodiscard]] int get_LineSpacing() const { return lineSpacing; }
    void set_LineSpacing(int value) { SetAndRefresh(lineSpacing, value); }
    // 0 unchanged, 1 upper case, 2 lower case, by the current culture.
    [[nodiscard]] int get_TextCase() const { return textCase; }
    void set_TextCase(int value) { SetAndRefresh(textCase, value); }
    [[nodiscard]] bool get_UserFlag() const { return userFlag; }
    void set_UserFlag(bool value) { SetAndRefresh(userFlag, value); }
    [[nodiscard]] float get_TextSize() const { return textSize; }
    void set_TextSize(float value) { SetAndRefresh(textSize, value); }
    [[nodiscard]] bool get_Kerning() const { return kerning; }
    void set_Kerning(bool value) { SetAndRefresh(kerning, value); }
    [[nodiscard]] bool get_Wrap() const { return wrap; }
    void set_Wrap(bool value) { SetAndRefresh(wrap, value); }
    [[nodiscard]] bool get_Ellipsis() const { return ellipsis; }
    void set_Ellipsis(bool value) { SetAndRefresh(ellipsis, value); }
    [[nodiscard]] bool get_ShrinkToFit() const { return shrinkToFit; }
    void set_ShrinkToFit(bool value) { SetAndRefresh(shrinkToFit, value); }
    [[nodiscard]] bool get_Gradient() const { return gradient; }
    void set_Gradient(bool value) { SetAndRefresh(gradient, value); }
    // The two gradient colours (the font's top and bottom).
    [[nodiscard]] const engine::Color& get_Color1() const { return color1; }
    void set_Color1(const engine::Color& value);
    [[nodiscard]] const engine::Color& get_Color2() const { return color2; }
    void set_Color2(const engine::Color& value);
    [[nodiscard]] engine::Color get_Color() const override { return VromiWidget::get_Color(); }
    void set_Color(const engine::Color& value) override;
    // The tint and the shadow colour.
    [[nodiscard]] std::vector<engine::Color> GetColors() const override;
    // The first colour becomes the tint, the second the shadow colour.
    void SetColors(const std::vector<engine::Color>& colors) override;
    // The texture drawn with: the font's.
    [[nodiscard]] engine::Texture2D* get_Texture() const override { return fontTexture.get(); }
    void set_Texture(engine::Texture2D* value) override;
    // The base's material; for a font packed into colour channels also the
    // channel lookup texture on it.
    void ApplyMaterial(bool force) override;
    // While playing (and not quitting) also the shadow's mesh.
    void DestroyGeneratedObjects() override;
    // Gives back the device resources its image tags hold.
    void OnDestroy() override;
    // The text's outline: a blue wire box of the widget's size centred on the object's
    // origin (the text does its own alignment).
    void OnDrawGizmos() override;

    // shadow
    [[nodiscard]] bool get_Shadow() const { return shadow; }
    void set_Shadow(bool value);
    [[nodiscard]] const engine::Vector3& get_ShadowOffset() const { return shadowOffset; }
    void set_ShadowOffset(const engine::Vector3& value);
    [[nodiscard]] const engine::Color& get_ShadowColor() const { return shadowColor; }
    void set_ShadowColor(const engine::Color& value);
    [[nodiscard]] engine::GameObject* get_ShadowObject() const { return shadowObject.get(); }
    [[nodiscard]] engine::Mesh* get_ShadowMesh() const { return shadowMesh.get(); }

    // font
    [[nodiscard]] const std::string& get_FontName() const { return fontName; }
    // A different name: the font of that name (ResolveFont forced), then a rebuild.
    void set_FontName(std::string value);
    [[nodiscard]] const std::shared_ptr<VromiFont>& get_Font() const { return font; }
    // Draws with this font from now on and rebuilds.
    void set_Font(std::shared_ptr<VromiFont> value);
    // The font of the registry (VromiSettings): while playing and not forced
    // the one for the content language; else the loaded or loadable font of
    // fontName (empty: the default font), falling back to the default font.
    // A font found sets the display mode: 6 for a plain font, for a packed one
    // 8 with its page-name prefix and 7 without.
    void ResolveFont(bool forced);
    [[nodiscard]] bool get_MissingGlyph() const { return missingGlyph; }
    void set_MissingGlyph(bool value) { missingGlyph = value; }
    [[nodiscard]] int get_TextWidth() const { return static_cast<int>(totalWidth); }
    [[nodiscard]] int get_QuadCount() const { return quadCount; }
    // UI units per font unit for the current text size.
    [[nodiscard]] float get_Scale() const { return scale; }

    // The rebuild: display text, font, markup, case, words, lines, mesh,
    // texture, shadow. Nothing while a playing waitForText widget has no text;
    // a rebuild started inside a rebuild does nothing. (The component's change
    // notification, VromiComponent::Refresh, is a different operation.)
    virtual void Refresh();

    // markup
    void ParseTags(std::u16string_view value);
    [[nodiscard]] const VromiTextTag* FindTagAt(int index) const;
    [[nodiscard]] engine::Color ColorAt(int index) const;
    [[nodiscard]] engine::Vector2 ScaleAt(int index) const;
    void SetImagesVisible(bool value);
    // Whether `token` appears in `value` at `index`, exactly; an empty token always matches.
    [[nodiscard]] static bool MatchAt(std::u16string_view value, int index, std::u16string_view token);
    // Fills the line-break character classes when they are not filled yet.
    static void EnsureLineBreakRules();
    // 'a'..'z', 'A'..'Z' and '0'..'9'.
    [[nodiscard]] static bool IsAsciiLetterOrDigit(char16_t c);
    // Whether a word may end between the two characters (after a hyphen always;
    // elsewhere only in a wordless language, by the character classes).
    [[nodiscard]] static bool CanBreakBetween(char16_t previous, char16_t current, bool wordless);
    [[nodiscard]] static bool IsWhiteSpace(char16_t c);

    // layout
    void BuildWords(std::u16string_view value);
    void BuildLines();
    void Ellipsize(int maxLines);
    void Rescale(float factor);
    [[nodiscard]] float TextHeight() const;
    [[nodiscard]] float StartY() const;
    [[nodiscard]] float LineStartX(int line) const;

    // mesh
    void FillMesh();
    [[nodiscard]] float BaselineOffset() const;
    void UpdateShadow();
    void ApplyShadowColors();
    // The second UV set's u for a font channel value.
    [[nodiscard]] static float ChannelU(int channel);

    // fields
    std::string fontName;
    int textAlignment = 1;
    int verticalAlignment = 0;
    bool userFlag = true;
    float textSize = 1.0f;
    int charSpacing = 0;
    int lineSpacing = 0;
    bool kerning = true;
    std::string text;
    std::string textKey;
    bool wrap = true;
    bool ellipsis = false;
    bool shrinkToFit = true;
    bool shadow = false;
    // While playing, nothing is shown until a setter assigns a text.
    bool waitForText = false;
    engine::Vector3 shadowOffset{2.0f, -2.0f, 1.0f};
    engine::Color shadowColor{0.0f, 0.0f, 0.0f, 1.0f};
    int textCase = CaseUnchanged;
    bool gradient = false;
    engine::Color color1{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color color2{1.0f, 1.0f, 1.0f, 1.0f};
    // Line-break tags are hidden but do not break the line.
    bool ignoreLineBreaks = false;

    // the last build
    float totalWidth = 0.0f;
    int quadCount = 0;
    std::vector<VromiTextChar> chars;
    std::vector<VromiTextWord> words;
    std::vector<VromiTextTag> tags;
    std::vector<VromiTextLine> lines;
    std::shared_ptr<VromiFont> font;
    float scale = 1.0f;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Color> colors;
    std::vector<engine::Vector2> uvs;
    std::vector<int> triangles;
    std::vector<engine::Vector2> uv2s;
    // The text of the last rebuild after localisation and case change.
    std::string displayText;
    // The display text as UTF-16 code units: what the indices count.
    std::u16string displayUnits;
    bool missingGlyph = false;
    // How many shrink passes the last layout made.
    int shrinkPasses = 0;

protected:
    // A size change rebuilds the text; the base's textured quad is not drawn.
    void Rebuild() override { Refresh(); }
    void BuildMesh(const engine::Vector2&) override {}
    void OnTextureChanged() override;
    void OnShown() override;
    void OnHidden() override;
    // The font supplies the texture: the texture reference's own is dropped.
    void OnInitialize() override;
    // A text first shows once the widget is initialised.
    void OnWidgetInitialized() override { Refresh(); }

private:
    static const bool registered;

    template <class T>
    void SetAndRefresh(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Refresh();
    }
    void ClearTags();
    void LayOutLines();
    void PlaceLines();
    void PlaceImage(const VromiTextTag& tag, const VromiTextChar& rec) const;
    void MeasureImageCell(const VromiTextTag& tag, VromiTextChar& rec, int index) const;
    void SetQuadPositions(int q, float x, float y, float w, float h);
    void SetQuadUVs(int q, float u, float v, float uw, float vh);
    void SetQuadColor(int q, const engine::Color& color);
    void SetQuadGradient(int q, const VromiGlyph& glyph, const engine::Color& color);
    void SetQuadTriangles(int q);
    void SetQuadChannel(int q, int channel);
    void DestroyShadow();
    // Whether the font's reference height is positive; logs the first time it is not.
    bool HasUsableScale();

    bool building = false;
    bool meshBuilt = false;
    bool textAssigned = false;
    bool textIsLiteral = false;
    bool loggedUnusableFont = false;
    engine::Ref<engine::Texture2D> fontTexture;
    engine::Ref<engine::GameObject> shadowObject;
    std::unique_ptr<engine::Mesh> shadowMesh;
};

}  // namespace game
