#include "gamedata/StoreListingDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool StoreListingDefinition::registered = [] {
    engine::TypeRegistry::Register<StoreListingDefinition, NamedDefinition>("StoreListingDefinition")
        .Field("groupKeys", &StoreListingDefinition::groupKeys)
        .With<DataMemberCategory1Attribute>()
        .Field("storeItemId", &StoreListingDefinition::storeItemId)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

std::vector<std::string> StoreListingDefinition::EnumerateGroupKeys() const {
    std::vector<std::string> keys;
    std::size_t start = 0;
    while (start <= groupKeys.size()) {
        std::size_t end = std::string::npos;
        std::size_t separatorLength = 0;
        for (std::string_view separator : kGroupKeySeparators) {
            const std::size_t found = groupKeys.find(separator, start);
            if (found < end) {
                end = found;
                separatorLength = separator.size();
            }
        }
        const std::size_t stop = end == std::string::npos ? groupKeys.size() : end;
        if (stop > start) keys.push_back(groupKeys.substr(start, stop - start));
        if (end == std::string::npos) break;
        start = end + separatorLength;
    }
    return keys;
}

}  // namespace game
