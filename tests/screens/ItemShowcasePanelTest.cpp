#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/MissionRootFixture.h"
#include "engine/Camera.h"
#include "engine/MeshRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gamedata/GoalDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "missions/MissionProgress.h"
#include "profile/PlayerProfile.h"
#include "screens/BundleItemLayout.h"
#include "screens/ItemShowcasePanel.h"
#include "store/UiActionOptions.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"

namespace {

using game::ItemShowcasePanel;

// A booted root with its camera, a bundle of a gun and two currencies, and a
// panel with a weapon preview and two layouts.
class ItemShowcasePanelTest : public MissionRootFixture {
protected:
    void SetUp() override {
        MissionRootFixture::SetUp();
        engine::GameObject* cameraObject = engine::GameObject::Create(game::AppRoot::kCameraObjectName);
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->set_fieldOfView(60.0f);
        camera->set_depth(-1.0f);
        LoadDatabase({{"Weapons", "WeaponDefinition", {{{"id", "rifle"}}}},
                      {"Items", "ItemDefinition", {{{"id", "coins"}}}},
                      {"StoreItems", "StoreItemDefinition",
                       {{{"id", "reward"}, {"kind", "2"}, {"bundleItemIds", "gun,coins,gems"}},
                        {{"id", "gun"}, {"kind", "1"}, {"contentId", "rifle"}},
                        {{"id", "coins"}, {"kind", "3"}},
                        {{"id", "gems"}, {"kind", "3"}},
                        {{"id", "goal_reward"}, {"kind", "2"}, {"bundleItemIds", "coins,goal_item"}},
                        {{"id", "goal_item"}, {"kind", "5"}, {"contentId", "first_goal"}},
                        {{"id", "three_items"}, {"kind", "2"}, {"bundleItemIds", "coins,gems,goal_item"}}}},
                      {"Goals", "GoalDefinition", {{{"id", "first_goal"}, {"groupId", "canyon"}}}},
                      {"Locations", "LocationDefinition",
                       {{{"id", "canyon"}, {"nameKey", "loc_canyon"}}}}});
        BootRoot();
        ASSERT_EQ(root->get_Camera(), camera);
        engine::GameObject* panelObject = engine::GameObject::Create("Showcase");
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<ItemShowcasePanel>();
        panel->weaponPreview = engine::GameObject::Create("Preview")->AddComponent<game::WeaponPreview>();
        for (int i = 0; i < 2; ++i)
            panel->layouts.emplace_back(engine::GameObject::Create("Layout")->AddComponent<game::BundleItemLayout>());
        panel->descriptionText = engine::GameObject::Create("Text")->AddComponent<game::VromiText>();
        panel->itemObject = engine::GameObject::Create("Item");
        panel->noItemObject = engine::GameObject::Create("NoItem");
        panelObject->SetActive(true);
        game::UiHelpers::SetText(ItemShowcasePanel::WeaponWonPattern, "You won the {0}");
        game::UiHelpers::SetText(ItemShowcasePanel::NotEarnedText, "Not earned");
    }
    void TearDown() override {
        game::UiHelpers::ClearTexts();
        MissionRootFixture::TearDown();
    }
    static game::StoreItemDefinition* Reward() { return game::GameDatabase::get_Instance().GetStoreItem("reward"); }

