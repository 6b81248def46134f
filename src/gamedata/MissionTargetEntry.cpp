/*
 * Registers the fields of a mission's target entry and reads a placement number out of its
 * spawn-point name. The prefix test and the number parse are separate questions: a name can carry
 * the prefix and still yield no number. The slot index is kept apart from this and can be assigned
 * only while it is unset.
 */
#include "gamedata/MissionTargetEntry.h"

#include <charconv>
#include <string_view>

#include "app/DataMemberCategoryAttribute.h"
#include "engine/TypeRegistry.h"

namespace game {

// Registered without a parent type, as the class derives from none.
const bool MissionTargetEntry::registered = [] {
    using C = MissionTargetEntry;
    engine::TypeRegistry::Register<C>("MissionTargetEntry")
        .Field("entryKind", &C::entryKind).With<DataMemberCategory1Attribute>()
        .Field("animalId", &C::animalId).With<DataMemberCategory1Attribute>()
        .Field("amount", &C::amount).With<DataMemberCategory1Attribute>()
        .Field("placementName1", &C::placementName1).With<DataMemberCategory1Attribute>()
        .Field("spawnPointName", &C::spawnPointName).With<DataMemberCategory1Attribute>()
        .Field("placementName3", &C::placementName3).With<DataMemberCategory1Attribute>()
        .Field("placementName4", &C::placementName4).With<DataMemberCategory1Attribute>()
        .Field("extraPlacementName", &C::extraPlacementName).With<DataMemberCategory1Attribute>()
        .Field("slotIndex", &C::slotIndex).With<DataMemberCategory1Attribute>()
        .Field("behaviourId", &C::behaviourId).With<DataMemberCategory1Attribute>()
        .Field("waveId", &C::waveId).With<DataMemberCategory1Attribute>()
        .Field("spawnMode", &C::spawnMode).With<DataMemberCategory1Attribute>()
        .Field("fallbackX", &C::fallbackX).With<DataMemberCategory1Attribute>()
        .Field("fallbackY", &C::fallbackY).With<DataMemberCategory1Attribute>()
        .Field("fallbackZ", &C::fallbackZ).With<DataMemberCategory1Attribute>()
        .Field("fallbackRadius", &C::fallbackRadius).With<DataMemberCategory1Attribute>()
        .Field("sectorYawLeft", &C::sectorYawLeft).With<DataMemberCategory1Attribute>()
        .Field("sectorYawRight", &C::sectorYawRight).With<DataMemberCategory1Attribute>()
        .Field("sectorMinDistance", &C::sectorMinDistance).With<DataMemberCategory1Attribute>()
        .Field("sectorMaxDistance", &C::sectorMaxDistance).With<DataMemberCategory1Attribute>();
    return true;
}();

// Tests the prefix alone: "spawn_" and "spawn_x" give true here, while GetPlacementNumber returns
// -1 for both.
bool MissionTargetEntry::HasNumberedPlacement() const {
    return std::string_view(spawnPointName).starts_with(kNumberedPlacementPrefix);
}

// Turns the 1-based number in the name into a 0-based one: "spawn_12" gives 11 and "spawn_+3"
// gives 2. "spawn_0" gives -1, the same as a name without a number, and "spawn_-4" gives -5, so a
// caller that needs an index must treat every negative result as none.
std::int32_t MissionTargetEntry::GetPlacementNumber() const {
    const std::string_view prefix = kNumberedPlacementPrefix;
    const std::string_view name = spawnPointName;
    // A name no longer than the prefix is refused here, which guarantees that rest has a first
    // character to look at.
    if (name.size() <= prefix.size() || !name.starts_with(prefix)) return -1;
    std::string_view rest = name.substr(prefix.size());
    // std::from_chars accepts a minus sign but no leading plus, so the plus is dropped by hand.
    if (rest.front() == '+') rest.remove_prefix(1);
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    // The end check refuses trailing characters, as in "spawn_3b"; the error check covers a
    // missing number, as in "spawn_+", and one too large for 32 bits.
    if (error != std::errc() || end != rest.data() + rest.size() || rest.empty()) return -1;
    // "spawn_-2147483648" would wrap; such a name names no placement.
    if (number == INT32_MIN) return -1;
    return number - 1;
}

void MissionTargetEntry::SetSlotIndex(std::int32_t index) {
    // The value -1 means unset: after SetSlotIndex(0), a call with 4 changes nothing, while
    // storing -1 leaves the slot open.
    if (slotIndex == -1) slotIndex = index;
}

}  // namespace game
