#include <algorithm>

#include "content/ContentUtility.h"
#include "engine/Application.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "services/GameClock.h"
#include "vromi/VromiSettings.h"
#include "vromi/VromiText.h"
#include "vromi/VromiTextCounter.h"

namespace game {
namespace {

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
        .Field("wrap", &VromiText::wrap)
        .Field("ellipsis", &VromiText::ellipsis)
        .Field("shrinkToFit", &VromiText::shrinkToFit)
        .Field("shadow", &VromiText::shadow)
        .Field("shadowOffset", &VromiText::shadowOffset)
        .Field("shadowColor", &VromiText::shadowColor)
        .Field("gradient", &VromiText::gradient)
        .Field("color1", &VromiText::color1)
        .Field("color2", &VromiText::color2)
        .Field("ignoreLineBreaks", &VromiText::ignoreLineBreaks);
    return true;
}();

VromiText::~VromiText() = default;

void VromiText::set_Text(std::string value) {
    if (textAssigned && value == text) return;
    text = std::move(value);
    textAssigned = true;
    if (textFilter) {
        // The filter may set Text again from inside; that text is the one kept.
        const std::string source = text;
        std::string display = source;
        textFilter(display, source);
    }
    Refresh();
}

void VromiText::SetTextDirect(std::string value) {
    if (textAssigned && value == text) return;
    if (textFilter) {
        const std::string source = value;
        textFilter(value, source);
    }
    text = std::move(value);
    textAssigned = true;
    Refresh();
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
    Refresh();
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

void VromiText::set_Font(std::shared_ptr<VromiFont> value) {
    if (font == value) return;
    font = std::move(value);
    Refresh();
}

void VromiText::ResolveFont() {
    if (font != nullptr) return;
    if (engine::Application::get_isPlaying()) {
        if (auto found = VromiSettings::FindFont(fontName, ContentUtility::GetContentLanguage())) {
            font = std::move(found);
            return;
        }
    }
    if (VromiSettings::get_FontEntries().empty()) return;
    if (fontName.empty()) fontName = VromiSettings::DefaultFontName();
    font = RegistryFont(fontName);
    if (font == nullptr) {
        fontName = VromiSettings::DefaultFontName();
        font = RegistryFont(fontName);
    }
}

void VromiText::OnRefresh() {
    displayText = text;
    if (building) return;
    building = true;
    ResolveFont();
    if (font == nullptr || font->glyphs.empty()) {
        building = false;
        return;
    }
    displayUnits = VromiFont::ToUtf16(displayText);
    // A font without a positive reference height has no usable scale: nothing is drawn.
    const float referenceHeight = font->baseline - font->insets.x - font->insets.z;
    if (!(referenceHeight > 0.0f)) {
        building = false;
        return;
    }
    scale = textSize * 94.34f / referenceHeight;
    ParseTags(displayUnits);
    BuildWords(displayUnits);
    BuildLines();
    FillMesh();
    UpdateShadow();
    building = false;
}

void VromiText::OnShown() {
    UpdateShadow();
    SetImagesVisible(true);
}

void VromiText::OnHidden() {
    UpdateShadow();
    SetImagesVisible(false);
}

const bool VromiTextCounter::registered = [] {
    engine::TypeRegistry::Register<VromiTextCounter, engine::MonoBehaviour>("VromiTextCounter")
        .Field("text", &VromiTextCounter::text)
        .Field("countTime", &VromiTextCounter::countTime);
    return true;
}();

void VromiTextCounter::SetValueImmediate(std::int64_t value) {
    shown = from = target = value;
    elapsed = 0.0f;
    Write();
}

void VromiTextCounter::CountTo(std::int64_t value) {
    from = shown;
    target = value;
    elapsed = 0.0f;
    if (countTime <= 0.0f) SetValueImmediate(value);
}

void VromiTextCounter::Update() {
    if (shown == target) return;
    elapsed += GameClock::get_DeltaTime();
    const double t = elapsed >= countTime ? 1.0 : static_cast<double>(elapsed / countTime);
    shown = t >= 1.0 ? target : from + static_cast<std::int64_t>(static_cast<double>(target - from) * t);
    Write();
}

void VromiTextCounter::Write() {
    if (VromiText* widget = text.get()) widget->set_Text(std::to_string(shown));
}

}  // namespace game
