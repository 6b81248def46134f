/*
 * Builds an engine over a temporary assets folder and checks the popup shown for a found item,
 * together with a theme switch and an animation randomizer. Show opens the popup from its prefab
 * and get_Instance or get_Exists then reports on it, while the finds are kept in a static list
 * that outlives any one popup. Time moves on when a test steps frames, so an effect of a
 * component's start or of its lifetime can be read after Step. The prefab has to be on disk before
 * Show is called.
 */
#include "presentation/ItemFoundPopup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "debug/GameSettings.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationState.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ScriptableObject.h"
#include "engine/Transform.h"
#include "gamedata/StoreItemDefinition.h"
#include "missions/EventDataFile.h"
#include "missions/MissionStats.h"
#include "presentation/AnimationRandomizer.h"
#include "presentation/EventThemeSwitch.h"

namespace {

using game::ItemFoundPopup;

// A popup prefab whose empty look is a child object.
constexpr const char* kPopupPrefab = R"({"objects": [{"id": 1, "name": "ItemFoundPopup", "active": true,
  "components": [{"id": 2, "type": "ItemFoundPopup", "fields": {"lifetime": 5.0, "emptyObject": {"ref": 10}}}],
  "children": [{"id": 10, "name": "Empty", "active": true}]}]})";

// An engine inside a throw-away assets folder that holds the popup prefab.
class ItemFoundPopupTest : public ::testing::Test {
protected:
    // The finds are static and would carry over from an earlier test, and exact comparisons such
    // as a list of one id depend on starting empty.
    void SetUp() override {
        assets.Write("Resources/UI/ItemFoundPopup.prefab.json", kPopupPrefab);
        world = std::make_unique<engine::Engine>();
        ItemFoundPopup::ClearFinds();
    }
    // The engine goes while the assets folder still exists, because the folder is a member that is
    // destroyed after TearDown. The finds and the quit request are reached through static calls,
    // so they are cleared here by hand instead of going with the engine.
    void TearDown() override {
        ItemFoundPopup::ClearFinds();
        world.reset();
        engine::Application::CancelQuit();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step();
    }
    // Frames count as a sixtieth of a second. Rounding to the nearest frame keeps a product that
    // lands just below a whole number from losing one: 9.9 s gives 594 frames.
    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds * 60.0f))); }

    TempAssets assets;
    std::unique_ptr<engine::Engine> world;
    // The open popup shows no item, with its empty look.
    void ExpectTheEmptyLook() {
        // A failed ASSERT returns from this helper and not from the calling test, which goes on
        // with its next line.
        ItemFoundPopup* popup = ItemFoundPopup::get_Instance();
        ASSERT_NE(popup, nullptr) << log.Dump();
        EXPECT_EQ(popup->get_Item(), nullptr);
        engine::Transform* empty = popup->get_transform()->Find("Empty");
        ASSERT_NE(empty, nullptr);
        // The prefab stores this child as active, so finding it inactive shows that the popup
        // itself switched it off.
        EXPECT_FALSE(empty->get_gameObject()->get_activeSelf());
    }

    LogCapture log;
};

TEST_F(ItemFoundPopupTest, AnUnknownItemIsLoggedNotRecordedAndShowsTheEmptyLook) {
    game::MissionStats stats;
    // An unresolved id gives a null result and stays out of the mission's collected items, yet it
    // is still added to the list of finds.
    EXPECT_EQ(ItemFoundPopup::RecordFind("no_such_item", &stats), nullptr);
    EXPECT_TRUE(stats.collectedItems.empty());
    EXPECT_EQ(ItemFoundPopup::get_Finds(), std::vector<std::string>{"no_such_item"});
    // RecordFind may already have logged the same id. Clearing here makes the error checked at the
    // end one that Show has logged.
    log.Clear();

    ItemFoundPopup::Show("no_such_item");
    ExpectTheEmptyLook();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no_such_item"));
}

