/*
 * Registers themed content, derives its run-time state after loading, and decides whether its
 * theme is the current one. IsActive combines that state with the theme match.
 */
#include "gamedata/ThemedContentDefinition.h"

#include "app/DataMemberCategoryAttribute.h"
#include "core/AsciiCase.h"
#include "missions/GameState.h"

namespace game {

const bool ThemedContentDefinition::registered = [] {
    using T = ThemedContentDefinition;
    engine::TypeRegistry::Register<T, engine::ScriptableObject>("ThemedContentDefinition")
        .Field("id", &T::id)
        .With<DataMemberCategory1Attribute>()
        .Field("firstAssetName", &T::firstAssetName)
        .With<DataMemberCategory1Attribute>()
        .Field("kindName", &T::kindName)
        .With<DataMemberCategory1Attribute>()
        .Field("secondAssetName", &T::secondAssetName)
        .With<DataMemberCategory1Attribute>()
        .Field("theme", &T::theme)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

// The setters do not update the complete switch, so call this after changing an asset name, or
// IsActive works from the old value.
void ThemedContentDefinition::Refresh() {
    complete = !firstAssetName.empty() && !secondAssetName.empty();
    if (kindName.empty()) kindName = kDefaultKindName;
}

bool ThemedContentDefinition::MatchesTheme(std::string_view currentTheme) const {
    // Must precede the next test, so that content without a theme matches even when no theme is
    // current.
    if (theme.empty()) return true;
    if (currentTheme.empty()) return false;
    return EqualsIgnoringCase(theme, currentTheme);
}

bool ThemedContentDefinition::MatchesTheme() const { return MatchesTheme(GameState::get_Instance().get_ThemeName()); }

}  // namespace game
