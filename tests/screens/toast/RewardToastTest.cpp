/*
 * Runs the mission reward sequence with a real toast as its message prefab, so that the two meet
 * through the toast's own actions. The sequence creates a toast under its message parent, the
 * toast's shown action lets the reward arrive, and its end makes room for the next message. The
 * prefab is inactive, so a toast made from it sleeps until a test activates it, and its times run
 * from then.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "screens/NotificationToast.h"
#include "screens/menus/MissionRewardSequence.h"
#include "vromi/VromiText.h"

namespace {

using game::MissionRewardSequence;
using game::NotificationToast;

// The reward results with the toast as their message prefab.
class RewardToastTest : public EngineFixture {
protected:
    // The shown delay of 0.5 s is shorter than the lifetime of 1 s, which leaves a stretch where
    // the reward has arrived but the toast still runs. The text is a child of the prefab, so a
    // toast made from the prefab brings its own text along.
    void MakeSequence() {
        engine::GameObject* prefab = engine::GameObject::Create("ToastPrefab");
        prefab->SetActive(false);
        auto* template_ = prefab->AddComponent<NotificationToast>();
        template_->shownDelay = 0.5f;
        template_->lifetime = 1.0f;
        engine::GameObject* text = engine::GameObject::Create("Text");
        text->get_transform()->SetParent(prefab->get_transform(), false);
        template_->messageText = text->AddComponent<game::VromiText>();

        engine::GameObject* object = engine::GameObject::Create("Rewards");
        sequence = object->AddComponent<MissionRewardSequence>();
        messages = engine::GameObject::Create("Messages");
        messages->get_transform()->SetParent(object->get_transform(), false);
        sequence->messageParent = messages->get_transform();
        sequence->messagePrefab = prefab;
        sequence->messageDelay = 0.1f;
        Step(1);
    }
    // The one toast under the messages, woken up (the prefab is kept inactive).
    NotificationToast* OnlyToast() {
        // Null for none and for more than one, so a test that gets a toast also knows that it is
        // alone.
        if (messages->get_transform()->get_childCount() != 1) return nullptr;
        engine::GameObject* shown = messages->get_transform()->GetChild(0)->get_gameObject();
        shown->SetActive(true);
        return shown->GetComponent<NotificationToast>();
    }

    MissionRewardSequence* sequence = nullptr;
    engine::GameObject* messages = nullptr;
};

TEST_F(RewardToastTest, TheResultsShowTheirMessageAsAToastWhoseShownActionStartsTheFlight) {
    MakeSequence();

    sequence->ShowFixedReward();
    StepSeconds(0.2f);
    ASSERT_EQ(messages->get_transform()->get_childCount(), 1);
    engine::GameObject* shown = messages->get_transform()->GetChild(0)->get_gameObject();
    shown->SetActive(true);
    auto* toast = shown->GetComponent<NotificationToast>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->messageText->get_Text(), sequence->get_ShownMessages().at(0));
    EXPECT_FALSE(sequence->get_Finished()) << "the reward waits for the toast";

    // 0.6 s is past the shown delay of 0.5 s but short of the 1 s lifetime: the flight is started
    // by the shown action, not by the end of the toast.
    StepSeconds(0.6f);
    EXPECT_TRUE(toast->get_ShownSent());
    EXPECT_TRUE(sequence->get_Finished());
    EXPECT_EQ(sequence->get_Arrived(), 1);
}

TEST_F(RewardToastTest, TheMessagesShowOneToastAtATimeEachGoingWhenItHasFinished) {
    MakeSequence();
    sequence->messageDelay = 100.0f;  // the first message is shown by hand
    sequence->ShowFixedReward();
    sequence->ShowFixedReward();
    ASSERT_EQ(sequence->get_Messages().size(), 2u);
    sequence->ShowNextMessage();
    NotificationToast* first = OnlyToast();
    ASSERT_NE(first, nullptr);
    // Taken while the toast lives, to tell later that it was destroyed; the raw pointer could not
    // be asked.
    engine::Ref<NotificationToast> firstRef(first);

    StepSeconds(1.1f);
    EXPECT_TRUE(first->get_FinishedSent());
    // The toast has sent its finished action and was still readable above; one more frame passes
    // before it has to be gone.
    Step(1);
    EXPECT_EQ(firstRef.get(), nullptr) << "the finished toast makes room";
    ASSERT_EQ(messages->get_transform()->get_childCount(), 1);
    NotificationToast* second = OnlyToast();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(sequence->get_ShownMessages().size(), 2u);

    StepSeconds(1.1f);
    Step(1);
    EXPECT_EQ(messages->get_transform()->get_childCount(), 0) << "the last toast goes when it has finished";
}

TEST_F(RewardToastTest, TheResultsWaitForARunningToastButNotForOneThatCannotRun) {
    MakeSequence();
    sequence->messageDelay = 100.0f;
    sequence->ShowFixedReward();
    EXPECT_FALSE(sequence->get_IsShowingMessages()) << "an inactive prefab's toasts never run out";
    sequence->ShowNextMessage();
    ASSERT_EQ(messages->get_transform()->get_childCount(), 1);
    EXPECT_FALSE(sequence->get_IsShowingMessages()) << "the toast on screen is asleep";

    NotificationToast* toast = OnlyToast();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(sequence->get_IsShowingMessages());
    // This 0.6 s and the 0.5 s below add up to 1.1 s, just over the lifetime; the first part
    // covers only the shown delay.
    StepSeconds(0.6f);
    EXPECT_TRUE(sequence->get_Finished()) << "its shown action flew the reward";
    EXPECT_TRUE(sequence->get_IsShowingMessages()) << "every reward has arrived; the toast still runs";
    StepSeconds(0.5f);
    EXPECT_FALSE(sequence->get_IsShowingMessages());
}

}  // namespace
