/*
 * Covers widgets that show what a camera draws, from the textures they own to the frames they
 * blend and the models they frame, along with a few small sprite and render queue rules. A render
 * target has its camera draw into a texture and reports each render through the global action
 * handler, which the fixture uses to note the texture attached at that moment. Blits are recorded
 * as well, so a test can follow a frame from the camera to the texture on show. The handler and
 * the recording are global state, which is why they are set up and undone around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "core/InputEvent.h"
#include "core/InputTrackingRecord.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiObjectViewer.h"
#include "vromi/VromiRenderQueue.h"
#include "vromi/VromiRenderTarget.h"
#include "vromi/VromiSpriteInteraction.h"

namespace {

using game::VromiObjectViewer;
using game::VromiRenderTarget;

class VromiRenderTargetTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The handler runs during a render, the one time the camera's target can be seen, as the
        // widget detaches it afterwards. It notes null in tests that leave renderCamera unset.
        game::VromiActionDispatch::set_GlobalHandler(
            [this](const std::string& action, engine::GameObject*, const std::any&) {
                // Which texture the camera drew into, seen while it is still attached.
                const engine::Camera* lens = renderCamera;
                drawnInto.push_back(lens != nullptr ? lens->get_targetTexture() : nullptr);
                actions.push_back(action);
                return true;
            });
        engine::Graphics::SetRecording(true);
    }
    void TearDown() override {
        engine::Graphics::Reset();
        // The handler captures this fixture, so it has to be removed before the fixture goes away;
        // a later call would reach a dead object.
        game::VromiActionDispatch::set_GlobalHandler({});
        EngineFixture::TearDown();
    }
    template <class T>
    T* MakeWidget(const std::string& name) {
        auto* object = engine::GameObject::Create(name);
        // The mesh filter and renderer are added before the widget, so they are there by the time
        // it is.
        object->AddComponent<engine::MeshFilter>();
        object->AddComponent<engine::MeshRenderer>();
        return object->AddComponent<T>();
    }

    engine::Camera* renderCamera = nullptr;
    std::vector<const engine::RenderTexture*> drawnInto;
    std::vector<std::string> actions;
};

TEST_F(VromiRenderTargetTest, TexturesFollowTheWidgetSizeAndAreReleasedWithIt) {
    auto* target = MakeWidget<VromiRenderTarget>("Portrait");
    target->set_Size({128.0f, 64.0f});
    engine::RenderTexture* first = target->get_RenderTexture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->get_width(), 128);
    EXPECT_EQ(first->get_height(), 64);
    EXPECT_EQ(first->get_depth(), 24);
    EXPECT_TRUE(first->IsCreated());
    EXPECT_EQ(target->get_BlendTexture(), nullptr);

    target->set_Size({256.0f, 32.0f});
    // The texture is fetched again after each setter instead of reusing the first pointer, since a
    // setter may replace the object.
    ASSERT_NE(target->get_RenderTexture(), nullptr);
    EXPECT_EQ(target->get_RenderTexture()->get_width(), 256);
    // An explicit texture size wins over the widget's size of 256 x 32, and the later change of
    // depth keeps it at 16 x 8.
    target->set_TextureSize({16.0f, 8.0f});
    EXPECT_EQ(target->get_RenderTexture()->get_width(), 16);
    target->set_DepthBits(16);
    EXPECT_EQ(target->get_RenderTexture()->get_depth(), 16);
    EXPECT_EQ(target->get_RenderTexture()->get_height(), 8);

    auto* lens = engine::GameObject::Create("Lens")->AddComponent<engine::Camera>();
    target->set_Camera(lens);
    lens->set_targetTexture(target->get_RenderTexture());
    target->DestroyGeneratedObjects();
    EXPECT_EQ(target->get_RenderTexture(), nullptr);
    // A camera still pointing at the destroyed texture is detached from it, so it is not left with
    // a dangling target.
    EXPECT_EQ(lens->get_targetTexture(), nullptr);
}

TEST_F(VromiRenderTargetTest, TheTextureShowsOnAMaterialNoOtherWidgetShares) {
    auto* plain = MakeWidget<game::VromiSprite>("Plain");
    Step();
    engine::Material* shared = plain->get_Material();
    ASSERT_NE(shared, nullptr);
    auto* target = MakeWidget<VromiRenderTarget>("Portrait");
    Step();
    engine::Material* drawn = target->get_DrawnMaterial();
    ASSERT_NE(drawn, nullptr);
    EXPECT_NE(drawn, shared);
    EXPECT_EQ(drawn->get_mainTexture(), target->get_RenderTexture());
    EXPECT_EQ(target->GetComponent<engine::Renderer>()->get_sharedMaterial(), drawn);
    EXPECT_EQ(shared->get_mainTexture(), nullptr) << "the plain sprite's material is untouched";
    // A resize brings a new texture, which must also reach the material, or the widget would go on
    // showing the old one.
    target->set_Size({32.0f, 32.0f});
    EXPECT_EQ(target->get_DrawnMaterial()->get_mainTexture(), target->get_RenderTexture());
    // A sprite made after the target still gets the shared material, so the target's own one has
    // not taken its place.
    auto* another = MakeWidget<game::VromiSprite>("Another");
    Step();
    EXPECT_EQ(another->get_Material(), shared);
}

TEST_F(VromiRenderTargetTest, BelowFullOpacityEachLaterFrameIsLaidOverThePrevious) {
    auto* target = MakeWidget<VromiRenderTarget>("Trail");
    renderCamera = engine::GameObject::Create("Lens")->AddComponent<engine::Camera>();
    renderCamera->set_enabled(false);  // renders only for the widget, not every frame
    target->set_Camera(renderCamera);
    target->renderedAction = "drawn";
    target->set_Opacity(0.25f);
    ASSERT_TRUE(target->IsBlending());
    ASSERT_NE(target->get_BlendTexture(), nullptr);
    // Three frames give three renders but two blits. The first frame goes straight into the shown
    // texture, as there is no earlier picture to lay it over; the next two go into the blend
    // texture and are then blitted onto the shown one with an alpha of 0.25.
    Step(3);
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(drawnInto[0], target->get_RenderTexture()) << "the first frame is drawn whole";
    EXPECT_EQ(drawnInto[1], target->get_BlendTexture());
    EXPECT_EQ(drawnInto[2], target->get_BlendTexture());
    EXPECT_EQ(renderCamera->GetRenderCount(), 3);
    EXPECT_EQ(renderCamera->get_targetTexture(), nullptr) << "detached after every render";
    const auto blits = engine::Graphics::GetRecorded();
    ASSERT_EQ(blits.size(), 2u);
    EXPECT_EQ(blits[0].source.get(), target->get_BlendTexture());
    EXPECT_EQ(blits[0].destination.get(), target->get_RenderTexture());
    ASSERT_NE(target->get_BlendMaterial(), nullptr);
    EXPECT_FLOAT_EQ(target->get_BlendMaterial()->get_color().a, 0.25f);

    target->set_Opacity(1.0f);
    EXPECT_EQ(target->get_BlendTexture(), nullptr);
    Step();
    EXPECT_EQ(drawnInto.back(), target->get_RenderTexture());
    // At full opacity the camera draws straight into the shown texture again, so the fourth render
    // adds no blit.
    EXPECT_EQ(engine::Graphics::GetRecorded().size(), 2u);
    target->set_Active(false);
    Step();
    EXPECT_EQ(actions.size(), 4u) << "an inactive target does not render";
}

TEST_F(VromiRenderTargetTest, ObjectViewersStandApartAndFrameTheirModel) {
    auto* prefab = engine::GameObject::Create("RiflePrefab");
    prefab->set_layer(12);
    auto* box = prefab->AddComponent<engine::BoxCollider>();
    // The box has no depth, so its apparent size follows from its distance alone and the resting
    // distance below can be worked out exactly.
    box->set_size({1.0f, 1.0f, 0.0f});
    std::vector<VromiObjectViewer*> viewers;
    for (int i = 0; i < 3; ++i) {
        viewers.push_back(MakeWidget<VromiObjectViewer>("Viewer" + std::to_string(i)));
        viewers.back()->modelPrefab = i == 0 ? prefab : nullptr;
        // A speed of 0 switches the framing off, so the model stays at its starting distance of 10
        // for the position checks.
        viewers.back()->set_FramingSpeed(0.0f);
        Step();
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(viewers[static_cast<std::size_t>(i)]->HasViewer());
        // Viewers stand 100 units apart in the order they were made, far from the origin, so one
        // viewer's model stays clear of the next one's.
        EXPECT_EQ(viewers[static_cast<std::size_t>(i)]->get_Viewer()->get_transform()->get_position(),
                  engine::Vector3(100.0f * static_cast<float>(i), 0.0f, -1000.0f));
        // The camera is left disabled because the widget asks for its renders; enabled, it would
        // also draw by itself every frame.
        EXPECT_FALSE(viewers[static_cast<std::size_t>(i)]->get_Viewer()->GetComponent<engine::Camera>()->get_enabled());
    }
    VromiObjectViewer* viewer = viewers[0];
    engine::GameObject* model = viewer->get_Model();
    ASSERT_NE(model, nullptr);
    EXPECT_NE(model, prefab);
    EXPECT_EQ(model->get_transform()->get_parent(), viewer->get_Viewer()->get_transform());
    EXPECT_EQ(model->get_transform()->get_localPosition(), engine::Vector3(0.0f, 0.0f, 10.0f));
    auto* lens = viewer->get_Viewer()->GetComponent<engine::Camera>();
    ASSERT_NE(lens, nullptr);
    EXPECT_EQ(viewer->get_Camera(), lens);
    // The mask is narrowed to the model's layer, 12. The viewer without a model keeps -1, which
    // has every bit set and so covers all layers.
    EXPECT_EQ(lens->get_cullingMask(), 1 << 12);
    EXPECT_EQ(lens->get_clearFlags(), engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(viewers[1]->get_Viewer()->GetComponent<engine::Camera>()->get_cullingMask(), -1);
    viewer->set_Distance(4.0f);
    EXPECT_EQ(model->get_transform()->get_localPosition(), engine::Vector3(0.0f, 0.0f, 4.0f));
    viewer->set_FieldOfView(30.0f);
    EXPECT_FLOAT_EQ(lens->get_fieldOfView(), 30.0f);

    // Too close the model overfills the view and backs away; too far it comes nearer.
    viewer->set_FieldOfView(60.0f);
    viewer->set_FramingSpeed(50.0f);
    // With a 60 degree view the square fills 1 / (2 x 0.8 x tan 30), about 1.08 of the height, so
    // it overfills. At a distance of 30 it fills about 0.03.
    viewer->set_Distance(0.8f);
    Step();
    EXPECT_GT(viewer->get_Distance(), 0.8f);
    viewer->set_Distance(30.0f);
    Step();
    EXPECT_LT(viewer->get_Distance(), 30.0f);
    // At rest the unit square spans sin(fov x fill) = 0.5 of a square view: 1 / (2 d tan 30) = 0.5.
    lens->set_aspect(1.0f);
    viewer->set_FramingSpeed(5.0f);
    viewer->set_Distance(3.0f);
    for (int i = 0; i < 600; ++i) Step();
    EXPECT_NEAR(viewer->get_Distance(), 1.7320508f, 0.01f);
}

TEST_F(VromiRenderTargetTest, AModelWithoutCollidersKeepsItsDistance) {
    // Framing measures colliders only: neither an empty model nor one that only draws is moved.
    engine::Mesh quad;
    quad.set_vertices({{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}});
    // The bounds give the drawn model a real size, so a framing that measured renderers would have
    // something to move it by.
    quad.RecalculateBounds();
    for (const bool draws : {false, true}) {
        SCOPED_TRACE(draws);
        auto* prefab = engine::GameObject::Create(draws ? "DrawnPrefab" : "EmptyPrefab");
        if (draws) {
            prefab->AddComponent<engine::MeshFilter>()->set_sharedMesh(&quad);
            prefab->AddComponent<engine::MeshRenderer>();
        }
        auto* viewer = MakeWidget<VromiObjectViewer>(draws ? "DrawnViewer" : "EmptyViewer");
        viewer->modelPrefab = prefab;
        Step();
        ASSERT_NE(viewer->get_Model(), nullptr);
        viewer->set_Distance(7.0f);
        for (int i = 0; i < 3; ++i) Step();
        EXPECT_FLOAT_EQ(viewer->get_Distance(), 7.0f);
        EXPECT_EQ(viewer->get_Model()->get_transform()->get_localPosition(), engine::Vector3(0.0f, 0.0f, 7.0f));
    }
}

TEST_F(VromiRenderTargetTest, ARenderQueueReachesInactiveChildWidgets) {
    auto* panel = engine::GameObject::Create("Panel");
    auto* child = MakeWidget<game::VromiSprite>("Icon");
    child->get_transform()->SetParent(panel->get_transform(), false);
    child->get_gameObject()->SetActive(false);
    auto* own = panel->AddComponent<game::VromiSprite>();
    auto* queue = panel->AddComponent<game::VromiRenderQueue>();
    EXPECT_EQ(own->get_RenderQueue(), 3000);
    EXPECT_EQ(child->get_RenderQueue(), 3000);
    // The child is inactive, so its new queue shows that the search for widgets does not skip
    // inactive objects.
    queue->SetRenderQueue(3100);
    EXPECT_EQ(child->get_RenderQueue(), 3100);
}

TEST_F(VromiRenderTargetTest, ASpriteInteractionDeclinesEveryInput) {
    auto* sprite = MakeWidget<game::VromiSpriteInteraction>("Glass");
    // Starts from the opposite answer, so a widget that left the response alone would fail the
    // check.
    game::InputResponse response = game::InputResponse::Handled;
    game::InputTrackingRecord record(game::InputEvent(game::InputEventKind::Down, 0, 0.0f, 0.0f), {});
    sprite->HandleInput(record, response);
    EXPECT_EQ(response, game::InputResponse::Unhandled);
}

TEST_F(VromiRenderTargetTest, ASpriteInteractionBringsTheMeshFilterAndRendererItDrawsWith) {
    engine::GameObject* object = engine::GameObject::Create("Glass");
    // Added straight to a bare object, because MakeWidget would supply both components itself and
    // hide their absence.
    const auto* sprite = object->AddComponent<game::VromiSpriteInteraction>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(object->GetComponents<engine::MeshFilter>().size(), 1u);
    EXPECT_EQ(object->GetComponents<engine::MeshRenderer>().size(), 1u);
}

}  // namespace
