/*
 * Runs the UiHelpers functions that act on scene objects: switching cameras, capturing into a
 * widget's texture, placing and fitting objects, toggling them and tinting them. The fixture
 * builds a menu camera on an application root and a shooter rig with two cameras, then steps the
 * engine so that the rig finds its world camera. Tests call a helper and read the result back from
 * the objects it touched; the capture test also listens for the widget's action to see the state
 * in the middle of the call. Several tests end with null arguments, which the helpers have to
 * ignore.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "common/EngineFixture.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "store/UiHelpers.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiRenderTarget.h"
#include "vromi/VromiText.h"
#include "presentation/ImpactEffects.h"
#include "weapons/ShooterRig.h"

using game::UiHelpers;

namespace {

// Returns the component; the new object that carries it is reached through get_gameObject.
engine::Camera* MakeCamera(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<engine::Camera>();
}

// The menu camera (with its overlay child) on the application root, and the
// shooter rig with its own and its world camera.
class UiHelpersViewsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* rootObject = engine::GameObject::Create("Root");
        rootObject->AddComponent<game::EventScheduler>();
        rootObject->AddComponent<game::ImpactEffects>();
        root = rootObject->AddComponent<game::AppRoot>();
        menuCamera = MakeCamera("MenuCamera");
        // The helper is handed only the camera, so this child has to carry the name held in
        // kMenuCameraChild to be switched along with it.
        overlay = engine::GameObject::Create(UiHelpers::kMenuCameraChild);
        overlay->get_transform()->SetParent(menuCamera->get_transform(), false);
        root->set_Camera(menuCamera);
        viewCamera = MakeCamera("ViewCamera");
        root->set_ViewCamera(viewCamera);

        worldCamera = MakeCamera("WorldCamera");
        // Nothing hands this camera to the rig directly. The tag is what marks it, and it is set
        // before the rig exists and before the step in which the rig looks for its camera.
        worldCamera->get_gameObject()->set_tag(game::ShooterRig::kWorldCameraTag);
        engine::GameObject* rigObject = engine::GameObject::Create("Rig");
        rigCamera = rigObject->AddComponent<engine::Camera>();
        rig = rigObject->AddComponent<game::ShooterRig>();
        Step();
        // A fatal failure here keeps the test body from running, so the tests can rely on the rig
        // knowing its world camera.
        ASSERT_EQ(rig->get_WorldCamera(), worldCamera);
    }

    game::AppRoot* root = nullptr;
    game::ShooterRig* rig = nullptr;
    engine::Camera* menuCamera = nullptr;
    engine::Camera* viewCamera = nullptr;
    engine::Camera* rigCamera = nullptr;
    engine::Camera* worldCamera = nullptr;
    engine::GameObject* overlay = nullptr;
};

// Notes, when the rendered action arrives, what the capture had set up.
class CaptureProbe : public game::IVromiActionHandler {
public:
    // Both pointers must be set before the probe is added as a filter, because HandleAction reads
    // through them without a check.
    game::VromiRenderTarget* widget = nullptr;
    engine::GameObject* hidden = nullptr;
    // The starting values differ from what the capture test expects (9, false, true), so a probe
    // that was never called cannot pass by accident.
    int layer = -2;
    bool hiddenActive = true;
    bool widgetActive = false;
    int actions = 0;
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any&) override {
        // Answers only for the awaited action sent by the widget's own object; other actions are
        // refused and leave the notes untouched.
        if (action != "portrait_taken" || sender != widget->get_gameObject()) return false;
        ++actions;
        layer = widget->get_Layer();
        hiddenActive = hidden->get_activeSelf();
        widgetActive = widget->get_Active();
        return true;
    }
};

}  // namespace

TEST_F(UiHelpersViewsTest, TheMenuCameraAndTheShooterViewTakeTurns) {
    // Both start switched off, so the checks below can pass only if the call turns them on.
    menuCamera->set_enabled(false);
    overlay->SetActive(false);
    EXPECT_EQ(UiHelpers::ActivateAppRootCamera(), menuCamera);
    EXPECT_TRUE(menuCamera->get_enabled());
    EXPECT_TRUE(overlay->get_activeSelf());
    EXPECT_FALSE(rigCamera->get_enabled());
    EXPECT_FALSE(worldCamera->get_enabled());

    // Closing the menu gives the view back to the rig only when the root asks.
    for (const bool restore : {false, true}) {
        // Each pass opens the menu again first, which switches the rig's cameras off. With restore
        // false they must then stay off, and with restore true they must come back on.
        SCOPED_TRACE(restore);
        (void)UiHelpers::ActivateAppRootCamera();
        root->set_RestoreShooterView(restore);
        UiHelpers::DeactivateAppRootCamera(menuCamera);
        EXPECT_FALSE(menuCamera->get_enabled());
        EXPECT_FALSE(overlay->get_activeSelf());
        EXPECT_EQ(rigCamera->get_enabled(), restore);
        EXPECT_EQ(worldCamera->get_enabled(), restore);
    }
    // Has no expectation of its own: a null camera must simply be accepted.
    UiHelpers::DeactivateAppRootCamera(nullptr);

    // The loop above ended with both rig cameras on, so the first false is already a real change,
    // and each later value flips the state again.
    for (const bool on : {false, true, false}) {
        UiHelpers::SetGameplayViewEnabled(on);
        EXPECT_EQ(rigCamera->get_enabled(), on);
        EXPECT_EQ(worldCamera->get_enabled(), on);
    }
}

TEST_F(UiHelpersViewsTest, ACaptureRendersTheLiveCamerasWithTheListedObjectsHidden) {
    // Gives layer 9 the name that the capture looks up; the probe later expects the widget on that
    // layer while the picture is taken.
    engine::LayerMask::SetLayerName(9, UiHelpers::kCaptureLayerName);
    engine::GameObject* widgetObject = engine::GameObject::Create("Portrait");
    auto* widget = widgetObject->AddComponent<game::VromiRenderTarget>();
    widget->set_Size({64.0f, 32.0f});
    widget->renderedAction = "portrait_taken";
    // Layer 5 differs from the capture layer, and the widget starts inactive and not visible, so
    // both the change during the capture and the restoring afterwards can be seen.
    widget->set_Layer(5);
    widget->set_Active(false);
    widget->set_Visible(false);
    widget->ReleaseTextures();  // the size change made them: capture first without a texture
    engine::GameObject* backdrop = engine::GameObject::Create("Backdrop");
    worldCamera->set_enabled(false);  // not live: left out

    // Frames rendered the live cameras already; count the capture's renders only.
    const engine::Camera* const cameras[] = {rigCamera, menuCamera, viewCamera, worldCamera};
    // Render counts only grow, so the test compares the difference from these starting values.
    std::map<const engine::Camera*, int> before;
    for (const engine::Camera* camera : cameras) before[camera] = camera->GetRenderCount();

    CaptureProbe probe;
    probe.widget = widget;
    probe.hidden = backdrop;
    game::VromiActionDispatch::AddFilter(&probe);
    // Without a texture the call has to return before it renders or sends the action, which the
    // probe's count of zero shows.
    UiHelpers::CaptureToRenderTarget(widget, {backdrop});
    EXPECT_EQ(probe.actions, 0) << "no texture yet: nothing is rendered";
    widget->CreateTextures();
    ASSERT_NE(widget->get_RenderTexture(), nullptr);
    EXPECT_EQ(widget->get_RenderTexture()->get_width(), 64);
    // The only one of the three calls that takes a picture. The null entry in the list is skipped,
    // and the next call, with a null widget, does nothing, so the action count ends at 1.
    UiHelpers::CaptureToRenderTarget(widget, {backdrop, nullptr});
    UiHelpers::CaptureToRenderTarget(nullptr, {backdrop});
    (void)game::VromiActionDispatch::RemoveFilter(&probe);

    EXPECT_EQ(probe.actions, 1);
    EXPECT_EQ(probe.layer, 9);
    EXPECT_FALSE(probe.hiddenActive);
    EXPECT_TRUE(probe.widgetActive);
    // Each live camera rendered once over all three calls, and its target texture is cleared
    // again; a target left set would keep the camera drawing into the widget's texture.
    for (const engine::Camera* camera : {rigCamera, menuCamera, viewCamera}) {
        EXPECT_EQ(camera->GetRenderCount() - before[camera], 1) << camera->get_name();
        EXPECT_EQ(camera->get_targetTexture(), nullptr) << camera->get_name();
    }
    EXPECT_EQ(worldCamera->GetRenderCount(), before[worldCamera]);
    // Put back as it was, but for the widget's shown flag.
    EXPECT_EQ(widget->get_Layer(), 5);
    EXPECT_FALSE(widget->get_Active());
    EXPECT_TRUE(widget->get_Visible());
    EXPECT_TRUE(backdrop->get_activeSelf());
    // Takes back the name given to layer 9, so that it does not carry over into other tests.
    engine::LayerMask::ResetLayerNames();
}

TEST_F(UiHelpersViewsTest, AWidgetIsPlacedAfterALineOfTheAnchorText) {
    engine::GameObject* textObject = engine::GameObject::Create("Caption");
    textObject->get_transform()->set_position({100.0f, 20.0f, 0.0f});
    auto* anchor = textObject->AddComponent<game::VromiText>();
    anchor->set_Size({200.0f, 40.0f});  // left edge at 0
    // The third number of each line is its width, 60 and 90, from which the expected positions are
    // worked out.
    anchor->lines = {{0, 4, 60.0f, 0, 0}, {5, 9, 90.0f, 1, 1}};
    engine::GameObject* badgeObject = engine::GameObject::Create("Badge");
    badgeObject->get_transform()->set_position({500.0f, 7.0f, 3.0f});
    auto* badge = badgeObject->AddComponent<game::VromiWidget>();
    badge->set_Size({20.0f, 20.0f});
    const struct {
        int index;
        float x;
    } cases[] = {{0, 60.0f + 5.0f + 10.0f}, {1, 90.0f + 5.0f + 10.0f}, {2, 10.0f}, {-1, 10.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        UiHelpers::PlaceAfterEntry(anchor, c.index, badge, 5.0f);
        const engine::Vector3 position = badgeObject->get_transform()->get_position();
        EXPECT_FLOAT_EQ(position.x, c.x);
        // Only x is moved; y and z keep the 7 and 3 the badge was created with.
        EXPECT_FLOAT_EQ(position.y, 7.0f);
        EXPECT_FLOAT_EQ(position.z, 3.0f);
    }
    UiHelpers::PlaceAfterEntry(anchor, 0, nullptr, 5.0f);
    UiHelpers::PlaceAfterEntry(nullptr, 0, badge, 5.0f);
    // The last case of the loop left the badge at x = 10, which is the value that must survive
    // both null calls.
    EXPECT_FLOAT_EQ(badgeObject->get_transform()->get_position().x, 10.0f) << "no anchor: left where it was";
}

TEST_F(UiHelpersViewsTest, AModelIsFittedIntoItsBoxWithOneBlackCopy) {
    engine::Mesh mesh;
    // The corners span 2 by 1 by 1 units, starting at the origin. That gives the scale and the
    // pivot position expected below.
    mesh.set_vertices({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 1}});
    engine::Material material(engine::Shader::Find("Diffuse"));
    // Not black, so that the copy's black is a visible change and a change to the shared material
    // would show.
    material.set_color({1.0f, 0.5f, 0.0f, 1.0f});
    engine::GameObject* model = engine::GameObject::Create("Rifle");
    model->AddComponent<engine::MeshFilter>()->set_sharedMesh(&mesh);
    model->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(&material);
    engine::GameObject* boxObject = engine::GameObject::Create("Mount");
    boxObject->get_transform()->set_position({10.0f, 0.0f, 0.0f});
    auto* box = boxObject->AddComponent<engine::BoxCollider>();
    // Centred on x = 10 and 4 wide, the box reaches from 8 to 12; at scale 2 the mesh is 4 wide
    // and fills that width.
    box->set_size({4.0f, 4.0f, 2.0f});
    engine::Transform* pivot = engine::GameObject::Create("Pivot")->get_transform();
    const engine::Vector3 offset(-1.8f, -3.3f, 0.0f);

    // The second pass starts with a model that is already scaled and parented. The scale must
    // still be 2 and not 4, so a fit may not build on the result of the one before.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        UiHelpers::FitCloneInCollider(offset, model, pivot, box);
        // Scaled by 2 (the width decides); its left edge on the box's, x = 8.
        EXPECT_EQ(model->get_transform()->get_parent(), pivot);
        EXPECT_FLOAT_EQ(model->get_transform()->get_localScale().x, 2.0f);
        EXPECT_FLOAT_EQ(pivot->get_position().x, 8.0f);
        // At scale 2 the model is 2 high and is centred on the box at y = 0, so its lower edge,
        // where the pivot sits, is at -1.
        EXPECT_FLOAT_EQ(pivot->get_position().y, -1.0f);
        ASSERT_EQ(pivot->get_childCount(), 2) << "a second fit replaces the copy";
        // The copy is found by its name under the pivot; the other of the two children is the
        // model itself.
        engine::Transform* clone = pivot->Find(UiHelpers::kCloneName);
        ASSERT_NE(clone, nullptr);
        // The offset is used as the copy's local position under the pivot and is not multiplied by
        // the scale.
        EXPECT_EQ(clone->get_localPosition(), offset);
        EXPECT_FLOAT_EQ(clone->get_localScale().x, 2.0f);
        auto* renderer = clone->get_gameObject()->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->get_material()->get_color(), engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_EQ(renderer->get_material()->get_shader(), engine::Shader::Find(UiHelpers::kCloneShaderName));
    }
    EXPECT_EQ(material.get_color(), engine::Color(1.0f, 0.5f, 0.0f, 1.0f)) << "the model keeps its look";
    UiHelpers::FitCloneInCollider(offset, nullptr, pivot, box);
    UiHelpers::FitCloneInCollider(offset, model, nullptr, box);
    EXPECT_EQ(model->get_transform()->get_parent(), pivot) << "no pivot: nothing moves";
    // Neither null call may add another copy or remove the existing one.
    EXPECT_EQ(pivot->get_childCount(), 2);
}

TEST_F(UiHelpersViewsTest, SetActiveSafeSwitchesAnObjectAndSkipsAMissingOne) {
    engine::GameObject* badge = engine::GameObject::Create("Badge");
    for (const bool active : {false, true, false}) {
        UiHelpers::SetActiveSafe(badge, active);
        EXPECT_EQ(badge->get_activeSelf(), active);
    }
    UiHelpers::SetActiveSafe(nullptr, true);
    // The loop ended with false, so a null call that switched anything on here would show.
    EXPECT_FALSE(badge->get_activeSelf());
}

// Every widget of the hierarchy takes the tint; the answer is the colour of the
// first widget met, the object before its children and children in order.
TEST_F(UiHelpersViewsTest, ATintAnswersTheColourTheFirstWidgetMetHad) {
    // A null parent leaves the new object at the top of the hierarchy.
    const auto make = [](const char* name, engine::GameObject* parent) {
        engine::GameObject* object = engine::GameObject::Create(name);
        if (parent != nullptr) object->get_transform()->SetParent(parent->get_transform(), false);
        return object;
    };
    const auto widget = [](engine::GameObject* object, const engine::Color& colour) {
        auto* text = object->AddComponent<game::VromiText>();
        text->set_Color(colour);
        return text;
    };
    const engine::Color red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1), white(1, 1, 1, 1);
    // Marker and First carry no widget, so the search has to go down to Deep to find red. A search
    // level by level would meet Second first and answer blue.
    engine::GameObject* marker = make("Marker", nullptr);
    engine::GameObject* first = make("First", marker);
    game::VromiText* deep = widget(make("Deep", first), red);
    game::VromiText* second = widget(make("Second", marker), blue);
    EXPECT_EQ(UiHelpers::SetColorRecursive(marker, white), red) << "the first child's subtree comes first";
    EXPECT_EQ(deep->get_Color(), white);
    EXPECT_EQ(second->get_Color(), white);

    // Here the top object has a widget itself, so its green is the answer, yet the child below it
    // must still take the tint.
    engine::GameObject* own = make("Own", nullptr);
    widget(own, green);
    game::VromiText* child = widget(make("Child", own), blue);
    EXPECT_EQ(UiHelpers::SetColorRecursive(own, red), green) << "the object before its children";
    EXPECT_EQ(child->get_Color(), red);

    // With no widget in the hierarchy, or no object at all, there is no earlier colour to give
    // back, and the empty optional tells this apart from a real colour.
    EXPECT_EQ(UiHelpers::SetColorRecursive(make("Bare", nullptr), red), std::nullopt);
    EXPECT_EQ(UiHelpers::SetColorRecursive(nullptr, red), std::nullopt);
}
