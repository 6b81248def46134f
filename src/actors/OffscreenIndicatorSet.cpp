/*
 * Moves the indicators of anchors outside a ring onto its edge and returns the others to their
 * resting place. Each Update rebuilds the list of placed entries, giving each one a position and
 * an angle, then passes the list to the spreader, which reaches the entries through ISpreadValue.
 * That list points into the entries vector, so Add and Remove can leave it stale until the next
 * Update clears it.
 */
#include "actors/OffscreenIndicatorSet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/AppRoot.h"
#include "core/ContentValueOverrides.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "screens/MissionHudController.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"

namespace game {

namespace {

// A squared distance: a shift under 0.00001 counts as no shift.
constexpr float kSamePointSqr = 1e-10f;

// Null without a database; callers then use the default gap or an empty radius text.
const GlobalSettings* Settings() {
    return GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
}

std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(',', start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    // The piece after the last comma is always added, even if empty: "3,4" gives two parts and
    // "3," gives "3" and "".
    parts.push_back(text.substr(start));
    return parts;
}

float ReadRingRadius() {
    const GlobalSettings* settings = Settings();
    const std::string text = settings != nullptr ? settings->get_IndicatorRingRadii() : std::string();
    const std::vector<std::string> parts = SplitAtCommas(text);
    const int width = engine::Screen::get_width();
    const int height = engine::Screen::get_height();
    // At least 1, so that a screen size of 0 does not divide by zero.
    const float shortSide = static_cast<float>(std::max(1, std::min(width, height)));
    const float ratio = static_cast<float>(std::max(width, height)) / shortSide;
    float radius = 0.0f;
    if (!parts.empty()) {
        // Long side over short side ignores orientation: 1024 by 768 gives 1.33 and takes the
        // first radius, 1920 by 1080 gives 1.78 and takes the second. A lone value serves both.
        const std::size_t index =
            std::min<std::size_t>(parts.size() - 1, ratio < OffscreenIndicatorSet::kWideRatio ? 0 : 1);
        if (ContentValueOverrides::ParseFloat(parts[index], radius) && radius > 0.0f) return radius;
    }
    engine::Debug::LogError("Edge indicators: the ring radius setting '" + text +
                            "' holds no positive number for this screen; no indicator is placed");
    return 0.0f;
}

}  // namespace

// --- OffscreenIndicator --------------------------------------------------------

void OffscreenIndicator::UpdatePosition() {
    if (indicator.get() == nullptr) return;
    const engine::Vector2 offset = OffscreenIndicatorSet::OffsetAt(angle, radius);
    // With the anchor gone the indicator still goes onto the ring, at depth 0.
    const float depth = anchor.get() != nullptr ? anchor->get_transform()->get_position().z : 0.0f;
    indicator->get_transform()->set_position({offset.x, offset.y, depth});
}

// --- OffscreenIndicatorSet -----------------------------------------------------

OffscreenIndicatorSet::OffscreenIndicatorSet()
    : spreader(Settings() != nullptr ? Settings()->get_IndicatorMinGap() : kDefaultMinGap, 2.0f * engine::Mathf::PI) {}

float OffscreenIndicatorSet::GetRingRadius() {
    // The optional tells "not read yet" from a stored 0, so a bad setting is not parsed and logged
    // again on each call.
    if (!ringRadius) ringRadius = ReadRingRadius();
    return *ringRadius;
}

void OffscreenIndicatorSet::Add(engine::Component* anchor, engine::Component* indicator) {
    if (anchor == nullptr || indicator == nullptr) return;
    // The entry keeps its own copy of the radius, so ResetRingRadius affects only entries added
    // afterwards. The same anchor added twice makes two entries, of which Find returns the first.
    entries.emplace_back(anchor, indicator, GetRingRadius());
}

OffscreenIndicator* OffscreenIndicatorSet::Find(const engine::Component* anchor) {
    // The pointer returned leads into the vector and is good only until the next Add or Remove.
    for (OffscreenIndicator& entry : entries)
        if (entry.get_Anchor() == anchor) return &entry;
    return nullptr;
}

void OffscreenIndicatorSet::Remove(const engine::Component* anchor) {
    const OffscreenIndicator* entry = Find(anchor);
    if (entry == nullptr) return;
    entries.erase(entries.begin() + (entry - entries.data()));
}

bool OffscreenIndicatorSet::IsAimActive() {
    PlayerShooter* shooter = AppRoot::FindShooter();
    AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr;
    return aim != nullptr && shooter->get_CurrentWeapon() != nullptr && aim->get_ScopeHeld();
}

bool OffscreenIndicatorSet::IsActive() {
    if (!IsAimActive() || !MissionHudController::get_Exists()) return false;
    const MissionHudController* hud = MissionHudController::get_Instance();
    return hud != nullptr && hud->get_isActiveAndEnabled();
}

float OffscreenIndicatorSet::AngleOf(float a, float b) {
    // Runs from 0 to two pi, the full circle given to the spreader: left of the centre is half pi,
    // below is pi, right is one and a half pi.
    return std::atan2(a, -b) + engine::Mathf::PI;
}

engine::Vector2 OffscreenIndicatorSet::OffsetAt(float angle, float radius) {
    // The inverse of AngleOf for points on the ring: an angle of pi gives (0, -radius).
    return {radius * std::sin(angle - engine::Mathf::PI), -radius * std::cos(angle - engine::Mathf::PI)};
}

bool OffscreenIndicatorSet::Place(OffscreenIndicator& entry) {
    const float radius = entry.get_Radius();
    if (radius <= 0.0f) return false;
    const engine::Vector3 anchor = entry.get_Anchor()->get_transform()->get_position();
    const engine::Vector2 p(anchor.x, anchor.y);
    const float length = std::sqrt(p.x * p.x + p.y * p.y);
    // An anchor inside the ring keeps its own point. With radius 3, an anchor at (6, 8) has length
    // 10 and is pulled to (1.8, 2.4).
    const engine::Vector2 c = length > radius ? engine::Vector2(p.x / length * radius, p.y / length * radius) : p;
    const float dx = c.x - p.x;
    const float dy = c.y - p.y;
    // No shift means the anchor is inside or on the ring; false makes Update put the indicator
    // back.
    if (dx * dx + dy * dy < kSamePointSqr) return false;
    entry.get_Indicator()->get_transform()->set_position({c.x, c.y, anchor.z});
    entry.set_Angle(AngleOf(c.x, c.y));
    placed.push_back(&entry);
    return true;
}

void OffscreenIndicatorSet::Update() {
    placed.clear();
    const bool active = IsActive();
    for (OffscreenIndicator& entry : entries) {
        const engine::Component* anchor = entry.get_Anchor();
        engine::Component* indicator = entry.get_Indicator();
        // Entries with a missing part or an inactive anchor are passed over, leaving the indicator
        // where it was.
        if (anchor == nullptr || indicator == nullptr || !anchor->get_gameObject()->get_activeInHierarchy()) continue;
        if (active && enabled && Place(entry)) continue;
        indicator->get_transform()->set_localPosition(engine::Vector3::zero);
    }
    // Has to follow the loop, since spreading compares the angles of all placed entries.
    spreader.Spread(&placed);
}

}  // namespace game
