/*
 * Boots the shipped game to its menu and checks the animal on show there, which an
 * OrbitViewPreview puts up and an OrbitViewCamera circles. BootToMenu has to run first: it steps
 * until the orbit camera has a target and stores the preview for the test. One test then watches
 * the display for two seconds, while the other takes it down as a mission set-up does and counts
 * the errors logged when its replacement cannot be built.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "common/LogCapture.h"
#include "common/ShippedGameFixture.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "gamedata/AnimalDefinition.h"
#include "missions/MissionSession.h"
#include "presentation/OrbitViewCamera.h"
#include "presentation/OrbitViewPreview.h"

namespace {

using game::OrbitViewCamera;
using game::OrbitViewPreview;

// The shipped menu's animal on show under the orbit view.
class OrbitViewPreviewTest : public ShippedGameFixture {
protected:
    void BootToMenu() {
        engine::SceneManager::LoadLevel(0);
        ASSERT_TRUE(StepUntil([] {
            return game::AppRoot::get_Instance() != nullptr &&
                   game::AppRoot::get_Instance()->get_Mode() == game::AppRoot::kModeMenu;
        }));
        // Reaching menu mode is not enough, as the tests use the target straight away. get_Exists
        // is asked before get_Instance is dereferenced.
        ASSERT_TRUE(StepUntil([] { return OrbitViewCamera::get_Exists() && OrbitViewCamera::get_Instance()->get_Target(); }))
            << "the menu puts its animal on show\n" << log.Dump();
        preview = engine::Object::FindObjectOfType<OrbitViewPreview>();
        ASSERT_NE(preview, nullptr);
    }

    LogCapture log;
    OrbitViewPreview* preview = nullptr;
};

TEST_F(OrbitViewPreviewTest, TheMenuShowsItsDeerOutOfTheMissionsWayAndTheOrbitSweepsAroundIt) {
    BootToMenu();
    // A failed ASSERT inside BootToMenu returns only from that helper, so the test has to stop
    // itself before it uses a null preview or camera.
    ASSERT_FALSE(HasFatalFailure());
    OrbitViewCamera* orbit = OrbitViewCamera::get_Instance();
    ASSERT_EQ(orbit->get_gameObject(), preview->camera.get());
    engine::GameObject* viewed = orbit->get_Target();
    const auto* deer = viewed->GetComponent<game::AnimalActor>();
    ASSERT_NE(deer, nullptr);
    EXPECT_EQ(deer->get_Definition()->get_Id(), "deer");
    EXPECT_TRUE(deer->get_ExcludeFromMission());
    for (const engine::Collider* collider : viewed->GetComponentsInChildren<engine::Collider>(true))
        EXPECT_FALSE(collider->get_enabled()) << collider->get_gameObject()->get_name();

    const float startYaw = orbit->get_Yaw();
    StepSeconds(2.0f);
    const engine::Vector3 place = preview->get_transform()->get_position();
    EXPECT_LT((viewed->get_transform()->get_position() - place).get_magnitude(), 1.0f) << "it stays where it is shown";
    // The sweep may be running in either direction, so only the size of the change counts.
    EXPECT_GT(std::abs(orbit->get_Yaw() - startYaw), 1.0f) << "the view sweeps";
    const engine::Transform* eye = orbit->get_transform();
    const engine::Vector3 toDeer = (viewed->get_transform()->get_position() - eye->get_position()).get_normalized();
    // A dot product of 0.9 allows about 26 degrees between the view and the deer's origin, since
    // the camera aims at a look point that may lie above it.
    EXPECT_GT(engine::Vector3::Dot(eye->get_forward(), toDeer), 0.9f) << "the camera looks at the deer";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
}

TEST_F(OrbitViewPreviewTest, TheMissionSetUpTakesTheViewAndItsDeerAndAnAnimalThatCannotBeBuiltIsLoggedOnce) {
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    // A Ref reads as null once its object is destroyed, which the check below relies on; a raw
    // pointer would dangle.
    const engine::Ref<engine::GameObject> viewed(OrbitViewCamera::get_Instance()->get_Target());
    // Changed while the deer is still up, so that the next attempt to fill the empty place asks
    // for an animal that does not exist.
    preview->animalId = "no_such_animal";
    game::MissionSession::RemoveRigCameraParts();
    Step(2);
    EXPECT_EQ(viewed.get(), nullptr) << "the deer goes with the view";
    EXPECT_FALSE(OrbitViewCamera::get_Exists());
    // The spawner says why it builds nothing, the preview that it shows nothing: each once.
    const auto errorsAbout = [this](const char* word) {
        int count = 0;
        for (const engine::LogMessage& message : log.Messages())
            if (message.type == engine::LogType::Error && message.message.find(word) != std::string::npos) ++count;
        return count;
    };
    EXPECT_EQ(errorsAbout("OrbitViewPreview"), 1) << "the menu tried again, once\n" << log.Dump();
    EXPECT_EQ(errorsAbout("no animal 'no_such_animal'"), 1) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Error), 2) << log.Dump();
    // Half a minute of retries is not needed: an attempt repeated on each frame would already
    // raise the count within these thirty steps.
    Step(30);
    EXPECT_FALSE(OrbitViewCamera::get_Exists());
    EXPECT_EQ(log.Count(engine::LogType::Error), 2) << log.Dump();
}

}  // namespace
