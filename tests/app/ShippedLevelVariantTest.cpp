/*
 * Drives the booted game through level loads, season changes and missions, and checks which
 * scenery object is active, how it is shaded and which fog is in force. Each test begins with
 * BootToMenu, which fills the root pointer the other helpers rely on; mission tests then call
 * EnterMission. Scenery is looked up by name under the session's current scene root, so the same
 * name can mean a different object once a variant or location changes. Work that finishes through
 * a callback is awaited by stepping frames, and each test ends by checking that no error was
 * logged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppRoot.h"
#include "app/ScheduledContent.h"
#include "common/LogCapture.h"
#include "common/ManualTrustedClock.h"
#include "common/ShippedGameFixture.h"
#include "core/EngineUtils.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/RenderSettings.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/Shader.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "presentation/SoundTheme.h"
#include "presentation/TSoundThemeEventClip.h"
#include "presentation/TSoundThemePlayer.h"
#include "presentation/ViewEffectsManager.h"
#include "vromi/VromiGlobalSoundHandler.h"

namespace {

using game::AppRoot;

// The shipped game booted to its menu over the forest, whose scene holds one
// object per level variant of the location.
class ShippedLevelVariantTest : public ShippedGameFixture {
protected:
    // An ASSERT failing in here returns from this helper only, not from the test that called it.
    // Callers therefore check HasFatalFailure() next, before they use root.
    void BootToMenu() {
        engine::SceneManager::LoadLevel(0);
        root = AppRoot::get_Instance();
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMenu; })) << log.Dump();
        LeaveTutorialAside();
    }

    // Builds the player's weapons and enters the mission named, as its briefing's start does.
    void EnterMission(const char* missionId) {
        // The callback writes to this local by reference, so the wait below has to see it set
        // before the function goes on to enter the mission.
        bool built = false;
        root->LoadPlayerWeapons([&built] { built = true; });
        ASSERT_TRUE(StepUntil([&] { return built; })) << log.Dump();
        // EnterMission is given no mission id, so the session must hold it beforehand.
        root->get_MissionSession()->set_CurrentMissionId(missionId);
        root->ResetShooterAim();
        root->EnterMission(false);
        ASSERT_EQ(root->get_Mode(), AppRoot::kModeMission) << log.Dump();
    }

    // Searches below the active variant only: with ForestDay as scene root, a piece of ForestDusk
    // is not reached. Pieces that are switched off are still found, which the dressing checks
    // need. Returns null when there is no scene root.
    engine::GameObject* SceneryPiece(const std::string& name) const {
        engine::GameObject* scene = root->get_MissionSession()->get_SceneRoot();
        return scene != nullptr ? game::EngineUtils::FindChildRecursive(engine::Ref<engine::GameObject>(scene), name,
                                                                          true, 0)
                                : nullptr;
    }
    // Reads the first shared material only. A missing object, renderer, material or shader gives a
    // text in brackets instead of a crash, so a failed comparison prints what was lacking.
    std::string ShaderOf(const std::string& piece) const {
        engine::GameObject* object = SceneryPiece(piece);
        engine::Renderer* renderer = object != nullptr ? object->GetComponent<engine::Renderer>() : nullptr;
        if (renderer == nullptr || renderer->get_sharedMaterials().empty()) return "(no renderer)";
        const engine::Material* material = renderer->get_sharedMaterials().front();
        return material != nullptr && material->get_shader() != nullptr ? material->get_shader()->get_name()
                                                                        : "(no shader)";
    }

    // The UI sounds now sounding, by event name.
    static std::vector<std::string> UiSoundsPlaying() {
        // With no sound handler or player the list stays empty, so Sounding answers false rather
        // than failing.
        std::vector<std::string> names;
        game::VromiGlobalSoundHandler* handler = game::VromiGlobalSoundHandler::get_Instance();
        auto* player = handler != nullptr ? handler->GetComponent<game::TSoundThemePlayer>() : nullptr;
        if (player == nullptr) return names;
        for (const auto& instance : player->get_Instances())
            if (instance && instance->get_IsPlaying() && instance->get_Event() != nullptr)
                names.push_back(instance->get_Event()->Key.ToString());
        return names;
    }
    // Needs the whole key as its ToString writes it, such as "UIEvents.ThermalOn"; a part of the
    // name does not match.
    static bool Sounding(const std::string& name) {
        const std::vector<std::string> names = UiSoundsPlaying();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    LogCapture log;
    // Null until BootToMenu has run; EnterMission and SceneryPiece use it without a check.
    AppRoot* root = nullptr;
};

TEST_F(ShippedLevelVariantTest, TheForestShowsItsDayVariantWithItsFogAndItsDetailsWithoutColliders) {
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    game::MissionSession* session = root->get_MissionSession();
    ASSERT_EQ(session->get_ActiveLevelVariantName(), "Forest");
    engine::GameObject* day = session->get_SceneRoot();
    ASSERT_NE(day, nullptr) << "the variant's object is the scene root";
    EXPECT_EQ(day->get_name(), "ForestDay");
    EXPECT_TRUE(day->get_activeInHierarchy());
    // Without this flag the loop would pass unnoticed if no ForestDusk object existed at all.
    bool duskFound = false;
    // The hidden variant lies outside the day's scene root, so SceneryPiece cannot reach it. The
    // search runs over the whole scene instead, inactive objects included.
    for (engine::GameObject* object : engine::GameObject::FindObjectsOfType<engine::GameObject>(true))
        if (object->get_name() == "ForestDusk") {
            duskFound = true;
            EXPECT_FALSE(object->get_activeSelf()) << "the other variant is hidden";
        }
    EXPECT_TRUE(duskFound);

    // The day's own fog is in force.
    EXPECT_TRUE(engine::RenderSettings::get_fog());
    EXPECT_EQ(engine::RenderSettings::get_fogMode(), engine::FogMode::Linear);
    // The end distance tells the variants apart: 160 for the forest's day, against 90 for its dusk
    // and 220 for the canyon.
    EXPECT_FLOAT_EQ(engine::RenderSettings::get_fogEndDistance(), 160.0f);

    // Its details are shown, without the colliders they carry in the scene.
    engine::GameObject* details = SceneryPiece("Details");
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->get_activeInHierarchy());
    for (const char* piece : {"Ferns", "MossRock", "Tracks"}) {
        SCOPED_TRACE(piece);
        engine::GameObject* object = SceneryPiece(piece);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetComponent<engine::Collider>(), nullptr);
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(ShippedLevelVariantTest, TheRunningSeasonsThemeDressesTheForestEachTimeItLoads) {
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    game::MissionSession* session = root->get_MissionSession();
    // Sets the location first, since LoadLevel is not told which one to load, then steps until the
    // callback reports the end. The result is false if that never comes.
    const auto load = [&](const char* location) {
        session->SetLocationSceneName(location);
        bool loaded = false;
        session->LoadLevel(nullptr, [&loaded] { loaded = true; });
        return StepUntil([&] { return loaded; });
    };
    // The season is known once the trusted time is: none at the boot's level load here.
    ASSERT_NE(SceneryPiece("AutumnDressing"), nullptr);
    // Present but switched off: the dressing is part of the scene from the start, and a load only
    // decides whether it shows.
    EXPECT_FALSE(SceneryPiece("AutumnDressing")->get_activeSelf());
    ManualTrustedClock clock;
    // The theme follows the scheduled entry active at this time, not the calendar's season: a June
    // date still brings the autumn dressing, because hunting_season is the entry found.
    clock.Sync(game::DateTime::FromCivil(2027, 6, 1, 12, 0, 0, game::DateTimeKind::Utc));
    ASSERT_NE(game::ScheduledContentManager::FindActiveEntry(), nullptr);
    ASSERT_EQ(game::ScheduledContentManager::FindActiveEntry()->get_Id(), "hunting_season");
    // Going to the canyon and back makes the forest load anew, now with the time known. The clock
    // has to be synced before this.
    ASSERT_TRUE(load("canyon")) << log.Dump();
    ASSERT_TRUE(load("forest")) << log.Dump();
    ASSERT_EQ(session->get_SceneRoot()->get_name(), "ForestDay");

    // Its autumn theme dresses the forest; the spring dressing stays hidden.
    engine::GameObject* autumn = SceneryPiece("AutumnDressing");
    // Looked up again after the reload, as the pieces seen before it belonged to the earlier load.
    engine::GameObject* spring = SceneryPiece("SpringDressing");
    ASSERT_NE(autumn, nullptr);
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(autumn->get_activeSelf());
    EXPECT_FALSE(spring->get_activeSelf());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(ShippedLevelVariantTest, TheScopesHeatViewSoundsAndShadesTheForestsSceneryByItsKindAndPutsItBack) {
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    EnterMission("forest_deer_hunt");
    ASSERT_FALSE(HasFatalFailure());
    Step();
    game::ViewEffectsManager* effects = game::ViewEffectsManager::get_Instance();
    ASSERT_NE(effects, nullptr);

    // One piece of scenery with the shader it has normally and the one expected in the heat view;
    // MossRock, for instance, goes from Level/Rock to Marksman/Thermal/Rock and back.
    struct Case {
        const char* piece;
        const char* base;
        const char* heat;
    };
    const std::vector<Case> cases{{"Terrain", "Level/Terrain", "Marksman/Thermal/Terrain"},
                                  {"Sky", "Level/Sky", "Marksman/Thermal/Sky"},
                                  {"Ferns", "Level/Foliage", "Marksman/Thermal/Foliage"},
                                  {"MossRock", "Level/Rock", "Marksman/Thermal/Rock"},
                                  {"Tracks", "Level/Decal", "Marksman/Thermal/Decal"}};
    for (const Case& each : cases) EXPECT_EQ(ShaderOf(each.piece), each.base) << each.piece;

    // Rules out a sound left from earlier, so that hearing it below can only come from the switch.
    ASSERT_FALSE(Sounding("UIEvents.ThermalOn"));
    effects->EnableThermal(true);
    // Checked before any frame is stepped: the shaders must change within the call itself, while
    // the sound is looked for one frame later.
    for (const Case& each : cases) EXPECT_EQ(ShaderOf(each.piece), each.heat) << each.piece;
    Step();
    EXPECT_TRUE(Sounding("UIEvents.ThermalOn")) << "the heat view sounds as it comes on";
    effects->ClearEffect(true);
    for (const Case& each : cases) EXPECT_EQ(ShaderOf(each.piece), each.base) << each.piece;
    Step();
    EXPECT_TRUE(Sounding("UIEvents.ThermalOff")) << "and as it goes";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(ShippedLevelVariantTest, InTheCanyonTheHeatViewHidesTheSceneryItDoesNotShadeUntilItEnds) {
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    game::MissionSession* session = root->get_MissionSession();
    session->SetLocationSceneName("canyon");
    bool loaded = false;
    session->LoadLevel(nullptr, [&loaded] { loaded = true; });
    ASSERT_TRUE(StepUntil([&] { return loaded; })) << log.Dump();
    ASSERT_NE(session->get_SceneRoot(), nullptr);
    EXPECT_EQ(session->get_SceneRoot()->get_name(), "CanyonDay");
    EXPECT_FLOAT_EQ(engine::RenderSettings::get_fogEndDistance(), 220.0f) << "the canyon brings its own fog";
    // Comes after the canyon's load, so the weapons are built with that scene in place.
    EnterMission("canyon_wolf_time_trial");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(root->get_Mode(), AppRoot::kModeMission) << log.Dump();
    Step();

    engine::GameObject* haze = SceneryPiece("Haze");
    ASSERT_NE(haze, nullptr);
    engine::Renderer* hazeRenderer = haze->GetComponent<engine::Renderer>();
    ASSERT_NE(hazeRenderer, nullptr);
    // The haze must be visible beforehand, or finding it hidden later would prove nothing.
    ASSERT_TRUE(hazeRenderer->get_enabled());
    game::ViewEffectsManager* effects = game::ViewEffectsManager::get_Instance();
    ASSERT_NE(effects, nullptr);
    effects->EnableThermal(false);
    EXPECT_EQ(ShaderOf("CanyonWalls"), "Marksman/Thermal/Rock");
    EXPECT_EQ(ShaderOf("Sagebrush"), "Marksman/Thermal/Foliage");
    EXPECT_FALSE(hazeRenderer->get_enabled()) << "the untagged haze is hidden in the heat view";
    // The haze keeps its own shader: it is hidden by switching its renderer off, so ending the
    // view only has to switch it on again.
    EXPECT_EQ(ShaderOf("Haze"), "Unlit/Transparent");
    effects->ClearEffect(false);
    EXPECT_TRUE(hazeRenderer->get_enabled());
    EXPECT_EQ(ShaderOf("CanyonWalls"), "Level/Rock");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(ShippedLevelVariantTest, TheSeasonsBoarHuntIsPlayedAtDuskAndTheProfileKeepsTheDusk) {
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    game::MissionSession* session = root->get_MissionSession();
    // Taken before the mission starts, because the scene root is a different object afterwards.
    // The check on it further down also relies on the day's object being hidden, not destroyed.
    engine::GameObject* day = session->get_SceneRoot();
    ASSERT_NE(day, nullptr);
    EnterMission("forest_season_boar_hunt");
    ASSERT_FALSE(HasFatalFailure());
    Step();

    // The mission names the dusk: its object shows in place of the day's, with its own fog.
    EXPECT_EQ(session->get_ActiveLevelVariantName(), "Forest_Dusk");
    ASSERT_NE(session->get_SceneRoot(), nullptr);
    EXPECT_EQ(session->get_SceneRoot()->get_name(), "ForestDusk");
    EXPECT_TRUE(session->get_SceneRoot()->get_activeInHierarchy());
    EXPECT_FALSE(day->get_activeSelf());
    EXPECT_FLOAT_EQ(engine::RenderSettings::get_fogEndDistance(), 90.0f);
    // This now finds the dusk's own Terrain, since the lookup starts from the new scene root.
    EXPECT_EQ(ShaderOf("Terrain"), "Level/Terrain");

    // The profile keeps the variant shown last, for the next start.
    ASSERT_NE(game::PlayerProfile::get_Instance(), nullptr);
    // The profile stores the variant's name, Forest_Dusk, which differs from its scene object's
    // name, ForestDusk.
    EXPECT_EQ(game::PlayerProfile::get_Instance()->get_LocationProgress().get_LastLevelVariantId(), "Forest_Dusk");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
