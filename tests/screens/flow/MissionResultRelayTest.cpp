/*
 * Checks that MissionResultRelay hands the current mission's id and progress to the scheduler's
 * listeners, and that without a scheduler or a root it logs an error and broadcasts nothing. The
 * fixture's listener writes what it hears into fields, which the tests read after calling Relay.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameEventListener.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "screens/RootObject.h"
#include "screens/flow/MissionResultRelay.h"

namespace {

using game::MissionResultRelay;

// A root with its event bus and a listener that records the mission-ended broadcasts.
class MissionResultRelayTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = CreateRootObject();
        scheduler = root->get_gameObject()->GetComponent<game::EventScheduler>();
        listener = std::make_shared<game::GameEventListener>();
        listener->missionEnded = [this](const std::string& id, game::MissionProgress* progress) {
            ++heard;
            heardId = id;
            heardProgress = progress;
        };
        scheduler->AddListener(listener);
    }
    void TearDown() override {
        // The listener's callback captures the fixture, so it leaves the scheduler before the base
        // tears the engine down.
        scheduler->RemoveListener(listener);
        EngineFixture::TearDown();
    }

    game::AppRoot* root = nullptr;
    game::EventScheduler* scheduler = nullptr;
    std::shared_ptr<game::GameEventListener> listener;
    int heard = 0;
    std::string heardId;
    game::MissionProgress* heardProgress = nullptr;
};

TEST_F(MissionResultRelayTest, ListenersHearTheCurrentMissionAndItsProgress) {
    game::MissionSession* session = root->get_MissionSession();
    session->set_CurrentMissionId("m_forest_2");
    session->set_Progress(std::make_unique<game::MissionProgress>());
    MissionResultRelay relay;
    relay.scheduler = scheduler;
    relay.Relay();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(heardId, "m_forest_2");
    // The same object is expected, not an equal copy: the session keeps ownership of the progress
    // and listeners get a plain pointer to it.
    EXPECT_EQ(heardProgress, session->get_Progress());
}

TEST_F(MissionResultRelayTest, WithoutSchedulerOrRootNothingIsBroadcastAndTheGapIsLogged) {
    LogCapture log;
    MissionResultRelay unset;
    unset.Relay();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, MissionResultRelay::MissingSchedulerMessage));

    MissionResultRelay relay;
    relay.scheduler = scheduler;
    // This destroys the root component, not its game object, so the scheduler beside it can still
    // serve Relay here and RemoveListener in TearDown.
    engine::GameObject::DestroyImmediate(root);
    relay.Relay();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, MissionResultRelay::MissingSessionMessage));
    EXPECT_EQ(heard, 0);
}

}  // namespace