    engine::Camera* camera = nullptr;
    ItemShowcasePanel* panel = nullptr;
};

TEST_F(ItemShowcasePanelTest, TheGunIsTheModelAndTheOtherEntriesUseTheLayoutForTheirCount) {
    game::MissionProgress progress;
    progress.success = false;
    panel->Show(Reward(), &progress);
    EXPECT_EQ(panel->get_Entries().size(), 2u);
    EXPECT_EQ(panel->get_ActiveLayout(), panel->layouts[1].get());
    EXPECT_FALSE(panel->layouts[0]->get_gameObject()->get_activeSelf());
    EXPECT_EQ(panel->layouts[1]->get_Cells().size(), 0u);  // the layout has no anchors
    EXPECT_EQ(panel->descriptionText->get_Text(), "Not earned");
    EXPECT_TRUE(panel->itemObject->get_activeSelf());
    EXPECT_FALSE(panel->noItemObject->get_activeSelf());

    panel->Show(nullptr, nullptr);
    EXPECT_FALSE(panel->itemObject->get_activeSelf());
    EXPECT_TRUE(panel->noItemObject->get_activeSelf());
}

TEST_F(ItemShowcasePanelTest, TheRootCameraComesBackAsItWasAfterRepeatedShows) {
    panel->Show(Reward(), nullptr);
    EXPECT_FLOAT_EQ(camera->get_depth(), ItemShowcasePanel::ModelCameraDepth);
    EXPECT_EQ(camera->get_clearFlags(), engine::CameraClearFlags::Depth);
    panel->Show(Reward(), nullptr);  // a second show while the model view is on
    panel->get_gameObject()->SetActive(false);  // never fitted
    EXPECT_FLOAT_EQ(camera->get_depth(), -1.0f);
    EXPECT_FLOAT_EQ(camera->get_fieldOfView(), 60.0f);
    EXPECT_EQ(camera->get_clearFlags(), engine::CameraClearFlags::Skybox);
}

}  // namespace

namespace {

// The open button of a selected entry: a gun always, a goal only after a won
// mission and with the profile's flag.
TEST_F(ItemShowcasePanelTest, ASelectedGoalCanBeOpenedOnlyAfterAWinWithTheProfilesFlag) {
    game::StoreItemDefinition* goal = game::GameDatabase::get_Instance().GetStoreItem("goal_item");
    ASSERT_NE(goal, nullptr);
    ASSERT_NE(goal->GetGoal(), nullptr);
    panel->openButton = engine::GameObject::Create("Open")->get_transform();
    root->get_Profile()->set_HintsEnabled(true);  // with hints off every profile flag reads as set
    // The two-entry layout gets a cell per entry, so an entry can be selected.
    engine::GameObject* prefab = engine::GameObject::Create("Cell");
    prefab->SetActive(false);
    auto* cell = prefab->AddComponent<game::StoreItemCell>();
    cell->itemView = prefab->AddComponent<game::StoreItemView>();
    game::BundleItemLayout* layout = panel->layouts[1].get();
    layout->cellPrefab = cell;
    for (int i = 0; i < 2; ++i) layout->anchors.emplace_back(engine::GameObject::Create("Anchor")->get_transform());
    struct Case {
        bool won;
        bool flag;
        bool shown;
    };
    for (const Case& c : {Case{true, false, false}, Case{false, true, false}, Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "won " << c.won << ", flag " << c.flag);
        root->get_Profile()->SetFlag(ItemShowcasePanel::GoalOpenFlagKey, c.flag ? -1 : 0);
        game::MissionProgress progress;
        progress.success = c.won;
        panel->Show(game::GameDatabase::get_Instance().GetStoreItem("goal_reward"), &progress);
        ASSERT_NE(panel->get_ActiveLayout(), nullptr);
        EXPECT_TRUE(panel->HandleAction("SelectBundleEntry", nullptr, std::any(goal)));
        EXPECT_EQ(panel->IsOpenButtonShown(), c.shown);
        EXPECT_EQ(panel->openButton->get_gameObject()->get_activeSelf(), c.shown);
    }
    root->get_Profile()->set_HintsEnabled(false);
}

}  // namespace

namespace {

// A won goal names the location whose id is the goal's group, when the
// pattern takes a value and such a location exists.
TEST_F(ItemShowcasePanelTest, AWonGoalNamesTheLocationOfItsGroup) {
    game::GoalDefinition* goal = game::GameDatabase::get_Instance().GetStoreItem("goal_item")->GetGoal();
    ASSERT_NE(goal, nullptr);
    game::UiHelpers::SetText("loc_canyon", "Red Canyon");
    ASSERT_NE(game::GameDatabase::get_Instance().FindLocation("canyon"), nullptr);
    ASSERT_NE(root->get_MissionSession(), nullptr);
    ASSERT_EQ(root->get_MissionSession()->GetGoalGroupLocationName("canyon"), "Red Canyon");
    struct Case {
        const char* pattern;
        const char* groupId;
        const char* shown;
    };
    const Case cases[] = {
        {"A goal of {0} is yours", "canyon", "A goal of Red Canyon is yours"},
        {"A goal of {0} is yours", "nowhere", "A goal of {0} is yours"},
        {"A goal of {0} is yours", "", "A goal of {0} is yours"},
        {"Goal won", "canyon", "Goal won"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groupId);
        game::UiHelpers::SetText(ItemShowcasePanel::GoalWonPattern, c.pattern);
        goal->set_GroupId(c.groupId);
        game::MissionProgress progress;
        progress.success = true;
        panel->Show(game::GameDatabase::get_Instance().GetStoreItem("goal_reward"), &progress);
        EXPECT_EQ(panel->descriptionText->get_Text(), c.shown);
    }
}

}  // namespace

