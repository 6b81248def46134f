#include "presentation/ShadowFitters.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Shader.h"
#include "presentation/ShadowProjector.h"

namespace {

using engine::Matrix4x4;
using engine::Vector3;
using game::ShadowBounds;
using game::ShadowProjectionMath;

void ExpectMatrixNear(const Matrix4x4& actual, const Matrix4x4& expected) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "element " << i;
}

void ExpectBounds(const ShadowBounds& bounds, const Vector3& min, const Vector3& max) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(bounds.min[axis], min[axis], 1e-4f) << "min axis " << axis;
        EXPECT_NEAR(bounds.max[axis], max[axis], 1e-4f) << "max axis " << axis;
    }
}

// A light looking along +z with the projector camera, and a view camera at the
// origin looking along +z (60 degrees, near 0.3, far 100).
class ShadowFittersTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        light = engine::GameObject::Create("Light");
        projector = engine::GameObject::Create("Projector")->AddComponent<engine::Camera>();
        viewCamera = engine::GameObject::Create("View")->AddComponent<engine::Camera>();
        viewCamera->set_farClipPlane(100.0f);
        cube = std::make_unique<engine::Mesh>();
        cube->set_vertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}});
        cube->RecalculateBounds();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Shader::ClearGlobals();  // a projector publishes its shadow colour
    }
    // A unit cube renderer at `position` under `parent` on `layer`.
    engine::MeshRenderer* AddCaster(engine::Transform* parent, const Vector3& position, int layer = 0) {
        engine::GameObject* object = engine::GameObject::Create("Caster");
        object->set_layer(layer);
        object->get_transform()->SetParent(parent, false);
        object->get_transform()->set_position(position);
        object->AddComponent<engine::MeshFilter>()->set_sharedMesh(cube.get());
        return object->AddComponent<engine::MeshRenderer>();
    }

    engine::GameObject* light = nullptr;
    engine::Camera* projector = nullptr;
    engine::Camera* viewCamera = nullptr;
    std::unique_ptr<engine::Mesh> cube;
};

TEST_F(ShadowFittersTest, TheBoundsFitCentresTheLightsViewOnTheBoxAndMapsItOntoTheCube) {
    ShadowBounds bounds;
    bounds.min = Vector3(1, 2, 3);
    bounds.max = Vector3(3, 4, 7);
    // By hand: the box centre (2, 3, 5) goes to the origin, the box spans 2 x 2 x 4.
    Matrix4x4 projection;
    projection.m00 = 1.0f;
    projection.m11 = 1.0f;
    projection.m22 = 0.5f;
    projection.m33 = 1.0f;
    for (const Vector3 lightAt : {Vector3::zero, Vector3(10, 0, 0)}) {
        SCOPED_TRACE(lightAt.x);
        light->get_transform()->set_position(lightAt);
        ShadowProjectionMath::FitToBounds(light->get_transform(), projector, bounds);
        ExpectMatrixNear(projector->get_worldToCameraMatrix(), Matrix4x4::Translate(Vector3(-2, -3, -5)));
        ExpectMatrixNear(projector->get_projectionMatrix(), projection);
    }
}

TEST_F(ShadowFittersTest, AnEmptyBoxLeavesTheCameraAsItWas) {
    engine::GameObject* root = engine::GameObject::Create("Casters");
    AddCaster(root->get_transform(), {0, 0, 5}, 3);  // not on the caster layers
    light->AddComponent<game::ShadowProjector>()->SetCasterLayers(1 << 0);
    auto* set = light->AddComponent<game::ShadowCasterSet>();
    set->SetRoot(root->get_transform());
    ASSERT_TRUE(set->Attach(nullptr, projector));
    const Matrix4x4 before = projector->get_projectionMatrix();
    set->FitToBounds();
    EXPECT_TRUE(set->get_Bounds().IsEmpty());
    EXPECT_EQ(set->get_RendererCount(), 0u);
    ExpectMatrixNear(projector->get_projectionMatrix(), before);
    // Without a root nothing attaches.
    auto* other = engine::GameObject::Create("Other")->AddComponent<game::ShadowCasterSet>();
    EXPECT_FALSE(other->Attach(nullptr, projector));
}

