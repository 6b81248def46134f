#include <gtest/gtest.h>

#include "core/InputManager.h"
#include "engine/TypeRegistry.h"
#include "gamedata/LocationDefinition.h"
#include "screens/BouncyScrollList.h"
#include "screens/FlowFixture.h"
#include "screens/ListCameraScope.h"
#include "screens/ListFocusQueue.h"
#include "screens/ListPager.h"
#include "screens/LocationListScreen.h"
#include "services/GameClock.h"
#include "vromi/VromiWidget.h"

namespace {

// The location list's items, each shown 300 units wide.
class LocationItemsPager : public game::ListPager {
public:
    engine::GameObject* prefab = nullptr;
    engine::GameObject* GetItemPrefab(int) override { return prefab; }
    void Refresh(const std::any&) override {}
    [[nodiscard]] int get_Count() const override {
        return game::LocationListScreen::get_Exists()
                   ? static_cast<int>(game::LocationListScreen::get_Instance()->get_Items().size())
                   : 0;
    }
    [[nodiscard]] std::any GetItem(int item) const override { return item; }
};

const bool registered = [] {
    engine::TypeRegistry::Register<LocationItemsPager, game::ListPager>("Tests.LocationItemsPager");
    return true;
}();

// The shipped locations listed in a 400-unit-wide scrolling list, and the input manager.
class ListFocusQueueTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        (void)MakeListCamera();
        engine::GameObject::Create("Input")->AddComponent<game::InputManager>();
        engine::GameObject* object = engine::GameObject::Create("LocationList");
        object->SetActive(false);
        screen = object->AddComponent<game::LocationListScreen>();
        screen->Rebuild();
        list = object->AddComponent<game::BouncyScrollList>();
        list->set_Size({400.0f, 100.0f});
        auto* pager = object->AddComponent<LocationItemsPager>();
        pager->prefab = engine::GameObject::Create("Item");
        pager->prefab->SetActive(false);
        pager->prefab->AddComponent<game::VromiWidget>()->set_Size({300.0f, 80.0f});
        screen->set_Pager(pager);
        object->SetActive(true);
        Step(2);
    }
    void TearDown() override {
        if (game::ListFocusQueue::get_Exists())
            engine::Object::DestroyImmediate(game::ListFocusQueue::get_Instance()->get_gameObject());
        engine::Screen::Reset();
        FlowFixture::TearDown();
    }
    static bool InputHeld() { return game::InputManager::get_Instance()->inputBlocked; }

    game::LocationListScreen* screen = nullptr;
    game::BouncyScrollList* list = nullptr;
};

TEST_F(ListFocusQueueTest, TheListHasOneItemPerLocationAndLinkedArea) {
    std::vector<std::string> items;
    for (const game::RegionEntry& item : screen->get_Items())
        items.push_back(item.location->get_Id() + "/" + item.definitionId);
    EXPECT_EQ(items, (std::vector<std::string>{"forest/forest", "canyon/canyon", "canyon/north"}));
    EXPECT_EQ(screen->IndexOf("canyon", "north"), 2);
    EXPECT_EQ(screen->IndexOf("forest", "north"), -1);
    EXPECT_EQ(screen->IndexOfDefinition("canyon"), 1);
    EXPECT_EQ(screen->IndexOfDefinition("atlantis"), -1);
}

TEST_F(ListFocusQueueTest, QueuedItemsComeIntoViewOneAtATimeAndTheListTakesTouchesAgain) {
    game::ListFocusQueue* queue = game::ListFocusQueue::get_Instance();
    EXPECT_FALSE(queue->Enqueue(""));
    EXPECT_FALSE(queue->Enqueue("atlantis"));
    EXPECT_FALSE(queue->get_IsBusy());

    EXPECT_TRUE(queue->Enqueue("north"));
    EXPECT_TRUE(queue->Enqueue("forest"));
    EXPECT_TRUE(queue->get_IsBusy());
    EXPECT_TRUE(InputHeld());
    Step(6);
    EXPECT_EQ(queue->get_FocusedIndex(), 2);
    EXPECT_FALSE(list->get_Touchable());
    EXPECT_EQ(list->FirstVisibleIndex(list->get_Controller()->get_Position().x), 1);

    // The hold lasts 1.5 s of game-clock time; input stays held into the next focus.
    StepSeconds(1.6f);
    EXPECT_TRUE(queue->get_IsBusy());
    EXPECT_TRUE(InputHeld());
    Step(6);
    EXPECT_EQ(queue->get_FocusedIndex(), 0);
    StepSeconds(1.6f);
    EXPECT_FALSE(queue->get_IsBusy());
    EXPECT_FALSE(InputHeld());
    EXPECT_TRUE(list->get_Touchable());
}

TEST_F(ListFocusQueueTest, WithoutAListWidgetAFocusEndsAfterThreeFrames) {
    screen->set_Pager(nullptr);
    game::ListFocusQueue* queue = game::ListFocusQueue::get_Instance();
    ASSERT_TRUE(queue->Enqueue("canyon"));
    Step(2);
    EXPECT_TRUE(queue->get_IsBusy());
    Step(2);
    EXPECT_FALSE(queue->get_IsBusy());
    EXPECT_FALSE(InputHeld());
}

}  // namespace
