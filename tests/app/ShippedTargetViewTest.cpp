/*
 * Checks shipped content against the running menu level: two screen prefabs must name the
 * transform a display is framed on, and the level's target view must carry its curves. Each test
 * boots to the menu first, because the camera instance and the resources are looked up from there.
 * The screens are instantiated by hand, and the last test then steps time to measure one turn.
 */
#include <gtest/gtest.h>

#include "common/ShippedMissionPlay.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "presentation/TargetViewCamera.h"
#include "screens/MissionEndFlow.h"
#include "store/CarrouselScreen.h"

namespace {

using engine::GameObject;
using game::TargetViewCamera;

// The shipped menu level's target view and the screens whose display anchor
// its turn frames.
class ShippedTargetViewTest : public ShippedMissionPlay {
protected:
    // Loads a prefab and returns a new instance of it. A missing path or an asset of another type
    // gives null from the cast; that is recorded as a non-fatal failure, so callers still assert
    // on the result.
    static GameObject* InstantiateShipped(const char* path) {
        auto* prefab = dynamic_cast<GameObject*>(engine::Resources::Load(path));
        EXPECT_NE(prefab, nullptr) << path;
        return prefab != nullptr ? dynamic_cast<GameObject*>(engine::Object::Instantiate(prefab)) : nullptr;
    }
};

TEST_F(ShippedTargetViewTest, TheShippedScreensNameTheirDisplayAnchors) {
    BootToMenu();
    if (HasFatalFailure()) return;
    GameObject* store = InstantiateShipped("UI/CarrouselScreen");
    ASSERT_NE(store, nullptr);
    const auto* carrousel = store->GetComponentInChildren<game::CarrouselScreen>(true);
    ASSERT_NE(carrousel, nullptr);
    ASSERT_NE(carrousel->get_DisplayAnchor(), nullptr);
    EXPECT_EQ(carrousel->get_DisplayAnchor()->get_gameObject()->get_name(), "Preview");
    engine::Object::DestroyImmediate(store);

    GameObject* briefing = InstantiateShipped("UI/MissionBriefing");
    ASSERT_NE(briefing, nullptr);
    const auto* flow = briefing->GetComponentInChildren<game::MissionEndFlow>(true);
    ASSERT_NE(flow, nullptr);
    ASSERT_NE(flow->get_DisplayAnchor(), nullptr);
    EXPECT_EQ(flow->get_DisplayAnchor()->get_parent(), briefing->get_transform());
}

TEST_F(ShippedTargetViewTest, TheMenuLevelsTargetViewCarriesItsCurvesAndOrbitAngle) {
    BootToMenu();
    if (HasFatalFailure()) return;
    TargetViewCamera* camera = TargetViewCamera::get_Instance();
    ASSERT_NE(camera, nullptr);
    EXPECT_GT(camera->defaultOrbitAngle, 0.0f);
    for (const engine::AnimationCurve* curve :
         {&camera->flightCurve, &camera->aimCurve, &camera->alternateFlightCurve, &camera->orbitBlendCurve}) {
        ASSERT_EQ(curve->get_length(), 2);
        EXPECT_FLOAT_EQ(curve->Evaluate(0.0f), 0.0f);
        EXPECT_FLOAT_EQ(curve->Evaluate(1.0f), 1.0f);
    }
    // The turn takes as many seconds as its curve has keys, once a screen is there.
    ASSERT_EQ(camera->turnCurve.get_length(), 3);
    // With three keys the turn should last three seconds: 2.8 seconds in it is still running, and
    // 0.4 later, at 3.2, it is done.
    GameObject* store = InstantiateShipped("UI/CarrouselScreen");
    ASSERT_NE(store, nullptr);
    camera->BeginTurn();
    StepSeconds(2.8f);
    ASSERT_NE(camera->get_Turn(), nullptr);
    EXPECT_FALSE(camera->get_Turn()->get_IsDone());
    StepSeconds(0.4f);
    EXPECT_TRUE(camera->get_Turn()->get_IsDone());
}

}  // namespace