TEST_F(ShadowFittersTest, ACasterSetUnitesItsRenderersAndRebuildsAfterOneIsDestroyed) {
    engine::GameObject* root = engine::GameObject::Create("Casters");
    AddCaster(root->get_transform(), {0, 0, 5});
    engine::MeshRenderer* far = AddCaster(root->get_transform(), {4, 1, 9});
    auto* set = light->AddComponent<game::ShadowCasterSet>();
    set->SetRoot(root->get_transform());
    ASSERT_TRUE(set->Attach(nullptr, projector));
    set->FitToBounds();
    ExpectBounds(set->get_Bounds(), {-0.5f, -0.5f, 4.5f}, {4.5f, 1.5f, 9.5f});
    EXPECT_EQ(set->get_RendererCount(), 2u);
    engine::Object::DestroyImmediate(far->get_gameObject());
    set->FitToBounds();  // skips the destroyed one and marks the list for a rebuild
    ExpectBounds(set->get_Bounds(), {-0.5f, -0.5f, 4.5f}, {0.5f, 0.5f, 5.5f});
    EXPECT_TRUE(set->get_IsDirty());
    set->FitToBounds();
    EXPECT_EQ(set->get_RendererCount(), 1u);
    EXPECT_FALSE(set->get_IsDirty());
}

TEST_F(ShadowFittersTest, AnUnmovedBoxKeepsItsBoundsForTheBoundsFitButTheViewFitRecomputesThem) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->get_transform()->set_position({0, 0, 50});
    auto* fitter = light->AddComponent<game::ShadowBoxFitter>();
    fitter->SetTarget(target->get_transform());
    fitter->SetBoxMin({-200, -1, -1});
    fitter->SetBoxMax({200, 1, 1});
    ASSERT_TRUE(fitter->Attach(nullptr, projector));
    fitter->FitToBounds();
    ExpectBounds(fitter->get_Bounds(), {-200, -1, 49}, {200, 1, 51});
    // The view fit clips the box to what the view sees (its frustum is far narrower than 400).
    light->get_transform()->set_rotation(engine::Quaternion::Euler(90, 0, 0));  // light from above
    fitter->FitToView(viewCamera);
    const float clippedX = fitter->get_Bounds().max.x;
    EXPECT_LT(clippedX, 200.0f);
    // The box passes the frustum on both sides of x and is clipped on both, evenly about the view's axis.
    EXPECT_GT(fitter->get_Bounds().min.x, -200.0f);
    EXPECT_NEAR(fitter->get_Bounds().min.x, -clippedX, 1e-3f);
    // Unmoved: the bounds fit keeps the clipped box...
    fitter->FitToBounds();
    EXPECT_FLOAT_EQ(fitter->get_Bounds().max.x, clippedX);
    // ...and once the target moves it takes the whole box again.
    target->get_transform()->set_position({0, 0, 50});
    fitter->FitToBounds();
    EXPECT_FLOAT_EQ(fitter->get_Bounds().max.x, 200.0f);
}

TEST_F(ShadowFittersTest, CastersOutsideTheViewFallBackToTheBoundsFit) {
    ShadowBounds behind;
    behind.min = Vector3(-1, -1, -20);
    behind.max = Vector3(1, 1, -10);
    ShadowBounds copy = behind;
    ShadowProjectionMath::FitToBounds(light->get_transform(), projector, behind);
    const Matrix4x4 expected = projector->get_projectionMatrix();
    projector->ResetProjectionMatrix();
    ShadowProjectionMath::FitToView(viewCamera, light->get_transform(), projector, copy);
    ExpectMatrixNear(projector->get_projectionMatrix(), expected);
    ExpectBounds(copy, behind.min, behind.max);  // not clipped
}

TEST_F(ShadowFittersTest, TheViewFitWarpsTheLightsViewAndMapsTheSeenCastersOntoTheCube) {
    // Light from above, the view along +z: sinGamma is 1, the light's up is the
    // view direction and its right is +x. The casters span 4 along z, so with
    // the near distance 1: n = 1 + sqrt(5), and the projection centre moves
    // back by n - 1 along the view.
    light->get_transform()->set_rotation(engine::Quaternion::Euler(90, 0, 0));
    ShadowBounds bounds;
    bounds.min = Vector3(-2, -1, 8);
    bounds.max = Vector3(2, 1, 12);
    ShadowProjectionMath::FitToView(viewCamera, light->get_transform(), projector, bounds);
    ExpectBounds(bounds, {-2, -1, 8}, {2, 1, 12});  // inside the view: not clipped

    const float back = std::sqrt(5.0f);  // n - near
    Matrix4x4 view;
    view.SetRow(0, {1, 0, 0, 0});
    view.SetRow(1, {0, 0, 1, back});
    view.SetRow(2, {0, -1, 0, 0});
    view.SetRow(3, {0, 0, 0, 1});
    ExpectMatrixNear(projector->get_worldToCameraMatrix(), view);

    const Matrix4x4 projection = projector->get_projectionMatrix();
    const engine::Vector4 perspectiveRow = projection.GetRow(3);
    EXPECT_NEAR(perspectiveRow.x, 0.0f, 1e-5f);
    EXPECT_NEAR(perspectiveRow.y, 1.0f, 1e-5f) << "the warp divides by the distance along the view";
    EXPECT_NEAR(perspectiveRow.z, 0.0f, 1e-5f);
    EXPECT_NEAR(perspectiveRow.w, 0.0f, 1e-5f);

    // The casters fill the projector's cube exactly.
    const Matrix4x4 toClip = projection * view;
    std::array<Vector3, 8> corners = bounds.GetCorners();
    for (Vector3& corner : corners) corner = toClip.MultiplyPoint(corner);
    ExpectBounds(ShadowBounds::Enclosing(corners), {-1, -1, -1}, {1, 1, 1});
}

