/*
 * Checks the base widget: setters that react only to real changes, materials shared through the
 * core's cache, the quad mesh, the fitted collider and start-up. Most tests get their widget from
 * Make, which configures it on an inactive object, activates that object and steps once so that
 * the widget initialises. Setter calls after that act on a live widget at once, and a journal
 * shows which follow-ups ran and in what order. The core holds static state that widgets share, so
 * the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/HideFlags.h"
#include "engine/MonoBehaviour.h"
#include "engine/Material.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Screen.h"
#include "engine/Shader.h"
#include "engine/SphereCollider.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "vromi/VromiCore.h"
#include "vromi/VromiScreen.h"
#include "vromi/VromiSettings.h"
#include "vromi/VromiWidget.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using game::VromiCore;
using game::VromiWidget;
using testing_math::Near;

// Journals the follow-ups that the setters run; Rebuild builds the quad as a sprite does.
class CountingWidget : public VromiWidget {
public:
    // Entries stand in call order, and the exclamation mark tells a forced material pass from a
    // plain one. Start-up writes entries too, so a test that compares the whole list clears it
    // first.
    std::vector<std::string> calls;

    void ApplyMaterial(bool force) override {
        // Logged before the base runs, so anything the base calls in turn is listed after its
        // caller.
        calls.push_back(force ? "material!" : "material");
        VromiWidget::ApplyMaterial(force);
    }
    void UpdateCollider() override {
        calls.push_back("collider");
        VromiWidget::UpdateCollider();
    }
    void BuildMesh(const Vector2& meshSize) override {
        calls.push_back("mesh");
        VromiWidget::BuildMesh(meshSize);
    }

protected:
    void Rebuild() override {
        calls.push_back("rebuild");
        // Goes through the override above, so each rebuild leaves "rebuild" followed by "mesh" in
        // the journal.
        BuildMesh(get_Size());
    }
    // This hook and the two below only log; the base versions do not run.
    void OnTextureChanged() override { calls.push_back("texture"); }
    void OnShown() override { calls.push_back("shown"); }
    void OnHidden() override { calls.push_back("hidden"); }
};

class VromiWidgetBaseTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        VromiCore::Reset();
        // Widgets and materials get raw pointers to these textures, while the fixture owns them.
        // Two of the same size let a test change the texture and nothing else.
        texture = std::make_unique<engine::Texture2D>(8, 8);
        otherTexture = std::make_unique<engine::Texture2D>(8, 8);
    }
    void TearDown() override {
        // The base tears down first and the core is reset after it. The textures are members and
        // go only with the fixture object, so pointers to them stay valid through both calls.
        EngineFixture::TearDown();
        VromiCore::Reset();
    }

    // A widget on an object with a mesh filter and renderer, configured before it wakes.
    template <class W = CountingWidget>
    W* Make(const std::type_identity_t<std::function<void(W&)>>& configure = nullptr) {
        GameObject* object = GameObject::Create("Widget");
        // An active object would wake the widget as soon as it was added, before the configuration
        // below had run.
        object->SetActive(false);
        object->AddComponent<engine::MeshFilter>();
        object->AddComponent<engine::MeshRenderer>();
        W* widget = object->AddComponent<W>();
        // The default null makes an empty function, which tests false and is skipped. The
        // type_identity_t in the signature keeps the parameter out of deduction, so a lambda
        // converts to the function type and W falls back to CountingWidget.
        if (configure) configure(*widget);
        object->SetActive(true);
        Step();  // the widget initialises when it starts
        return widget;
    }
    // The object must have a mesh filter, as the result of the lookup is dereferenced unchecked.
    // Make adds one. The shared mesh is returned, so a test can compare its address with the
    // widget's own meshes.
    static engine::Mesh* MeshOf(const VromiWidget& widget) {
        return widget.GetComponent<engine::MeshFilter>()->get_sharedMesh();
    }
    static engine::MeshRenderer* RendererOf(const VromiWidget& widget) {
        return widget.GetComponent<engine::MeshRenderer>();
    }

    std::unique_ptr<engine::Texture2D> texture;
    std::unique_ptr<engine::Texture2D> otherTexture;
};

TEST_F(VromiWidgetBaseTest, SettersDoNothingForAnUnchangedValueAndReapplyOnAChange) {
    using Calls = std::vector<std::string>;
    // setSame passes the value a fresh widget already has, so a new default in the widget needs a
    // new value in its row. setChanged passes a different one, and expected lists the follow-ups
    // in exact order.
    struct Case {
        const char* name;
        std::function<void(CountingWidget&)> setSame;
        std::function<void(CountingWidget&)> setChanged;
        Calls expected;
    };
    // A lambda cannot capture a data member by name, so the pointer is copied to a local first.
    engine::Texture2D* tex = texture.get();
    // Size, collider kind and alignment update the collider and then rebuild, which brings the
    // mesh along. A new UV rectangle leaves the outline as it is, so only the mesh is built. The
    // display mode is the one row with a forced material pass. A new texture reference can bring
    // its own UV rectangle, so its mesh comes before the material.
    const Case cases[] = {
        {"size", [](auto& w) { w.set_Size(Vector2(100.0f, 100.0f)); },
         [](auto& w) { w.set_Size(Vector2(120.0f, 100.0f)); }, Calls{"collider", "rebuild", "mesh"}},
        {"collider kind", [](auto& w) { w.set_ColliderKind(1); }, [](auto& w) { w.set_ColliderKind(2); },
         Calls{"collider", "rebuild", "mesh"}},
        {"display mode", [](auto& w) { w.set_DisplayMode(1); }, [](auto& w) { w.set_DisplayMode(4); },
         Calls{"material!"}},
        {"UV rectangle", [](auto& w) { w.set_UVRect(Rect(0.0f, 0.0f, 1.0f, 1.0f)); },
         [](auto& w) { w.set_UVRect(Rect(0.5f, 0.0f, 0.5f, 1.0f)); }, Calls{"mesh"}},
        {"texture", [](auto& w) { w.set_Texture(nullptr); }, [tex](auto& w) { w.set_Texture(tex); },
         Calls{"material", "texture"}},
        {"texture reference", [](auto& w) { w.set_TextureRef(w.get_TextureRef()); },
         [fresh = std::make_shared<game::VromiTextureRef>()](auto& w) { w.set_TextureRef(fresh); },
         Calls{"mesh", "material", "texture"}},
        {"horizontal alignment", [](auto& w) { w.set_AlignmentHorizontal(2); },
         [](auto& w) { w.set_AlignmentHorizontal(1); }, Calls{"collider", "rebuild", "mesh"}},
        {"vertical alignment", [](auto& w) { w.set_AlignmentVertical(2); }, [](auto& w) { w.set_AlignmentVertical(3); },
         Calls{"collider", "rebuild", "mesh"}},
        {"colour", [](auto& w) { w.set_Color(Color(1.0f, 1.0f, 1.0f, 1.0f)); },
         [](auto& w) { w.set_Color(Color(1.0f, 0.0f, 0.0f, 1.0f)); }, Calls{"material"}},
        {"disabled colour", [](auto& w) { w.set_DisabledColor(Color(0.5f, 0.5f, 0.5f, 1.0f)); },
         [](auto& w) { w.set_DisabledColor(Color(0.2f, 0.2f, 0.2f, 1.0f)); }, Calls{"material"}},
        {"render queue", [](auto& w) { w.set_RenderQueue(-1); }, [](auto& w) { w.set_RenderQueue(3100); },
         Calls{"material"}},
        {"visible", [](auto& w) { w.set_Visible(true); }, [](auto& w) { w.set_Visible(false); }, Calls{"hidden"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh widget, so a change made by one row cannot pass for the default of
        // the next.
        CountingWidget* widget = Make();
        widget->calls.clear();
        c.setSame(*widget);
        EXPECT_EQ(widget->calls, Calls{});
        c.setChanged(*widget);
        EXPECT_EQ(widget->calls, c.expected);
        widget->calls.clear();
        // The captured values are used once more, so the texture reference row hands over the very
        // pointer that is already set.
        c.setChanged(*widget);  // the new value again
        EXPECT_EQ(widget->calls, Calls{});
    }
}

TEST_F(VromiWidgetBaseTest, ChangesBelowASquaredDifferenceOf1e10AreIgnored) {
    struct Case {
        const char* name;
        float delta;
        bool applied;
    };
    // From 0.5: a delta of 5e-6 squares to 2.5e-11, one of 2e-5 to 4e-10.
    const Case cases[] = {{"far below", 1e-7f, false}, {"below", 5e-6f, false}, {"above", 2e-5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from 0.5 in the components that change, so that one delta serves both the size
        // and the colour.
        CountingWidget* widget = Make([](CountingWidget& w) {
            w.set_Size(Vector2(0.5f, 0.5f));
            w.set_Color(Color(0.5f, 0.5f, 0.5f, 1.0f));
        });
        widget->calls.clear();
        // Only one component differs in each call, so the squared difference is just the square of
        // delta.
        widget->set_Size(Vector2(0.5f + c.delta, 0.5f));
        widget->set_Color(Color(0.5f, 0.5f + c.delta, 0.5f, 1.0f));
        EXPECT_EQ(widget->calls.empty(), !c.applied);
        // The comparison is exact because an ignored value must not be stored at all. Floats near
        // 0.5 are about 6e-8 apart, so even 0.5 plus 1e-7 is a different number and would show
        // here.
        EXPECT_EQ(widget->get_Size().x == 0.5f, !c.applied);
    }
}

TEST_F(VromiWidgetBaseTest, WidgetsThatLookAlikeShareOneMaterialUntilOneChanges) {
    // One lambda configures both widgets, so texture, colour, mode and queue are equal, as sharing
    // requires.
    auto textured = [this](CountingWidget& w) { w.set_Texture(texture.get()); };
    CountingWidget* first = Make(textured);
    CountingWidget* second = Make(textured);
    engine::Material* shared = first->get_Material();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(second->get_Material(), shared);
    // The entry counts the widgets that use it, here both.
    EXPECT_EQ(first->get_MaterialEntry()->refCount, 2);
    EXPECT_EQ(RendererOf(*second)->get_sharedMaterial(), shared);
    EXPECT_EQ(shared->get_mainTexture(), texture.get());
    EXPECT_EQ(shared->get_shader(), VromiCore::GetShaderMode1());

    // Two users: the change detaches only the widget that changed.
    second->set_Color(Color(1.0f, 0.0f, 0.0f, 1.0f));
    engine::Material* own = second->get_Material();
    ASSERT_NE(own, nullptr);
    // Writing red into the shared material would have tinted the first widget as well, so the
    // second needs one of its own.
    EXPECT_NE(own, shared);
    EXPECT_EQ(RendererOf(*second)->get_sharedMaterial(), own);
    EXPECT_EQ(own->get_color(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(first->get_Material(), shared);
    EXPECT_EQ(shared->get_color(), Color(1.0f, 1.0f, 1.0f, 1.0f));
    // The second widget gave up its use when it moved away, which takes the count from 2 to 1.
    EXPECT_EQ(first->get_MaterialEntry()->refCount, 1);

    // The only user changes its material in place.
    second->set_Color(Color(0.0f, 0.0f, 1.0f, 1.0f));
    second->set_RenderQueue(3200);
    EXPECT_EQ(second->get_Material(), own);
    EXPECT_EQ(own->get_color(), Color(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(own->get_renderQueue(), 3200);

    // A new texture detaches too; destroying a widget releases its use.
    first->set_Texture(otherTexture.get());
    EXPECT_EQ(first->get_Material()->get_mainTexture(), otherTexture.get());
    // Materials are listed by texture. The first widget's material now stands under the other
    // texture, so the one left here belongs to the second widget.
    EXPECT_TRUE(VromiCore::GetMaterials(texture.get()).size() == 1);
    engine::Object::Destroy(second->get_gameObject());
    // Destroy takes effect in the step. The second widget was the last user, so its entry leaves
    // the list.
    Step();
    EXPECT_TRUE(VromiCore::GetMaterials(texture.get()).empty());
}

TEST_F(VromiWidgetBaseTest, DisplayModeZeroKeepsTheRenderersOwnMaterial) {
    auto original = std::make_unique<engine::Material>(engine::Shader::Find("Diffuse"));
    CountingWidget* widget = Make([&](CountingWidget& w) {
        // Set before the widget starts, so the widget finds this material on the renderer when it
        // initialises.
        RendererOf(w)->set_sharedMaterial(original.get());
        w.set_DisplayMode(0);
    });
    // Mode zero uses no cache entry, so the widget has no material to report and the results below
    // are read from the renderer.
    EXPECT_EQ(widget->get_Material(), nullptr);
    EXPECT_EQ(widget->get_MaterialEntry(), nullptr);
    widget->set_Color(Color(0.0f, 1.0f, 0.0f, 1.0f));
    widget->set_RenderQueue(2600);
    engine::Material* instance = RendererOf(*widget)->get_sharedMaterial();
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, original.get());  // the renderer's own copy, not the asset
    EXPECT_EQ(instance->get_color(), Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(instance->get_renderQueue(), 2600);
    // The original is still white, so anything else drawn with it keeps its look.
    EXPECT_EQ(original->get_color(), Color(1.0f, 1.0f, 1.0f, 1.0f));
}

TEST_F(VromiWidgetBaseTest, LeavingTheCacheForModeZeroNeverRecoloursAMaterialOthersShare) {
    CountingWidget* first = Make();
    CountingWidget* second = Make();
    engine::Material* shared = first->get_Material();
    ASSERT_EQ(second->get_Material(), shared);
    // Must give up the cache entry and also part the renderer from the shared material. Otherwise
    // the red set below would reach the first widget through it.
    second->set_DisplayMode(0);
    EXPECT_EQ(second->get_Material(), nullptr);
    second->set_Color(Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(shared->get_color(), Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(first->get_MaterialEntry()->refCount, 1);
}

TEST_F(VromiWidgetBaseTest, TheShaderFollowsTheDisplayModeAndAlphaTextures) {
    auto alpha = std::make_unique<engine::Texture2D>(4, 4, engine::TextureFormat::Alpha8);
    struct Case {
        const char* name;
        int mode;
        engine::Texture2D* texture;
        engine::Shader* expected;
    };
    // An Alpha8 texture wins over the mode, as mode 3 shows, but not in mode 0, which gives no
    // shader with or without a texture. A mode with no shader of its own, such as 13, gives null
    // as well.
    const Case cases[] = {
        {"mode 0", 0, nullptr, nullptr},
        {"mode 0 with an alpha texture", 0, alpha.get(), nullptr},
        {"mode 1", 1, nullptr, VromiCore::GetShaderMode1()},
        {"mode 5", 5, texture.get(), VromiCore::GetShaderMode5()},
        {"mode 12", 12, nullptr, VromiCore::GetShaderMode12()},
        {"an alpha texture in mode 3", 3, alpha.get(), VromiCore::GetShaderAlphaOnly()},
        {"unknown mode", 13, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingWidget* widget = Make([&](CountingWidget& w) {
            w.set_Texture(c.texture);
            w.set_DisplayMode(c.mode);
        });
        EXPECT_EQ(widget->GetShader(), c.expected);
        // A row without a shader promises nothing about the material, so the material is read only
        // where a shader is expected.
        if (c.expected != nullptr) {
            EXPECT_EQ(widget->get_Material()->get_shader(), c.expected);
        }
    }
}

TEST_F(VromiWidgetBaseTest, TheQuadHasTheSizeTheAlignmentAndTheUvRectangle) {
    struct Case {
        const char* name;
        int horizontal;
        int vertical;
        // Corners of the quad relative to the object's origin. The alignment says which point of
        // the rectangle lies on the origin: 1 is left or top, 2 the centre, 3 right or bottom. A
        // 40 x 20 quad at left top thus runs from 0 to 40 in x and from -20 to 0 in y.
        Vector2 min;
        Vector2 max;
    };
    // A 40 x 20 quad.
    const Case cases[] = {
        {"centre middle", 2, 2, {-20.0f, -10.0f}, {20.0f, 10.0f}},
        {"left top", 1, 1, {0.0f, -20.0f}, {40.0f, 0.0f}},
        {"right bottom", 3, 3, {-40.0f, 0.0f}, {0.0f, 20.0f}},
        {"left bottom", 1, 3, {0.0f, 0.0f}, {40.0f, 20.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingWidget* widget = Make([&](CountingWidget& w) {
            w.set_Size(Vector2(40.0f, 20.0f));
            w.set_AlignmentHorizontal(c.horizontal);
            w.set_AlignmentVertical(c.vertical);
            // Neither square nor at the origin, so swapped axes or a missing offset would show in
            // the UVs.
            w.set_UVRect(Rect(0.25f, 0.5f, 0.5f, 0.25f));
        });
        const engine::Mesh* mesh = MeshOf(*widget);
        ASSERT_NE(mesh, nullptr);
        // The corners run counter-clockwise from the lower left. The triangle indices below rely
        // on this order.
        const std::vector<Vector3> expectedVertices = {
            {c.min.x, c.min.y, 0.0f}, {c.max.x, c.min.y, 0.0f}, {c.max.x, c.max.y, 0.0f}, {c.min.x, c.max.y, 0.0f}};
        ASSERT_EQ(mesh->get_vertexCount(), 4);
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(mesh->get_vertices()[i], expectedVertices[i], 1e-5f)) << i;
        // Same corner order as the vertices. The rectangle starts at (0.25, 0.5) and is 0.5 wide
        // and 0.25 high, so it ends at (0.75, 0.75).
        const std::vector<Vector2> expectedUv = {{0.25f, 0.5f}, {0.75f, 0.5f}, {0.75f, 0.75f}, {0.25f, 0.75f}};
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(mesh->get_uv()[i], expectedUv[i], 1e-6f)) << i;
        // Both triangles share the diagonal from corner 0 to corner 2 and run clockwise with y up.
        // The opposite order would turn the quad's face away.
        EXPECT_EQ(mesh->get_triangles(), (std::vector<int>{0, 2, 1, 0, 3, 2}));
    }
}

TEST_F(VromiWidgetBaseTest, ConsecutiveBuildsAlternateBetweenTwoMeshes) {
    CountingWidget* widget = Make();
    // Start-up has built a mesh already, so either of the two may be next. The last check
    // therefore accepts both assignments.
    widget->BuildMesh(Vector2(10.0f, 10.0f));
    engine::Mesh* first = MeshOf(*widget);
    widget->BuildMesh(Vector2(20.0f, 10.0f));
    engine::Mesh* second = MeshOf(*widget);
    widget->BuildMesh(Vector2(30.0f, 10.0f));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // The third build comes back to the mesh of the first, so a mesh pointer kept across two
    // builds sees new contents.
    EXPECT_EQ(MeshOf(*widget), first);
    // The first mesh now holds the third build: at width 30 the lower right corner lies at x 15,
    // where the first build had put it at 5.
    EXPECT_TRUE(Near(first->get_vertices()[1], Vector3(15.0f, -5.0f, 0.0f), 1e-5f));
    EXPECT_TRUE((first == widget->get_MeshA() && second == widget->get_MeshB()) ||
                (first == widget->get_MeshB() && second == widget->get_MeshA()));
}

TEST_F(VromiWidgetBaseTest, TheColliderIsATriggerFittedToTheSizeAndAlignment) {
    CountingWidget* widget = Make([](CountingWidget& w) {
        w.set_Size(Vector2(40.0f, 20.0f));
        w.set_AlignmentHorizontal(1);  // left: the rectangle's centre is 20 to the right
        w.set_ColliderKind(2);
    });
    auto* box = widget->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->get_isTrigger());
    // Left alignment moves the rectangle to 0 to 40 in x, so the box has to be centred at 20 to
    // cover it.
    EXPECT_TRUE(Near(box->get_center(), Vector3(20.0f, 0.0f, 0.0f), 1e-5f));
    EXPECT_TRUE(Near(box->get_size(), Vector3(40.0f, 20.0f, 1.0f), 1e-5f));
    EXPECT_TRUE(Near(MeshOf(*widget)->get_bounds().get_size(), Vector3(40.0f, 20.0f, 1.0f), 1e-5f));
    EXPECT_TRUE(Near(MeshOf(*widget)->get_bounds().get_center(), Vector3(0.0f, 0.0f, 0.0f), 1e-5f));

    widget->set_ColliderKind(3);
    auto* sphere = widget->GetComponent<engine::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    // Counted by the base type, so a box left behind next to the sphere would make two. No step
    // runs in between, so the swap is immediate.
    EXPECT_EQ(widget->GetComponents<engine::Collider>().size(), 1u);
    // Half of the 20 height, so the sphere stays within the shorter side of the 40 x 20 rectangle.
    EXPECT_FLOAT_EQ(sphere->get_radius(), 10.0f);
    EXPECT_TRUE(sphere->get_isTrigger());

    widget->set_ColliderKind(0);  // leaves the collider alone
    EXPECT_EQ(widget->GetComponent<engine::SphereCollider>(), sphere);
    // Kind 1 takes the collider away, while kind 0 above keeps whatever is there.
    widget->set_ColliderKind(1);
    EXPECT_EQ(widget->GetComponent<engine::Collider>(), nullptr);
}

TEST_F(VromiWidgetBaseTest, ACapsuleLiesAlongTheLongerSideAndAlongXForASquare) {
    struct Case {
        const char* name;
        Vector2 size;
        int direction;
        float height;
        float radius;
    };
    // Direction 0 is the x axis and 1 the y axis. The height is the longer side and the radius
    // half the shorter one: 20 x 60 gives 60 and 10 along y. Only a height greater than the width
    // selects y, so a square falls to x.
    const Case cases[] = {
        {"tall", {20.0f, 60.0f}, 1, 60.0f, 10.0f},
        {"wide", {60.0f, 20.0f}, 0, 60.0f, 10.0f},
        {"square", {30.0f, 30.0f}, 0, 30.0f, 15.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingWidget* widget = Make([&](CountingWidget& w) {
            w.set_Size(c.size);
            w.set_ColliderKind(4);
        });
        auto* capsule = widget->GetComponent<engine::CapsuleCollider>();
        ASSERT_NE(capsule, nullptr);
        EXPECT_EQ(capsule->get_direction(), c.direction);
        EXPECT_FLOAT_EQ(capsule->get_height(), c.height);
        EXPECT_FLOAT_EQ(capsule->get_radius(), c.radius);
    }
}

TEST_F(VromiWidgetBaseTest, InitCapturesThePoseAtStartTurnsShadowsOffAndAppliesVisibility) {
    GameObject* object = GameObject::Create("Widget");
    object->SetActive(false);
    // This position and the 50 x 50 size below are overwritten before the first frame. If either
    // came back as an initial value, the capture would have happened too early.
    object->get_transform()->set_position(Vector3(1.0f, 1.0f, 1.0f));
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    auto* widget = object->AddComponent<CountingWidget>();
    widget->set_Size(Vector2(50.0f, 50.0f));
    object->SetActive(true);
    // Waking does not initialise: what changes before the first frame is what Init captures.
    EXPECT_FALSE(widget->get_IsInitialised());
    // A separate flag from the one above: this one belongs to the component's own run-once
    // initialisation. A normal start sets both.
    EXPECT_FALSE(widget->get_Initialized());
    widget->set_Size(Vector2(80.0f, 20.0f));
    widget->set_Visible(false);
    object->get_transform()->set_position(Vector3(3.0f, 4.0f, 5.0f));
    Step();
    EXPECT_TRUE(widget->get_IsInitialised());
    // Size and position change once more after the start, to show that the captured values do not
    // follow the live ones.
    widget->set_Size(Vector2(10.0f, 10.0f));
    object->get_transform()->set_position(Vector3(0.0f, 0.0f, 0.0f));
    // A tolerance of zero, since the captured values are plain copies and involve no arithmetic.
    EXPECT_TRUE(Near(widget->get_InitialSize(), Vector2(80.0f, 20.0f), 0.0f));
    EXPECT_TRUE(Near(widget->get_StartPosition(), Vector3(3.0f, 4.0f, 5.0f), 0.0f));
    EXPECT_FALSE(renderer->get_castShadows());
    EXPECT_FALSE(renderer->get_receiveShadows());
    EXPECT_TRUE(widget->get_Initialized());
    // Hiding the widget before its start must not be lost when it initialises.
    EXPECT_FALSE(widget->IsShowing());
    widget->set_Visible(true);
    EXPECT_TRUE(widget->IsShowing());
    // No layer was chosen, so the object ends up on the default UI layer.
    EXPECT_EQ(object->get_layer(), VromiCore::get_DefaultUiLayer());
}

TEST_F(VromiWidgetBaseTest, IsShowingInitialisesAWidgetBeforeItStarts) {
    // Built by hand and left active, because Make would step and start the widget.
    GameObject* object = GameObject::Create("Widget");
    object->AddComponent<engine::MeshFilter>();
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    // Switched on so that finding it off later proves the initialisation has run.
    renderer->set_castShadows(true);
    auto* widget = object->AddComponent<CountingWidget>();
    ASSERT_FALSE(widget->get_IsInitialised());
    // This query has a side effect: on a widget that has not started it first runs the
    // initialisation, which turns the shadows off and builds the mesh.
    EXPECT_TRUE(widget->IsShowing());
    EXPECT_TRUE(widget->get_IsInitialised());
    EXPECT_FALSE(renderer->get_castShadows());
    EXPECT_NE(MeshOf(*widget), nullptr);
    // The component's own run-once initialisation waits for the start.
    EXPECT_FALSE(widget->get_Initialized());
    Step();
    EXPECT_TRUE(widget->get_Initialized());
}

TEST_F(VromiWidgetBaseTest, InitMovesByTheScreenOffsetAndWidensFullWidthWidgets) {
    // A 1136 x 640 screen against the 1024 x 768 reference, matched by height.
    engine::Screen::Configure(1136, 640, 326.0f);
    // In place before the widgets are made, since they work out their offset and width while they
    // initialise.
    GameObject::Create("UI")->AddComponent<game::VromiScreen>()->matchMode = 1;
    // 1.778 / 1.333 = 1.333. At equal height the screen shows 1365.33 reference units instead of
    // 1024, and edge is half of the extra 341.33, about 170.67 on each side.
    const float ratio = (1136.0f / 640.0f) / (1024.0f / 768.0f);
    const float edge = (ratio * 1024.0f - 1024.0f) * 0.5f;
    struct Case {
        const char* name;
        int offsetMode;
        bool useBoundary;
        float expectedX;
        float expectedWidth;
    };
    // Offset mode 2 moves x from 10 to 180.67 and mode 1 to -160.67. With the boundary on, the
    // width grows from 100 to 133.33, and mode 2 scales the position to 13.33 instead of adding
    // the edge. Mode 0 leaves the position alone.
    const Case cases[] = {
        {"no adjustment", 0, false, 10.0f, 100.0f},
        {"offset added", 2, false, 10.0f + edge, 100.0f},
        {"offset subtracted", 1, false, 10.0f - edge, 100.0f},
        {"full width without a boundary", 0, true, 10.0f, 100.0f * ratio},
        {"full width, position scaled", 2, true, 10.0f * ratio, 100.0f * ratio},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingWidget* widget = Make([&](CountingWidget& w) {
            w.get_transform()->set_position(Vector3(10.0f, 4.0f, 1.0f));
            w.set_ScreenOffsetMode(c.offsetMode);
            w.set_UseBoundary(c.useBoundary);
        });
        EXPECT_TRUE(Near(widget->get_Position(), Vector3(c.expectedX, 4.0f, 1.0f), 1e-3f));
        EXPECT_NEAR(widget->get_Size().x, c.expectedWidth, 1e-3f);
        // The start position is captured before the offset is applied, so it stays at 10 in each
        // row.
        EXPECT_TRUE(Near(widget->get_StartPosition(), Vector3(10.0f, 4.0f, 1.0f), 0.0f));
    }
}

TEST_F(VromiWidgetBaseTest, AnEmptyTexturePathClearsTheTextureReference) {
    CountingWidget* widget = Make([&](CountingWidget& w) {
        w.set_Texture(texture.get());
        // Differs from the full rectangle, so the reset to (0, 0, 1, 1) can be seen.
        w.set_UVRect(Rect(0.5f, 0.5f, 0.5f, 0.5f));
    });
    widget->calls.clear();
    widget->SetTexture("");
    EXPECT_EQ(widget->get_Texture(), nullptr);
    EXPECT_TRUE(widget->get_UVRect() == Rect(0.0f, 0.0f, 1.0f, 1.0f));
    // The same follow-ups in the same order as for a new texture reference, each run once.
    EXPECT_EQ(widget->calls, (std::vector<std::string>{"mesh", "material", "texture"}));
    EXPECT_EQ(widget->get_Material()->get_mainTexture(), nullptr);
}

TEST_F(VromiWidgetBaseTest, AWidgetWithoutATextureTakesTheRenderersTextureThroughItsSetter) {
    auto given = std::make_unique<engine::Material>(engine::Shader::Find("Diffuse"));
    given->set_mainTexture(texture.get());
    // The widget itself gets no texture, only its renderer does, through the material it already
    // carries.
    CountingWidget* widget = Make([&](CountingWidget& w) { RendererOf(w)->set_sharedMaterial(given.get()); });
    EXPECT_EQ(widget->get_Texture(), texture.get());
    // Start-up logs other entries as well, so the test looks for this one and leaves its position
    // and the rest open.
    EXPECT_NE(std::find(widget->calls.begin(), widget->calls.end(), "texture"), widget->calls.end())
        << "the texture change is announced";
    // The widget's own material must carry the adopted texture too, not just the field.
    EXPECT_EQ(widget->get_Material()->get_mainTexture(), texture.get());
}

TEST_F(VromiWidgetBaseTest, SetColorsTakesTheFirstColourAndIgnoresAnEmptyList) {
    CountingWidget* widget = Make();
    // An empty list has no first colour to take, so the default white stays.
    widget->SetColors({});
    EXPECT_EQ(widget->get_Color(), Color(1.0f, 1.0f, 1.0f, 1.0f));
    widget->SetColors({Color(0.0f, 0.0f, 1.0f, 1.0f), Color(1.0f, 0.0f, 0.0f, 1.0f)});
    EXPECT_EQ(widget->get_Color(), Color(0.0f, 0.0f, 1.0f, 1.0f));
    // The second colour is dropped, not kept aside: reading the list back gives one entry.
    EXPECT_EQ(widget->GetColors(), (std::vector<Color>{Color(0.0f, 0.0f, 1.0f, 1.0f)}));
}

TEST_F(VromiWidgetBaseTest, AWidgetIsTouchableWhenActiveAndTouchable) {
    VromiWidget* widget = Make<VromiWidget>();
    EXPECT_TRUE(widget->IsTouchable());
    widget->set_Touchable(false);
    EXPECT_FALSE(widget->IsTouchable());
    // Switched back on first, so the false result below can come only from the widget being
    // inactive.
    widget->set_Touchable(true);
    widget->set_Active(false);
    EXPECT_FALSE(widget->IsTouchable());
}

}  // namespace

namespace {

// Init clears every component's hide flags, then hides the generated renderer, its
// material, the filter and the collider from the inspector only when the settings ask.
TEST_F(VromiWidgetBaseTest, InitHidesTheGeneratedComponentsOnlyWhenTheSettingsAskForIt) {
    // Stands for a component that the widget did not generate and so must not hide.
    struct Other : engine::MonoBehaviour {};
    // The setting is static and would carry over into later tests, so the old value is put back at
    // the end.
    const bool previous = game::VromiSettings::get_WidgetFlag();
    for (const bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hidden" : "shown");
        game::VromiSettings::set_WidgetFlag(hide);
        Other* other = nullptr;
        CountingWidget* widget = Make([&other](CountingWidget& w) {
            w.set_ColliderKind(VromiWidget::ColliderBox);
            w.set_DisplayMode(1);
            // Gives the components present so far a flag that start-up has to remove. Without it,
            // a result of None would also pass if nothing had been cleared.
            for (int i = 0; i < w.get_gameObject()->get_componentCount(); ++i)
                w.get_gameObject()->GetComponentAtIndex(i)->set_hideFlags(engine::HideFlags::NotEditable);
            // Added after the loop, so it keeps a different flag of its own, which start-up has to
            // clear as well.
            other = w.get_gameObject()->AddComponent<Other>();
            other->set_hideFlags(engine::HideFlags::HideInHierarchy);
        });
        const int expected = hide ? engine::HideFlags::HideInInspector : engine::HideFlags::None;
        EXPECT_EQ(RendererOf(*widget)->get_hideFlags(), expected);
        EXPECT_EQ(widget->GetComponent<engine::MeshFilter>()->get_hideFlags(), expected);
        ASSERT_NE(widget->GetComponent<engine::BoxCollider>(), nullptr);
        EXPECT_EQ(widget->GetComponent<engine::BoxCollider>()->get_hideFlags(), expected);
        ASSERT_NE(RendererOf(*widget)->get_sharedMaterial(), nullptr);
        EXPECT_EQ(RendererOf(*widget)->get_sharedMaterial()->get_hideFlags(), expected);
        // The widget and the unrelated component come out with no flags in both rounds: they are
        // cleared like the rest but not hidden again.
        EXPECT_EQ(widget->get_hideFlags(), engine::HideFlags::None);
        EXPECT_EQ(other->get_hideFlags(), engine::HideFlags::None);
        // Gone at once, without a step, so the widget of the next round, which looks the same,
        // does not share a cached material with this one.
        engine::Object::DestroyImmediate(widget->get_gameObject());
    }
    game::VromiSettings::set_WidgetFlag(previous);
}

}  // namespace
