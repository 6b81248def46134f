/*
 * Follows a weapon recommendation from the player's highest mission to the game flow screen, the
 * carousel and the model preview. The mission supplies a store item and an offer value; the flow
 * turns them into an offer, shows or hides its panel, and fills the carousel's request when the
 * recommendation is opened. The first group of tests runs on small tables and installs models by
 * hand, while the second boots the shipped game and drives it with taps and steps. The carousel's
 * request is static, so both fixtures reset it before the base teardown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/MissionRootFixture.h"
#include "common/ProjectPaths.h"
#include "screens/ActionWatch.h"
#include "screens/BootedGameFixture.h"
#include "vromi/VromiActionDispatch.h"
#include "common/EngineFixture.h"
#include "common/TempDataFolder.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "profile/PlayerProfile.h"
#include "screens/GameFlowScreen.h"
#include "screens/WeaponPreview.h"
#include "screens/flow/RecommendedWeaponView.h"
#include "store/CarrouselScreen.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "weapons/WeaponCollection.h"

namespace {

using game::GameFlowScreen;
using game::RecommendedWeaponView;

// A booted root over missions whose weapon offers name the rifle (value 2),
// the bow (value 0) and a missing item; the game flow screen's recommended
// panel sits at y = 120 with the object below it at y = 40.
class RecommendedWeaponTest : public MissionRootFixture {
protected:
    void SetUp() override {
        MissionRootFixture::SetUp();
        // The camera takes the object name the root uses and exists before BootRoot, so the tests
        // can watch this very camera being switched off once a model shows.
        camera = engine::GameObject::Create(game::AppRoot::kCameraObjectName)->AddComponent<engine::Camera>();
        // On a mission, string7 names the store item and integer7 is the offer value. Store ids
        // differ from weapon ids (store_rifle sells rifle), so a test can tell which of the two
        // the code passed on. No row exists for store_none, and m_plain has no offer fields at
        // all.
        LoadDatabase({{"Weapons", "WeaponDefinition",
                       {{{"id", "rifle"}, {"partKind", "1"}, {"weaponClass", "Rifle"}},
                        {{"id", "bow"}, {"partKind", "1"}, {"weaponClass", "Bow"}}}},
                      {"StoreItems", "StoreItemDefinition",
                       {{{"id", "store_rifle"}, {"kind", "1"}, {"contentId", "rifle"}},
                        {{"id", "store_bow"}, {"kind", "1"}, {"contentId", "bow"}}}},
                      {"Missions", "MissionDefinition",
                       {{{"id", "m_rifle"}, {"string7", "store_rifle"}, {"integer7", "2"}},
                        {{"id", "m_bow"}, {"string7", "store_bow"}, {"integer7", "0"}},
                        {{"id", "m_missing"}, {"string7", "store_none"}, {"integer7", "1"}},
                        {{"id", "m_plain"}}}}});
        BootRoot();
        profile = root->get_Profile();
        auto* object = engine::GameObject::Create("GameFlow");
        // Kept inactive while its fields are filled in, so the screen does not start with null
        // references. A test that needs it running activates it.
        object->SetActive(false);
        flow = object->AddComponent<GameFlowScreen>();
        flow->recommendedPanel = engine::GameObject::Create("Recommended");
        flow->recommendedPanel->get_transform()->set_position(engine::Vector3(0.0f, 120.0f, 0.0f));
        flow->recommendedNewBadge = engine::GameObject::Create("NewBadge");
        flow->recommendedNewBadge->SetActive(false);
        flow->belowRecommendedObject = engine::GameObject::Create("Below");
        // The x of 5 and z of 2 differ from the panel's zeros, so a move that copied the whole
        // position instead of only y would be noticed.
        flow->belowRecommendedObject->get_transform()->set_position(engine::Vector3(5.0f, 40.0f, 2.0f));
    }
    void TearDown() override {
        game::CarrouselScreen::ResetStatics();
        MissionRootFixture::TearDown();
    }
    // Makes the mission the player's highest (numbers only grow).
    void Reach(const std::string& missionId) { profile->RecordMissionNumber(++number, missionId); }

    // These pointers are borrowed: SetUp fills them, and nothing here deletes them.
    engine::Camera* camera = nullptr;
    game::PlayerProfile* profile = nullptr;
    GameFlowScreen* flow = nullptr;
    // Grows with each Reach, so the latest mission outranks the earlier ones of the same test.
    int number = 0;
};

TEST_F(RecommendedWeaponTest, TheOfferIsTheHighestMissionsGunWhileThePlayerLacksIt) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* expected;
    };
    // The rows share one profile and build on each other, so their order matters. Reach numbers
    // m_plain 1, m_bow 2, m_missing 3 and m_rifle 4, each becoming the highest in turn. The last
    // row only adds the weapon and relies on m_rifle still being the highest.
    const Case cases[] = {
        {"no highest mission", [] {}, nullptr},
        {"no offer on the mission", [&] { Reach("m_plain"); }, nullptr},
        {"offer value 0", [&] { Reach("m_bow"); }, nullptr},
        {"unknown item", [&] { Reach("m_missing"); }, nullptr},
        {"offered", [&] { Reach("m_rifle"); }, "store_rifle"},
        {"owned", [&] { (void)profile->get_OwnedWeapons().AddWeapon("rifle"); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        const game::StoreItemDefinition* offer = GameFlowScreen::GetRecommendedWeaponOffer();
        // A null expectation needs its own branch, because comparing a std::string with a null C
        // string is undefined. In the other branch a missing offer becomes an empty string, so it
        // fails the check without being dereferenced.
        if (c.expected == nullptr)
            EXPECT_EQ(offer, nullptr);
        else
            EXPECT_EQ(offer != nullptr ? offer->get_Id() : std::string(), c.expected);
    }
}

TEST_F(RecommendedWeaponTest, TheBadgeShowsOncePerNewRecommendationAndTheRowMovesUpWithoutOne) {
    Reach("m_rifle");
    flow->RefreshRecommendedWeapon();
    EXPECT_TRUE(flow->recommendedPanel->get_activeSelf());
    EXPECT_TRUE(flow->recommendedNewBadge->get_activeSelf());
    // The profile remembers the weapon id, not store_rifle. A later refresh that finds the same id
    // does not raise the badge again.
    EXPECT_EQ(profile->get_LastRecommendedId(), "rifle");

    // Seeing the same recommendation again leaves the badge as it is.
    flow->recommendedNewBadge->SetActive(false);
    // The badge was switched off by hand just before, so a refresh that wrongly announced the
    // rifle again would turn it back on.
    flow->RefreshRecommendedWeapon();
    EXPECT_FALSE(flow->recommendedNewBadge->get_activeSelf());

    (void)profile->get_OwnedWeapons().AddWeapon("rifle");
    flow->RefreshRecommendedWeapon();
    EXPECT_FALSE(flow->recommendedPanel->get_activeSelf());
    // With the rifle owned there is no offer and the panel is hidden. The object below takes over
    // the panel's y, going from 40 to 120, and keeps its own x and z.
    const engine::Vector3 below = flow->belowRecommendedObject->get_transform()->get_position();
    EXPECT_EQ(below.x, 5.0f);
    EXPECT_EQ(below.y, 120.0f);
    EXPECT_EQ(below.z, 2.0f);
}

TEST_F(RecommendedWeaponTest, OpeningTheRecommendationHandsTheCarrouselTheOfferAtTheMissionsValue) {
    Reach("m_rifle");
    // The flow was built inactive, so it is activated and given a frame before the recommendation
    // is opened.
    flow->get_gameObject()->SetActive(true);
    Step();
    ActionWatch watch;
    // The dispatch is handed a pointer to a local object, so the filter is removed right after the
    // one call it observes.
    game::VromiActionDispatch::AddFilter(&watch);
    flow->ShowRecommendedWeapon();
    (void)game::VromiActionDispatch::RemoveFilter(&watch);
    EXPECT_NE(std::find(watch.actions.begin(), watch.actions.end(), GameFlowScreen::kShowCarrouselScreenAction),
              watch.actions.end());
    game::StoreItemDefinition* item = game::GameDatabase::get_Instance().GetStoreItem("store_rifle");
    // The request is static and can be read before any carousel screen exists; the screen created
    // further down picks up its weapon from it.
    const game::CarrouselRequest* request = game::CarrouselScreen::get_CurrentRequest();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->weaponId, "rifle");
    ASSERT_NE(request->mission.get(), nullptr);
    EXPECT_EQ(request->mission->get_Id(), "m_rifle");
    EXPECT_EQ(request->saleItem.get(), item);
    // The 2 comes from integer7 of m_rifle and must reach both the request and the static sale
    // price.
    EXPECT_EQ(request->priceOverride, 2);
    EXPECT_EQ(game::CarrouselScreen::get_SaleOfferItem(), item);
    EXPECT_EQ(game::CarrouselScreen::get_SaleOfferPrice(), 2);

    // The carousel shows the gun; once its model is in, the root camera makes way.
    auto* screen = engine::GameObject::Create("Carrousel")->AddComponent<game::CarrouselScreen>();
    auto* preview = engine::GameObject::Create("Preview")->AddComponent<game::WeaponPreview>();
    // The preview is attached before the first step, so the screen already has it when it shows
    // the requested weapon.
    screen->preview = preview;
    Step();
    EXPECT_EQ(screen->get_WeaponId(), "rifle");
    EXPECT_EQ(preview->get_ShownWeaponId(), "rifle");
    // Knowing the weapon id is not enough to switch the camera off: until a model is installed
    // there would be nothing else to see.
    EXPECT_TRUE(camera->get_enabled());
    preview->SetModel(engine::GameObject::Create("RifleModel"));
    EXPECT_FALSE(camera->get_enabled());
}

TEST_F(RecommendedWeaponTest, TheViewNamesTheGunAndDrawsItsModelInTheHighlightColour) {
    std::ifstream shipped(std::string(ShippedAssetsDir()) + "/Resources/Shaders/WeaponHighlight.shader");
    // Copies the shipped shader into the test's own assets, so that the view can find it by name.
    assets->Write("Resources/Shaders/WeaponHighlight.shader",
                  std::string(std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>()));
    Reach("m_rifle");
    auto* object = engine::GameObject::Create("View");
    object->SetActive(false);
    auto* view = object->AddComponent<RecommendedWeaponView>();
    view->preview = engine::GameObject::Create("Preview")->AddComponent<game::WeaponPreview>();
    view->loadingObject = engine::GameObject::Create("Loading");
    view->nameText = engine::GameObject::Create("Name")->AddComponent<game::VromiText>();
    object->SetActive(true);
    Step();
    // The weapon row above sets no name, so only some non-empty text is expected; the exact name
    // is checked against the shipped data further down.
    EXPECT_FALSE(view->nameText->get_Text().empty());
    EXPECT_EQ(view->preview->get_ShownWeaponId(), "rifle");

    engine::GameObject* model = engine::GameObject::Create("RifleModel");
    engine::GameObject* part = engine::GameObject::Create("Barrel");
    part->get_transform()->SetParent(model->get_transform(), false);
    // The renderer sits on an inactive child, so the check fails if the view recolours only active
    // parts.
    part->SetActive(false);
    auto* renderer = part->AddComponent<engine::MeshRenderer>();
    // The part starts with an ordinary Diffuse material, so a highlight shader found on it later
    // must have been put there after the model was installed.
    engine::Material paint(engine::Shader::Find("Diffuse"));
    renderer->set_sharedMaterial(&paint);
    view->preview->SetModel(model);
    EXPECT_FALSE(view->loadingObject->get_activeSelf());
    EXPECT_FALSE(camera->get_enabled());
    ASSERT_NE(renderer->get_material()->get_shader(), nullptr);
    EXPECT_EQ(renderer->get_material()->get_shader()->get_name(), RecommendedWeaponView::HighlightShaderName);
    // Channels run from 0 to 1, so 178 of 255 is about 0.698 and 48 of 255 about 0.188. Red is not
    // checked.
    const engine::Color colour = renderer->get_material()->get_color();
    EXPECT_FLOAT_EQ(colour.g, 178.0f / 255.0f) << "inactive parts are drawn in the highlight too";
    EXPECT_FLOAT_EQ(colour.b, 48.0f / 255.0f);
    // All 18 module slots are applied as -1, the empty value. The player does not own this gun, so
    // showing it bare must not create an entry for it in the profile.
    EXPECT_EQ(view->preview->get_AppliedModules(), std::vector<std::int32_t>(18, -1));
    EXPECT_TRUE(profile->GetWeaponEntry("rifle").empty()) << "the empty slots are not written into the profile";
}

TEST_F(RecommendedWeaponTest, AModelArrivingAfterTheViewIsGoneIsDestroyed) {
    Reach("m_rifle");
    auto* object = engine::GameObject::Create("View");
    auto* view = object->AddComponent<RecommendedWeaponView>();
    auto* preview = engine::GameObject::Create("Preview")->AddComponent<game::WeaponPreview>();
    view->preview = preview;
    Step();
    // The preview sits on its own object and outlives the view, so it can still be given a model
    // nobody is waiting for.
    engine::Object::DestroyImmediate(object);
    engine::GameObject* model = engine::GameObject::Create("LateModel");
    preview->SetModel(model);
    // A frame passes before the check, which leaves room for a destruction that is put off to the
    // end of the frame.
    Step();
    EXPECT_FALSE(preview->get_HasModel());
}

TEST(RecommendedWeaponShader, TheShippedHighlightShaderIsFound) {
    // The folder is declared before the engine, so it is in place when the engine starts and, as
    // locals are destroyed in reverse order, is removed after it.
    TempDataFolder folder(ShippedAssetsDir());
    engine::Engine world;
    EXPECT_NE(engine::Shader::Find(RecommendedWeaponView::HighlightShaderName), nullptr);
}

}  // namespace

namespace {

// The shipped game flow screen after the first mission: the deer hunt offers
// the marksman rifle, which the starter profile lacks.
class ShippedRecommendedWeaponTest : public BootedGameFixture {
protected:
    void TearDown() override {
        game::CarrouselScreen::ResetStatics();
        BootedGameFixture::TearDown();
    }
    // Boots to the game flow screen with the deer hunt played; null on failure.
    GameFlowScreen* OpenFlowAfterTheFirstMission() {
        // The profile is changed between the boot and the tap on Play, so the flow screen already
        // finds the mission as the highest when it opens.
        BootToMenu();
        root->get_Profile()->RecordMissionNumber(1, "forest_deer_hunt");
        // Played and won: the rifle it unlocks no longer waits on it in the open forest.
        root->get_Profile()->CompleteMission("forest_deer_hunt");
        // Either wait can run out and return null, which the callers turn into a failed assertion
        // with the log attached.
        if (!StepUntil([] { return engine::Object::FindObjectOfType<game::TitleScreen>() != nullptr; })) return nullptr;
        Tap(*ButtonAt(*engine::Object::FindObjectOfType<game::TitleScreen>(), "PlayButton"));
        if (!StepUntil([] { return GameFlowScreen::get_Exists(); })) return nullptr;
        return GameFlowScreen::get_Instance();
    }
};

TEST_F(ShippedRecommendedWeaponTest, AfterTheFirstMissionTheFlowRecommendsTheMarksmanRifleWithItsBadge) {
    GameFlowScreen* flow = OpenFlowAfterTheFirstMission();
    ASSERT_NE(flow, nullptr) << log.Dump();
    ASSERT_NE(flow->recommendedPanel, nullptr);
    ASSERT_TRUE(StepUntil([&] { return flow->recommendedPanel->get_activeSelf(); })) << log.Dump();
    EXPECT_TRUE(flow->recommendedNewBadge->get_activeSelf());
    EXPECT_EQ(root->get_Profile()->get_LastRecommendedId(), "rifle_marksman");

    ActionWatch watch;
    game::VromiActionDispatch::AddFilter(&watch);
    // Sends the action straight to the flow's handler, without a touch; the handler must then
    // dispatch the carousel action that the watch records.
    EXPECT_TRUE(flow->HandleAction(GameFlowScreen::kOpenRecommendedWeaponAction, nullptr, {}));
    (void)game::VromiActionDispatch::RemoveFilter(&watch);
    EXPECT_NE(std::find(watch.actions.begin(), watch.actions.end(), GameFlowScreen::kShowCarrouselScreenAction),
              watch.actions.end());
}

TEST_F(ShippedRecommendedWeaponTest, ThePanelShowsTheRecommendedRifleByNameAndLoadsItsModel) {
    GameFlowScreen* flow = OpenFlowAfterTheFirstMission();
    ASSERT_NE(flow, nullptr) << log.Dump();
    ASSERT_NE(flow->recommendedPanel, nullptr);
    // The true argument includes inactive children, so the view is found whatever state its object
    // is in.
    auto* view = flow->recommendedPanel->GetComponentInChildren<RecommendedWeaponView>(true);
    ASSERT_NE(view, nullptr) << "the panel holds the recommended-weapon view";
    ASSERT_NE(view->preview, nullptr);
    ASSERT_NE(view->nameText, nullptr);
    ASSERT_NE(view->loadingObject, nullptr);
    // The weapon id is set before the model has loaded, so the id and the model are awaited
    // separately.
    ASSERT_TRUE(StepUntil([&] { return view->preview->get_ShownWeaponId() == "rifle_marksman"; })) << log.Dump();
    EXPECT_EQ(view->nameText->get_Text(), "Marksman Rifle");
    // the preview loads the shipped rifle's model itself and installs it
    ASSERT_TRUE(StepUntil([&] { return view->preview->get_HasModel(); })) << log.Dump();
    EXPECT_EQ(view->preview->get_State(), game::WeaponPreview::StateShown);
    // The installed model must hang under the preview's pivot, not merely exist in the scene.
    EXPECT_EQ(view->preview->get_ModelTransform()->get_parent(), view->preview->get_Pivot());
    EXPECT_FALSE(view->loadingObject->get_activeSelf()) << "loading shows until the model arrives";
    // A rifle that appears but logs a warning or an error on the way still fails the test.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(ShippedRecommendedWeaponTest, ATouchOnTheRecommendationOpensTheCarrouselOnTheRifleAtTheOfferPrice) {
    GameFlowScreen* flow = OpenFlowAfterTheFirstMission();
    ASSERT_NE(flow, nullptr) << log.Dump();
    // Asks for activeInHierarchy, not activeSelf, because a panel under an inactive parent could
    // not be touched.
    ASSERT_TRUE(StepUntil([&] { return flow->recommendedPanel->get_activeInHierarchy(); })) << log.Dump();
    auto* panel = flow->recommendedPanel->GetComponent<game::VromiButton>();
    ASSERT_NE(panel, nullptr);
    Step(20);  // the flow settles before it is touched
    ASSERT_TRUE(EndFirstVisit(*flow)) << "the forest's first visit holds the flow's input";
    Tap(*panel);
    ASSERT_TRUE(StepUntil([] { return game::CarrouselScreen::get_Exists(); })) << log.Dump();
    game::CarrouselScreen* screen = game::CarrouselScreen::get_Instance();
    Step(20);
    EXPECT_EQ(screen->get_WeaponId(), "rifle_marksman");
    const game::CarrouselRequest* request = game::CarrouselScreen::get_CurrentRequest();
    ASSERT_NE(request, nullptr);
    // In the shipped data the store item and the weapon share the id rifle_marksman, unlike in the
    // small tables above.
    game::StoreItemDefinition* offer = game::GameDatabase::get_Instance().GetStoreItem("rifle_marksman");
    EXPECT_EQ(request->saleItem.get(), offer);
    ASSERT_NE(request->mission.get(), nullptr);
    EXPECT_EQ(request->mission->get_Id(), "forest_deer_hunt");
    // The price is compared with the mission's own value, not a literal, so a change to the
    // shipped price does not break the test.
    EXPECT_EQ(request->priceOverride, request->mission->get_OfferValue());
    EXPECT_EQ(game::CarrouselScreen::get_SaleOfferItem(), offer);

    // The offer's own button buys the rifle at the offer price once its model shows.
    game::PlayerProfile* profile = root->get_Profile();
    // Tops up the wallet first, so that a short balance cannot be the reason a purchase fails.
    profile->get_Wallet().Add("coins", 5000, 0, 0, 0);
    ASSERT_TRUE(StepUntil([&] { return screen->preview->get_HasModel(); })) << log.Dump();
    // One more frame after the model arrives lets the screen update its buttons before they are
    // read.
    Step();
    game::VromiButton* sale = screen->saleButton.get();
    ASSERT_NE(sale, nullptr);
    ASSERT_TRUE(sale->get_gameObject()->get_activeInHierarchy()) << log.Dump();
    EXPECT_FALSE(sale->get_Disabled());
    EXPECT_FALSE(screen->get_Upgrades().firstCurrencyButton->get_gameObject()->get_activeInHierarchy())
        << "the offer replaces them";
    // Read after the top-up and just before the tap, so the difference is the price alone,
    // whatever the starter profile held.
    const std::int64_t before = profile->get_Wallet().GetBalance("coins");
    Tap(*sale);
    // Checked without a further step, so the purchase must be complete by the time Tap returns:
    // the rifle is owned and the coins are gone.
    EXPECT_TRUE(profile->get_OwnedWeapons().Contains("rifle_marksman"));
    EXPECT_EQ(profile->get_Wallet().GetBalance("coins"), before - request->mission->get_OfferValue());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
