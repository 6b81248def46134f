/*
 * Calls a booted mission session's alert and time-up entry points directly and reads the effect
 * off the root's sound event queue. Set-up loads a one-mission database, boots the root and takes
 * session and queue from it; the tests add actors by kind. Entries of earlier steps may still be
 * pending, so repeated calls are judged by how the queue grows.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/KindActors.h"

#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "app/MissionRootFixture.h"
#include "engine/GameObject.h"
#include "gamedata/AnimalDefinition.h"
#include "missions/MissionSession.h"
#include "presentation/SoundEventQueue.h"

namespace {

// The root's session in the menu over a hunt, with its sound queue.
class MissionSoundTest : public MissionRootFixture {
protected:
    static constexpr const char* kAlertSound = "mission_alert";

    void SetUp() override {
        MissionRootFixture::SetUp();
        // The database goes in before the root boots, and its id must match the one made current
        // below.
        LoadDatabase({{"Missions", "MissionDefinition", {{{"id", "hunt"}, {"kind", "3"}, {"timeLimit", "120"}}}}});
        BootRoot();
        session = root->get_MissionSession();
        session->set_CurrentMissionId("hunt");
        queue = root->GetHelperComponent();
    }
    game::AnimalActor* MakeActor(std::int32_t kind) {
        return kindActors.Make(kind);
    }
    // Counts the alerts still pending, not all that were ever queued, so callers compare counts
    // taken around a call.
    [[nodiscard]] std::size_t QueuedAlerts() const {
        return static_cast<std::size_t>(std::count_if(queue->get_Pending().begin(), queue->get_Pending().end(),
                                                      [](const auto& queued) { return queued.EventName == kAlertSound; }));
    }

    game::MissionSession* session = nullptr;
    game::SoundEventQueue* queue = nullptr;
    KindActors kindActors;
};

// Only a kind-5 actor's alert sounds, delayed and for the mission only, and
// at most once in five seconds of real time.
TEST_F(MissionSoundTest, AKind5AlertQueuesTheAlertSoundAtMostOnceInFiveSeconds) {
    ASSERT_NE(queue, nullptr);
    // Steps past five seconds first, so that a limit counted from time zero could not mute the
    // first alert.
    StepSeconds(5.5f);
    game::AnimalActor* quarry = MakeActor(0);
    game::AnimalActor* vehicle = MakeActor(5);

    session->OnTargetAlerted(quarry);
    EXPECT_EQ(QueuedAlerts(), 0u);
    session->OnTargetAlerted(vehicle);
    ASSERT_EQ(QueuedAlerts(), 1u);
    const auto alert = std::find_if(queue->get_Pending().begin(), queue->get_Pending().end(),
                                    [](const auto& queued) { return queued.EventName == kAlertSound; });
    EXPECT_FLOAT_EQ(alert->Delay, 1.5f);
    EXPECT_TRUE(alert->MissionOnly);

    StepSeconds(2.0f);
    const std::size_t before = QueuedAlerts();
    session->OnTargetAlerted(vehicle);
    EXPECT_EQ(QueuedAlerts(), before) << "a second alert within five seconds is silent";

    // A muted alert does not restart the wait: 2.0 + 3.5 = 5.5 seconds after the one that sounded,
    // but just 3.5 after the muted one, the next is queued.
    StepSeconds(3.5f);
    const std::size_t later = QueuedAlerts();
    session->OnTargetAlerted(vehicle);
    EXPECT_EQ(QueuedAlerts(), later + 1) << "five seconds after the last one it sounds again";
}

// When a hunt's clock runs out, the sound tells whether actors of kind 1, of
// kind 4 or of both are still about.
TEST_F(MissionSoundTest, TheTimeUpSoundTellsWhichDangerousActorsAreLeft) {
    ASSERT_NE(queue, nullptr);
    struct Case {
        bool kind1;
        bool kind4;
        const char* sound;  // none when neither is left
    };
    const Case cases[] = {{true, true, "mission_time_up_all"},
                          {false, true, "mission_time_up_danger"},
                          {true, false, "mission_time_up"},
                          {false, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound != nullptr ? c.sound : "none");
        std::vector<game::AnimalActor*> actors = {MakeActor(0)};
        if (c.kind1) actors.push_back(MakeActor(1));
        if (c.kind4) actors.push_back(MakeActor(4));
        const std::size_t before = queue->get_Pending().size();
        session->OnTimeUp();
        ASSERT_EQ(queue->get_Pending().size(), before + (c.sound != nullptr ? 1u : 0u));
        if (c.sound != nullptr) EXPECT_EQ(queue->get_Pending().back().EventName, c.sound);
        // Actors must be gone before the next case: a kind-1 actor left from the first would turn
        // the second's "mission_time_up_danger" into "mission_time_up_all".
        for (game::AnimalActor* actor : actors) engine::Object::DestroyImmediate(actor->get_gameObject());
    }
}

}  // namespace
