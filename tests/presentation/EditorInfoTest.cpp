/*
 * Checks the information that presentation components and sound records carry for the editor: menu
 * paths, the mark for running in edit mode, the category, tooltips and the lists that keys are
 * picked from. No component is instantiated and no engine fixture is used; the tests read
 * constants, a per-type trait and attributes from the type registry. Two helpers look up a field
 * by name and return its text, with a marker string for a field that doesn't exist. The expected
 * strings are exact, so rewording a path or hint in a component means changing it here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/ContentFieldAttributes.h"
#include "engine/ExecuteInEditMode.h"
#include "engine/TypeRegistry.h"
#include "presentation/ChainConductor.h"
#include "presentation/CharacterShadow.h"
#include "presentation/EffectContainer.h"
#include "presentation/LifetimeConductor.h"
#include "presentation/MotionPath.h"
#include "presentation/MotionPathCurve.h"
#include "presentation/MoverConductor.h"
#include "presentation/MusicManager.h"
#include "presentation/PlanarReflection.h"
#include "presentation/QualityFilter.h"
#include "presentation/ReflectiveWater.h"
#include "presentation/SceneSoundTheme.h"
#include "presentation/SoundConductor.h"
#include "presentation/SoundTheme.h"
#include "presentation/SoundThemeCustomEffect.h"
#include "presentation/SoundThemeManager.h"
#include "presentation/SoundThemePlayer.h"
#include "presentation/SoundTrigger.h"
#include "presentation/TSoundThemeManager.h"
#include "presentation/TSoundThemePlayer.h"
#include "presentation/ThermographicBlur.h"
#include "presentation/TouchConductor.h"
#include "presentation/VromiMoverConductor.h"
#include "presentation/WaterComponents.h"
#include "presentation/WaterSurface.h"

namespace {

using game::ContentTypeAttribute;
using game::InspectorFieldAttribute;

TEST(AudioAndEffectComponents, EachCarriesItsMenuPath) {
    // Both sides are stored as std::string, so the check compares text and not the addresses of
    // character constants.
    const std::vector<std::pair<std::string, std::string>> paths = {
        {game::TSoundThemeManager::kMenuPath, "Audio/Tamblo Sound Theme Manager"},
        {game::TSoundThemePlayer::kMenuPath, "Audio/Tamblo Sound Theme Player"},
        {game::MusicManager::kMenuPath, "Audio/Tamblo Music Manager"},
        {game::MusicPlayer::kMenuPath, "Audio/Tamblo Music Player"},
        {game::SoundTheme::kMenuPath, "Audio/Sound Theme"},
        {game::SoundThemePlayer::kMenuPath, "Audio/Sound Theme Player"},
        {game::SoundThemeManager::kMenuPath, "Audio/Sound Theme Manager"},
        {game::SoundThemeCustomEffect::kMenuPath, "Audio/Sound Theme Custom Effect"},
        {game::SoundTrigger::kMenuPath, "Audio/Sound Trigger"},
        {game::EffectContainer::kMenuPath, "Effect Sorvel/Effect Container"},
        {game::ChainConductor::kMenuPath, "Effect Sorvel/Effect Conductor - Chain"},
        {game::LifetimeConductor::kMenuPath, "Effect Sorvel/Effect Conductor - Lifetime"},
        {game::MoverConductor::kMenuPath, "Effect Sorvel/Effect Conductor - Mover"},
        {game::VromiMoverConductor::kMenuPath, "Effect Sorvel/Effect Conductor - Mover Vromi"},
        {game::SoundConductor::kMenuPath, "Effect Sorvel/Effect Conductor - Sound"},
        {game::TouchConductor::kMenuPath, "Effect Sorvel/Effect Conductor - Touch"},
        {game::TouchFollowConductor::kMenuPath, "Effect Sorvel/Effect Conductor - Touch Follow"},
        {game::TouchKillConductor::kMenuPath, "Effect Sorvel/Effect Conductor - Touch Kill"},
        {game::MotionPath::kMenuPath, "Effect Sorvel/Motion Path"},
        {game::MotionPathCurve::kMenuPath, "Effect Sorvel/Motion Path Curve"},
    };
    // EXPECT lets the loop go on after a mismatch, so one wrong path doesn't hide the others. A
    // failure prints both strings, which is enough to find the entry.
    for (const auto& [path, expected] : paths) EXPECT_EQ(path, expected);
}

TEST(ViewComponents, EachCarriesItsMenuPath) {
    // Groups can nest: "KZV/Shadows/Character Shadow" sits two levels down, the other two paths
    // one.
    const std::vector<std::pair<std::string, std::string>> paths = {
        {game::CharacterShadow::kMenuPath, "KZV/Shadows/Character Shadow"},
        {game::QualityFilter::kMenuPath, "Quality Settings/Quality Filter"},
        {game::ThermographicBlur::kMenuPath, "Image Effects/Thermographic Blur"},
    };
    for (const auto& [path, expected] : paths) EXPECT_EQ(path, expected);
}

// The trait is asked for one type at a time, so the water classes are listed individually; the
// answer for one is no evidence for another.
TEST(ViewComponents, WaterAndCharacterShadowsRunWhileASceneIsEdited) {
    EXPECT_TRUE(engine::ExecutesInEditMode<game::WaterSurface>);
    EXPECT_TRUE(engine::ExecutesInEditMode<game::WaterSpecularLight>);
    EXPECT_TRUE(engine::ExecutesInEditMode<game::WaterShaderSwitch>);
    EXPECT_TRUE(engine::ExecutesInEditMode<game::WaterMarkerComponent>);
    EXPECT_TRUE(engine::ExecutesInEditMode<game::PlanarReflection>);
    EXPECT_TRUE(engine::ExecutesInEditMode<game::PlanarReflectionTile>);
    EXPECT_TRUE(engine::ExecutesInEditMode<game::ReflectiveWater>);
    EXPECT_TRUE(engine::ExecutesInEditMode<game::CharacterShadow>);
    // A trait that answered true for any type would pass the eight checks above, and this one
    // catches that. The filter deactivates or destroys objects, so running it during editing would
    // change the scene being worked on.
    EXPECT_FALSE(engine::ExecutesInEditMode<game::QualityFilter>) << "only the marked ones";
}

TEST(SoundRecords, TheEditorListsThemUnderAudio) {
    // The registry returns references to its type descriptions, so the list can hold their
    // addresses without copying them.
    const std::vector<const engine::TypeInfo*> types = {
        &engine::TypeRegistry::Get<game::TSoundTheme>(),      &engine::TypeRegistry::Get<game::TSoundThemeEvent>(),
        &engine::TypeRegistry::Get<game::TSoundThemeClip>(),  &engine::TypeRegistry::Get<game::TSoundBus>(),
        &engine::TypeRegistry::Get<game::TMusicEventSchema>(),
    };
    for (const engine::TypeInfo* type : types) {
        const ContentTypeAttribute* mark = ContentTypeAttribute::Find(*type);
        // The test stops here on an unmarked type because the next line dereferences the mark. The
        // full name in the message tells which of the five types it was.
        ASSERT_NE(mark, nullptr) << type->get_FullName();
        EXPECT_EQ(mark->get_Category(), "Audio") << type->get_FullName();
    }
}

// Returns the first non-empty tooltip among the field's inspector attributes. Such an attribute
// may have no tooltip, so the search goes on past an empty one. An empty result therefore means
// that the field exists without a hint, while an unknown field name gives a text of its own.
std::string TooltipOf(const engine::TypeInfo& type, const char* fieldName) {
    const engine::FieldInfo* field = type.FindField(fieldName);
    if (field == nullptr) return "(no field)";
    for (const InspectorFieldAttribute* attribute : field->GetCustomAttributes<InspectorFieldAttribute>())
        if (!attribute->get_Tooltip().empty()) return attribute->get_Tooltip();
    return {};
}

TEST(SoundRecords, FieldsCarryTheEditorsHints) {
    const engine::TypeInfo& event = engine::TypeRegistry::Get<game::TSoundThemeEvent>();
    // Shared by MinDistance and MaxDistance, which carry the same hint word for word.
    const std::string distance = "Only uses positive numbers and Max needs to be larger than Min.";
    // Each row names its type because the fields come from three of them: the sound event, the
    // sound bus and, outside the sound records, ChainConductor.
    const std::vector<std::tuple<const engine::TypeInfo*, const char*, std::string>> hints = {
        {&event, "Pan", "-1 to 1, Unity default is 0."},
        {&event, "VoiceLimit",
         "0 = no limit, less than zero keeps the oldest and don't play the newest, more than zero plays the newest "
         "and kills the oldest."},
        {&event, "MinDistance", distance},
        {&event, "MaxDistance", distance},
        {&event, "Spread", "0 to 360, Unity default is 0."},
        {&event, "Doppler", "0 to 5, Unity default is 1."},
        {&event, "Voice", "A TSoundThemePlayer can only play one voice event at a time."},
        {&event, "Priority", "0 = highest and 255 = lowest, Unity default is 128."},
        {&engine::TypeRegistry::Get<game::TSoundBus>(), "PauseWithGameplay",
         "Should sound events on this bus pause when gameplay is paused?"},
        {&engine::TypeRegistry::Get<game::ChainConductor>(), "effectOnKill",
         "Effect to play after this effect is killed"},
    };
    // The field name goes into the message because two rows share one text, and the strings alone
    // wouldn't tell them apart.
    for (const auto& [type, field, text] : hints) EXPECT_EQ(TooltipOf(*type, field), text) << field;
    // This passes only if Volume exists: were the field renamed, the helper would return "(no
    // field)" and not an empty string.
    EXPECT_EQ(TooltipOf(event, "Volume"), "") << "fields without a hint carry none";
}

// The enumeration the editor offers names from for a key field; empty without one.
std::string KeyListOf(const engine::TypeInfo& type, const char* fieldName) {
    const engine::FieldInfo* field = type.FindField(fieldName);
    // Keeps a misspelt or renamed field apart from one without a selector, which gives an empty
    // string.
    if (field == nullptr) return "(no field)";
    const auto selectors = field->GetCustomAttributes<game::ContentSelectorAttribute>();
    // Only the first selector is used. The emptiness check has to come first, since calling front
    // on an empty container is undefined.
    return selectors.empty() ? std::string() : selectors.front()->get_ListName();
}

TEST(SoundRecords, EventKeysArePickedFromTheirEnumerations) {
    // The record's Key and the player's Event draw on the same list, so a name picked on a player
    // can match a record's key. Music events have a list of their own.
    EXPECT_EQ(KeyListOf(engine::TypeRegistry::Get<game::TSoundThemeEvent>(), "Key"), "SoundThemeEnum");
    EXPECT_EQ(KeyListOf(engine::TypeRegistry::Get<game::TSoundThemePlayer>(), "Event"), "SoundThemeEnum");
    EXPECT_EQ(KeyListOf(engine::TypeRegistry::Get<game::TMusicEventSchema>(), "Key"), "MusicEventEnum");
    // Clips is there as the counter-example: the empty string shows that the field was found and
    // offers no list of names.
    EXPECT_EQ(KeyListOf(engine::TypeRegistry::Get<game::TSoundThemeEvent>(), "Clips"), "");
}

}  // namespace