namespace {

// The previewed gun: once its model has arrived it wears the player's parts,
// every slot empty when none are recorded; a panel gone by then applies nothing.
TEST_F(ItemShowcasePanelTest, TheLoadedGunWearsThePlayersPartsOrEmptySlots) {
    panel->Show(Reward(), nullptr);
    panel->ShowPreview();
    game::WeaponPreview* preview = panel->weaponPreview.get();
    EXPECT_TRUE(preview->get_gameObject()->get_activeSelf());
    ASSERT_EQ(preview->get_LoadState(), game::WeaponPreview::LoadStateLoading);
    EXPECT_TRUE(preview->get_AppliedModules().empty());
    preview->SetModel(engine::GameObject::Create("RifleModel"));
    EXPECT_EQ(preview->get_AppliedModules(), std::vector<std::int32_t>(18, -1));

    panel->ShowPreview();  // a second load, whose model arrives after the panel is gone
    preview->get_transform()->SetParent(nullptr);
    engine::Object::DestroyImmediate(panel->get_gameObject());
    preview->ApplyModules(nullptr, {});
    preview->SetModel(engine::GameObject::Create("LateModel"));
    EXPECT_TRUE(preview->get_AppliedModules().empty());
}

// Each view update turns the model about the world's up axis through the
// origin by spinRate turns a minute.
TEST_F(ItemShowcasePanelTest, TheModelTurnsAboutTheWorldOriginBySpinRateTurnsAMinute) {
    panel->Show(Reward(), nullptr);
    panel->ShowPreview();
    engine::GameObject* model = engine::GameObject::Create("RifleModel");
    panel->weaponPreview->SetModel(model);
    ASSERT_TRUE(panel->weaponPreview->get_HasModel());
    engine::Transform* transform = panel->weaponPreview->get_ModelTransform();
    ASSERT_NE(transform, nullptr);
    Step(1);
    const float delta = engine::Time::get_deltaTime();
    ASSERT_GT(delta, 0.0f);
    for (float rate : {2.0f, 6.0f}) {
        SCOPED_TRACE(rate);
        panel->spinRate = rate;
        transform->set_position({3.0f, 1.0f, 0.0f});
        panel->UpdateView();
        const double degrees = delta / 60.0 * rate * 360.0;
        const engine::Vector3 after = transform->get_position();
        const double turned = std::fabs(std::atan2(after.z, after.x)) * 180.0 / std::acos(-1.0);
        EXPECT_NEAR(turned, degrees, 1e-3);
        EXPECT_NEAR(transform->get_position().y, 1.0f, 1e-5f) << "the turn is about the up axis";
        EXPECT_NEAR(transform->get_position().get_magnitude(), std::sqrt(10.0f), 1e-4f) << "through the origin";
        EXPECT_GT(std::fabs(transform->get_position().z), 0.0f);
    }
}

}  // namespace

