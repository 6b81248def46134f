/*
 * Holds the widget's settings and runs the rebuild behind them. Setters that affect the glyphs
 * store their value and call Refresh, which picks the text and the font, works out the scale,
 * parses tags, builds words, lines and mesh, sets the font texture and updates the shadow, in that
 * order. Shadow setters touch only the shadow. Setting the texture leads back into Refresh, so the
 * building flag stops the inner call. While waitForText is set in play, nothing is built until a
 * text has been assigned.
 */
#include <algorithm>

#include "content/ContentPath.h"
#include "content/ContentUtility.h"
#include "core/TextCase.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Gizmos.h"
#include "engine/Material.h"
#include "presentation/DeviceResourceCache.h"
#include "services/CultureInfo.h"
#include "services/DeviceInfo.h"
#include "services/TextLocale.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiLineBreakRules.h"
#include "vromi/VromiSettings.h"
#include "vromi/VromiText.h"

namespace game {
namespace {

// The squared distance over all four channels saves a square root. A setter that returns on this
// keeps its old value, so a run of tiny steps adds up and gets through once it reaches the
// threshold.
bool SameColor(const engine::Color& a, const engine::Color& b) {
    const engine::Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < VromiWidget::kSameValueThreshold;
}

// The loaded font of the registry's last entry of that name, or null.
std::shared_ptr<VromiFont> RegistryFont(const std::string& name) {
    const std::vector<FontEntry>& entries = VromiSettings::get_FontEntries();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        if (entry->name == name) return VromiSettings::GetFont(*entry);
    return nullptr;
}

}  // namespace

const bool VromiText::registered = [] {
    engine::TypeRegistry::Register<VromiText, VromiWidget>("VromiText")
        .Field("fontName", &VromiText::fontName)
        .Field("textAlignment", &VromiText::textAlignment)
        .Field("verticalAlignment", &VromiText::verticalAlignment)
        .Field("userFlag", &VromiText::userFlag)
        .Field("textSize", &VromiText::textSize)
        .Field("charSpacing", &VromiText::charSpacing)
        .Field("lineSpacing", &VromiText::lineSpacing)
        .Field("kerning", &VromiText::kerning)
        .Field("text", &VromiText::text)
        .Field("textKey", &VromiText::textKey)
        .Field("wrap", &VromiText::wrap)
        .Field("ellipsis", &VromiText::ellipsis)
        .Field("shrinkToFit", &VromiText::shrinkToFit)
        .Field("shadow", &VromiText::shadow)
        .Field("waitForText", &VromiText::waitForText)
        .Field("shadowOffset", &VromiText::shadowOffset)
        .Field("shadowColor", &VromiText::shadowColor)
        .Field("textCase", &VromiText::textCase)
        .Field("gradient", &VromiText::gradient)
        .Field("color1", &VromiText::color1)
        .Field("color2", &VromiText::color2)
        .Field("ignoreLineBreaks", &VromiText::ignoreLineBreaks);
    return true;
}();

VromiText::~VromiText() = default;

void VromiText::DestroyGeneratedObjects() {
    // Outside play and while quitting the mesh stays until the destructor frees it.
    if (engine::Application::get_isPlaying() && !DeviceInfo::get_IsQuitting()) shadowMesh.reset();
    VromiWidget::DestroyGeneratedObjects();
}

void VromiText::set_Text(std::string value) {
    // A waiting widget given the text it already holds goes on waiting. Without waitForText the
    // first assignment goes through even when the text is equal.
    if (waitForText && !textAssigned && value == text) return;
    if (textAssigned && value == text) return;
    text = std::move(value);
    textAssigned = true;
    if (textFilter) {
        // What the filter writes to its display text is not taken; it may set Text itself.
        const std::string source = text;
        std::string display = source;
        textFilter(display, source);
    }
    // From now on the text wins over textKey, until set_TextKey clears the flag.
    if (engine::Application::get_isPlaying()) textIsLiteral = true;
    Refresh();
}

void VromiText::SetTextDirect(std::string value) {
    // The comparison is made before the filter runs, and here, unlike in set_Text, the filter's
    // result is what is stored. A filter that changes "a" to "a!" therefore makes a repeated "a"
    // build again.
    if (textIsLiteral && value == text) return;
    if (textFilter) {
        const std::string source = value;
        textFilter(value, source);
    }
    text = std::move(value);
    textAssigned = true;
    textIsLiteral = true;
    Refresh();
}

void VromiText::set_TextKey(std::string value) {
    textKey = std::move(value);
    textIsLiteral = false;
    Refresh();
}

std::string VromiText::GetDisplayText() const {
    // Outside play the key is not looked up: the widget shows its own text.
    if (textIsLiteral || !engine::Application::get_isPlaying() || textKey.empty()) return text;
    return TextLocale::GetTextByCompositeKey(ContentPath(textKey));
}

void VromiText::set_Color1(const engine::Color& value) {
    if (SameColor(color1, value)) return;
    color1 = value;
    Refresh();
}

void VromiText::set_Color2(const engine::Color& value) {
    if (SameColor(color2, value)) return;
    color2 = value;
    Refresh();
}

void VromiText::set_Color(const engine::Color& value) {
    if (SameColor(get_Color(), value)) return;
    VromiWidget::set_Color(value);
    // Colours are written into the vertices by FillMesh, so a new one needs a rebuild.
    Refresh();
}

std::vector<engine::Color> VromiText::GetColors() const {
    return {get_Color(), shadowColor};
}

void VromiText::SetColors(const std::vector<engine::Color>& values) {
    // Index 0 is the text colour and 1 the shadow, as GetColors returns them; a shorter list
    // leaves the rest alone.
    if (!values.empty()) set_Color(values[0]);
    if (values.size() >= 2) {
        shadowColor = values[1];
        ApplyShadowColors();
    }
}

void VromiText::set_Texture(engine::Texture2D* value) {
    if (fontTexture.get() == value) return;
    fontTexture = value;
    ApplyMaterial(true);
    OnTextureChanged();
}

void VromiText::OnTextureChanged() {
    ApplyMaterial(false);
    Refresh();
}

void VromiText::ApplyMaterial(bool force) {
    VromiWidget::ApplyMaterial(force);
    if (font == nullptr) ResolveFont(false);
    if (font == nullptr || !font->packedFlag) return;
    const DeviceResourceEntry* entry = DeviceResourceCache::Acquire(std::string(kChannelLookupResource));
    auto* lookup = entry == nullptr ? nullptr : dynamic_cast<engine::Texture*>(entry->get_Asset());
    if (lookup != nullptr)
        if (engine::Material* own = get_Material()) own->SetTexture(std::string(kChannelLookupProperty), lookup);
}

void VromiText::OnInitialize() {
    get_TextureRef()->texture = nullptr;
    VromiWidget::OnInitialize();
}

void VromiText::set_Shadow(bool value) {
    if (shadow == value) return;
    shadow = value;
    UpdateShadow();
}

void VromiText::set_ShadowOffset(const engine::Vector3& value) {
    shadowOffset = value;
    if (engine::GameObject* object = shadowObject.get()) object->get_transform()->set_localPosition(value);
}

void VromiText::set_ShadowColor(const engine::Color& value) {
    if (SameColor(shadowColor, value)) return;
    shadowColor = value;
    ApplyShadowColors();
}

void VromiText::set_FontName(std::string value) {
    if (fontName == value) return;
    fontName = std::move(value);
    // Forced, because an unforced call keeps a font that is already there when the language lookup
    // finds none.
    ResolveFont(true);
    Refresh();
}

void VromiText::set_Font(std::shared_ptr<VromiFont> value) {
    if (font == value) return;
    font = std::move(value);
    Refresh();
}

// In play each rebuild first asks for the font of the current content language, so a language
// change shows at the next Refresh. The registry is searched only when no font is held or the call
// is forced. If there are font definitions, an empty or unknown name is replaced in fontName by
// the default, and a failed search keeps the earlier font.
void VromiText::ResolveFont(bool forced) {
    if (engine::Application::get_isPlaying() && !forced)
        if (auto found = VromiSettings::FindFont(fontName, ContentUtility::GetContentLanguage())) font = std::move(found);
    if (font == nullptr || forced) {
        const bool noDefinitions = VromiSettings::get_FontEntries().empty();
        if (fontName.empty()) {
            if (noDefinitions) return;
            fontName = VromiSettings::DefaultFontName();
        }
        std::shared_ptr<VromiFont> found = RegistryFont(fontName);
        if (found == nullptr) {
            if (noDefinitions) return;
            // The default font only when it is loaded already.
            fontName = VromiSettings::DefaultFontName();
            found = VromiSettings::GetLoadedFont(fontName);
        }
        if (found == nullptr) return;
        font = std::move(found);
    }
    if (font == nullptr) return;
    set_DisplayMode(!font->packedFlag ? 6 : font->prefixPageName ? 8 : 7);
}

bool VromiText::HasUsableScale() {
    // The same value divides in Refresh, so both formulas must stay alike. font must not be null;
    // Refresh tests that first.
    const float referenceHeight = font->baseline - font->insets.x - font->insets.z;
    if (referenceHeight > 0.0f) return true;
    // Zero gives no scale and a negative one mirrored text: drawn as a font without glyphs.
    if (!loggedUnusableFont) {
        loggedUnusableFont = true;
        engine::Debug::LogError("VromiText '" + get_gameObject()->get_name() + "': font '" + font->faceName +
                                "' has a reference height of " + std::to_string(referenceHeight) +
                                "; nothing is drawn");
    }
    return false;
}

void VromiText::Refresh() {
    if (waitForText && !textAssigned && engine::Application::get_isPlaying()) return;
    text = GetDisplayText();
    displayText = text;
    // set_Texture below comes back here through OnTextureChanged; the inner call ends at this
    // point.
    if (building) return;
    building = true;
    ResolveFont(false);
    if (font == nullptr || font->glyphs.empty() || !HasUsableScale()) {
        // The flag has to fall on this path too, or no later Refresh would build.
        building = false;
        return;
    }
    // Dividing by the font's own reference height makes textSize independent of the font: baseline
    // 40 with insets 5 and 5 gives 30, and a font twice as tall gets half the scale.
    scale = textSize * kReferenceHeight / (font->baseline - font->insets.x - font->insets.z);
    displayUnits = VromiFont::ToUtf16(displayText);
    // Tags are indexed in UTF-16 units and must be read before the case change, which also alters
    // letters inside the markup.
    ParseTags(displayUnits);
    // Case changes map one character to one, so the tags keep their places.
    if (textCase != CaseUnchanged && !displayText.empty() &&
        displayText.find(kCaseProtectionMarker) == std::string::npos) {
        const std::string& culture = TextLocale::get_Culture().name;
        if (textCase == CaseUpper) displayText = TextCase::ToUpper(displayText, culture);
        if (textCase == CaseLower) displayText = TextCase::ToLower(displayText, culture);
        displayUnits = VromiFont::ToUtf16(displayText);
    }
    BuildWords(displayUnits);
    BuildLines();
    FillMesh();
    set_Texture(font->texture.get());
    // Last, since it copies the arrays of FillMesh and takes over the material that set_Texture
    // may have changed.
    UpdateShadow();
    building = false;
}

void VromiText::EnsureLineBreakRules() {
    VromiLineBreakRules::EnsureInitialized();
}

bool VromiText::IsAsciiLetterOrDigit(char16_t c) {
    return VromiLineBreakRules::IsAsciiLetterOrDigit(c);
}

bool VromiText::CanBreakBetween(char16_t previous, char16_t current, bool wordless) {
    return VromiLineBreakRules::CanBreakBetween(previous, current, wordless);
}

void VromiText::OnDrawGizmos() {
    // With the widget's own matrix the box follows its position, rotation and scale.
    engine::Gizmos::set_matrix(get_transform()->get_localToWorldMatrix());
    engine::Gizmos::set_color(engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
    engine::Gizmos::DrawWireCube(engine::Vector3::zero, engine::Vector3(get_Size().x, get_Size().y, 0.0f));
}

void VromiText::OnShown() {
    // UpdateShadow reads IsShowing through ApplyShadowColors. The images are widgets of their own
    // and have to be told separately.
    UpdateShadow();
    SetImagesVisible(true);
}

void VromiText::OnHidden() {
    UpdateShadow();
    SetImagesVisible(false);
}

}  // namespace game
