/*
 * Gives items their ordering, equality and hash, all built on the sort order alone, and resolves
 * their colour ids. The typed CompareTo is the centre: the object overloads cast and forward to
 * it, and the static operators add null handling around it. The colour getters share one lookup
 * that fills a per-item cache from the game database.
 */
#include "gamedata/ItemDefinition.h"

#include "app/DataMemberCategoryAttribute.h"
#include "engine/Exceptions.h"
#include "gamedata/ColourDefinition.h"
#include "gamedata/GameDatabase.h"

namespace game {

const bool ItemDefinition::registered = [] {
    // The two colour caches are left out of the registered fields, since they are derived from the
    // colour ids.
    engine::TypeRegistry::Register<ItemDefinition, NamedDefinition>("ItemDefinition")
        .Field("text1", &ItemDefinition::text1)
        .With<DataMemberCategory1Attribute>()
        .Field("text2", &ItemDefinition::text2)
        .With<DataMemberCategory1Attribute>()
        .Field("shortTextKey", &ItemDefinition::shortTextKey)
        .With<DataMemberCategory1Attribute>()
        .Field("itemTextKey", &ItemDefinition::itemTextKey)
        .With<DataMemberCategory1Attribute>()
        .Field("sortOrder", &ItemDefinition::sortOrder)
        .With<DataMemberCategory1Attribute>()
        .Field("profileValue", &ItemDefinition::profileValue)
        .With<DataMemberCategory1Attribute>()
        .Field("alternateText", &ItemDefinition::alternateText)
        .With<DataMemberCategory1Attribute>()
        .Field("trackedCurrency", &ItemDefinition::trackedCurrency)
        .With<DataMemberCategory1Attribute>()
        .Field("confirmSpend", &ItemDefinition::confirmSpend)
        .With<DataMemberCategory1Attribute>()
        .Field("firstColourId", &ItemDefinition::firstColourId)
        .With<DataMemberCategory1Attribute>()
        .Field("secondColourId", &ItemDefinition::secondColourId)
        .With<DataMemberCategory1Attribute>()
        .Field("partialRewardFraction", &ItemDefinition::partialRewardFraction)
        .With<DataMemberCategory1Attribute>()
        .Field("displaySwitch", &ItemDefinition::displaySwitch)
        .With<DataMemberCategory1Attribute>()
        .Field("skipsConfirmation", &ItemDefinition::skipsConfirmation)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

int ItemDefinition::CompareTo(const ItemDefinition* other) const {
    if (other == this) return 0;
    if (other == nullptr) return 1;
    // Compares instead of subtracting, because the difference of two distant 32-bit values could
    // overflow.
    return sortOrder < other->sortOrder ? -1 : (sortOrder > other->sortOrder ? 1 : 0);
}

int ItemDefinition::CompareTo(const engine::Object* other) const {
    // The cast also yields null for a null argument, so null throws here, whereas the typed
    // overload returns 1 for it.
    const auto* item = dynamic_cast<const ItemDefinition*>(other);
    if (item == nullptr) throw engine::ArgumentException("Object must be an ItemDefinition to compare with one");
    return CompareTo(item);
}

bool ItemDefinition::Equals(const engine::Object* other) const {
    // A failed cast passes null to the typed overload, which answers false, so nothing is thrown.
    return Equals(dynamic_cast<const ItemDefinition*>(other));
}

std::int32_t ItemDefinition::GetHashCode() const {
    // The id is left out: items of one sort order are equal, and equal items must hash alike
    // for the hashed containers that hold them. Wrapping arithmetic in unsigned.
    const std::uint32_t hash = static_cast<std::uint32_t>(sortOrder) * 31u + 16337u;
    return static_cast<std::int32_t>(hash);
}

int ItemDefinition::Compare(const ItemDefinition* a, const ItemDefinition* b) {
    if (a == nullptr || b == nullptr) return 1;
    return a->CompareTo(b);
}

bool ItemDefinition::op_Equality(const ItemDefinition* a, const ItemDefinition* b) {
    // Pointer identity comes first, so two nulls are equal and the next line sees at most one
    // null.
    if (a == b) return true;
    if (a == nullptr || b == nullptr) return false;
    return a->Equals(b);
}

bool ItemDefinition::op_LessThan(const ItemDefinition* a, const ItemDefinition* b) {
    // A null left side is never less; a null right side makes CompareTo return 1, so that is false
    // too.
    return a != nullptr && a->CompareTo(b) < 0;
}

bool ItemDefinition::op_GreaterThan(const ItemDefinition* a, const ItemDefinition* b) {
    // An item is greater than null, because CompareTo returns 1 for a null argument.
    return a != nullptr && a->CompareTo(b) > 0;
}

// Static, with the cache passed by reference, so one lookup serves both colours and writes
// straight into the caller's member.
std::optional<engine::Color> ItemDefinition::ResolveColour(std::optional<engine::Color>& cache,
                                                           const std::string& colourId) {
    if (cache.has_value()) return cache;
    if (GameDatabase::get_Exists() && !colourId.empty()) {
        // The cache is written only when a record is found, so an id that is not found yet does
        // not block later attempts.
        if (const ColourDefinition* record = GameDatabase::get_Instance().GetColour(colourId)) cache = record->get_Colour();
    }
    return cache;
}

// Each getter must pair its own cache with its own id, or one colour would be returned for the
// other.
std::optional<engine::Color> ItemDefinition::GetFirstColour() { return ResolveColour(firstColourCache, firstColourId); }

std::optional<engine::Color> ItemDefinition::GetSecondColour() { return ResolveColour(secondColourCache, secondColourId); }

std::string ItemDefinition::ToString() const {
    return "Item " + get_Id() + " (order " + std::to_string(sortOrder) + ", short key '" + shortTextKey +
           "', text key '" + itemTextKey + "')";
}

}  // namespace game
