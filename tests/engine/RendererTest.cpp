/*
 * Checks which renderers a camera sees and which messages a frame sends while rendering. The
 * fixture sets a known screen size and puts one camera at the origin, then the tests place unit
 * cubes around it. Visibility is asked for directly through bounds, frustum planes, layers and
 * enabled switches. The last test steps whole frames and compares the recorded messages line by
 * line, so camera order and message order both count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/GeometryUtility.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/MonoBehaviour.h"
#include "engine/Quaternion.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

namespace {

using engine::Bounds;
using engine::Camera;
using engine::GameObject;
using engine::Mesh;
using engine::MeshRenderer;
using engine::Quaternion;
using engine::Vector3;
using testing_math::Near;

std::unique_ptr<Mesh> UnitCube() {
    auto mesh = std::make_unique<Mesh>();
    std::vector<Vector3> corners;
    // The low three bits of i choose the signs of x, y and z: i = 5 (binary 101) gives (0.5, -0.5,
    // 0.5).
    for (int i = 0; i < 8; ++i)
        corners.emplace_back((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    mesh->set_vertices(corners);
    mesh->set_triangles({0, 1, 2});  // enough for the bounds
    mesh->RecalculateBounds();
    return mesh;
}

// Writes the render messages it gets, with the current camera's object name.
class RenderLog : public engine::MonoBehaviour {
public:
    // Borrowed from the test and set right after the component is added; Write uses it without a
    // null check, so it must be set before the first render.
    std::vector<std::string>* lines = nullptr;
    void OnPreRender() override { Write("pre"); }
    void OnWillRenderObject() override { Write("seen"); }
    void OnPostRender() override { Write("post"); }

private:
    // Each line names the receiving object, the message and the camera rendering at that moment,
    // as in "Cube seen by View".
    void Write(const char* what) {
        const Camera* current = Camera::get_current();
        lines->push_back(get_gameObject()->get_name() + " " + what + " by " +
                         (current != nullptr ? current->get_gameObject()->get_name() : "none"));
    }
};

class RendererTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The screen shape sets the camera's aspect, 1334 / 750 = 1.779, on which the sideways
        // cases below depend.
        engine::Screen::Configure(1334, 750, 326.0f);
        cube = UnitCube();
        GameObject* view = GameObject::Create("View");
        camera = view->AddComponent<Camera>();
    }
    void TearDown() override {
        // The engine goes down first, while the screen is still configured.
        EngineFixture::TearDown();
        engine::Screen::Reset();
    }

    MeshRenderer* MakeCube(const Vector3& position) {
        GameObject* object = GameObject::Create("Cube");
        object->get_transform()->set_position(position);
        // The mesh reaches the renderer through the MeshFilter on the same object; it is shared
        // and stays owned by the fixture.
        object->AddComponent<engine::MeshFilter>()->set_sharedMesh(cube.get());
        return object->AddComponent<MeshRenderer>();
    }

    // Destroyed with the fixture, after TearDown has run, so the mesh outlives the filters that
    // point to it.
    std::unique_ptr<Mesh> cube;
    Camera* camera = nullptr;
};

TEST_F(RendererTest, BoundsFollowTheTransform) {
    MeshRenderer* renderer = MakeCube(Vector3(1.0f, 2.0f, 3.0f));
    engine::Transform* transform = renderer->get_transform();
    transform->set_localScale(Vector3(2.0f, 1.0f, 1.0f));
    transform->set_rotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));
    const Bounds bounds = renderer->get_bounds();
    EXPECT_TRUE(Near(bounds.get_center(), Vector3(1.0f, 2.0f, 3.0f)));
    // The rotated 2 x 1 footprint spans (2 + 1) / sqrt(2) on x and z.
    const float half = 1.5f * 0.70710678f;
    EXPECT_TRUE(Near(bounds.get_extents(), Vector3(half, 0.5f, half), 1e-5f));

    // With no MeshFilter there is no mesh to measure, so the bounds shrink to a point at the
    // object's position.
    auto* bare = GameObject::Create("Bare");
    bare->get_transform()->set_position(Vector3(4.0f, 0.0f, 0.0f));
    const Bounds point = bare->AddComponent<MeshRenderer>()->get_bounds();
    EXPECT_EQ(point, Bounds(Vector3(4.0f, 0.0f, 0.0f), Vector3::zero));
}

TEST_F(RendererTest, VisibleWhenTheBoundsTouchAViewFrustum) {
    struct Case {
        const char* name;
        Vector3 position;
        bool visible;
    };
    // Camera at the origin looking down +z; at z = 10 the view is 5.77 high, 10.27 wide.
    const Case cases[] = {
        {"straight ahead", {0.0f, 0.0f, 10.0f}, true},
        {"behind the camera", {0.0f, 0.0f, -10.0f}, false},
        {"far off to the right", {30.0f, 0.0f, 10.0f}, false},
        {"straddling the right edge", {10.5f, 0.0f, 10.0f}, true},
        {"beyond the far plane", {0.0f, 0.0f, 1001.0f}, false},
        {"inside the near plane, overlapping it", {0.0f, 0.0f, 0.0f}, true},
        {"just above the top edge", {0.0f, 7.0f, 10.0f}, false},
    };
    // At z = 10 the edges lie 10 * tan(30°) = 5.77 above the axis and 5.77 * 1.779 = 10.27 to its
    // right. The cube at x = 10.5 spans 10 to 11 and so straddles the edge, while the one at y = 7
    // starts at 6.5, above it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshRenderer* renderer = MakeCube(c.position);
        EXPECT_EQ(renderer->get_isVisible(), c.visible);
        // Removed at once, so the cases do not pile up in the scene.
        engine::Object::DestroyImmediate(renderer->get_gameObject());
    }
}

TEST_F(RendererTest, CullingMaskAndSwitchesHideARenderer) {
    MeshRenderer* renderer = MakeCube(Vector3(0.0f, 0.0f, 10.0f));
    renderer->get_gameObject()->set_layer(8);
    ASSERT_TRUE(renderer->get_isVisible());

    // The mask has one bit per layer: this one lets through everything but layer 8, and the next
    // lets through layer 8 alone.
    camera->set_cullingMask(~(1 << 8));
    EXPECT_FALSE(renderer->get_isVisible()) << "layer not in the mask";
    camera->set_cullingMask(1 << 8);
    EXPECT_TRUE(renderer->get_isVisible());

    renderer->set_enabled(false);
    EXPECT_FALSE(renderer->get_isVisible()) << "renderer disabled";
    renderer->set_enabled(true);

    renderer->get_gameObject()->SetActive(false);
    EXPECT_FALSE(renderer->get_isVisible()) << "object inactive";
    renderer->get_gameObject()->SetActive(true);

    camera->set_enabled(false);
    EXPECT_FALSE(renderer->get_isVisible()) << "no enabled camera";
    // Asking about one given camera ignores whether that camera is enabled, unlike get_isVisible.
    EXPECT_TRUE(renderer->IsVisibleFrom(*camera));
}

TEST_F(RendererTest, AnyCameraThatSeesItMakesItVisible) {
    MeshRenderer* renderer = MakeCube(Vector3(0.0f, 0.0f, -10.0f));
    EXPECT_FALSE(renderer->get_isVisible());
    GameObject* back = GameObject::Create("Back");
    // Half a turn about y makes this camera look down -z, where the cube lies behind the first
    // one.
    back->get_transform()->set_rotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    back->AddComponent<Camera>();
    EXPECT_TRUE(renderer->get_isVisible());
}

TEST_F(RendererTest, FrustumPlanesPointInwards) {
    const auto planes = engine::GeometryUtility::CalculateFrustumPlanes(*camera);
    const Vector3 inside(0.0f, 0.0f, 10.0f);
    for (const engine::Plane& plane : planes) {
        EXPECT_GT(plane.GetDistanceToPoint(inside), 0.0f);
        // Unit normals make the distances true world units, which the two plane checks below rely
        // on.
        EXPECT_NEAR(plane.get_normal().get_magnitude(), 1.0f, 1e-5f);
    }
    // The origin lies 0.3 in front of the near plane's inner side, hence the minus sign: it is
    // outside the view.
    EXPECT_NEAR(planes[4].GetDistanceToPoint(Vector3::zero), -0.3f, 1e-4f) << "near plane";
    // The far plane comes from a near-cancelling difference of float matrix rows.
    EXPECT_NEAR(planes[5].GetDistanceToPoint(Vector3::zero), 1000.0f, 0.5f) << "far plane";
}

TEST_F(RendererTest, EachFrameEveryEnabledCameraRendersByDepthWithItsMessages) {
    std::vector<std::string> lines;
    // Adds the log and points it at the shared list in one go, so no RenderLog is left with a null
    // list.
    const auto log = [&lines](GameObject* object) { object->AddComponent<RenderLog>()->lines = &lines; };
    camera->set_depth(1.0f);
    log(camera->get_gameObject());
    GameObject* under = GameObject::Create("Under");
    under->AddComponent<Camera>()->set_cullingMask(~(1 << 8));
    log(under);
    GameObject* off = GameObject::Create("Off");
    off->AddComponent<Camera>()->set_enabled(false);
    log(off);
    MeshRenderer* seen = MakeCube(Vector3(0.0f, 0.0f, 10.0f));
    seen->get_gameObject()->set_layer(8);
    log(seen->get_gameObject());
    log(MakeCube(Vector3(0.0f, 0.0f, -10.0f))->get_gameObject());  // behind both cameras
    log(GameObject::Create("NoRenderer"));

    Step();  // starts the logs
    // Drops whatever the starting frame wrote, leaving exactly one full frame to compare.
    lines.clear();
    Step();
    // The deeper camera renders last; the culling mask hides the layer-8 cube from "Under".
    const std::vector<std::string> expected = {"Under pre by Under", "Under post by Under", "View pre by View",
                                               "Cube seen by View", "View post by View"};
    EXPECT_EQ(lines, expected);
    // The current camera is set only while a camera renders.
    EXPECT_EQ(Camera::get_current(), nullptr);

    lines.clear();
    GetEngine().set_renderEnabled(false);
    Step();
    EXPECT_TRUE(lines.empty()) << "render step switched off";
    // Render works although this camera is disabled and the engine's render step is off; its mask
    // still lets layer 8 through.
    off->GetComponent<Camera>()->Render();
    EXPECT_EQ(lines, (std::vector<std::string>{"Off pre by Off", "Cube seen by Off", "Off post by Off"}))
        << "a render on demand";
}

}  // namespace
