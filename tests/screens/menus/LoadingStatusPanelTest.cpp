/*
 * Tests the loading panel from its shipped prefab: the stage text, the progress view, the
 * connection watch that marks a stalled download, and the meshes drawn for meter and text. The
 * panel picks a text by the root's mode and pushes progress to the watch, which passes it to the
 * view; a progress of -1 hides the view. Pushes are limited by time, so tests move the stored time
 * stamps back instead of waiting. Reachability, stage texts and font settings are global, so
 * TearDown resets them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "common/EngineFixture.h"
#include "common/ProjectPaths.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/NetworkReachability.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "presentation/ImpactEffects.h"
#include "screens/menus/DownloadProgressView.h"
#include "screens/menus/LoadingStatusPanel.h"
#include "store/UiHelpers.h"
#include "vromi/VromiFont.h"
#include "vromi/VromiSettings.h"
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
    // The data folder and the engine come first, then the stage text, and only then the prefab, so
    // the panel finds its fonts and its text when it is instantiated. Each assertion guards the
    // pointer that the next lookup goes through.
    void SetUp() override {
        dataFolder = std::make_unique<TempDataFolder>(ShippedAssetsDir());
        world = std::make_unique<engine::Engine>();
        engine::Resources::UnloadAll();
        // The settings read the shipped fonts now, whatever an earlier test left them reading.
        game::VromiSettings::ResetForTests();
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
        // Reachability is static and would otherwise stay offline for later tests after the stall
        // test.
        engine::Application::set_internetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        game::UiHelpers::ClearTexts();
        EngineFixture::TearDown();
        engine::Resources::UnloadAll();
        // The settings' cached fonts hold the textures just unloaded.
        game::VromiSettings::ResetForTests();
    }
    // One second back is more than the half-second limit between pushes, so the next push goes
    // through without any real waiting.
    void AllowPush() { panel->lastProgressPush = DateTime::get_UtcNow().AddSeconds(-1.0); }
    [[nodiscard]] bool ViewShown() const { return view->root->get_activeSelf(); }

    engine::GameObject* object = nullptr;
    LoadingStatusPanel* panel = nullptr;
    ConnectionWatch* watch = nullptr;
    DownloadProgressView* view = nullptr;
};

TEST_F(LoadingStatusPanelTest, WithoutARootTheFirstStageShowsAndTheViewGetsNoProgress) {
    // Shows the view first, so finding it hidden after the step proves that the panel's push did
    // it.
    view->SetProgress(0, 0.5f, 0.0f);
    ASSERT_TRUE(ViewShown());
    AllowPush();
    Step();
    EXPECT_EQ(panel->statusText->get_Text(), "Loading content");
    EXPECT_FALSE(ViewShown()) << "progress -1 hides the view";
    EXPECT_EQ(watch->lastProgress, -1.0f);
}

// Modes 0 and 1 hand the root's figures to the watch; modes 2 and 4 hand on -1.
TEST_F(LoadingStatusPanelTest, TheRootsModeChoosesTheStageTextAndOnlyTheFirstTwoModesFetchFigures) {
    engine::GameObject* rootObject = engine::GameObject::Create("Root");
    rootObject->AddComponent<game::EventScheduler>();
    rootObject->AddComponent<game::ImpactEffects>();
    auto* root = rootObject->AddComponent<game::AppRoot>();
    root->set_enabled(false);  // no boot: the test sets the mode
    game::UiHelpers::SetText(LoadingStatusPanel::StageText1, "Downloading");
    game::UiHelpers::SetText(LoadingStatusPanel::StageText2, "Preparing");
    struct Case {
        int mode;
        const char* text;  // after "Preparing" was shown
        bool fetched;      // the view gets the root's figures, else -1
    };
    // The order matters: mode 4 runs straight after mode 2 and expects "Preparing" to be on
    // screen, while modes 0 and 1 must replace it.
    const Case cases[] = {{2, "Preparing", false}, {4, "Preparing", false}, {0, "Loading content", true},
                          {1, "Downloading", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        root->SetMode(c.mode);
        ASSERT_EQ(LoadingStatusPanel::GetMode(), c.mode);
        float rootProgress = 0.0f;
        std::int64_t bytes = 0;
        float figure = 0.0f;
        root->GetLoadingProgress(rootProgress, bytes, figure);
        // the root answers a full progress in mode 2, which the panel does not ask for
        if (c.mode == 2) {
            // With the root answering 1 here, the -1 expected below shows that the panel did not
            // pass the root's figure on.
            ASSERT_EQ(rootProgress, 1.0f);
        }
        // A planted value that no case expects to remain; if the push did nothing, the check at
        // the end of the loop would see 0.5 and not -1.
        watch->lastProgress = 0.5f;
        AllowPush();
        panel->ShowStage();
        panel->PushProgress();
        EXPECT_EQ(panel->statusText->get_Text(), c.text);
        EXPECT_EQ(watch->lastProgress, c.fetched ? rootProgress : -1.0f);
    }
}

// Three pushes: the first goes through and starts the waiting time, the second comes too soon and
// leaves the planted 0.25 alone, and the third goes through because the time stamp was moved back.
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

// Both ends of the range from 0 to 1 count as shown, while 1.01 and -1 hide the view. The size
// text has its own condition: at 0 bytes it stays hidden although the view is up.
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
        // A hidden view makes no promise about its meter or size text, so only shown cases are
        // checked further.
        if (!c.shown) continue;
        EXPECT_FLOAT_EQ(view->meter->get_Value(), c.progress);
        EXPECT_EQ(view->sizeText->get_gameObject()->get_activeSelf(), c.sizeShown);
    }
}

// The fill grows from the left edge of a centred meter. At a width of 200 and a progress of 0.4,
// the left edge lies at -100 and the right edge at -20. The mesh keeps four vertices even at 0,
// where both edges meet.
TEST_F(LoadingStatusPanelTest, TheProgressMeterDrawsItsFillAsAMeshOfTheProgress) {
    for (const float progress : {0.4f, 1.0f, 0.0f}) {
        SCOPED_TRACE(progress);
        view->SetProgress(100, progress, 0.0f);
        const auto* filter = view->meter->GetComponent<engine::MeshFilter>();
        ASSERT_NE(filter, nullptr);
        ASSERT_NE(filter->get_sharedMesh(), nullptr);
        const std::vector<engine::Vector3>& vertices = filter->get_sharedMesh()->get_vertices();
        ASSERT_EQ(vertices.size(), 4u);
        const float width = view->meter->get_Size().x;
        // With a zero width the position checks below would pass for any progress.
        ASSERT_GT(width, 0.0f);
        EXPECT_NEAR(vertices[0].x, -width / 2.0f, 1e-3f);
        EXPECT_NEAR(vertices[1].x - vertices[0].x, width * progress, 1e-3f);
    }
}

// The stage text is drawn with the shipped default font: one quad per visible
// character, each with its glyph's rectangle on the font page; at the panel's
// width the second word wraps to a line below the first.
TEST_F(LoadingStatusPanelTest, TheStageTextBuildsItsGlyphQuadsFromTheShippedFont) {
    AllowPush();
    Step();
    const game::VromiText* text = panel->statusText.get();
    ASSERT_EQ(text->get_Text(), "Loading content");
    ASSERT_NE(text->get_Font(), nullptr);
    const game::VromiFont& font = *text->get_Font();
    // The shipped settings list a single font, so the default font must be the one at entry 0.
    ASSERT_EQ(game::VromiSettings::get_FontEntries().size(), 1u);
    EXPECT_EQ(text->get_Font(), game::VromiSettings::GetFont(game::VromiSettings::get_FontEntries()[0]));
    ASSERT_NE(font.texture.get(), nullptr);
    EXPECT_EQ(text->get_Texture(), font.texture.get());
    // The space draws no quad, so "Loading content" leaves 14 visible characters and 56 vertices,
    // four per character in reading order.
    const std::string shown = "Loadingcontent";
    const auto* filter = text->GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    const engine::Mesh* mesh = filter->get_sharedMesh();
    ASSERT_NE(mesh, nullptr);
    const std::vector<engine::Vector3>& vertices = mesh->get_vertices();
    const std::vector<engine::Vector2>& uvs = mesh->get_uv();
    ASSERT_EQ(vertices.size(), shown.size() * 4);
    ASSERT_EQ(uvs.size(), vertices.size());
    for (std::size_t q = 0; q < shown.size(); ++q) {
        SCOPED_TRACE(shown.substr(q, 1));
        const game::VromiGlyph* glyph = font.FindGlyph(static_cast<std::uint16_t>(shown[q]));
        ASSERT_NE(glyph, nullptr);
        const std::size_t k = q * 4;
        // Corner 3 of a quad holds the origin of the glyph's rectangle on the font page, and
        // corner 1 holds the opposite corner.
        EXPECT_FLOAT_EQ(uvs[k + 3].x, glyph->uvX);
        EXPECT_FLOAT_EQ(uvs[k + 3].y, glyph->uvY);
        EXPECT_FLOAT_EQ(uvs[k + 1].x, glyph->uvX + glyph->uvWidth);
        EXPECT_FLOAT_EQ(uvs[k + 1].y, glyph->uvY + glyph->uvHeight);
        EXPECT_GT(vertices[k + 1].x, vertices[k].x);
        // Each quad lies to the right of the one before it, except quad 7: that is the "c", where
        // the second line starts over at the left.
        if (q > 0 && q != 7) {
            EXPECT_GT(vertices[k].x, vertices[k - 4].x);
        }
    }
    // "c" starts the second line, left of and below the "L" of the first.
    EXPECT_LT(vertices[7 * 4].x, vertices[1 * 4].x);
    EXPECT_LT(vertices[7 * 4].y, vertices[0].y);
}

// Two separate causes raise the mark, no connection or no change for more than 15 seconds, and
// each is tried with the other absent. Both together must still leave it hidden once progress has
// reached 1.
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
    // Moving the last change 16 seconds back crosses the limit of 15 without waiting.
    watch->lastChange = DateTime::get_UtcNow().AddSeconds(-16.0);
    watch->CheckStalled();
    EXPECT_TRUE(mark->get_activeSelf()) << "no progress for 16 s";
    watch->SetProgress(100, 1.0f, 0.0f);
    // Set after SetProgress, so whatever time that call may store is replaced by one well past the
    // limit.
    watch->lastChange = DateTime::get_UtcNow().AddSeconds(-60.0);
    engine::Application::set_internetReachability(engine::NetworkReachability::NotReachable);
    watch->CheckStalled();
    EXPECT_FALSE(mark->get_activeSelf()) << "a finished download never stalls";
}

}  // namespace
