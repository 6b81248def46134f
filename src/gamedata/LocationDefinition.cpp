#include "gamedata/LocationDefinition.h"

#include <utility>

#include "app/DataMemberCategoryAttribute.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"

namespace game {

namespace {

template <class Sequence>
std::int32_t IndexOfId(const Sequence& locations, const std::string& id) {
    std::int32_t index = 0;
    for (const LocationDefinition* location : locations) {
        if (location->GetId() == id) return index;
        ++index;
    }
    return -1;
}

}  // namespace

const bool LocationDefinition::registered = [] {
    using C = LocationDefinition;
    using Category1 = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<C, NamedDefinition>("LocationDefinition")
        .Field("group", &C::group).With<Category1>()
        .Field("unlockMode", &C::unlockMode).With<Category1>()
        .Field("contentName1", &C::contentName1).With<Category1>()
        .Field("contentName2", &C::contentName2).With<Category1>()
        .Field("sceneName1", &C::sceneName1).With<Category1>()
        .Field("sceneName2", &C::sceneName2).With<Category1>()
        .Field("sceneName3", &C::sceneName3).With<Category1>()
        .Field("sceneName4", &C::sceneName4).With<Category1>()
        .Field("mainSceneName", &C::mainSceneName).With<Category1>()
        .Field("extraRef1", &C::extraRef1).With<Category1>()
        .Field("extraRef2", &C::extraRef2).With<Category1>()
        .Field("extraRef3", &C::extraRef3).With<Category1>()
        .Field("extraFlag", &C::extraFlag).With<Category1>()
        .Field("flag1", &C::flag1).With<Category1>()
        .Field("hidden", &C::hidden).With<Category1>()
        .Field("cachedIndex", &C::cachedIndex).With<Category1>()
        .Field("skipAdvice", &C::skipAdvice).With<Category1>()
        .Field("linkedRecord1", &C::linkedRecord1).With<Category1>()
        .Field("linkedRecord2", &C::linkedRecord2).With<Category1>()
        .Field("linkedRecord3", &C::linkedRecord3).With<Category1>()
        .Field("linkedRecord4", &C::linkedRecord4).With<Category1>()
        .Field("requiredItems", &C::requiredItems).With<Category1>()
        .Field("skinId", &C::skinId).With<Category1>()
        .Field("assetFolder", &C::assetFolder).With<Category1>()
        .Field("imageName", &C::imageName).With<Category1>();
    return true;
}();

// A function-local static: a source installed from another file's static
// initialisation must not be reset by this file's.
LocationDefinition::ScheduledLocationSource& LocationDefinition::ScheduledSource() {
    static ScheduledLocationSource source;
    return source;
}

void LocationDefinition::set_ScheduledLocationSource(ScheduledLocationSource source) {
    ScheduledSource() = std::move(source);
}

const std::array<std::string, LocationDefinition::kSceneCount>& LocationDefinition::GetSceneNames() const {
    if (!sceneNames) sceneNames = std::array<std::string, kSceneCount>{sceneName1, sceneName2, sceneName3, sceneName4};
    return *sceneNames;
}

std::vector<std::string> LocationDefinition::GetContentNames() const {
    std::vector<std::string> names;
    if (!contentName1.empty()) names.push_back(contentName1);
    if (!contentName2.empty()) names.push_back(contentName2);
    return names;
}

bool LocationDefinition::MatchesId(std::string_view id, bool includeMain) const {
    if (id.empty()) return false;
    if (includeMain && id == mainSceneName) return true;
    for (const std::string& scene : GetSceneNames())
        if (id == scene) return true;
    return false;
}

bool LocationDefinition::IsExcluded() const {
    if (hidden) return true;
    if (group != kScheduledGroup) return false;
    const ScheduledLocationSource& source = ScheduledSource();
    const std::optional<std::string> running = source ? source() : std::optional<std::string>();
    return !running || *running != GetId();
}

std::int32_t LocationDefinition::GetIndexInGroup(const GameDatabase& database) const {
    return IndexOfId(database.GetLocationsInGroup(group), GetId());
}

std::int32_t LocationDefinition::GetIndexInGroup() const { return GetIndexInGroup(GameDatabase::get_Instance()); }

std::int32_t LocationDefinition::GetIndexInGroupAll(const GameDatabase& database) const {
    return IndexOfId(database.GetLocationsIfDefaultGroup(GetDefaultGroup()), GetId());
}

std::int32_t LocationDefinition::GetIndexInGroupAll() const { return GetIndexInGroupAll(GameDatabase::get_Instance()); }

std::vector<std::string> LocationDefinition::GetRequiredItems() const { return MissionDefinition::SplitIds(requiredItems); }

}  // namespace game
