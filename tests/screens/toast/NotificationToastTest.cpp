/*
 * Drives a toast through its two timers, its close action and its expand action, and checks what
 * arrives at the object it is parented to. That object is a spy whose list of short words is what
 * the tests compare, so both the number and the order of actions count. Frames are advanced by
 * hand: the first one lets a new toast start up, and the later ones let its times run out.
 * Counting views and a recording sound player make refreshes and sounds countable too.
 */
#include "screens/NotificationToast.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiComponent.h"
#include "vromi/VromiGlobalSoundHandler.h"
#include "vromi/VromiText.h"

namespace {

using game::NotificationToast;

// The queue stand-in: notes every action that reaches it.
class QueueSpy : public engine::MonoBehaviour, public game::IVromiActionHandler {
public:
    bool HandleAction(const std::string& action, engine::GameObject*, const std::any&) override {
        // An action that is neither of the two keeps its own name, so an unexpected one breaks the
        // list comparisons instead of passing unseen.
        seen.push_back(action == NotificationToast::ToastShownAction      ? "shown"
                       : action == NotificationToast::ToastFinishedAction ? "finished"
                                                                          : action);
        return true;
    }
    std::vector<std::string> seen;
};

// A presentation of the toast that counts how often it was asked to rebuild.
class CountingView : public game::VromiComponent {
public:
    int refreshes = 0;

protected:
    void OnRefresh() override { ++refreshes; }
};

class NotificationToastTest : public EngineFixture {
protected:
    // The object stays inactive until both times are set: with the default times the toast would
    // have nothing to wait for and send both actions on its first frame. The parent is the queue,
    // which is how the toast's actions come to the spy.
    NotificationToast* MakeToast(float shownDelay, float lifetime) {
        engine::GameObject* object = engine::GameObject::Create("Toast");
        object->SetActive(false);
        object->get_transform()->SetParent(queue->get_transform(), false);
        auto* toast = object->AddComponent<NotificationToast>();
        toast->shownDelay = shownDelay;
        toast->lifetime = lifetime;
        toast->messageText = engine::GameObject::Create("Text")->AddComponent<game::VromiText>();
        object->SetActive(true);
        return toast;
    }

    QueueSpy* queue = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        queue = engine::GameObject::Create("Queue")->AddComponent<QueueSpy>();
    }
};

TEST_F(NotificationToastTest, TimersSendEachActionOnceInTheOrderTheirTimesRunOut) {
    struct Case {
        float shownDelay;
        float lifetime;
        std::vector<std::string> afterOneFrame;
        std::vector<std::string> atTheEnd;
    };
    // In the second case the lifetime of 0.5 s runs out before the shown delay of 2 s, so finished
    // comes first; the shown action still follows and is not cancelled. The 3 s step covers the
    // longest time in either case.
    const Case cases[] = {
        {0.0f, 1.0f, {"shown"}, {"shown", "finished"}},
        {2.0f, 0.5f, {}, {"finished", "shown"}},
    };
    for (const Case& c : cases) {
        queue->seen.clear();
        NotificationToast* toast = MakeToast(c.shownDelay, c.lifetime);
        Step(1);  // start-up
        Step(1);
        EXPECT_EQ(queue->seen, c.afterOneFrame) << c.shownDelay;
        StepSeconds(3.0f);
        EXPECT_EQ(queue->seen, c.atTheEnd) << c.shownDelay;
        EXPECT_TRUE(toast->get_gameObject()->get_activeSelf()) << "the end of the lifetime does not close it";
        engine::Object::Destroy(toast->get_gameObject());
        // This frame lets the destroyed toast go before the next case clears the list.
        Step(1);
    }
}

