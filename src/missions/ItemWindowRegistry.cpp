/*
 * Keeps one process-wide list of item windows and finds the first added one that matches an item
 * and contains the current trusted time.
 */
#include "missions/ItemWindowRegistry.h"

#include "debug/GameSettings.h"
#include "services/DeviceInfo.h"

namespace game {

namespace {

std::vector<ItemWindow>& Windows() {
    // Built on the first call, so static initialisers elsewhere can already add windows.
    static std::vector<ItemWindow> windows;
    return windows;
}

bool WindowsSwitchedOff() {
    return GameSettings::get_Exists() && GameSettings::get_Instance() != nullptr &&
           GameSettings::get_Instance()->get_Flag85();
}

}  // namespace

void ItemWindowRegistry::Add(ItemWindow window) { Windows().push_back(std::move(window)); }

void ItemWindowRegistry::Clear() { Windows().clear(); }

const std::vector<ItemWindow>& ItemWindowRegistry::get_Windows() { return Windows(); }

bool ItemWindowRegistry::Contains(const std::string& itemId, const ItemWindow*& window) {
    // Cleared first, so every false return leaves a null pointer.
    window = nullptr;
    if (itemId.empty() || WindowsSwitchedOff() || !DeviceInfo::get_HasTrustedTime()) return false;
    const DateTime now = DeviceInfo::get_TrustedNow();
    for (const ItemWindow& candidate : Windows()) {
        if (candidate.itemId != itemId || !candidate.Contains(now)) continue;
        // Points into the shared vector: a later Add or Clear can invalidate it.
        window = &candidate;
        return true;
    }
    return false;
}

}  // namespace game