// An empty id names no item either: it is noted and the popup opens with its empty look.
TEST_F(ItemFoundPopupTest, AnEmptyIdOpensThePopupWithItsEmptyLook) {
    ItemFoundPopup::Show("");
    ExpectTheEmptyLook();
    EXPECT_EQ(ItemFoundPopup::get_Finds(), std::vector<std::string>{""});
}

// The popup's item list lays out what the item grants, one cell per granted item.
TEST_F(ItemFoundPopupTest, AnItemShowsWhatItGrantsInTheItemList) {
    engine::GameObject* cellPrefab = engine::GameObject::Create("Cell");
    cellPrefab->SetActive(false);
    auto* cell = cellPrefab->AddComponent<game::StoreItemCell>();
    cell->itemView = cellPrefab->AddComponent<game::StoreItemView>();
    // The popup, its list and the cell are put together by hand here, so this test does not go
    // through Show or the prefab file.
    auto* popup = engine::GameObject::Create("Popup")->AddComponent<ItemFoundPopup>();
    auto* layout = engine::GameObject::Create("List")->AddComponent<game::BundleItemLayout>();
    layout->cellPrefab = cell;
    // One anchor is enough for the single cell expected below.
    layout->anchors.emplace_back(engine::GameObject::Create("Anchor")->get_transform());
    popup->set_ItemList(layout);
    ASSERT_EQ(popup->get_ItemList(), layout);

    // The popup and the cells get the raw pointer. This shared pointer keeps the definition alive
    // until the end of the test, after the popup has been destroyed.
    const auto rifle = engine::ScriptableObject::CreateInstance<game::StoreItemDefinition>();
    rifle->set_Kind(1);
    popup->SetItem(rifle.get());
    ASSERT_EQ(layout->get_Cells().size(), 1u);
    EXPECT_EQ(layout->get_Cells()[0]->itemView->get_Item(), rifle.get());
    // An item that is no bundle of others is listed as its own single grant.
    EXPECT_EQ(popup->get_ListedItems(), std::vector<game::StoreItemDefinition*>{rifle.get()});

    // No item: the list is left as it was.
    popup->SetItem(nullptr);
    ASSERT_EQ(layout->get_Cells().size(), 1u);
    EXPECT_EQ(layout->get_Cells()[0]->itemView->get_Item(), rifle.get());
    engine::Object::DestroyImmediate(popup->get_gameObject());
}

TEST_F(ItemFoundPopupTest, ThePopupGoesOnTheFirstFrameAfterItsLifetimeOfScaledTime) {
    // The lifetime of 5 s comes from the prefab and is measured in scaled time, so half speed
    // doubles the number of frames it lasts.
    engine::Time::set_timeScale(0.5f);
    ItemFoundPopup::Show("some_item");
    ASSERT_TRUE(ItemFoundPopup::get_Exists()) << log.Dump();
    // 5 s of game time take 10 s of frames at half speed.
    StepSeconds(9.9f);
    EXPECT_TRUE(ItemFoundPopup::get_Exists());
    // The first 594 frames amount to 594 / 60 * 0.5 = 4.95 s of game time, still inside the
    // lifetime. Nine more make 603 frames, or 5.025 s, which is past it.
    StepSeconds(0.15f);
    EXPECT_FALSE(ItemFoundPopup::get_Exists());
    // The time scale is static state, so it is put back to normal speed for whatever runs next.
    engine::Time::set_timeScale(1.0f);
}

