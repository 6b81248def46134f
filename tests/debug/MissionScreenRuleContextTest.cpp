/*
 * Checks a rule context that takes its mission values from the running mission session when it is
 * constructed and then answers rules given as a value kind and an expected text. Without a session
 * it keeps defaults, and its setters can replace them. Evaluate uses the kind to choose which of
 * the values is compared with the text. The session has to be set up before a context is built,
 * which is why the last test builds one for each mission id.
 */
#include "debug/MissionScreenRuleContext.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "app/AppRoot.h"
#include "common/MissionDatabaseFixture.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/ScriptableObject.h"
#include "gamedata/MissionLocationDefinition.h"
#include "missions/MissionLocation.h"
#include "missions/MissionSession.h"

namespace {

using game::MissionScreenRuleContext;
using game::RuleValueKind;

// Evaluate takes a plain integer, which also lets a test pass numbers the context does not handle.
std::int32_t Kind(RuleValueKind kind) { return static_cast<std::int32_t>(kind); }

TEST(MissionScreenRuleContext, WithoutAMissionSessionItKeepsTheDefaults) {
    const MissionScreenRuleContext context;
    EXPECT_EQ(context.get_LocationKind(), 10);
    EXPECT_EQ(context.get_MissionKind(), 13);
    EXPECT_EQ(context.get_MissionId(), "");
    EXPECT_EQ(context.get_LocationSceneName(), "");
    EXPECT_FALSE(context.get_Subject().has_value());

    EXPECT_TRUE(context.Evaluate(Kind(RuleValueKind::LocationKind), "Any"));
    // Text that names no kind is read as 10, which equals the default location kind, so the rule
    // holds here.
    EXPECT_TRUE(context.Evaluate(Kind(RuleValueKind::LocationKind), "not a kind")) << "the fallback test: 10";
    EXPECT_FALSE(context.Evaluate(Kind(RuleValueKind::LocationKind), "Kind1"));
    EXPECT_TRUE(context.Evaluate(Kind(RuleValueKind::MissionKind), "Any"));
    EXPECT_FALSE(context.Evaluate(Kind(RuleValueKind::MissionKind), "8"));
    EXPECT_FALSE(context.Evaluate(Kind(RuleValueKind::MissionId), "m")) << "no id to compare against";
    // The default id is empty and is compared like any other text, so an empty text matches it.
    EXPECT_TRUE(context.Evaluate(Kind(RuleValueKind::MissionId), ""));
    EXPECT_FALSE(context.Evaluate(Kind(RuleValueKind::LocationSceneName), "forest_scene"));
    EXPECT_TRUE(context.CanEvaluate());
    EXPECT_TRUE(context.CanApply());
}

TEST(MissionScreenRuleContext, KindsOutsideItsFiveHoldAndTheSubjectIsComparedAsText) {
    MissionScreenRuleContext context;
    // None of these is one of the five kinds the context compares, so the rule holds whatever its
    // text says.
    for (const std::int32_t kind : {-1, 0, 1, 4, 6, 9, 10, 15, 21, 22}) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(context.Evaluate(kind, "anything"));
    }
    EXPECT_FALSE(context.Evaluate(Kind(RuleValueKind::ActionText), "armory")) << "no subject yet";
    // Wrapped as std::string because std::any keeps the exact type, and a bare literal would be
    // stored as a character pointer.
    context.set_Subject(std::string("armory"));
    EXPECT_TRUE(context.Evaluate(Kind(RuleValueKind::ActionText), "armory"));
    EXPECT_FALSE(context.Evaluate(Kind(RuleValueKind::ActionText), "Armory"));
    context.set_Subject(42);
    // An integer subject is not turned into text: it throws even though 42 would read the same,
    // whereas an empty subject just gives false.
    EXPECT_THROW((void)context.Evaluate(Kind(RuleValueKind::ActionText), "42"), engine::InvalidCastException);

