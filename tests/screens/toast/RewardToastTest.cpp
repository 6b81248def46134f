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
class RewardToastTest : public EngineFixture {};

TEST_F(RewardToastTest, TheResultsShowTheirMessageAsAToastWhoseShownActionStartsTheFlight) {
    engine::GameObject* prefab = engine::GameObject::Create("ToastPrefab");
    prefab->SetActive(false);
    auto* template_ = prefab->AddComponent<NotificationToast>();
    template_->shownDelay = 0.5f;
    template_->lifetime = 1.0f;
    engine::GameObject* text = engine::GameObject::Create("Text");
    text->get_transform()->SetParent(prefab->get_transform(), false);
    template_->messageText = text->AddComponent<game::VromiText>();

    engine::GameObject* object = engine::GameObject::Create("Rewards");
    auto* sequence = object->AddComponent<MissionRewardSequence>();
    engine::GameObject* messages = engine::GameObject::Create("Messages");
    messages->get_transform()->SetParent(object->get_transform(), false);
    sequence->messageParent = messages->get_transform();
    sequence->messagePrefab = prefab;
    sequence->messageDelay = 0.1f;
    Step(1);

    sequence->ShowFixedReward();
    StepSeconds(0.2f);
    ASSERT_EQ(messages->get_transform()->get_childCount(), 1);
    engine::GameObject* shown = messages->get_transform()->GetChild(0)->get_gameObject();
    shown->SetActive(true);
    auto* toast = shown->GetComponent<NotificationToast>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->messageText->get_Text(), sequence->get_ShownMessages().at(0));
    EXPECT_FALSE(sequence->get_IsFinished()) << "the reward waits for the toast";

    StepSeconds(0.6f);
    EXPECT_TRUE(toast->get_ShownSent());
    EXPECT_TRUE(sequence->get_IsFinished());
    EXPECT_EQ(sequence->get_Arrived(), 1);
}

}  // namespace
