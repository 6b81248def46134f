/*
 * Registers the record and searches its comma-separated name list in place, without building a
 * list of strings.
 */
#include "gamedata/PlacementListingRecord.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool PlacementListingRecord::registered = [] {
    engine::TypeRegistry::Register<PlacementListingRecord, engine::ScriptableObject>("PlacementListingRecord")
        .Field("key", &PlacementListingRecord::key)
        .With<DataMemberCategory1Attribute>()
        .Field("placementNames", &PlacementListingRecord::placementNames)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

// The comparison is exact and case-sensitive. With "a, b" the first part is "a" and the second "
// b", trimmed to "b". An empty name matches an empty part, as in "a,,b" or an empty list.
bool PlacementListingRecord::ListsPlacement(std::string_view name) const {
    constexpr std::string_view kWhiteSpace = " \t\r\n\f\v";
    std::string_view rest = placementNames;
    while (true) {
        const std::size_t comma = rest.find(',');
        std::string_view part = rest.substr(0, comma);
        const std::size_t first = part.find_first_not_of(kWhiteSpace);
        part = first == std::string_view::npos ? std::string_view() : part.substr(first);
        // For an empty part the search gives npos, and adding 1 wraps to 0, so the part stays
        // empty.
        part = part.substr(0, part.find_last_not_of(kWhiteSpace) + 1);
        if (part == name) return true;
        if (comma == std::string_view::npos) return false;
        rest.remove_prefix(comma + 1);
    }
}

}  // namespace game
