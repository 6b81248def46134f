#include "debug/DebugOption.h"

#include <algorithm>
#include <cctype>

#include "debug/DebugOptionGroup.h"
#include "engine/NumberFormat.h"

namespace game {

namespace {

// Blends a colour toward opaque white until its darkest channel reaches 0.25, so
// that no option is unreadable on the menu's dark background.
engine::Color Lighten(const engine::Color& colour) {
    float t = 0.25f - std::min({colour.r, colour.g, colour.b});
    if (t <= 0.0f) return colour;
    t = std::min(t, 1.0f);
    auto blend = [t](float c) { return c + (1.0f - c) * t; };
    return {blend(colour.r), blend(colour.g), blend(colour.b), blend(colour.a)};
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

const engine::Color DebugOption::DefaultColour{0.8f, 0.8f, 1.0f, 1.0f};

DebugOption::~DebugOption() {
    if (group != nullptr) group->Remove(*this);
}

void DebugOption::Init(std::string name_, bool isAction_, std::any userData_, std::optional<std::string> unit_,
                       DebugOptionGroup* page, bool stepped_, float value_, float min_, float max_,
                       engine::Color colour_) {
    name = std::move(name_);
    if (!name.empty() && name.front() == '!') enabled = false;
    min = min_;
    max = std::max(min_, max_);
    stepped = stepped_;
    value = std::clamp(value_, min, max);
    valueText = engine::FormatNumber(value, "");
    lastValueText = valueText;
    isAction = isAction_;
    userData = std::move(userData_);
    unit = unit_.has_value() ? std::optional<std::string>(Lowered(std::move(*unit_))) : std::nullopt;
    DebugOptionGroup& owner = page != nullptr ? *page : DebugOptionGroup::get_Default();
    colour = Lighten(colour_);
    if (unit.has_value()) name += kUnitOpen + *unit + kUnitClose;
    owner.Add(*this);
}

}  // namespace game
