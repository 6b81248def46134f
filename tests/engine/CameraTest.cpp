/*
 * Pins down the camera's arithmetic: projection and view matrices, conversions between world,
 * viewport and screen points, and rays, along with the list of enabled cameras and the choice of
 * the main one. The screen is fixed at 1334 by 750, so that expected pixels can be worked out by
 * hand. View space looks down negative z, whereas converted points carry in z the distance in
 * front of the camera. The last test compares a changed camera with a fresh one to catch matrices
 * kept from before the change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Matrix4x4.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/SceneBuilder.h"
#include "engine/SceneDocument.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Quaternion;
using engine::Rect;
using engine::Vector3;
using testing_math::Near;

// Kept as floats so that kWidth / kHeight is about 1.7787 and not an integer division giving 1.
constexpr float kWidth = 1334.0f;
constexpr float kHeight = 750.0f;
constexpr float kDeg2Rad = 0.017453292f;

class CameraTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The screen size is static state, shared by whatever runs in this process, which is why
        // TearDown has to reset it.
        engine::Screen::Configure(static_cast<int>(kWidth), static_cast<int>(kHeight), 326.0f);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Screen::Reset();
    }

    // The object has no parent, so its world pose equals its local one. Tests do not delete the
    // returned pointer; where they end a camera, they go through Destroy or DestroyImmediate.
    static Camera* MakeCamera(const std::string& name, const Vector3& position = Vector3::zero,
                              const Quaternion& rotation = Quaternion::identity) {
        GameObject* object = GameObject::Create(name);
        object->get_transform()->set_position(position);
        object->get_transform()->set_rotation(rotation);
        return object->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, NewCameraHasTheEngineDefaults) {
    Camera* camera = MakeCamera("Cam");
    EXPECT_FLOAT_EQ(camera->get_fieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(camera->get_nearClipPlane(), 0.3f);
    EXPECT_FLOAT_EQ(camera->get_farClipPlane(), 1000.0f);
    EXPECT_FALSE(camera->get_orthographic());
    EXPECT_FLOAT_EQ(camera->get_orthographicSize(), 5.0f);
    EXPECT_EQ(camera->get_rect(), Rect(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(camera->get_pixelRect(), Rect(0.0f, 0.0f, kWidth, kHeight));
    EXPECT_EQ(camera->get_pixelWidth(), 1334);
    EXPECT_EQ(camera->get_pixelHeight(), 750);
    EXPECT_FLOAT_EQ(camera->get_aspect(), kWidth / kHeight);
    EXPECT_FLOAT_EQ(camera->get_depth(), 0.0f);
    EXPECT_EQ(camera->get_clearFlags(), engine::CameraClearFlags::Skybox);
    // -1 has every bit set, so no layer is masked out.
    EXPECT_EQ(camera->get_cullingMask(), -1);
    EXPECT_TRUE(camera->get_enabled());
}

TEST_F(CameraTest, ProjectionMatricesFollowTheSettings) {
    Camera* camera = MakeCamera("Cam");
    camera->set_fieldOfView(45.0f);
    camera->set_nearClipPlane(0.5f);
    camera->set_farClipPlane(200.0f);
    EXPECT_EQ(camera->get_projectionMatrix(), engine::Matrix4x4::Perspective(45.0f, kWidth / kHeight, 0.5f, 200.0f));

    camera->set_orthographic(true);
    camera->set_orthographicSize(3.0f);
    camera->set_aspect(2.0f);
    // The orthographic size is half the view's height. Size 3 gives -3 to 3 vertically, and aspect
    // 2 widens that to -6 to 6.
    EXPECT_EQ(camera->get_projectionMatrix(), engine::Matrix4x4::Ortho(-6.0f, 6.0f, -3.0f, 3.0f, 0.5f, 200.0f));

    // An aspect set by hand holds until this reset, after which it follows the screen again.
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->get_aspect(), kWidth / kHeight);

    const engine::Matrix4x4 custom = engine::Matrix4x4::Frustum(-1.0f, 1.0f, -1.0f, 1.0f, 1.0f, 10.0f);
    // A matrix set by hand takes the place of the one built from the settings. After the reset the
    // matrix is built anew from the current settings, which are still orthographic: 3 * 1334 / 750
    // = 5.336 for the half width.
    camera->set_projectionMatrix(custom);
    EXPECT_EQ(camera->get_projectionMatrix(), custom);
    camera->ResetProjectionMatrix();
    EXPECT_EQ(camera->get_projectionMatrix(), engine::Matrix4x4::Ortho(-3.0f * kWidth / kHeight, 3.0f * kWidth / kHeight,
                                                                       -3.0f, 3.0f, 0.5f, 200.0f));
}

TEST_F(CameraTest, WorldToCameraLooksDownNegativeZAndIgnoresScale) {
    Camera* camera = MakeCamera("Cam", Vector3(1.0f, 2.0f, 3.0f), Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // The scale differs per axis so that a leak would show. If the local z scale of 4 entered the
    // view, the point 5 ahead would come out at -1.25.
    camera->get_transform()->set_localScale(Vector3(2.0f, 3.0f, 4.0f));
    // Looking along world +x: a point 5 ahead is at view z -5; world +z is the camera's left.
    const Vector3 ahead = camera->get_worldToCameraMatrix().MultiplyPoint3x4(Vector3(6.0f, 2.0f, 3.0f));
    EXPECT_TRUE(Near(ahead, Vector3(0.0f, 0.0f, -5.0f), 1e-4f));
    const Vector3 left = camera->get_worldToCameraMatrix().MultiplyPoint3x4(Vector3(1.0f, 2.0f, 4.0f));
    EXPECT_TRUE(Near(left, Vector3(-1.0f, 0.0f, 0.0f), 1e-4f));
    EXPECT_EQ(camera->get_cameraToWorldMatrix() * camera->get_worldToCameraMatrix(), engine::Matrix4x4::identity);
}

TEST_F(CameraTest, ASetViewMatrixHoldsUntilResetAndDrivesTheProjectionOfPoints) {
    Camera* camera = MakeCamera("Cam", Vector3(1.0f, 2.0f, 3.0f));
    // Moving the world by -10 along z puts the origin at view z -10, which is 10 ahead. The
    // inverse therefore places the eye at (0, 0, 10).
    const engine::Matrix4x4 view = engine::Matrix4x4::Translate(Vector3(0.0f, 0.0f, -10.0f));
    camera->set_worldToCameraMatrix(view);
    camera->get_transform()->set_position(Vector3(50.0f, 0.0f, 0.0f));  // the transform no longer counts
    EXPECT_EQ(camera->get_worldToCameraMatrix(), view);
    EXPECT_TRUE(Near(camera->get_cameraToWorldMatrix().MultiplyPoint3x4(Vector3::zero), Vector3(0.0f, 0.0f, 10.0f), 1e-4f));
    // The origin sits 10 ahead on the view axis: the middle of the viewport.
    const Vector3 viewport = camera->WorldToViewportPoint(Vector3::zero);
    EXPECT_NEAR(viewport.x, 0.5f, 1e-4f);
    EXPECT_NEAR(viewport.y, 0.5f, 1e-4f);
    // The position set while the override was in force counts from here on: the eye is at (50, 0,
    // 0) and unrotated, so the point at z 5 lies 5 ahead.
    camera->ResetWorldToCameraMatrix();
    const Vector3 ahead = camera->get_worldToCameraMatrix().MultiplyPoint3x4(Vector3(50.0f, 0.0f, 5.0f));
    EXPECT_TRUE(Near(ahead, Vector3(0.0f, 0.0f, -5.0f), 1e-4f));
}

TEST_F(CameraTest, PointsOnTheFrustumEdgesMapToTheViewportEdges) {
    Camera* camera = MakeCamera("Cam");
    // The default field of view of 60 degrees is vertical, so half of it is 30. At distance 10 the
    // half height is about 5.774 and the half width about 10.27.
    const float halfHeight = 10.0f * std::tan(30.0f * kDeg2Rad);
    const float halfWidth = halfHeight * kWidth / kHeight;
    struct Case {
        const char* name;
        Vector3 world;
        Vector3 viewport;
    };
    // The z of a viewport point is a signed distance and is not normalised: the point behind the
    // camera keeps its -4. It lies on the view axis, so dividing by a negative depth has no
    // sideways offset to flip.
    const Case cases[] = {
        {"centre", {0.0f, 0.0f, 10.0f}, {0.5f, 0.5f, 10.0f}},
        {"top edge", {0.0f, halfHeight, 10.0f}, {0.5f, 1.0f, 10.0f}},
        {"bottom-left corner", {-halfWidth, -halfHeight, 10.0f}, {0.0f, 0.0f, 10.0f}},
        {"right edge", {halfWidth, 0.0f, 10.0f}, {1.0f, 0.5f, 10.0f}},
        {"behind the camera", {0.0f, 0.0f, -4.0f}, {0.5f, 0.5f, -4.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(camera->WorldToViewportPoint(c.world), c.viewport, 1e-4f));
        const Vector3 screen(c.viewport.x * kWidth, c.viewport.y * kHeight, c.viewport.z);
        // Pixel values run up to 1334 where viewport values end at 1, so float rounding is larger
        // and the tolerance wider.
        EXPECT_TRUE(Near(camera->WorldToScreenPoint(c.world), screen, 2e-3f));
    }
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    struct Case {
        const char* name;
        bool orthographic;
        Rect rect;
        Vector3 screen;
    };
    // Screen points are pixels of the whole screen, not of the camera's rect, and each lies inside
    // the rect of its case. The inset viewport covers x from 133.4 to 533.6 and y from 150 to 450,
    // so (150, 160) is just inside its lower left corner.
    const Case cases[] = {
        {"perspective, full screen, centre", false, Rect(0.0f, 0.0f, 1.0f, 1.0f), {667.0f, 375.0f, 12.0f}},
        {"perspective, full screen, corner", false, Rect(0.0f, 0.0f, 1.0f, 1.0f), {10.0f, 700.0f, 0.5f}},
        {"perspective, right half", false, Rect(0.5f, 0.0f, 0.5f, 1.0f), {900.0f, 200.0f, 40.0f}},
        {"perspective, inset viewport", false, Rect(0.1f, 0.2f, 0.3f, 0.4f), {150.0f, 160.0f, 7.0f}},
        {"orthographic, full screen", true, Rect(0.0f, 0.0f, 1.0f, 1.0f), {100.0f, 50.0f, 3.0f}},
        {"orthographic, top half", true, Rect(0.0f, 0.5f, 1.0f, 0.5f), {1200.0f, 600.0f, 80.0f}},
    };
    // All three angles are non-zero, so that a swapped axis or a wrong sign cannot cancel out. One
    // camera serves all the cases, each of which sets both the projection kind and the rect.
    Camera* camera =
        MakeCamera("Cam", Vector3(4.0f, -2.0f, 7.0f), Quaternion::Euler(20.0f, -35.0f, 10.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->set_orthographic(c.orthographic);
        camera->set_rect(c.rect);
        const Vector3 world = camera->ScreenToWorldPoint(c.screen);
        // z is the distance in front of the camera, along its forward axis.
        const Vector3 offset = world - camera->get_transform()->get_position();
        // The dot product measures depth along the view axis. For a point off the centre this is
        // less than its straight distance from the camera.
        EXPECT_NEAR(Vector3::Dot(offset, camera->get_transform()->get_forward()), c.screen.z, 1e-3f);
        EXPECT_TRUE(Near(camera->WorldToScreenPoint(world), c.screen, 2e-2f));
        const Vector3 viewport = camera->ScreenToViewportPoint(c.screen);
        // The detour through the viewport has to end at the same world point and, on the way back,
        // at the same pixel.
        EXPECT_TRUE(Near(camera->ViewportToWorldPoint(viewport), world, 1e-3f));
        EXPECT_TRUE(Near(camera->ViewportToScreenPoint(viewport), c.screen, 1e-3f));
    }
}

TEST_F(CameraTest, ViewportRectOffsetsScreenPointsAndSetsTheAspect) {
    Camera* camera = MakeCamera("Cam");
    camera->set_rect(Rect(0.5f, 0.25f, 0.5f, 0.5f));
    // Half of 1334 is 667 and a quarter of 750 is 187.5: the pixel rect keeps fractions and is not
    // rounded to whole pixels.
    EXPECT_EQ(camera->get_pixelRect(), Rect(667.0f, 187.5f, 667.0f, 375.0f));
    // Both sides are halved, so this ratio equals the full screen's.
    EXPECT_FLOAT_EQ(camera->get_aspect(), 667.0f / 375.0f);
    // The view's centre is the rect's centre on the screen.
    EXPECT_TRUE(Near(camera->WorldToScreenPoint(Vector3(0.0f, 0.0f, 5.0f)), Vector3(1000.5f, 375.0f, 5.0f), 1e-3f));
    // The rect's lower left corner is viewport (0, 0), and the depth passes through unchanged.
    EXPECT_TRUE(Near(camera->ScreenToViewportPoint(Vector3(667.0f, 187.5f, 1.0f)), Vector3(0.0f, 0.0f, 1.0f)));
}

TEST_F(CameraTest, RectIsClampedToTheScreen) {
    Camera* camera = MakeCamera("Cam");
    // The rect is cut at the screen's edges and not shifted inwards. In x, -0.5 to 0.5 leaves 0 to
    // 0.5; in y, 0.5 to 1.5 leaves 0.5 to 1.
    camera->set_rect(Rect(-0.5f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(camera->get_rect(), Rect(0.0f, 0.5f, 0.5f, 0.5f));
    // Pixels are stored as a share of the screen: 333.5 / 1334 = 0.25.
    camera->set_pixelRect(Rect(0.0f, 0.0f, kWidth / 4.0f, kHeight));
    EXPECT_EQ(camera->get_rect(), Rect(0.0f, 0.0f, 0.25f, 1.0f));
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlaneAndPassesThroughThePoint) {
    Camera* camera = MakeCamera("Cam", Vector3(1.0f, 2.0f, 3.0f), Quaternion::Euler(-15.0f, 120.0f, 0.0f));
    // Chosen in the camera's own space, 2 to the right, 1 down and 9 ahead, so the target is in
    // view whatever the pose.
    const Vector3 target = camera->get_transform()->TransformPoint(Vector3(2.0f, -1.0f, 9.0f));
    const Vector3 screen = camera->WorldToScreenPoint(target);
    const engine::Ray ray = camera->ScreenPointToRay(screen);
    const Vector3 origin = ray.get_origin() - camera->get_transform()->get_position();
    // 0.3 is the default near distance. It is measured along the view axis, because away from the
    // centre the ray's origin is farther than that from the eye.
    EXPECT_NEAR(Vector3::Dot(origin, camera->get_transform()->get_forward()), 0.3f, 1e-4f);
    // With a direction of unit length this is how far along the ray the target's nearest point
    // lies. GetPoint gives back the target itself only if the ray runs through it.
    const float along = Vector3::Dot(target - ray.get_origin(), ray.get_direction());
    EXPECT_TRUE(Near(ray.GetPoint(along), target, 1e-3f));
    // The ray leads away from the eye.
    EXPECT_TRUE(Near(ray.get_direction(), (target - camera->get_transform()->get_position()).get_normalized(), 1e-4f));
}

TEST_F(CameraTest, OrthographicRaysAreParallelToTheViewAxis) {
    // A pitch of 90 degrees looks straight down from height 10, so the near plane lies at height
    // 10 - 0.3 = 9.7.
    Camera* camera = MakeCamera("Cam", Vector3(0.0f, 10.0f, 0.0f), Quaternion::Euler(90.0f, 0.0f, 0.0f));
    camera->set_orthographic(true);
    camera->set_orthographicSize(4.0f);
    const engine::Ray corner = camera->ViewportPointToRay(Vector3(1.0f, 1.0f, 0.0f));
    EXPECT_TRUE(Near(corner.get_direction(), Vector3::down, 1e-5f));
    // Looking down with +z up the screen: the top-right corner is at +x, +z.
    EXPECT_TRUE(Near(corner.get_origin(), Vector3(4.0f * kWidth / kHeight, 9.7f, 4.0f), 1e-3f));
    // Half the view's height is 4, so world z -4 falls on the bottom edge, viewport y 0. The depth
    // is the full 10 down to the ground.
    EXPECT_TRUE(Near(camera->WorldToViewportPoint(Vector3(0.0f, 0.0f, -4.0f)), Vector3(0.5f, 0.0f, 10.0f), 1e-5f));
}

// The list is in the order in which cameras became active, not the order of their creation.
TEST_F(CameraTest, AllCamerasListsEnabledCamerasOfActiveObjects) {
    Camera* first = MakeCamera("First");
    Camera* second = MakeCamera("Second");
    Camera* third = MakeCamera("Third");
    EXPECT_EQ(Camera::get_allCameras(), (std::vector<Camera*>{first, second, third}));

    second->set_enabled(false);
    third->get_gameObject()->SetActive(false);
    EXPECT_EQ(Camera::get_allCameras(), (std::vector<Camera*>{first}));

    // The third camera comes back before the second and so takes its place ahead of it in the
    // list. Both ways of dropping out, a disabled component and an inactive object, are undone
    // here.
    third->get_gameObject()->SetActive(true);
    second->set_enabled(true);
    EXPECT_EQ(Camera::get_allCameras(), (std::vector<Camera*>{first, third, second}));

    engine::Object::Destroy(first->get_gameObject());
    EXPECT_EQ(Camera::get_allCameras().size(), 3u) << "Destroy waits for the end of the frame";
    // Finishing the frame carries out the pending Destroy.
    Step();
    EXPECT_EQ(Camera::get_allCameras(), (std::vector<Camera*>{third, second}));
    // Removes the component alone, and at once: its object remains, but the list no longer shows
    // the camera.
    engine::Object::DestroyImmediate(third);
    EXPECT_EQ(Camera::get_allCameras(), (std::vector<Camera*>{second}));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    // First in the list but without the tag, so it would be returned if get_main took simply the
    // first enabled camera.
    Camera* untagged = MakeCamera("Untagged");
    EXPECT_EQ(Camera::get_main(), nullptr);
    Camera* a = MakeCamera("A");
    Camera* b = MakeCamera("B");
    a->get_gameObject()->set_tag("MainCamera");
    b->get_gameObject()->set_tag("MainCamera");
    EXPECT_EQ(Camera::get_main(), a);
    a->set_enabled(false);
    EXPECT_EQ(Camera::get_main(), b);
    // With a disabled and b gone, the untagged camera is the one left. It is not used as a
    // fallback, so the result is null.
    engine::Object::DestroyImmediate(b->get_gameObject());
    EXPECT_EQ(Camera::get_main(), nullptr);
    a->set_enabled(true);
    EXPECT_EQ(Camera::get_main(), a);
    EXPECT_NE(Camera::get_main(), untagged);
}

TEST_F(CameraTest, SceneDocumentsSetTheRegisteredFields) {
    // Fields are given by their registered names and enums by the names of their values:
    // "SolidColor" reads back as CameraClearFlags::Color. The rect is wider than the screen on
    // purpose: from x 0.25 a width of 2 is cut to 0.75.
    const auto document = engine::SceneDocument::Parse(R"({"objects": [{"id": 1, "name": "View", "tag": "MainCamera",
        "components": [{"id": 2, "type": "engine.Camera", "fields": {
            "fieldOfView": 35, "nearClipPlane": 1, "farClipPlane": 500, "orthographic": false,
            "orthographicSize": 2, "rect": [0.25, 0, 2, 1], "depth": 3, "clearFlags": "SolidColor",
            "backgroundColor": [1, 0, 0, 1], "cullingMask": 5}}]}]})",
                                                       "camera scene");
    const auto roots = engine::SceneBuilder::Build(document);
    // Fatal, since roots[0] is read next and would be out of range in an empty result.
    ASSERT_EQ(roots.size(), 1u);
    Camera* camera = roots[0]->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(Camera::get_main(), camera);
    EXPECT_FLOAT_EQ(camera->get_fieldOfView(), 35.0f);
    EXPECT_FLOAT_EQ(camera->get_nearClipPlane(), 1.0f);
    EXPECT_FLOAT_EQ(camera->get_farClipPlane(), 500.0f);
    EXPECT_FLOAT_EQ(camera->get_orthographicSize(), 2.0f);
    EXPECT_EQ(camera->get_rect(), Rect(0.25f, 0.0f, 0.75f, 1.0f)) << "clamped to the screen after loading";
    EXPECT_FLOAT_EQ(camera->get_depth(), 3.0f);
    EXPECT_EQ(camera->get_clearFlags(), engine::CameraClearFlags::Color);
    EXPECT_EQ(camera->get_backgroundColor(), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(camera->get_cullingMask(), 5);
}

// Conversions keep the camera's matrices between calls: a point converted after
// any change of the camera's pose or projection lands where a camera made afresh
// with the same settings puts it.
TEST_F(CameraTest, AConvertedPointFollowsEveryLaterChangeOfTheCamera) {
    using Change = void (*)(Camera&);
    // Each change is applied to two cameras in turn, so it may depend on nothing but the camera it
    // is given and static state. The parent entries rely on the rig that make puts above the
    // camera.
    const std::vector<std::pair<std::string, Change>> changes = {
        {"moved", [](Camera& c) { c.get_transform()->set_position(Vector3(1.0f, 0.5f, -2.0f)); }},
        {"turned", [](Camera& c) { c.get_transform()->set_rotation(Quaternion::Euler(5.0f, 20.0f, 0.0f)); }},
        {"parent moved", [](Camera& c) { c.get_transform()->get_parent()->set_position(Vector3(-1.5f, 0, 0)); }},
        {"parent turned", [](Camera& c) { c.get_transform()->get_parent()->set_rotation(Quaternion::Euler(0, -15, 0)); }},
        {"field of view", [](Camera& c) { c.set_fieldOfView(35.0f); }},
        {"field of view by its field", [](Camera& c) {
             // Writes the field through the type registry and so goes around set_fieldOfView.
             // Matrices refreshed by the setters alone would be stale here.
             const engine::TypeInfo& type = *engine::TypeRegistry::Find("engine.Camera");
             type.FindField("fieldOfView")->Get<float>(&c, type) = 80.0f;
         }},
        {"aspect", [](Camera& c) { c.set_aspect(1.0f); }},
        {"rect", [](Camera& c) { c.set_rect(Rect(0.0f, 0.0f, 0.5f, 1.0f)); }},
        {"screen size", [](Camera&) { engine::Screen::Configure(750, 750, 326.0f); }},
        {"orthographic", [](Camera& c) { c.set_orthographic(true); }},
        {"projection set", [](Camera& c) { c.set_projectionMatrix(engine::Matrix4x4::Perspective(90.0f, 2.0f, 0.1f, 50.0f)); }},
        {"view set", [](Camera& c) { c.set_worldToCameraMatrix(engine::Matrix4x4::Scale(Vector3(1, 1, -1)) *
                                                           engine::Matrix4x4::Translate(Vector3(0.5f, 0, 0))); }},
    };
    // Off the centre in both x and y. A point on the view axis would stay at the middle of the
    // viewport when the field of view or aspect changes.
    const Vector3 point(0.8f, 0.6f, 6.0f);
    // The rig sits at the origin without rotation, so parenting the camera to it leaves the pose
    // as it was.
    auto make = [](const std::string& name) {
        Camera* camera = MakeCamera(name);
        GameObject* parent = GameObject::Create(name + " rig");
        camera->get_transform()->SetParent(parent->get_transform());
        return camera;
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // The "screen size" entry changes the static screen, so each round starts by putting the
        // size back.
        engine::Screen::Configure(static_cast<int>(kWidth), static_cast<int>(kHeight), 326.0f);
        Camera* used = make("Used");
        // This conversion has to come before the change: it lets the camera build the matrices it
        // might wrongly keep. Without it nothing could be stale and the test would prove little.
        const Vector3 before = used->WorldToViewportPoint(point);
        const engine::Matrix4x4 viewBefore = used->get_worldToCameraMatrix();
        const engine::Matrix4x4 projectionBefore = used->get_projectionMatrix();
        change(*used);
        const Vector3 after = used->WorldToViewportPoint(point);

        // Changed before its first conversion, so this camera cannot hold matrices from the
        // earlier state.
        Camera* fresh = make("Fresh");
        change(*fresh);
        const Vector3 expected = fresh->WorldToViewportPoint(point);
        EXPECT_TRUE(Near(after, expected, 1e-5f)) << after.x << "," << after.y << "," << after.z;
        // Guards against an empty success: if the change left the point where it was, a stale
        // result would equal the right one.
        EXPECT_FALSE(Near(after, before, 1e-3f)) << "the change moves the point";
        const bool viewChanged = !(used->get_worldToCameraMatrix() == viewBefore);
        const bool projectionChanged = !(used->get_projectionMatrix() == projectionBefore);
        EXPECT_TRUE(viewChanged || projectionChanged);
        EXPECT_EQ(used->get_worldToCameraMatrix(), fresh->get_worldToCameraMatrix());
        EXPECT_EQ(used->get_projectionMatrix(), fresh->get_projectionMatrix());
        // Removes both cameras and their rigs before the next round, so used and fresh must not be
        // touched after this.
        GetEngine().DestroySceneObjects();
    }
}

}  // namespace