// The prefab sets both times; a toast that leaves them has none to wait for.
TEST_F(NotificationToastTest, AToastWithoutItsTimesSetSendsBothActionsOnItsFirstFrame) {
    engine::GameObject* object = engine::GameObject::Create("Toast");
    object->get_transform()->SetParent(queue->get_transform(), false);
    auto* toast = object->AddComponent<NotificationToast>();
    EXPECT_EQ(toast->soundName, NotificationToast::ToastSoundName);
    Step(1);  // start-up
    Step(1);
    EXPECT_EQ(queue->seen, (std::vector<std::string>{"shown", "finished"}));
    Step(1);
    EXPECT_EQ(queue->seen.size(), 2U) << "each once";
}

TEST_F(NotificationToastTest, ClosingEarlySendsFinishedOnceAndDestroysTheToast) {
    // A lifetime of 10 s cannot run out within the two frames below, so the finished action seen
    // later can come only from the close.
    NotificationToast* toast = MakeToast(0.0f, 10.0f);
    toast->SetText("hello");
    EXPECT_EQ(toast->messageText->get_Text(), "hello");
    Step(2);
    ASSERT_EQ(queue->seen, (std::vector<std::string>{"shown"}));
    EXPECT_FALSE(toast->HandleAction("Other", nullptr, {}));
    engine::GameObject* object = toast->get_gameObject();
    EXPECT_TRUE(toast->HandleAction(NotificationToast::ToastCloseAction, nullptr, {}));
    EXPECT_EQ(queue->seen, (std::vector<std::string>{"shown", "finished"}));
    EXPECT_FALSE(object->get_activeSelf());
    EXPECT_EQ(object->get_transform()->get_parent(), nullptr);
    // The close has detached and deactivated the object, which can still be read here. The
    // reference reads null once the object is gone, where the raw pointer would dangle.
    const engine::Ref<engine::GameObject> gone(object);
    // Eleven seconds pass the 10 s lifetime, so a timer that survived the close would show up as a
    // second finished.
    StepSeconds(11.0f);
    EXPECT_EQ(gone.get(), nullptr);
    EXPECT_EQ(queue->seen, (std::vector<std::string>{"shown", "finished"}));
}

TEST_F(NotificationToastTest, ExpandSwitchesToTheSecondViewAndPlaysTheSoundAsTheStartDid) {
    std::vector<std::string> sounds;
    auto* soundHandler = engine::GameObject::Create("Sounds")->AddComponent<game::VromiGlobalSoundHandler>();
    soundHandler->set_ThemePlayer([&sounds](const std::string& name) {
        sounds.push_back(name);
        return std::any(1);
    });
    // Both times lie far beyond the single frame stepped here, so nothing but the expand could put
    // an action in the queue.
    NotificationToast* toast = MakeToast(5.0f, 10.0f);
    auto* first = engine::GameObject::Create("First")->AddComponent<CountingView>();
    auto* second = engine::GameObject::Create("Second")->AddComponent<CountingView>();
    second->set_enabled(false);
    toast->firstView = first;
    toast->secondView = second;
    Step(1);
    EXPECT_EQ(sounds, std::vector<std::string>{NotificationToast::ToastSoundName}) << "the appear sound at start";

    // Without a text widget the text goes nowhere, but the first view still refits.
    toast->messageText = nullptr;
    toast->SetText("a longer message");
    EXPECT_EQ(first->refreshes, 1);
    EXPECT_EQ(second->refreshes, 0);

    EXPECT_TRUE(toast->HandleAction(NotificationToast::ToastExpandAction, nullptr, {}));
    EXPECT_FALSE(first->get_enabled());
    EXPECT_TRUE(second->get_enabled());
    EXPECT_EQ(second->refreshes, 1);
    EXPECT_EQ(sounds.size(), 2U);
    EXPECT_TRUE(queue->seen.empty()) << "expanding sends nothing to the queue";

    // A missing second view skips only its step.
    toast->secondView = nullptr;
    // Switched on again so that the second expand has something to switch off.
    first->set_enabled(true);
    EXPECT_TRUE(toast->HandleAction(NotificationToast::ToastExpandAction, nullptr, {}));
    EXPECT_FALSE(first->get_enabled());
    EXPECT_EQ(sounds.size(), 3U);
}

}  // namespace
