/*
 * Checks that a queued step sound player puts itself on the root's sound queue when its trigger's
 * moment in the step comes, and at no other time. Each case builds a new player, starts and ends a
 * step by hand, and counts the queue entries that point to that player.
 */
#include <gtest/gtest.h>

#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "engine/Object.h"
#include "presentation/ImpactEffects.h"
#include "presentation/SoundEventQueue.h"
#include "screens/tutorial/StepSoundPlayer.h"
#include "screens/tutorial/TutorialFixture.h"

namespace {

class StepSoundPlayerTest : public TutorialFixture {};

TEST_F(StepSoundPlayerTest, AQueuedPlayerWaitsOnTheSoundQueueAtTheMomentItsTriggerNames) {
    engine::GameObject* rootObject = engine::GameObject::Create("Root");
    rootObject->AddComponent<game::EventScheduler>();
    rootObject->AddComponent<game::ImpactEffects>();
    auto* root = rootObject->AddComponent<game::AppRoot>();
    root->set_enabled(false);  // no boot: only its sound queue is asked
    game::SoundEventQueue* queue = root->GetHelperComponent();
    ASSERT_NE(queue, nullptr);
    // Triggers 0, 1 and 2 queue at the step's start and 3 at its end; 4 and -1 queue at neither.
    const struct {
        int trigger;
        bool atStart;
        bool atEnd;
    } cases[] = {{0, true, false}, {1, true, false}, {2, true, false}, {3, false, true}, {4, false, false}, {-1, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trigger);
        engine::GameObject* object = engine::GameObject::Create("StepSound");
        // The object is inactive while the fields are set, so the player becomes active with its
        // final trigger and queued flag.
        object->SetActive(false);
        auto* player = object->AddComponent<game::StepSoundPlayer>();
        player->LoadThemeOnAwake = false;
        player->queued = true;
        player->Trigger = c.trigger;
        object->SetActive(true);
        const auto queuedFor = [&] {
            int count = 0;
            for (const auto& entry : queue->get_Pending()) count += entry.Player == player ? 1 : 0;
            return count;
        };
        EXPECT_EQ(queuedFor(), 0) << "its own hooks play nothing";
        player->OnStepStarted();
        EXPECT_EQ(queuedFor(), c.atStart ? 1 : 0);
        player->OnStepEnded();
        // The count is cumulative: trigger 0 gives 1 after the start and must still give 1 here,
        // so the end adds no second entry.
        EXPECT_EQ(queuedFor(), (c.atStart || c.atEnd) ? 1 : 0);
        engine::Object::DestroyImmediate(object);
    }
}

}  // namespace
