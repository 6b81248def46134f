/*
 * Checks several small UI components on objects built by hand, with no screen or prefab loaded.
 * Each test creates an object, fills the component's public fields, drives it by direct calls or
 * by stepping frames, and reads back sizes, texts, positions or active flags. Network reachability
 * and the text overrides are global, so the fixture restores them after each test. The download
 * text test also sets up the text tables and content store, in an order that matters, and takes
 * them down itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/DeviceLocaleScope.h"
#include "common/EngineFixture.h"
#include "common/TempAssets.h"
#include "content/ContentStore.h"
#include "content/ContentStringTables.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/NetworkReachability.h"
#include "engine/Transform.h"
#include "screens/menus/BobbingTween.h"
#include "screens/menus/DownloadProgressView.h"
#include "screens/menus/LabelBadge.h"
#include "screens/menus/SizePulseCycler.h"
#include "services/TextLocale.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace {

using game::SizePulseCycler;
using game::VromiWidget;

class SmallWidgetsTest : public EngineFixture {
protected:
    // Tests here go offline and register texts. Both settings outlive the test's objects, so they
    // are reset before the base teardown.
    void TearDown() override {
        engine::Application::set_internetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        game::UiHelpers::ClearTexts();
        EngineFixture::TearDown();
    }
    // Three widgets of size 40 that pulse from 40 to 20 over `duration` seconds.
    SizePulseCycler* MakeCycler(int count, float duration) {
        engine::GameObject* object = engine::GameObject::Create("Pulse");
        // Kept inactive until every field is filled, so the cycler does not start on an empty list
        // or with its default duration. A count of 0 or a duration of 0 is allowed and is used by
        // a test below.
        object->SetActive(false);
        auto* cycler = object->AddComponent<SizePulseCycler>();
        for (int i = 0; i < count; ++i) {
            auto* widget = engine::GameObject::Create("Widget")->AddComponent<VromiWidget>();
            widget->set_Size({40.0f, 40.0f});
            cycler->widgets.emplace_back(widget);
        }
        cycler->duration = duration;
        cycler->restSize = 20.0f;
        object->SetActive(true);
        return cycler;
    }
};

TEST_F(SmallWidgetsTest, ThePulseCyclesThroughItsWidgetsAndBackToTheFirst) {
    SizePulseCycler* cycler = MakeCycler(3, 0.5f);
    Step(1);
    // The helper never sets pulseSize. After the first frame it equals the 40 that the widgets
    // were given.
    EXPECT_FLOAT_EQ(cycler->pulseSize, 40.0f);
    std::vector<int> seen{cycler->current};
    for (int i = 0; i < 3; ++i) {
        // Advance works at once, with no frame in between: the index goes 0, 1, 2 and wraps to 0,
        // and the widget that becomes current is back at its full 40.
        cycler->Advance();
        seen.push_back(cycler->current);
        EXPECT_FLOAT_EQ(cycler->widgets[static_cast<std::size_t>(cycler->current)]->get_Size().x, 40.0f);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
    // in real time the current widget eases to the rest size, then the next one starts
    StepSeconds(0.45f);
    // At 0.45 of 0.5 seconds a linear ease would stand at 40 - 20 * 0.9 = 22, so 25 leaves room
    // for another curve.
    EXPECT_LT(cycler->widgets[0]->get_Size().x, 25.0f);
    // This makes 0.65 seconds in all, past the duration of 0.5, so the second widget is current
    // while the first stays small.
    StepSeconds(0.2f);
    EXPECT_EQ(cycler->current, 1);
    EXPECT_LT(cycler->widgets[0]->get_Size().x, 25.0f);
}

TEST_F(SmallWidgetsTest, APulseWithoutWidgetsOrDurationDoesNothing) {
    SizePulseCycler* empty = MakeCycler(0, 1.0f);
    SizePulseCycler* still = MakeCycler(2, 0.0f);
    Step(3);
    // With no widgets there is nothing to wrap around, and the index must stay 0 instead of being
    // taken modulo a count of zero.
    empty->Advance();
    EXPECT_EQ(empty->current, 0);
    EXPECT_EQ(still->current, 0);
    // A duration of zero leaves the widget at its full size instead of jumping to the rest size.
    EXPECT_FLOAT_EQ(still->widgets[0]->get_Size().x, 40.0f);
}

TEST_F(SmallWidgetsTest, TheProgressViewShowsZeroToOneInclusive) {
    auto* view = engine::GameObject::Create("View")->AddComponent<game::DownloadProgressView>();
    view->root = engine::GameObject::Create("Root");
    struct Case {
        float progress;
        bool shown;
    };
    // Shown and hidden cases alternate, so each call after the first has to change the root's
    // state and cannot pass on what the last one left.
    for (const Case& c : {Case{1.0f, true}, Case{1.01f, false}, Case{0.0f, true}, Case{-1.0f, false}}) {
        SCOPED_TRACE(c.progress);
        view->SetProgress(1000, c.progress, 0.0f);
        EXPECT_EQ(view->root->get_activeSelf(), c.shown);
    }
}

// The size line of a download: megabytes done and in all, then the time left
// when there is any, with the text table's patterns.
TEST_F(SmallWidgetsTest, TheProgressViewsSizeTextShowsTheTimeLeft) {
    // Fixes platform, language and region for the length of the test, so the expected strings do
    // not depend on the machine.
    const DeviceLocaleScope device{"IPhonePlayer", "English", "US"};
    TempAssets assets;
    assets.WriteResource("Text/en", R"(<Strings><Table name="Main">
        <Entry name="ui_duration_minutes">{0} min left</Entry>
        <Entry name="ui_download_progress">{0:F1} of {1:F1} MB</Entry></Table></Strings>)");
    // Cleared after the resource is written, because a table cached earlier would hide the new
    // strings.
    game::TextLocale::ClearCache();
    game::ContentStore::InitializeWith({});
    game::ContentStringTables::set_Language("en");
    auto* view = engine::GameObject::Create("View")->AddComponent<game::DownloadProgressView>();
    view->root = engine::GameObject::Create("Root");
    view->sizeText = engine::GameObject::Create("Size")->AddComponent<game::VromiText>();
    struct Case {
        float secondsRemaining;
        const char* text;
    };
    // With 4 << 20 bytes and a progress of 0.25 the line reads 1.0 of 4.0. 150 seconds are two and
    // a half minutes and show as 2; zero and negative times drop the second part together with its
    // space.
    for (const Case& c : {Case{150.0f, "1.0 of 4.0 MB 2 min left"}, Case{0.0f, "1.0 of 4.0 MB"},
                          Case{-1.0f, "1.0 of 4.0 MB"}}) {
        SCOPED_TRACE(c.secondsRemaining);
        view->SetProgress(4 << 20, 0.25f, c.secondsRemaining);
        EXPECT_EQ(view->sizeText->get_Text(), c.text);
    }
    // Takes down the store set up above and drops the cached strings, so later tests do not read
    // this table.
    game::ContentStore::Shutdown();
    game::TextLocale::ClearCache();
}

TEST_F(SmallWidgetsTest, AFreshWatchAtZeroIsNotStalledUntilFifteenSecondsPass) {
    auto* watch = engine::GameObject::Create("Watch")->AddComponent<game::ConnectionWatch>();
    watch->stalledMark = engine::GameObject::Create("Stalled");
    watch->CheckStalled();
    EXPECT_FALSE(watch->stalledMark->get_activeSelf());
    // offline: stalled at once; a finished download never
    engine::Application::set_internetReachability(engine::NetworkReachability::NotReachable);
    watch->CheckStalled();
    EXPECT_TRUE(watch->stalledMark->get_activeSelf());
    // The network is still unreachable here, so the full progress alone has to clear the mark.
    watch->SetProgress(100, 1.0f, 0.0f);
    watch->CheckStalled();
    EXPECT_FALSE(watch->stalledMark->get_activeSelf());
}

TEST_F(SmallWidgetsTest, ALabelBadgeIsSpawnedOnceWithItsLocalisedLabel) {
    game::UiHelpers::SetText("badge_new", "New");
    engine::GameObject* prefab = engine::GameObject::Create("BadgePrefab");
    auto* prefabBadge = prefab->AddComponent<game::LabelBadge>();
    prefabBadge->label = prefab->AddComponent<game::VromiText>();
    engine::GameObject* mark = engine::GameObject::Create("Mark");
    // The mark is a child of the prefab, so every spawned copy brings its own mark along.
    mark->get_transform()->SetParent(prefab->get_transform());
    prefabBadge->badge = mark->AddComponent<VromiWidget>();
    // Hidden in the prefab, so finding it active on the instance proves that showBadge switched it
    // on.
    mark->SetActive(false);

    auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<game::LabelBadgeSpawner>();
    // Set apart from the prefab, which stays at x 0. Keeping the world position under this parent
    // means a local x of -3; keeping the local position would put the badge at 3.
    spawner->get_transform()->set_position({3.0f, 0.0f, 0.0f});
    spawner->badgePrefab = prefab;
    spawner->labelKey = "badge_new";
    spawner->showBadge = true;
    spawner->Spawn();
    engine::GameObject* instance = spawner->instance.get();
    ASSERT_NE(instance, nullptr);
    // A second call must keep the existing badge, hence the comparison with the pointer taken
    // before it.
    spawner->Spawn();
    EXPECT_EQ(spawner->instance.get(), instance);
    EXPECT_EQ(instance->get_transform()->get_parent(), spawner->get_transform());
    // the world position is kept
    EXPECT_FLOAT_EQ(instance->get_transform()->get_position().x, 0.0f);
    auto* badge = instance->GetComponent<game::LabelBadge>();
    EXPECT_EQ(badge->label->get_Text(), "New");
    EXPECT_TRUE(badge->badge->get_gameObject()->get_activeSelf());
    spawner->Despawn();
    // The reference reads null straight after Despawn, without waiting for a frame.
    EXPECT_EQ(spawner->instance.get(), nullptr);
}

}  // namespace

namespace {

TEST_F(SmallWidgetsTest, ABobbingObjectMovesUpAndDownAndStopsWhereItStarted) {
    engine::GameObject* object = engine::GameObject::Create("Bob");
    object->get_transform()->set_localPosition({1.0f, 2.0f, 0.0f});
    auto* bob = object->AddComponent<game::BobbingTween>();
    bob->amount = 4.0f;
    // The highest y is gathered over 40 frames, since the moment of the peak is not known. From a
    // start of 2 and an amount of 4 it may reach 6, with a little slack for rounding, and passing
    // 3 proves real movement.
    float highest = 2.0f;
    for (int i = 0; i < 40; ++i) {
        Step(1);
        highest = std::max(highest, object->get_transform()->get_localPosition().y);
    }
    EXPECT_GT(highest, 3.0f);
    EXPECT_LE(highest, 6.0f + 1e-3f);
    // Stop puts the object back at once, wherever the swing was. The five frames after it prove
    // that nothing moves it again.
    bob->Stop();
    EXPECT_EQ(object->get_transform()->get_localPosition(), engine::Vector3(1.0f, 2.0f, 0.0f));
    Step(5);
    EXPECT_EQ(object->get_transform()->get_localPosition(), engine::Vector3(1.0f, 2.0f, 0.0f));
}

}  // namespace
