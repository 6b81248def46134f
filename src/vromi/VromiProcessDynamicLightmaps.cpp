/*
 * Edits the global lightmap list by reading it, building a changed copy and writing that back.
 * Entering appends the textures and sets a flag; leaving and cancelling share one removal step,
 * which that flag guards.
 */
#include "vromi/VromiProcessDynamicLightmaps.h"

#include <algorithm>

#include "engine/LightmapSettings.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool VromiProcessDynamicLightmaps::registered = [] {
    engine::TypeRegistry::Register<VromiProcessDynamicLightmaps, VromiInOutProcess>("VromiProcessDynamicLightmaps")
        .Field("lightmaps", &VromiProcessDynamicLightmaps::lightmaps)
        .Field("added", &VromiProcessDynamicLightmaps::added);
    return true;
}();

bool VromiProcessDynamicLightmaps::Begin(int phase) {
    if (phase == 1) {
        // Not guarded by `added`: a second start appends the entries again.
        std::vector<engine::LightmapData> slots = engine::LightmapSettings::get_lightmaps();
        for (const engine::Ref<engine::Texture2D>& texture : lightmaps) slots.push_back({texture, texture});
        engine::LightmapSettings::set_lightmaps(std::move(slots));
        added = true;
    } else if (phase == 3) {
        RemoveAdded();
    }
    return false;
}

void VromiProcessDynamicLightmaps::RemoveAdded() {
    // Leaving or cancelling without an earlier start, or a second time, leaves the global list
    // untouched.
    if (!added) return;
    std::vector<engine::LightmapData> kept;
    for (const engine::LightmapData& slot : engine::LightmapSettings::get_lightmaps()) {
        // Entries are recognised by their near texture, not by position, so other code may reorder
        // the list meanwhile. After two starts with one texture, both of its entries go in this
        // single pass.
        const bool ours = std::any_of(lightmaps.begin(), lightmaps.end(), [&](const engine::Ref<engine::Texture2D>& t) {
            return t.get() == slot.lightmapNear.get();
        });
        if (!ours) kept.push_back(slot);
    }
    engine::LightmapSettings::set_lightmaps(std::move(kept));
    added = false;
}

void VromiProcessDynamicLightmaps::Cancel() {
    DropCompletedListeners();
    RemoveAdded();
}

}  // namespace game
