/*
 * Tests FaceCamera, which turns its object toward the main camera at each Step. The signs stand at
 * the origin, so the camera's position gives the expected direction directly, and a sign kept
 * upright ignores the height difference.
 */
#include "presentation/FaceCamera.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace {

using testing_math::Near;

class FaceCameraTest : public EngineFixture {
protected:
    // The tag is what marks a camera as the main one.
    static engine::Camera* MainCamera(const engine::Vector3& position) {
        engine::GameObject* object = engine::GameObject::Create("Camera");
        object->set_tag("MainCamera");
        object->get_transform()->set_position(position);
        return object->AddComponent<engine::Camera>();
    }
    static game::FaceCamera* Sign(bool upright) {
        engine::GameObject* object = engine::GameObject::Create("Sign");
        auto* face = object->AddComponent<game::FaceCamera>();
        face->set_KeepUpright(upright);
        return face;
    }
};

// From the origin to (0, 10, 10) the upright sign drops the height and faces (0, 0, 1), while the
// pitching one faces about (0, 0.71, 0.71).
TEST_F(FaceCameraTest, TurnsTowardTheCameraUprightUnlessAskedToPitch) {
    (void)MainCamera({0, 10, 10});
    game::FaceCamera* upright = Sign(true);
    game::FaceCamera* pitching = Sign(false);
    Step();
    EXPECT_TRUE(Near(upright->get_transform()->get_forward(), {0, 0, 1}, 1e-4f));
    const engine::Vector3 toCamera = engine::Vector3::Normalize({0, 10, 10});
    EXPECT_TRUE(Near(pitching->get_transform()->get_forward(), toCamera, 1e-4f));
}

TEST_F(FaceCameraTest, ACameraStraightAboveGivesTheIdentity) {
    (void)MainCamera({0, 5, 0});
    game::FaceCamera* sign = Sign(true);
    // Turned away first, so the identity found afterwards must have been set by the component.
    sign->get_transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));
    Step();
    const engine::Quaternion rotation = sign->get_transform()->get_rotation();
    EXPECT_NEAR(rotation.x, 0.0f, 1e-5f);
    EXPECT_NEAR(rotation.y, 0.0f, 1e-5f);
    EXPECT_NEAR(rotation.z, 0.0f, 1e-5f);
    EXPECT_NEAR(rotation.w, 1.0f, 1e-5f);
}

TEST_F(FaceCameraTest, ANewMainCameraIsTakenUp) {
    engine::Camera* first = MainCamera({0, 0, 10});
    game::FaceCamera* sign = Sign(true);
    Step();
    EXPECT_TRUE(Near(sign->get_transform()->get_forward(), {0, 0, 1}, 1e-4f));
    // The Step after this leaves the sign without a main camera for a while, and it has to take up
    // the later one.
    engine::Object::Destroy(first->get_gameObject());
    Step();
    (void)MainCamera({10, 0, 0});
    Step();
    EXPECT_TRUE(Near(sign->get_transform()->get_forward(), {1, 0, 0}, 1e-4f));
}

}  // namespace