TEST_F(ItemFoundPopupTest, TheThemeSwitchIgnoresCaseAndWaitsForTheEventFile) {
    // This switch has its first frame before any event data exists. Its theme could match nothing,
    // yet its object must stay active.
    engine::GameObject* before = engine::GameObject::Create("NoFileYet");
    before->AddComponent<game::EventThemeSwitch>()->themeName = "other";
    Step();
    EXPECT_TRUE(before->get_activeSelf());  // no event file: nothing changes

    game::GameSettings* settings = game::GameSettings::EnsureInstance();
    ASSERT_NE(settings, nullptr);
    settings->LoadText("scheduledContentOff=true");
    game::EventDataFile* events = game::EventDataFile::EnsureInstance();
    ASSERT_NE(events, nullptr);
    // The theme is written in upper case here and in lower case on the matching switch. The other
    // name, \"abd\", differs in its last letter alone, so comparing just the beginning of the
    // names would wrongly keep that object.
    events->LoadText("enabled=true,eventTheme=ABC");
    engine::GameObject* matching = engine::GameObject::Create("Matching");
    matching->AddComponent<game::EventThemeSwitch>()->themeName = "abc";
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->AddComponent<game::EventThemeSwitch>()->themeName = "abd";
    // Both switches are added after the event data is loaded, and a single frame is enough for
    // them to decide.
    Step();
    EXPECT_TRUE(matching->get_activeSelf());
    EXPECT_FALSE(other->get_activeSelf());
}

TEST_F(ItemFoundPopupTest, ARandomStartWithEqualBoundsLeavesTheAnimationAsItIs) {
    engine::GameObject* object = engine::GameObject::Create("Animated");
    auto* animation = object->AddComponent<engine::Animation>();
    auto clip = engine::AnimationClip::Create("idle", 2.0f);
    animation->AddClip(clip, "idle");
    auto* randomizer = object->AddComponent<game::AnimationRandomizer>();
    // Just the start bounds are written. The speed bounds keep their defaults, so the speed of 1
    // checked below also shows that an untouched randomizer does not alter the speed.
    randomizer->startMin = randomizer->startMax = 0.0f;
    Step();
    engine::AnimationState* state = animation->GetState("idle");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->get_speed(), 1.0f);
    EXPECT_EQ(state->get_time(), 0.0f);
}

// The named clip (or the first one for an empty name) gets a speed and a start
// drawn from the ranges; the start is in seconds or, when asked, a fraction of
// the clip. Other clips are left alone.
TEST_F(ItemFoundPopupTest, ARandomStartSetsTheSpeedAndTheStartOfTheChosenClip) {
    // One row names the clip to ask for, the state that must change and the one that must not.
    struct Case {
        const char* clipName;
        bool normalized;
        const char* changed;
        const char* untouched;
        float time;  // of the changed state, seconds
    };
    // The last two rows differ in the flag alone: a start of 0.5 means 0.5 s in one and 0.5 * 4 =
    // 2 s in the other.
    const Case cases[] = {
        {"", false, "idle", "run", 0.5f},
        {"run", false, "run", "idle", 0.5f},
        {"run", true, "run", "idle", 2.0f},  // half of the 4 s clip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "clip '" << c.clipName << "'" << (c.normalized ? " normalized" : ""));
        engine::GameObject* object = engine::GameObject::Create("Animated");
        auto* animation = object->AddComponent<engine::Animation>();
        animation->AddClip(engine::AnimationClip::Create("idle", 2.0f), "idle");
        animation->AddClip(engine::AnimationClip::Create("run", 4.0f), "run");
        auto* randomizer = object->AddComponent<game::AnimationRandomizer>();
        randomizer->clipName = c.clipName;
        randomizer->speedMin = 1.5f;
        randomizer->speedMax = 2.5f;
        randomizer->useNormalizedTime = c.normalized;
        // Equal bounds turn the draw into a fixed value, so the start can be compared exactly. The
        // speed keeps a real range and is checked against its two ends.
        randomizer->startMin = randomizer->startMax = 0.5f;
        Step();
        const engine::AnimationState* changed = animation->GetState(c.changed);
        EXPECT_GE(changed->get_speed(), 1.5f);
        EXPECT_LE(changed->get_speed(), 2.5f);
        EXPECT_FLOAT_EQ(changed->get_time(), c.time);
        const engine::AnimationState* untouched = animation->GetState(c.untouched);
        EXPECT_EQ(untouched->get_speed(), 1.0f);
        EXPECT_EQ(untouched->get_time(), 0.0f);
        // The object is removed so that the next row steps an engine without the animation of this
        // one.
        engine::Object::DestroyImmediate(object);
    }
}

}  // namespace
