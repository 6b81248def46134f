/*
 * Checks what the panel shows for the actor under the aim: label, spotted marks, spot meter, rank
 * line and portrait. The fixture puts a portrait prefab into temporary assets, sets the label
 * texts and builds one panel over one actor. Some tests hand an actor to Show and read the
 * widgets; others set the fields of an aim detector and step a frame, so that the panel fetches
 * the aim itself. Texts, loading mode, spotting flag, profile and global settings are shared by
 * the whole process, so whatever is set here has to be undone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/AnimalActor.h"
#include "common/EngineFixture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "core/TutorialDirector.h"
#include "engine/Application.h"
#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "engine/ScriptableObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "profile/PlayerProfile.h"
#include "screens/AimedActorPanel.h"
#include "store/UiHelpers.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiText.h"
#include "weapons/AimTargetDetector.h"

namespace {

using game::AimedActorPanel;
using game::ContentLoader;

constexpr const char* kPortraitPrefab = R"({"objects": [{"id": 1, "name": "Portrait", "active": true, "components": [
  {"id": 2, "type": "engine.Transform"}]}]})";

// The panel with all its widgets over an actor whose definition has a name,
// kind 2 and a portrait prefab.
class AimedActorPanelTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        engine::Application::SetPlaying(true);
        // The loader's mode and contents are static, so both are reset before built-in resources
        // are chosen. In that mode the asset name "Portraits/Fox" leads to the file written under
        // Resources.
        ContentLoader::ResetLoadingMode();
        ContentLoader::Reset();
        ContentLoader::SetLoadingMode(ContentLoader::kBuiltInResources);
        assets->Write("Resources/Portraits/Fox.prefab.json", kPortraitPrefab);
        // Kinds 1 and 4 share the special text, 3 has its own and 0 falls back to the unknown one.
        // Kind 2 needs no text here, because its label is the definition's display name.
        game::UiHelpers::SetText(AimedActorPanel::TextKeyActorKindSpecial, "Predator");
        game::UiHelpers::SetText(AimedActorPanel::TextKeyActorKind3, "Bird");
        game::UiHelpers::SetText(AimedActorPanel::TextKeyActorUnknown, "Unknown");
        game::UiHelpers::SetText(AimedActorPanel::TextKeyRankLabel, "Rank");

        definition = engine::ScriptableObject::CreateInstance<game::AnimalDefinition>();
        definition->set_NameKey("animal_fox");
        definition->set_Kind(2);
        const engine::TypeInfo* type = engine::TypeRegistry::Find<game::AnimalDefinition>();
        // The field is reached by its registered name, and the lookup result is used at once, so
        // the string must match the registration.
        type->FindField("assetName")->Get<std::string>(definition.get(), *type) = "Portraits/Fox";
        actor = MakeActor(definition.get());

        engine::GameObject* object = engine::GameObject::Create("AimedActor");
        // The object stays inactive while its fields are filled, so that the panel is activated
        // with its widgets already in place.
        object->SetActive(false);
        panel = object->AddComponent<AimedActorPanel>();
        panel->spottedMark = engine::GameObject::Create("Spotted");
        panel->unspottedMark = engine::GameObject::Create("Unspotted");
        panel->spotMeter = engine::GameObject::Create("SpotMeter")->AddComponent<game::VromiMeter>();
        panel->rankText = engine::GameObject::Create("Rank")->AddComponent<game::VromiText>();
        panel->nameText = engine::GameObject::Create("Name")->AddComponent<game::VromiText>();
        panel->portraitAnchor = engine::GameObject::Create("PortraitAnchor")->get_transform();
        object->SetActive(true);
        Step(1);
    }
    // The label texts and the spotting flag would otherwise carry over into the next test. The
    // temporary assets outlive the base teardown, and the loader is reset after they are gone.
    void TearDown() override {
        game::AnimalActor::spottingSuppressed = false;
        game::UiHelpers::ClearTexts();
        EngineFixture::TearDown();
        assets.reset();
        ContentLoader::Reset();
        ContentLoader::ResetLoadingMode();
    }
    // Takes a plain pointer: the fixture's shared_ptr owns the definition, and several actors can
    // share it.
    static game::AnimalActor* MakeActor(game::AnimalDefinition* animal) {
        auto* made = engine::GameObject::Create("Actor")->AddComponent<game::AnimalActor>();
        made->set_Definition(animal);
        return made;
    }
    // Counts the anchor's children instead of asking the panel, so a portrait the panel no longer
    // refers to would still be noticed.
    [[nodiscard]] int PortraitsUnderAnchor() const { return panel->portraitAnchor->get_childCount(); }

    std::unique_ptr<TempAssets> assets;
    std::shared_ptr<game::AnimalDefinition> definition;
    game::AnimalActor* actor = nullptr;
    AimedActorPanel* panel = nullptr;
};

TEST_F(AimedActorPanelTest, TheLabelFollowsTheActorsKind) {
    struct Case {
        int kind;
        const char* label;
    };
    EXPECT_EQ(AimedActorPanel::GetActorLabel(nullptr), "");
    for (const Case& c : {Case{1, "Predator"}, Case{4, "Predator"}, Case{3, "Bird"}, Case{0, "Unknown"}}) {
        SCOPED_TRACE(c.kind);
        // The kind changes on the shared definition, and the actor's label follows without the
        // definition being set again.
        definition->set_Kind(c.kind);
        EXPECT_EQ(AimedActorPanel::GetActorLabel(actor), c.label);
    }
    definition->set_Kind(2);
    EXPECT_EQ(AimedActorPanel::GetActorLabel(actor), definition->GetDisplayName());
}

TEST_F(AimedActorPanelTest, TheNameShowsOnlyOnceSpottedAndTheMeterIsClamped) {
    // A progress of 1.7 is shown as a full meter of 1.0. The actor is not spotted yet, so its name
    // stays empty.
    panel->Show(actor, 1.7f);
    EXPECT_FLOAT_EQ(panel->spotMeter->get_Value(), 1.0f);
    EXPECT_TRUE(panel->unspottedMark->get_activeSelf());
    EXPECT_FALSE(panel->spottedMark->get_activeSelf());
    EXPECT_EQ(panel->nameText->get_Text(), "");
    actor->MarkSpotted(false);
    // Spotting the actor is followed by another Show, which swaps the two marks and fills in the
    // name.
    panel->Show(actor, 0.4f);
    EXPECT_TRUE(panel->spottedMark->get_activeSelf());
    EXPECT_FALSE(panel->unspottedMark->get_activeSelf());
    EXPECT_EQ(panel->nameText->get_Text(), AimedActorPanel::GetActorLabel(actor));
    // Without an actor both marks go off, not just the spotted one.
    panel->Show(nullptr, 0.0f);
    EXPECT_FALSE(panel->spottedMark->get_activeSelf());
    EXPECT_FALSE(panel->unspottedMark->get_activeSelf());
    EXPECT_EQ(panel->nameText->get_Text(), "");
}

TEST_F(AimedActorPanelTest, EachFrameFollowsTheDetectorUnlessThereIsNoneOrInformationIsHidden) {
    // The actor is already spotted, so the mark can only be off because no detector supplies it.
    actor->MarkSpotted(false);
    Step(1);
    EXPECT_FALSE(panel->spottedMark->get_activeSelf()) << "no detector: nothing shown";

    auto* detector = engine::GameObject::Create("Detector")->AddComponent<game::AimTargetDetector>();
    detector->set_enabled(false);  // the test sets the aim; no cast runs
    detector->set_AimedActor(actor);
    detector->set_AimedProgress(0.6f);
    Step(1);
    EXPECT_TRUE(panel->spottedMark->get_activeSelf());
    EXPECT_FLOAT_EQ(panel->spotMeter->get_Value(), 0.6f);
    EXPECT_EQ(panel->nameText->get_Text(), AimedActorPanel::GetActorLabel(actor));

    game::AnimalActor::spottingSuppressed = true;
    // The aim is lost while information is hidden. The panel skips the change and keeps the old
    // mark, then catches up on the first frame after the flag is cleared.
    detector->set_AimedActor(nullptr);
    Step(1);
    EXPECT_TRUE(panel->spottedMark->get_activeSelf()) << "hidden information: the panel keeps still";
    game::AnimalActor::spottingSuppressed = false;
    Step(1);
    EXPECT_FALSE(panel->spottedMark->get_activeSelf());
    EXPECT_EQ(panel->nameText->get_Text(), "");
}

TEST_F(AimedActorPanelTest, WhileATutorialWaitsForItsMissionThePanelKeepsStill) {
    auto settings = std::make_shared<game::GlobalSettings>();
    settings->set_TutorialMissionId("intro_hunt");
    game::GameDatabase::get_Instance().set_GlobalSettings(settings);
    game::PlayerProfile profile;
    game::PlayerProfile::SetInstance(&profile);
    actor->MarkSpotted(false);
    auto* detector = engine::GameObject::Create("Detector")->AddComponent<game::AimTargetDetector>();
    detector->set_enabled(false);
    detector->set_AimedActor(actor);
    engine::GameObject* tutorial = engine::GameObject::Create("Tutorial");
    // The panel is held only while a director exists and the profile lacks the tutorial mission's
    // id; each half is lifted separately below.
    tutorial->AddComponent<game::TutorialDirector>();
    Step(1);
    EXPECT_FALSE(panel->spottedMark->get_activeSelf()) << "the tutorial is pending";
    profile.AddId("intro_hunt");
    Step(1);
    EXPECT_TRUE(panel->spottedMark->get_activeSelf()) << "the tutorial mission is played";
    // A new profile makes the mission pending again. With the director destroyed, the lost aim
    // must still reach the panel and clear the mark.
    game::PlayerProfile fresh;
    game::PlayerProfile::SetInstance(&fresh);
    engine::Object::DestroyImmediate(tutorial);
    detector->set_AimedActor(nullptr);
    Step(1);
    EXPECT_FALSE(panel->spottedMark->get_activeSelf()) << "no director: the pending tutorial does not hold the panel";
    // Both profiles are locals of this test, so the shared pointer is cleared before they go out
    // of scope.
    game::PlayerProfile::SetInstance(nullptr);
    game::GameDatabase::get_Instance().set_GlobalSettings(nullptr);
}

TEST_F(AimedActorPanelTest, TheRankLineHasOneMarkPerSpawnIndexStep) {
    actor->set_SpawnIndex(3);
    panel->Show(actor, 0.0f);
    EXPECT_TRUE(panel->rankText->get_gameObject()->get_activeSelf());
    // Spawn index 3 gives the label and three stars; index 0 hides the whole text object instead
    // of leaving a bare label.
    EXPECT_EQ(panel->rankText->get_Text(), "Rank ***");
    actor->set_SpawnIndex(0);
    panel->Show(actor, 0.0f);
    EXPECT_FALSE(panel->rankText->get_gameObject()->get_activeSelf());
}

TEST_F(AimedActorPanelTest, RefreshesOfOneActorKeepOnePortraitAndANewActorReplacesIt) {
    panel->Show(actor, 0.1f);
    panel->Show(actor, 0.2f);
    Step(1);
    EXPECT_EQ(panel->get_PortraitLoads(), 1);
    EXPECT_EQ(PortraitsUnderAnchor(), 1);
    engine::GameObject* first = panel->get_Portrait();
    ASSERT_NE(first, nullptr);

    // The second actor has the same definition, so a second load shows that the portrait is
    // renewed per actor, not per asset.
    game::AnimalActor* other = MakeActor(definition.get());
    panel->Show(other, 0.0f);
    // The count is taken after a frame, when the old portrait must have left the anchor.
    Step(1);
    EXPECT_EQ(panel->get_PortraitLoads(), 2);
    EXPECT_EQ(PortraitsUnderAnchor(), 1);
    EXPECT_NE(panel->get_Portrait(), first);
    // no actor: no portrait
    panel->Show(nullptr, 0.0f);
    Step(1);
    EXPECT_EQ(PortraitsUnderAnchor(), 0);
}

}  // namespace