    context.set_MissionKind(8);
    context.set_LocationKind(1);
    context.set_MissionId("m");
    context.set_LocationSceneName("canyon_scene");
    EXPECT_TRUE(context.Evaluate(Kind(RuleValueKind::MissionKind), "8"));
    EXPECT_TRUE(context.Evaluate(Kind(RuleValueKind::LocationKind), "Kind1"));
    EXPECT_TRUE(context.Evaluate(Kind(RuleValueKind::MissionId), "m"));
    EXPECT_TRUE(context.Evaluate(Kind(RuleValueKind::LocationSceneName), "canyon_scene"));
}

// The application root's mission session on a mission of kind 8 in a location of kind 1.
class MissionScreenRuleContextSession : public MissionDatabaseFixture {
protected:
    void SetUp() override { world = std::make_unique<engine::Engine>(); }
    void TearDown() override {
        // The engine goes first, while the database its objects may use is still loaded.
        world.reset();
        // Withdraws a quit request, so that none is left for the tests that follow.
        engine::Application::CancelQuit();
        MissionDatabaseFixture::TearDown();
    }
    std::unique_ptr<engine::Engine> world;
};

TEST_F(MissionScreenRuleContextSession, TakesTheRunningMissionItsKindsAndItsLocation) {
    LoadDatabase({{{"id", "m"}, {"kind", "8"}, {"targetCount", "3"}}});
    engine::GameObject::Create("Root")->AddComponent<game::AppRoot>();
    game::MissionSession* session = game::AppRoot::get_Instance()->get_MissionSession();
    ASSERT_NE(session, nullptr);
    // The scene name belongs to the session and not to the mission, so it is there even for an id
    // without a definition.
    session->SetLocationSceneName("forest_scene");

    // The id is passed on as it stands, but both kinds need a definition and so stay at 10 and 13.
    session->set_CurrentMissionId("unknown");
    const MissionScreenRuleContext withoutDefinition;
    EXPECT_EQ(withoutDefinition.get_MissionId(), "unknown");
    EXPECT_EQ(withoutDefinition.get_LocationSceneName(), "forest_scene");
    EXPECT_EQ(withoutDefinition.get_LocationKind(), 10) << "no definition: the default kinds";
    EXPECT_EQ(withoutDefinition.get_MissionKind(), 13);

    auto location = engine::ScriptableObject::CreateInstance<game::MissionLocationDefinition>();
    location->set_Kind(1);
    game::MissionLocation forest(location.get());
    game::MissionDefinition* mission = game::GameDatabase::get_Instance().GetMission("m");
    ASSERT_NE(mission, nullptr);
    // The location kind is reached through this link: the mission points to forest, whose
    // definition has kind 1.
    mission->AttachLocation(&forest);
    session->set_CurrentMissionId("m");
    // A second context is needed, because the first took its values while the id was still
    // unknown.
    const MissionScreenRuleContext context;
    EXPECT_EQ(context.get_MissionId(), "m");
    EXPECT_EQ(context.get_MissionKind(), 8);
    EXPECT_EQ(context.get_LocationKind(), 1);
    EXPECT_EQ(context.get_LocationSceneName(), "forest_scene");
    EXPECT_TRUE(context.Evaluate(Kind(RuleValueKind::MissionKind), "8"));
    // This mission's kind is 8, and Any matches only the default kind.
    EXPECT_FALSE(context.Evaluate(Kind(RuleValueKind::MissionKind), "Any"));
    // A location kind can be written as its number or by name; the test above uses Kind1 for the
    // same value.
    EXPECT_TRUE(context.Evaluate(Kind(RuleValueKind::LocationKind), "1"));
    EXPECT_TRUE(context.Evaluate(Kind(RuleValueKind::LocationSceneName), "forest_scene"));
    // The mission belongs to the database and outlives this test body, while forest is a local, so
    // the link is cut before forest is destroyed.
    mission->AttachLocation(nullptr);
}

}  // namespace
