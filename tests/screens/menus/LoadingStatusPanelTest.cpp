#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/EngineFixture.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/NetworkReachability.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "screens/menus/DownloadProgressView.h"
#include "screens/menus/LoadingStatusPanel.h"
#include "store/UiHelpers.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiText.h"

namespace {

using game::ConnectionWatch;
using game::DateTime;
using game::DownloadProgressView;
using game::LoadingStatusPanel;

// The shipped loading panel, without an application root.
class LoadingStatusPanelTest : public EngineFixture {
protected:
    void SetUp() override {
        dataFolder = std::make_unique<TempDataFolder>(MARKSMAN_ASSETS_DIR);
        world = std::make_unique<engine::Engine>();
        engine::Resources::UnloadAll();
        game::UiHelpers::SetText(LoadingStatusPanel::StageText0, "Loading content");
        auto prefab = engine::Resources::Load<engine::GameObject>("UI/LoadingStatus");
        ASSERT_NE(prefab, nullptr);
        object = engine::Object::Instantiate(prefab);
        panel = object->GetComponent<LoadingStatusPanel>();
        ASSERT_NE(panel, nullptr);
        watch = panel->connectionWatch.get();
        ASSERT_NE(watch, nullptr);
        view = watch->progressView.get();
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override {
        engine::Application::set_internetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        game::UiHelpers::ClearTexts();
        EngineFixture::TearDown();
        engine::Resources::UnloadAll();
    }
    void AllowPush() { panel->lastProgressPush = DateTime::get_UtcNow().AddSeconds(-1.0); }
    [[nodiscard]] bool ViewShown() const { return view->root->get_activeSelf(); }

    engine::GameObject* object = nullptr;
    LoadingStatusPanel* panel = nullptr;
    ConnectionWatch* watch = nullptr;
    DownloadProgressView* view = nullptr;
};

TEST_F(LoadingStatusPanelTest, WithoutARootTheFirstStageShowsAndTheViewGetsNoProgress) {
    view->SetProgress(0, 0.5f, 0.0f);
    ASSERT_TRUE(ViewShown());
    AllowPush();
    Step();
    EXPECT_EQ(panel->statusText->get_Text(), "Loading content");
    EXPECT_FALSE(ViewShown()) << "progress -1 hides the view";
    EXPECT_EQ(watch->lastProgress, -1.0f);
}

TEST_F(LoadingStatusPanelTest, PushesWithinHalfASecondOfTheLastHandNothingOn) {
    AllowPush();
    panel->PushProgress();
    ASSERT_EQ(watch->lastProgress, -1.0f);
    watch->lastProgress = 0.25f;  // a figure the next push would overwrite
    panel->PushProgress();
    EXPECT_EQ(watch->lastProgress, 0.25f);
    AllowPush();
    panel->PushProgress();
    EXPECT_EQ(watch->lastProgress, -1.0f);
}

TEST_F(LoadingStatusPanelTest, TheProgressViewShowsProgressesFromZeroToOneOnly) {
    struct Case {
        float progress;
        std::int64_t bytes;
        bool shown;
        bool sizeShown;
    };
    const Case cases[] = {{0.0f, 0, true, false}, {0.4f, 2 << 20, true, true}, {1.0f, 5, true, true},
                          {1.01f, 5, false, false}, {-1.0f, 5, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        view->SetProgress(c.bytes, c.progress, 0.0f);
        EXPECT_EQ(ViewShown(), c.shown);
        if (!c.shown) continue;
        EXPECT_FLOAT_EQ(view->meter->get_Value(), c.progress);
        EXPECT_EQ(view->sizeText->get_gameObject()->get_activeSelf(), c.sizeShown);
    }
}

TEST_F(LoadingStatusPanelTest, TheStalledMarkShowsOfflineAtOnceAndAfterFifteenSecondsWithoutProgress) {
    engine::GameObject* mark = watch->stalledMark.get();
    ASSERT_NE(mark, nullptr);
    watch->SetProgress(100, 0.3f, 0.0f);
    watch->CheckStalled();
    EXPECT_FALSE(mark->get_activeSelf());
    engine::Application::set_internetReachability(engine::NetworkReachability::NotReachable);
    watch->CheckStalled();
    EXPECT_TRUE(mark->get_activeSelf()) << "offline during a download";
    engine::Application::set_internetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    watch->CheckStalled();
    EXPECT_FALSE(mark->get_activeSelf());
    watch->lastChange = DateTime::get_UtcNow().AddSeconds(-16.0);
    watch->CheckStalled();
    EXPECT_TRUE(mark->get_activeSelf()) << "no progress for 16 s";
    watch->SetProgress(100, 1.0f, 0.0f);
    watch->lastChange = DateTime::get_UtcNow().AddSeconds(-60.0);
    engine::Application::set_internetReachability(engine::NetworkReachability::NotReachable);
    watch->CheckStalled();
    EXPECT_FALSE(mark->get_activeSelf()) << "a finished download never stalls";
}

}  // namespace
