#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ShippedMissionPlay.h"
#include "engine/Camera.h"
#include "engine/Matrix4x4.h"
#include "engine/MeshRenderer.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "presentation/ShadowFitters.h"
#include "presentation/ShadowProjector.h"

namespace {

using engine::Vector3;

// The shipped locations' shadow light: its projector follows the view camera
// with the light-space perspective fit, and the canyon's caster set sets aside
// the actors the view does not see.
class ShippedShadowTest : public ShippedMissionPlay {
protected:
    static game::ShadowProjector* TheProjector() {
        const std::vector<game::ShadowProjector*> projectors = engine::Object::FindObjectsOfType<game::ShadowProjector>();
        return projectors.size() == 1 ? projectors.front() : nullptr;
    }

    // The bounds fit is orthographic (bottom row 0, 0, 0, 1); the view fit's
    // perspective step puts the light-space height into w (bottom row 0, 1, 0, 0).
    static bool FollowsTheView(const engine::Camera& camera) {
        const engine::Matrix4x4 projection = camera.get_projectionMatrix();
        return projection.m30 == 0.0f && projection.m31 == 1.0f && projection.m32 == 0.0f && projection.m33 == 0.0f;
    }
};

class ShippedShadowFitTest : public ShippedShadowTest, public testing::WithParamInterface<const char*> {};

TEST_P(ShippedShadowFitTest, TheLocationsProjectorFitsItsShadowMapToWhatTheViewCameraShows) {
    StartMission(GetParam());
    if (HasFatalFailure()) return;
    game::ShadowProjector* projector = TheProjector();
    ASSERT_NE(projector, nullptr);
    EXPECT_EQ(projector->get_FitMode(), 0);
    ASSERT_NE(game::ShooterRig::get_Instance(), nullptr);
    EXPECT_EQ(projector->get_ViewCamera(), game::ShooterRig::get_Instance()->get_WorldCamera())
        << "the rig's world camera hands itself over";
    for (int frame = 0; frame < 3; ++frame) Step();
    ASSERT_TRUE(projector->get_IsActive());
    ASSERT_NE(projector->get_ProjectorCamera(), nullptr);
    EXPECT_TRUE(FollowsTheView(*projector->get_ProjectorCamera()));
}

// A mission of each location whose animals cast shadows: the forest and the canyon.
INSTANTIATE_TEST_SUITE_P(Locations, ShippedShadowFitTest, testing::Values("reserve_doe_herd", "canyon_rim_boars"));

TEST_F(ShippedShadowTest, TheCanyonSetsAsideTheCastersOutOfViewAndTakesThemBackInView) {
    StartMission("canyon_rim_boars");
    if (HasFatalFailure()) return;
    game::ShadowProjector* projector = TheProjector();
    ASSERT_NE(projector, nullptr);
    auto* casters = projector->get_gameObject()->GetComponent<game::CulledShadowCasterSet>();
    ASSERT_NE(casters, nullptr);
    engine::Transform* root = casters->GetRoot();
    engine::Transform* culled = casters->get_CulledRoot();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(culled, nullptr);
    const engine::Camera* view = projector->get_ViewCamera();
    ASSERT_NE(view, nullptr);

    // A caster under the root, as the view effects place the animals there.
    engine::GameObject* caster = engine::GameObject::Create("Caster");
    caster->AddComponent<engine::MeshRenderer>();
    engine::Transform* placed = caster->get_transform();
    placed->SetParent(root, true);
    const engine::Transform* eye = view->get_transform();

    placed->set_position(eye->get_position() + eye->get_forward() * 30.0f);
    Step();
    EXPECT_EQ(placed->get_parent(), root) << "in view";
    Step();
    const std::size_t casting = casters->get_RendererCount();
    ASSERT_GT(casting, 0u) << "the caster counts";

    placed->set_position(eye->get_position() - eye->get_forward() * 30.0f);
    Step();
    EXPECT_EQ(placed->get_parent(), culled) << "behind the view";
    Step();
    EXPECT_LT(casters->get_RendererCount(), casting) << "its renderers no longer cast";

    placed->set_position(eye->get_position() + eye->get_forward() * 30.0f);
    Step();
    EXPECT_EQ(placed->get_parent(), root) << "back in view";
}

}  // namespace
