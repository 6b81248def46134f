/*
 * Keeps two things apart for each spinner kind: what was asked for, in its record's flags and
 * point, and what is on screen, in the onScreen and centred arrays. The centred and corner
 * placements work out a top-left point and pass it through ShowAt, while Hide and Disable take the
 * spinner off through NativeHide. Init has to run first, since the operations look their kind up
 * in the records and do nothing while that map is empty.
 */
#include "services/LoadingSpinnerManager.h"

#include "engine/Screen.h"
#include "services/LoadingSpinner.h"

namespace game {

namespace {

constexpr float kCornerGrowth = 1.05f;

int Index(SpinnerKind kind) { return static_cast<int>(kind); }

}  // namespace

LoadingSpinnerManager::LoadingSpinnerManager()
    : kinds{SpinnerKind::Main, SpinnerKind::Secondary, SpinnerKind::Tertiary} {}

void LoadingSpinnerManager::Init() {
    // Must come before the clear, because the native identifiers needed for hiding are kept only
    // in the records.
    HideAll();
    records.clear();
    for (bool& each : onScreen) each = false;
    for (bool& each : centred) each = false;
    records[SpinnerKind::Main] = SpinnerRecord{LoadingSpinner::Create(kMainSpinnerFile)};
    const std::int32_t shared = LoadingSpinner::Create(kSmallSpinnerFile);
    records[SpinnerKind::Secondary] = SpinnerRecord{shared};
    records[SpinnerKind::Tertiary] = SpinnerRecord{shared};
}

void LoadingSpinnerManager::Show(bool centredPlacement) {
    if (centredPlacement) ShowCentered(SpinnerKind::Main);
    else ShowCorner(SpinnerKind::Main);
}

void LoadingSpinnerManager::ShowCentered(SpinnerKind kind) {
    const SpinnerRecord* record = Find(kind);
    if (record == nullptr) return;
    const float w = static_cast<float>(LoadingSpinner::GetWidth(record->id));
    const float h = static_cast<float>(LoadingSpinner::GetHeight(record->id));
    const float s = LoadingSpinner::GetScreenScale();
    const float scale = s > 0.0f ? s : 1.0f;
    // On a screen 1000 pixels wide, a spinner width of 100 and a scale of 2 give x = 500 - 50 * 2
    // = 400.
    const float x = static_cast<float>(engine::Screen::get_width()) * 0.5f - w * 0.5f * scale;
    const float y = static_cast<float>(engine::Screen::get_height()) * 0.5f - h * 0.5f * scale;
    ShowAt(kind, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
    centred[Index(kind)] = true;
}

void LoadingSpinnerManager::ShowCorner(SpinnerKind kind) {
    const SpinnerRecord* record = Find(kind);
    if (record == nullptr) return;
    const float s = LoadingSpinner::GetScreenScale();
    const float scale = s > 0.0f ? s : 1.0f;
    const float w = static_cast<float>(LoadingSpinner::GetWidth(record->id)) * kCornerGrowth * scale;
    const float h = static_cast<float>(LoadingSpinner::GetHeight(record->id)) * kCornerGrowth * scale;
    // On a screen 1000 pixels wide, a spinner width of 100 and a scale of 2 give a grown width of
    // 210, so x is 790 and 10 pixels stay free on the right.
    const float x = static_cast<float>(engine::Screen::get_width()) - w;
    const float y = static_cast<float>(engine::Screen::get_height()) - h;
    ShowAt(kind, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
    centred[Index(kind)] = false;
}

void LoadingSpinnerManager::ShowAt(SpinnerKind kind, std::int32_t x, std::int32_t y) {
    SpinnerRecord* record = Find(kind);
    if (record == nullptr) return;
    // The request and its point are stored even while the kind is disabled, so that a later Enable
    // can put the spinner there.
    record->shown = true;
    record->x = x;
    record->y = y;
    if (record->enabled) {
        LoadingSpinner::Show(record->id, x, y);
        onScreen[Index(kind)] = true;
    }
}

void LoadingSpinnerManager::Hide(SpinnerKind kind) {
    SpinnerRecord* record = Find(kind);
    if (record == nullptr || !record->shown) return;
    record->shown = false;
    NativeHide(kind, record->id);
}

void LoadingSpinnerManager::Hide(int kind) {
    if (Known(kind)) Hide(static_cast<SpinnerKind>(kind));
}

void LoadingSpinnerManager::Enable(SpinnerKind kind) {
    SpinnerRecord* record = Find(kind);
    if (record == nullptr || record->enabled) return;
    record->enabled = true;
    if (record->shown) {
        // The stored point is 0, 0 until ShowAt has run for this kind.
        LoadingSpinner::Show(record->id, record->x, record->y);
        onScreen[Index(kind)] = true;
    }
}

void LoadingSpinnerManager::Disable(SpinnerKind kind) {
    SpinnerRecord* record = Find(kind);
    if (record == nullptr || !record->enabled) return;
    record->enabled = false;
    if (record->shown) NativeHide(kind, record->id);
}

// Kinds that both hold -1 have no native spinner in common, so then only the given kind's flag is
// cleared. With a real identifier, hiding Secondary also clears Tertiary's flag, while Tertiary's
// record still says shown.
void LoadingSpinnerManager::NativeHide(SpinnerKind kind, std::int32_t id) {
    LoadingSpinner::Hide(id);
    onScreen[Index(kind)] = false;
    // Kinds sharing the native spinner went off screen with it.
    if (id == -1) return;
    for (const auto& [other, record] : records)
        if (record.id == id) onScreen[Index(other)] = false;
}

void LoadingSpinnerManager::HideAll() {
    for (auto& [kind, record] : records) Hide(kind);
}

const SpinnerRecord* LoadingSpinnerManager::GetRecord(SpinnerKind kind) const {
    auto found = records.find(kind);
    return found == records.end() ? nullptr : &found->second;
}

SpinnerRecord* LoadingSpinnerManager::Find(SpinnerKind kind) {
    auto found = records.find(kind);
    return found == records.end() ? nullptr : &found->second;
}

bool LoadingSpinnerManager::IsRegistered(int kind) const {
    return Known(kind) && GetRecord(static_cast<SpinnerKind>(kind)) != nullptr;
}

// The registration test comes first and keeps an out-of-range kind from indexing the array.
bool LoadingSpinnerManager::IsShown(int kind) const { return IsRegistered(kind) && onScreen[kind]; }

bool LoadingSpinnerManager::IsCentred(int kind) const { return IsShown(kind) && centred[kind]; }

}  // namespace game