TEST_F(ShadowFittersTest, ACasterLeavingTheViewMovesToTheCulledRootAndBack) {
    engine::GameObject* root = engine::GameObject::Create("Casters");
    engine::GameObject* culled = engine::GameObject::Create("Culled");
    engine::MeshRenderer* caster = AddCaster(root->get_transform(), {0, 0, 10});
    auto* set = light->AddComponent<game::CulledShadowCasterSet>();
    set->SetRoot(root->get_transform());
    set->set_CulledRoot(culled->get_transform());
    auto* shadows = light->AddComponent<game::ShadowProjector>();
    ASSERT_TRUE(set->Attach(nullptr, projector));
    // Without the projector's view camera nothing is culled.
    caster->get_transform()->set_position({0, 0, -10});
    set->Cull();
    EXPECT_EQ(caster->get_transform()->get_parent(), root->get_transform());
    caster->get_transform()->set_position({0, 0, 10});
    shadows->SetViewCamera(viewCamera);
    set->FitToBounds();
    ASSERT_FALSE(set->get_Bounds().IsEmpty());
    caster->get_transform()->set_position({0, 0, -10});  // behind the view
    set->Cull();
    EXPECT_EQ(caster->get_transform()->get_parent(), culled->get_transform());
    EXPECT_TRUE(set->get_IsDirty());
    set->FitToBounds();
    EXPECT_TRUE(set->get_Bounds().IsEmpty());  // no longer counts
    caster->get_transform()->set_position({0, 0, 10});
    set->Cull();
    EXPECT_EQ(caster->get_transform()->get_parent(), root->get_transform());
    set->FitToBounds();
    EXPECT_FALSE(set->get_Bounds().IsEmpty());
}

TEST_F(ShadowFittersTest, ACasterSetFiltersByItsProjectorsLayersAndPublishesItsShadowColourOnEveryFit) {
    engine::GameObject* root = engine::GameObject::Create("Casters");
    AddCaster(root->get_transform(), {0, 0, 5}, 0);
    AddCaster(root->get_transform(), {4, 1, 9}, 3);
    auto* shadows = light->AddComponent<game::ShadowProjector>();
    shadows->SetCasterLayers(1 << 3);
    auto* set = light->AddComponent<game::ShadowCasterSet>();
    set->SetRoot(root->get_transform());
    ASSERT_TRUE(set->Attach(nullptr, projector));
    EXPECT_EQ(set->get_Projector(), shadows);
    shadows->SetShadowColor(engine::Color(1.0f, 0.5f, 0.25f, 1.0f));
    shadows->SetStrength(0.5f);
    engine::Shader::SetGlobalColor(game::ShadowProjector::kColorGlobal, engine::Color(9.0f, 9.0f, 9.0f, 9.0f));
    set->FitToBounds();
    EXPECT_EQ(set->get_RendererCount(), 1u) << "only the renderer on the projector's caster layer";
    ExpectBounds(set->get_Bounds(), {3.5f, 0.5f, 8.5f}, {4.5f, 1.5f, 9.5f});
    const engine::Color published = engine::Shader::GetGlobalColor(game::ShadowProjector::kColorGlobal);
    EXPECT_FLOAT_EQ(published.r, 0.5f);
    EXPECT_FLOAT_EQ(published.g, 0.25f);
    EXPECT_FLOAT_EQ(published.b, 0.125f);
    EXPECT_FLOAT_EQ(published.a, 0.5f);
}

}  // namespace