namespace {

// A bundle of more granted items than there are layouts shows none of them.
TEST_F(ItemShowcasePanelTest, MoreGrantedItemsThanLayoutsShowNoLayout) {
    panel->Show(game::GameDatabase::get_Instance().GetStoreItem("three_items"), nullptr);
    EXPECT_EQ(panel->get_Entries().size(), 3u);
    EXPECT_EQ(panel->get_ActiveLayout(), nullptr);
    for (const auto& layout : panel->layouts) EXPECT_FALSE(layout->get_gameObject()->get_activeSelf());
    EXPECT_EQ(panel->get_ShownWeaponItem(), nullptr);
}

// While fitting, the root camera's viewport is the frame's inner opening in
// the view camera's viewport units, and its field of view follows the
// opening's height from 35 degrees (0.5 or less) to 55 (0.8 or more).
TEST_F(ItemShowcasePanelTest, TheRootCameraFitsTheFramesOpening) {
    auto* view = engine::GameObject::Create("UiCamera")->AddComponent<engine::Camera>();
    view->set_orthographic(true);
    view->set_orthographicSize(1.0f);
    view->set_aspect(1.5f);
    root->set_ViewCamera(view);
    const auto piece = [](float x, float y) {
        engine::GameObject* object = engine::GameObject::Create("FrameQuad");
        object->get_transform()->set_position(engine::Vector3(x, y, 0.0f));
        return object->AddComponent<engine::MeshRenderer>();
    };
    struct Case {
        float halfHeight;  // of the opening, in world units (h = 1)
        float rectY;
        float rectHeight;
        float fieldOfView;
    };
    const Case cases[] = {{0.5f, 0.25f, 0.5f, 35.0f}, {0.65f, 0.175f, 0.65f, 45.0f}, {0.9f, 0.05f, 0.9f, 55.0f},
                          {0.2f, 0.4f, 0.2f, 35.0f}};
    panel->Show(Reward(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.halfHeight);
        panel->frameLeft = piece(-0.75f, 0.0f);  // x = -w/2 with w = 1.5
        panel->frameRight = piece(0.75f, 0.0f);
        panel->frameBottom = piece(0.0f, -c.halfHeight);
        panel->frameTop = piece(0.0f, c.halfHeight);
        panel->ShowPreview();
        ASSERT_TRUE(panel->get_Fitting());
        const engine::Rect& rect = camera->get_rect();
        EXPECT_NEAR(rect.x, 0.25f, 1e-5f);
        EXPECT_NEAR(rect.width, 0.5f, 1e-5f);
        EXPECT_NEAR(rect.y, c.rectY, 1e-5f);
        EXPECT_NEAR(rect.height, c.rectHeight, 1e-5f);
        EXPECT_NEAR(camera->get_fieldOfView(), c.fieldOfView, 1e-3f);
    }
    // Without one of the four pieces the viewport is left as it is.
    panel->frameTop = nullptr;
    camera->set_rect(engine::Rect(0.0f, 0.0f, 1.0f, 1.0f));
    panel->UpdateView();
    EXPECT_FLOAT_EQ(camera->get_rect().height, 1.0f);
}

// Opening another item by id ends the model view, and only while a model is
// shown; the action is taken in every case.
TEST_F(ItemShowcasePanelTest, OpenItemByIdIsIgnoredUnlessAModelIsShown) {
    const std::any request(game::UiActionOptions::Create(std::string("gun"), false, false, false));
    panel->Show(game::GameDatabase::get_Instance().GetStoreItem("goal_reward"), nullptr);  // no gun: no model
    ASSERT_EQ(panel->get_ShownWeaponItem(), nullptr);
    panel->ShowPreview();
    camera->set_depth(7.0f);
    EXPECT_TRUE(panel->HandleAction("OpenItemById", nullptr, request));
    EXPECT_TRUE(panel->get_Fitting());
    EXPECT_FLOAT_EQ(camera->get_depth(), 7.0f);

    panel->Show(Reward(), nullptr);
    ASSERT_NE(panel->get_ShownWeaponItem(), nullptr);
    panel->ShowPreview();
    const std::any unknown(game::UiActionOptions::Create(std::string("Gun"), false, false, false));  // case-sensitive
    EXPECT_TRUE(panel->HandleAction("OpenItemById", nullptr, unknown));
    EXPECT_TRUE(panel->HandleAction("OpenItemById", nullptr, std::any(std::string("gun"))));  // not an options record
    EXPECT_TRUE(panel->get_Fitting());
    EXPECT_TRUE(panel->HandleAction("OpenItemById", nullptr, request));
    EXPECT_FALSE(panel->get_Fitting());
    EXPECT_EQ(camera->get_clearFlags(), engine::CameraClearFlags::Skybox);
    EXPECT_FLOAT_EQ(camera->get_rect().width, 1.0f);
    EXPECT_FALSE(panel->HandleAction("SomethingElse", nullptr, request));
}

}  // namespace
