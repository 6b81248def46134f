/*
 * Drives the popup presenter from queue to screen and back. Requests go into a static queue, and
 * while the switch is on the presenter takes one at its periodic look, finds the popup's
 * definition in the game data, instantiates its prefab, hands it the item and moves through its
 * states until it is idle again. The fixture writes that data and the prefab as temporary assets.
 * Queue, notices, database and loader outlive a single test, so SetUp and TearDown must reset
 * them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/DataAssetDocuments.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/BundleEntry.h"
#include "content/ContentCatalog.h"
#include "content/ContentLoader.h"
#include "core/PopupPresenter.h"
#include "core/PopupPresenterPage.h"
#include "core/PopupRequest.h"
#include "core/TierGoalNotices.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "debug/TieredGoals.h"
#include "engine/AssetBundle.h"
#include "engine/AssetBundleWriter.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/TierSetDefinition.h"
#include "vromi/VromiElement.h"
#include "vromi/VromiTransitionTweener.h"

namespace {

using game::PopupPresenter;
using game::TierPopupRequest;

// The popup's element: its item data keeps the item it was given.
class KeptItemData : public game::VromiListItemData {
public:
    // Stores the value untouched, so a test can check which type and content the presenter passed
    // on.
    void ApplyItem(const std::any& value) override { item = value; }
    std::any item;
};
class KeptItemElement : public game::VromiElement<KeptItemData> {};
// Runs while this file's globals are initialized, ahead of the tests, so that the type name used
// in the prefab documents below resolves to this class.
const bool kKeptItemElementRegistered = [] {
    engine::TypeRegistry::Register<KeptItemElement, game::VromiElementBase>("Tests.KeptItemElement");
    return true;
}();

// A request for a popup the game data does not know.
class UnknownPopupRequest : public game::PopupRequest {
public:
    // Returns a reference, so the id has to be a member that lives as long as the request.
    [[nodiscard]] const std::string& get_PopupId() const override { return id; }
    void Apply(engine::GameObject*) override {}
    [[nodiscard]] std::string ToString() const override { return "unknown popup"; }

private:
    std::string id = "no_such_popup";
};

// The tier popup shown for 2 s (or as a test sets it), two tier sets, a
// popup prefab with an element and a scene to load.
class PopupPresenterTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        WriteData("2");
        assets->Write("Resources/Popups/Tier.prefab.json",
                      R"({"objects": [{"id": 1, "name": "TierPopup", "components": [{"id": 2, "type": "Tests.KeptItemElement"}]}]})");
        assets->Write("BuildSettings.json", R"({"productName": "P", "version": "1", "scenes": ["Other"]})");
        assets->Write("Scenes/Other.json", R"({"objects": [{"id": 1, "name": "OtherScene"}]})");
        // The queue is static: requests left by an earlier test would otherwise be shown in this
        // one.
        PopupPresenter::ResetQueue();
        game::TierGoalNotices::Clear();
    }
    void TearDown() override {
        PopupPresenter::ResetQueue();
        game::TierGoalNotices::Clear();
        engine::SceneManager::Reset();
        engine::AssetBundle::UnloadAllAssetBundles(true);
        // Undoes what the bundle test sets; the catalog and the loading mode are static and would
        // reach later tests.
        game::ContentLoader::set_Catalog(nullptr);
        game::ContentLoader::ResetLoadingMode();
        EngineFixture::TearDown();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        // The files go last, after the database and the loader that read from them have been
        // reset.
        assets.reset();
    }
    // May be called again within a test to change the display time: it discards the loaded
    // database first, so the tables are read anew from the files written here.
    void WriteData(const std::string& displaySeconds) {
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        game::ContentLoader::Initialize();
        assets->WriteResource("GameData/DataAssetIndex",
                              DataAssetIndexDocument({{"Popups", "Popups"}, {"TierSets", "TierSets"}}));
        assets->WriteResource("GameData/Popups",
                              DataAssetDocument("PopupDefinition", {{{"id", TierPopupRequest::kPopupId},
                                                                     {"prefabPath", "Popups/Tier"},
                                                                     {"displaySeconds", displaySeconds}}}));
        // "kills" names a goal for tier 0 only and "coins" for tier 2 only. A popup request needs
        // just a valid tier number, which is why the tests can also show "kills" at tier 1.
        assets->WriteResource("GameData/TierSets",
                              DataAssetDocument("TierSetDefinition", {{{"id", "kills"}, {"tier0GoalId", "k1"}},
                                                                      {{"id", "coins"}, {"tier2GoalId", "c3"}}}));
        TempAssets::ForgetLoaded();
        const LogCapture missingTables;
        game::GameDatabase::get_Instance().LoadAllTables();
    }
    static std::shared_ptr<TierPopupRequest> Tier(const char* set, int tier) {
        // Looks the set up in the current database, so a test that calls WriteData again must do
        // so before it makes its requests.
        return std::make_shared<TierPopupRequest>(game::GameDatabase::get_Instance().GetTierSet(set), tier);
    }
    PopupPresenter* Presenter(bool withTransition = false) {
        engine::GameObject* object = engine::GameObject::Create("Popups");
        if (withTransition) {
            // Added before the presenter, so the tweener is already on the object when the
            // presenter arrives. Its half second sets the limits used in the transition test.
            tweener = object->AddComponent<game::VromiTransitionTweener>();
            tweener->transition1.duration = 0.5f;
        }
        return object->AddComponent<PopupPresenter>();
    }
    // Steps until the presenter reaches the state; the seconds of unscaled time it took.
    float StepUntilState(PopupPresenter* presenter, int wanted, float limit = 20.0f) {
        // The limit ends the loop if the state is never reached. The check after it then fails
        // without stopping the test, and the returned time is roughly the limit.
        const float start = engine::Time::get_realtimeSinceStartup();
        while (presenter->get_State() != wanted && engine::Time::get_realtimeSinceStartup() - start < limit) Step();
        EXPECT_EQ(presenter->get_State(), wanted);
        return engine::Time::get_realtimeSinceStartup() - start;
    }

    std::unique_ptr<TempAssets> assets;
    game::VromiTransitionTweener* tweener = nullptr;
};

TEST_F(PopupPresenterTest, QueuedPopupsShowOneAtATimeForTheirDisplayTime) {
    PopupPresenter* presenter = Presenter();
    PopupPresenter::Enqueue(Tier("kills", 0));
    PopupPresenter::Enqueue(Tier("coins", 2));
    PopupPresenter::Enqueue(Tier("kills", 1));
    // Switched on only after all three are queued, since nothing leaves the queue before that.
    PopupPresenter::set_Enabled(true);
    std::vector<std::string> shown;
    for (int popup = 0; popup < 3; ++popup) {
        SCOPED_TRACE(popup);
        StepUntilState(presenter, PopupPresenter::Displayed);
        ASSERT_NE(presenter->get_PopupInstance(), nullptr);
        // A request leaves the queue when it is taken, not when its popup closes: 2, 1 and then 0
        // remain while one is displayed.
        EXPECT_EQ(PopupPresenter::get_Queue().size(), static_cast<std::size_t>(2 - popup)) << "one at a time";
        shown.push_back(presenter->get_Current()->ToString());
        auto* element = presenter->get_PopupInstance()->GetComponent<KeptItemElement>();
        ASSERT_NE(element, nullptr);
        // The pointer form of any_cast yields null for another type instead of throwing, so the
        // next line can report it.
        const auto* display = std::any_cast<game::TierPopupDisplay>(&element->get_Data().item);
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->definition, presenter->get_Current() != nullptr
                                           ? static_cast<TierPopupRequest&>(*presenter->get_Current()).get_Definition()
                                           : nullptr);
        // Held as a Ref, which reads as null once the object is destroyed; the extra Step below
        // gives the destruction time to happen.
        const engine::Ref<engine::GameObject> instance = presenter->get_PopupInstance();
        // Shown for its 2 s, looked at once a second: gone within 2 to 3 s.
        const float held = StepUntilState(presenter, PopupPresenter::Idle);
        EXPECT_GE(held, 2.0f);
        EXPECT_LE(held, 3.1f);
        Step();
        EXPECT_EQ(instance.get(), nullptr) << "destroyed once hidden";
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"tier popup kills tier 0", "tier popup coins tier 2",
                                               "tier popup kills tier 1"}));
}

TEST_F(PopupPresenterTest, ARequestWithoutADefinitionIsDroppedAndTheNextGoesOn) {
    LogCapture log;
    PopupPresenter* presenter = Presenter();
    PopupPresenter::Enqueue(std::make_shared<UnknownPopupRequest>());
    PopupPresenter::Enqueue(Tier("kills", 0));
    PopupPresenter::set_Enabled(true);
    // One look handles one request: the unknown one is dropped with a warning, and the next stays
    // queued until a later look.
    Step();
    EXPECT_EQ(presenter->get_Current(), nullptr);
    EXPECT_EQ(PopupPresenter::get_Queue().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "drops 'unknown popup'")) << log.Dump();
    StepUntilState(presenter, PopupPresenter::Displayed);
    EXPECT_EQ(presenter->get_Current()->ToString(), "tier popup kills tier 0");
}

TEST_F(PopupPresenterTest, SwitchedOffNothingLeavesTheQueueWhichSurvivesALevelLoad) {
    PopupPresenter* presenter = Presenter();
    PopupPresenter::Enqueue(Tier("coins", 2));
    // Three seconds cover several of the once-a-second looks, so the request had its chances to be
    // taken.
    StepSeconds(3.0f);
    EXPECT_EQ(presenter->get_State(), PopupPresenter::Idle);
    EXPECT_EQ(PopupPresenter::get_Queue().size(), 1u);
    engine::SceneManager::LoadLevel("Other");
    Step();
    ASSERT_TRUE(PopupPresenter::get_Exists()) << "the presenter survives the load";
    EXPECT_EQ(PopupPresenter::get_Queue().size(), 1u);
    PopupPresenter::set_Enabled(true);
    StepUntilState(PopupPresenter::get_Instance(), PopupPresenter::Displayed);
    EXPECT_EQ(PopupPresenter::get_Queue().size(), 0u);
}

TEST_F(PopupPresenterTest, ANegativeDisplayTimeHidesAtTheNextTick) {
    WriteData("-5");
    PopupPresenter* presenter = Presenter();
    PopupPresenter::Enqueue(Tier("kills", 0));
    PopupPresenter::set_Enabled(true);
    StepUntilState(presenter, PopupPresenter::Displayed);
    const float held = StepUntilState(presenter, PopupPresenter::Idle);
    // A time of -5 has already run out when the popup appears, but that is only noticed at the
    // next look, up to a second later, plus a little for the step.
    EXPECT_LE(held, 1.05f);
}

TEST_F(PopupPresenterTest, WithATransitionThePopupShowsAndHidesThroughIt) {
    PopupPresenter* presenter = Presenter(true);
    // The first Step lets the components start, which puts the tweener into state 0, hidden; state
    // 1 is shown.
    Step();
    EXPECT_EQ(tweener->get_CurrentState(), 0) << "starts hidden";
    PopupPresenter::Enqueue(Tier("kills", 0));
    PopupPresenter::set_Enabled(true);
    // Each limit fits its phase: up to a second until the next look, 0.5 s of transition, 2 s of
    // display plus a look, and 0.5 s of transition again.
    StepUntilState(presenter, PopupPresenter::Showing, 2.0f);
    EXPECT_EQ(tweener->get_TargetState(), 1);
    StepUntilState(presenter, PopupPresenter::Displayed, 1.0f);
    StepUntilState(presenter, PopupPresenter::Hiding, 4.0f);
    EXPECT_NE(presenter->get_PopupInstance(), nullptr) << "kept while it hides";
    StepUntilState(presenter, PopupPresenter::Idle, 1.0f);
    EXPECT_EQ(tweener->get_CurrentState(), 0);
}

// With downloadable content the popup prefab may sit in a bundle that is on the
// device but not open yet: the presenter opens it before it instantiates.
TEST_F(PopupPresenterTest, APopupFromABundleOnTheDeviceOpensTheBundleFirst) {
    game::ContentLoader::ResetLoadingMode();
    // Switched only now, after SetUp has loaded the tables from the resource files in the mode it
    // started with.
    game::ContentLoader::SetLoadingMode(game::ContentLoader::kAssetBundles);
    auto catalog = std::make_shared<game::ContentCatalog>();
    game::ContentLoader::set_Catalog(catalog);
    auto bundle = std::make_shared<game::BundleEntry>();
    bundle->set_Kind(game::ContentKind::Bundle);
    bundle->set_Name("popups");
    bundle->set_AssetName("popups");
    bundle->set_LocalPath(dataFolder->get_path() + "/popups");
    // Ties the prefab path in the popup's definition to this bundle; the path has to match for the
    // presenter to find it.
    catalog->RegisterBundle(bundle, {"Popups/Tier"});
    engine::AssetBundleWriter::Write(
        bundle->get_LocalPath(),
        {{"Popups/Tier", "engine.GameObject",
          R"({"objects": [{"id": 1, "name": "BundledPopup", "components": [{"id": 2, "type": "Tests.KeptItemElement"}]}]})"}},
        false);
    ASSERT_TRUE(bundle->get_IsAvailable());
    // Available but not loaded is the starting point the test depends on. Were the bundle already
    // open, the later check would prove nothing.
    ASSERT_FALSE(bundle->get_IsLoaded());

    PopupPresenter* presenter = Presenter();
    PopupPresenter::Enqueue(Tier("kills", 0));
    PopupPresenter::set_Enabled(true);
    StepUntilState(presenter, PopupPresenter::Displayed, 3.0f);
    EXPECT_TRUE(bundle->get_IsLoaded());
    ASSERT_NE(presenter->get_PopupInstance(), nullptr);
    // The fixture also has a resource prefab at the same path, named "TierPopup", so the name
    // shows which one was used. rfind with position 0 tests for a prefix and allows a suffix on
    // the instance's name.
    EXPECT_EQ(presenter->get_PopupInstance()->get_name().rfind("BundledPopup", 0), 0u)
        << presenter->get_PopupInstance()->get_name();
}

TEST_F(PopupPresenterTest, ATierRequestKeepsOnlyAValidTierOfAnExistingSet) {
    const TierPopupRequest bad(game::GameDatabase::get_Instance().GetTierSet("kills"), 3);
    // The tiers run from 0 to 2. An invalid tier clears the definition as well, so a request never
    // pairs a set with a tier it lacks.
    EXPECT_EQ(bad.get_Definition(), nullptr);
    EXPECT_EQ(bad.get_Tier(), 0);
    const TierPopupRequest none(nullptr, 1);
    EXPECT_EQ(none.get_Definition(), nullptr);
    EXPECT_EQ(none.get_Tier(), 0);
    EXPECT_EQ(Tier("coins", 2)->get_Definition()->get_Id(), "coins");
}

// Tier popups come from the debug tools only: a reached goal queues its notice.
TEST_F(PopupPresenterTest, AGoalReachedQueuesItsNoticeAndNoTierPopup) {
    // "c3" is the tier 2 goal of "coins", so the notice must be traced back from the goal to that
    // set and tier.
    game::TieredGoals::NotifyGoalReached("c3");
    EXPECT_TRUE(PopupPresenter::get_Queue().empty());
    ASSERT_EQ(game::TierGoalNotices::get_Notices().size(), 1u);
    EXPECT_EQ(game::TierGoalNotices::get_Notices().front().get_Record()->get_Id(), "coins");
    EXPECT_EQ(game::TierGoalNotices::get_Notices().front().get_Tier(), 2);
}

TEST_F(PopupPresenterTest, TheDebugPageShowsTheSwitchTheCurrentPopupAndTheQueue) {
    // Queuing works without a presenter because the queue is static.
    PopupPresenter::Enqueue(Tier("kills", 0));
    game::DebugOptionGroup* page = game::PopupPresenterPage::Build();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->get_Count(), 3);
    EXPECT_EQ(page->GetOption(1).get_Name(), game::PopupPresenterPage::kNoPresenter);
    EXPECT_EQ(page->GetOption(2).get_Name(), "tier popup kills tier 0");

    (void)Presenter();
    page = game::PopupPresenterPage::Build();
    // With a presenter, the single line saying there is none gives way to two, the switch and the
    // current popup, so the count goes from 3 to 4.
    ASSERT_EQ(page->get_Count(), 4);
    // The cast holds only on the rebuilt page; without a presenter, option 1 is the notice instead
    // of the switch.
    auto& toggle = static_cast<game::DebugOptionBool&>(page->GetOption(1));
    EXPECT_EQ(toggle.get_Name(), game::PopupPresenterPage::kSwitchName);
    // Setting the option writes through to the presenter's static switch. No Step follows, so the
    // request stays queued and nothing is shown.
    toggle.set_Value(true);
    EXPECT_TRUE(PopupPresenter::get_Enabled());
    EXPECT_EQ(page->GetOption(2).get_Name(), game::PopupPresenterPage::kNothingShown);
}

}  // namespace
