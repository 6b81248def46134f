/*
 * Exercises static helpers that search a scene hierarchy, change layers, measure bounds, project
 * to the screen and destroy objects. Small trees are built by hand, mostly with the Child helper,
 * and results are compared with known pointers, names or boxes worked out from the vertices. The
 * helpers differ in whether they count inactive objects, the starting object or scale, and the
 * tests pin these differences down. Null is a valid argument for several of them, but one search
 * throws on it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "engine/Application.h"
#include "engine/BoneWeight.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "services/SceneObjectUtils.h"
#include "vromi/VromiWidget.h"

namespace {

using engine::Bounds;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using game::SceneObjectUtils;
using testing_math::Near;

// Passing false keeps the child's local position, rotation and scale, so a fresh child sits at its
// parent's origin and later set_localPosition calls are relative to it.
GameObject* Child(GameObject* parent, const std::string& name, int layer = 0) {
    GameObject* child = GameObject::Create(name);
    child->get_transform()->SetParent(parent->get_transform(), false);
    child->set_layer(layer);
    return child;
}

::testing::AssertionResult SameBox(const Bounds& actual, const Vector3& min, const Vector3& max) {
    if (Near(actual.get_min(), min, 1e-4f) && Near(actual.get_max(), max, 1e-4f)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual << ", expected min " << min << " max " << max;
}

// Gives the tests a tree with two objects called Target at different depths, so that search order
// shows in which one is returned. The tree is built only by tests that call BuildTree; in the
// others these pointers stay null.
class SceneObjectUtilsTest : public EngineFixture {
protected:
    // Root
    //   A
    //     Target (deep)
    //       Leaf
    //   Target (direct)
    //   B
    //     Only
    void BuildTree() {
        root = GameObject::Create("Root");
        GameObject* a = Child(root, "A");
        deepTarget = Child(a, "Target");
        leaf = Child(deepTarget, "Leaf");
        directTarget = Child(root, "Target");
        only = Child(Child(root, "B"), "Only");
    }

    std::unique_ptr<engine::Mesh> MakeMesh(std::vector<Vector3> vertices) {
        auto mesh = std::make_unique<engine::Mesh>();
        mesh->set_vertices(std::move(vertices));
        return mesh;
    }

    GameObject* root = nullptr;
    GameObject* deepTarget = nullptr;
    GameObject* directTarget = nullptr;
    GameObject* leaf = nullptr;
    GameObject* only = nullptr;
};

TEST_F(SceneObjectUtilsTest, NameSearchPrefersDirectChildrenThenDescendsInOrder) {
    BuildTree();
    struct Case {
        const char* name;
        GameObject* expected;
    };
    // Target gives the direct child although the deep one comes first in depth-first order. A
    // slash is read as a path from the root, which reaches the deep one. Root gives null because
    // the starting object is not a candidate.
    const Case cases[] = {
        {"Target", directTarget}, {"A/Target", deepTarget}, {"Leaf", leaf},
        {"Only", only},           {"Missing", nullptr},     {"Root", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SceneObjectUtils::FindChild(*root, c.name), c.expected);
    }
}

TEST_F(SceneObjectUtilsTest, TestSearchLooksAtEachLevelBeforeDescendingAndNeverAtTheRoot) {
    BuildTree();
    const auto named = [](const char* name) {
        return [name](const Transform& transform) { return transform.get_gameObject()->get_name() == name; };
    };
    EXPECT_EQ(SceneObjectUtils::FindChild(*root, named("Target")), directTarget);
    EXPECT_EQ(SceneObjectUtils::FindChild(*root, named("Leaf")), leaf);
    EXPECT_EQ(SceneObjectUtils::FindChild(*root, named("Root")), nullptr);
    EXPECT_EQ(SceneObjectUtils::FindChild(*root, [](const Transform&) { return true; })->get_name(), "A");
}

TEST_F(SceneObjectUtilsTest, ChildObjectsAreTheActiveDescendantsWithoutTheRoot) {
    BuildTree();
    only->SetActive(false);
    const std::vector<GameObject*> objects = SceneObjectUtils::GetChildObjects(*root);
    std::vector<std::string> names;
    for (GameObject* object : objects) names.push_back(object->get_name());
    // The order is depth first: A with its whole branch, then the direct Target, then B. Only is
    // missing because it is inactive, and its active parent B stays.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "Target", "Leaf", "Target", "B"}));
    EXPECT_TRUE(SceneObjectUtils::GetChildObjects(*leaf).empty());
}

TEST_F(SceneObjectUtilsTest, SetLayerRecursivelyChangesMatchingObjectsAtAnyDepth) {
    struct Case {
        const char* name;
        int fromLayer;
        int rootLayer, childLayer, grandchildLayer, otherLayer;
    };
    // In each row the number after the name is the layer to replace; -1 replaces all. The second
    // row shows that the walk goes on below an object that does not match: Top stays at 0 while
    // Child and Grandchild go from 3 to 8.
    const Case cases[] = {
        {"every layer", -1, 8, 8, 8, 8},
        {"a layer the root does not have", 3, 0, 8, 8, 0},
        {"a layer nothing has", 7, 0, 3, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* top = GameObject::Create("Top");
        GameObject* child = Child(top, "Child", 3);
        GameObject* grandchild = Child(child, "Grandchild", 3);
        GameObject* other = Child(top, "Other", 0);
        SceneObjectUtils::SetLayerRecursively(top, 8, c.fromLayer);
        EXPECT_EQ(top->get_layer(), c.rootLayer);
        EXPECT_EQ(child->get_layer(), c.childLayer);
        EXPECT_EQ(grandchild->get_layer(), c.grandchildLayer);
        EXPECT_EQ(other->get_layer(), c.otherLayer);
        engine::Object::DestroyImmediate(top);
    }
    SceneObjectUtils::SetLayerRecursively(nullptr, 8);  // ignored
}

TEST_F(SceneObjectUtilsTest, SetLayerRecursivelyGoesThroughAWidget) {
    GameObject* panel = GameObject::Create("Panel");
    auto* widget = panel->AddComponent<game::VromiWidget>();
    GameObject* label = Child(panel, "Label");
    auto* labelWidget = label->AddComponent<game::VromiWidget>();
    SceneObjectUtils::SetLayerRecursively(panel, 9);
    // Each widget has a layer value of its own beside that of its game object, and the two must
    // agree after the change.
    EXPECT_EQ(widget->get_Layer(), 9);
    EXPECT_EQ(labelWidget->get_Layer(), 9);
    EXPECT_EQ(panel->get_layer(), 9);
    EXPECT_EQ(label->get_layer(), 9);
}

TEST_F(SceneObjectUtilsTest, WorldBoundsFollowPositionAndRotationButNotScale) {
    const auto mesh = MakeMesh({{0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 0.0f}});
    struct Case {
        const char* name;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        Vector3 min, max;
    };
    // The farthest vertex is (2, 1, 0). Placed at x = 10 it gives a maximum x of 12, and a scale
    // of 3 leaves that at 12 instead of 16. A quarter turn about y carries +x to -z, so the vertex
    // lands at (0, 1, -2) and the box runs from z = -2 to 0.
    const Case cases[] = {
        {"placed", {10.0f, 0.0f, 0.0f}, Quaternion::identity, Vector3::one, {10.0f, 0.0f, 0.0f}, {12.0f, 1.0f, 0.0f}},
        {"scaled",
         {10.0f, 0.0f, 0.0f},
         Quaternion::identity,
         {3.0f, 3.0f, 3.0f},
         {10.0f, 0.0f, 0.0f},
         {12.0f, 1.0f, 0.0f}},
        {"turned about y",
         Vector3::zero,
         Quaternion::Euler(0.0f, 90.0f, 0.0f),
         Vector3::one,
         {0.0f, 0.0f, -2.0f},
         {0.0f, 1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* object = GameObject::Create("Block");
        object->AddComponent<engine::MeshFilter>()->set_sharedMesh(mesh.get());
        object->get_transform()->set_position(c.position);
        object->get_transform()->set_rotation(c.rotation);
        object->get_transform()->set_localScale(c.scale);
        EXPECT_TRUE(SameBox(SceneObjectUtils::GetWorldBounds(object), c.min, c.max));
        engine::Object::DestroyImmediate(object);
    }
}

TEST_F(SceneObjectUtilsTest, ObjectsWithoutVerticesGetAUnitBox) {
    const auto empty = MakeMesh({});
    GameObject* bare = GameObject::Create("Bare");
    bare->get_transform()->set_position(Vector3(4.0f, 5.0f, 6.0f));
    GameObject* hollow = GameObject::Create("Hollow");
    hollow->AddComponent<engine::MeshFilter>()->set_sharedMesh(empty.get());
    hollow->get_transform()->set_position(Vector3(-1.0f, 2.0f, 3.0f));

    // Without vertices the box has size one and is centred on the object's position, or on the
    // origin when there is no object.
    EXPECT_EQ(SceneObjectUtils::GetWorldBounds(nullptr), Bounds(Vector3::zero, Vector3::one));
    EXPECT_EQ(SceneObjectUtils::GetWorldBounds(bare), Bounds(Vector3(4.0f, 5.0f, 6.0f), Vector3::one));
    EXPECT_EQ(SceneObjectUtils::GetWorldBounds(hollow), Bounds(Vector3(-1.0f, 2.0f, 3.0f), Vector3::one));
    EXPECT_EQ(SceneObjectUtils::GetHierarchyWorldBounds(nullptr), Bounds(Vector3::zero, Vector3::one));
    // The hierarchy version does not use the position here: the box is at the origin although the
    // object is at (4, 5, 6).
    EXPECT_EQ(SceneObjectUtils::GetHierarchyWorldBounds(bare), Bounds(Vector3::zero, Vector3::one));
}

TEST_F(SceneObjectUtilsTest, ASkinnedOnlyObjectGetsBoundsFromItsPose) {
    GameObject* body = GameObject::Create("Body");
    Transform* bone = GameObject::Create("Bone")->get_transform();
    const auto mesh = MakeMesh({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}});
    // Both vertices hang fully on bone 0, so they move exactly as that bone does.
    mesh->set_boneWeights({engine::BoneWeight{0, 0, 0, 0, 1.0f, 0.0f, 0.0f, 0.0f},
                           engine::BoneWeight{0, 0, 0, 0, 1.0f, 0.0f, 0.0f, 0.0f}});
    // The bind pose records where the body was relative to the bone, so it must be computed before
    // the bone moves. Skinning multiplies the bone's current matrix by it, and raising the bone by
    // 3 takes the vertices to y = 3 while the body itself stays in place.
    mesh->set_bindposes({bone->get_worldToLocalMatrix() * body->get_transform()->get_localToWorldMatrix()});
    auto* skinned = body->AddComponent<engine::SkinnedMeshRenderer>();
    skinned->set_sharedMesh(mesh.get());
    skinned->set_bones({bone});

    bone->set_position(Vector3(0.0f, 3.0f, 0.0f));
    EXPECT_TRUE(SameBox(SceneObjectUtils::GetWorldBounds(body), {0.0f, 3.0f, 0.0f}, {1.0f, 3.0f, 0.0f}));
}

TEST_F(SceneObjectUtilsTest, HierarchyBoundsEncloseTheActiveMeshes) {
    const auto mesh = MakeMesh({{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}});
    GameObject* top = GameObject::Create("Top");
    top->AddComponent<engine::MeshFilter>()->set_sharedMesh(mesh.get());
    GameObject* near = Child(top, "Near");
    near->get_transform()->set_localPosition(Vector3(-2.0f, 0.0f, 0.0f));
    near->AddComponent<engine::MeshFilter>()->set_sharedMesh(mesh.get());
    GameObject* hidden = Child(top, "Hidden");
    hidden->get_transform()->set_localPosition(Vector3(50.0f, 0.0f, 0.0f));
    hidden->AddComponent<engine::MeshFilter>()->set_sharedMesh(mesh.get());
    hidden->SetActive(false);
    // Near's mesh spans x from -2 to -1 and the one on Top from 0 to 1, so together they give -2
    // to 1. Hidden would stretch the maximum to 51 if inactive objects counted.
    EXPECT_TRUE(SameBox(SceneObjectUtils::GetHierarchyWorldBounds(top), {-2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}));
}

TEST_F(SceneObjectUtilsTest, ScreenPositionComesFromTheCameraThatDrawsTheLayer) {
    GameObject* eye = GameObject::Create("Eye");
    auto* camera = eye->AddComponent<engine::Camera>();
    // The mask has one bit per layer, so 1 << 2 draws layer 2 only. Its value is 4, which makes
    // layer 4 below a useful negative case: a mix-up of mask and layer number would find this
    // camera.
    camera->set_cullingMask(1 << 2);
    GameObject* target = GameObject::Create("Target");
    target->get_transform()->set_position(Vector3(1.0f, 0.5f, 10.0f));

    target->set_layer(4);
    EXPECT_EQ(SceneObjectUtils::FindCameraForLayer(4), nullptr);
    // With no camera for the layer the position is exactly (0, 0), hence the zero tolerance.
    EXPECT_TRUE(Near(SceneObjectUtils::GetScreenPosition(*target), Vector2(0.0f, 0.0f), 0.0f));

    target->set_layer(2);
    ASSERT_EQ(SceneObjectUtils::FindCameraForLayer(2), camera);
    const Vector3 expected = camera->WorldToScreenPoint(target->get_transform()->get_position());
    EXPECT_TRUE(Near(SceneObjectUtils::GetScreenPosition(*target), Vector2(expected.x, expected.y), 1e-3f));
    // Rules out that the match above came from the (0, 0) fallback.
    EXPECT_GT(expected.x, 0.0f);

    eye->SetActive(false);
    EXPECT_EQ(SceneObjectUtils::FindCameraForLayer(2), nullptr);
}

TEST_F(SceneObjectUtilsTest, SafeDestroyDefersWhilePlayingAndIsImmediateOtherwise) {
    // A Ref turns false once its object is destroyed, which makes the moment of destruction
    // visible.
    engine::Ref<GameObject> inPlay = GameObject::Create("InPlay");
    SceneObjectUtils::SafeDestroy(inPlay.get());
    EXPECT_TRUE(inPlay);
    Step();
    EXPECT_FALSE(inPlay);

    engine::Ref<GameObject> outOfPlay = GameObject::Create("OutOfPlay");
    engine::Application::SetPlaying(false);
    SceneObjectUtils::SafeDestroy(outOfPlay.get());
    // The playing flag is global, so it is set back before anything else relies on it.
    engine::Application::SetPlaying(true);
    EXPECT_FALSE(outOfPlay);
    SceneObjectUtils::SafeDestroy(nullptr);
}

}  // namespace

TEST_F(SceneObjectUtilsTest, MeshBoundsTakeTheWholeTransformOfEveryMesh) {
    const auto unit = MakeMesh({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}});
    GameObject* model = GameObject::Create("Model");
    model->get_transform()->set_position({10.0f, 0.0f, 0.0f});
    model->get_transform()->set_localScale({4.0f, 2.0f, 1.0f});
    model->AddComponent<engine::MeshFilter>()->set_sharedMesh(unit.get());
    GameObject* part = Child(model, "Part");
    part->get_transform()->set_localPosition({1.0f, 0.0f, 0.0f});  // 4 units along world x
    part->AddComponent<engine::MeshFilter>()->set_sharedMesh(unit.get());
    // Model's half size is 0.5 times its scale, so it covers x from 10 - 2 to 10 + 2. Part
    // inherits the scale and sits at 10 + 4 = 14, covering 12 to 16; together that is 8 to 16,
    // with y at 0.5 * 2 = 1 either way.
    EXPECT_TRUE(SameBox(SceneObjectUtils::GetWorldMeshBounds(model), {8.0f, -1.0f, -0.5f}, {16.0f, 1.0f, 0.5f}));
    // With nothing to measure this helper returns a default Bounds, not the unit box of the other
    // two.
    EXPECT_EQ(SceneObjectUtils::GetWorldMeshBounds(nullptr), Bounds());
    EXPECT_EQ(SceneObjectUtils::GetWorldMeshBounds(GameObject::Create("Empty")), Bounds());
}

namespace {

// A component the typed searches look for.
class Marker : public engine::MonoBehaviour {
public:
    int value = 0;
};

class SceneObjectSearchTest : public EngineFixture {
protected:
    // A(B(C), D): B and C carry a Marker, D an inactive one.
    void SetUp() override {
        EngineFixture::SetUp();
        a = GameObject::Create("A");
        b = Child(a, "B");
        c = Child(b, "C");
        d = Child(a, "D");
        b->AddComponent<Marker>()->value = 1;
        c->AddComponent<Marker>()->value = 2;
        d->AddComponent<Marker>()->value = 3;
        d->SetActive(false);
    }
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* c = nullptr;
    GameObject* d = nullptr;
};

TEST_F(SceneObjectSearchTest, ChildrenAndDescendantsWithAComponentInOrder) {
    // Only direct children are looked at, so C is left out; D is listed although it is inactive.
    EXPECT_EQ(SceneObjectUtils::GetChildrenWith<Marker>(a), (std::vector<GameObject*>{b, d}));
    EXPECT_EQ(SceneObjectUtils::GetDescendantsWith<Marker>(a), (std::vector<GameObject*>{b, c, d}));
    EXPECT_EQ(SceneObjectUtils::GetDescendantsWith<engine::Camera>(a), std::vector<GameObject*>{});
    // A null parent throws here, while GetComponentSafe answers null with null.
    EXPECT_THROW((void)SceneObjectUtils::GetChildrenWith<Marker>(nullptr), engine::NullReferenceException);
}

TEST_F(SceneObjectSearchTest, SafeLookupsAndPredicateSearches) {
    EXPECT_EQ(SceneObjectUtils::GetComponentSafe<Marker>(b)->value, 1);
    EXPECT_EQ(SceneObjectUtils::GetComponentSafe<Marker>(nullptr), nullptr);
    EXPECT_EQ(SceneObjectUtils::FindChildComponent<Marker>(*a, "C")->value, 2);
    EXPECT_EQ(SceneObjectUtils::FindChildComponent<Marker>(*a, "Nobody"), nullptr);

    const std::function<bool(const Marker&)> aboveOne = [](const Marker& m) { return m.value > 1; };
    // B fails with 1 and D is inactive, so the result is C's marker.
    EXPECT_EQ(SceneObjectUtils::FindComponent<Marker>(a, false, aboveOne)->value, 2);
    EXPECT_EQ(SceneObjectUtils::FindComponent<Marker>(a, true, [](const Marker& m) { return m.value == 3; })->value, 3);
    EXPECT_EQ(SceneObjectUtils::FindComponent<Marker>(a, false, [](const Marker& m) { return m.value == 3; }), nullptr)
        << "inactive objects only when asked";
    // An empty predicate matches nothing; calling an empty std::function would throw
    // std::bad_function_call.
    EXPECT_EQ(SceneObjectUtils::FindComponent<Marker>(a, false, {}), nullptr);
    EXPECT_EQ(SceneObjectUtils::FindComponentMatching<Marker>(a, false, "C")->value, 2);
    // Only B's own marker counts, not the one on its child C.
    EXPECT_EQ(SceneObjectUtils::GetComponentsOfType<Marker>(b).size(), 1U);

    engine::Object::DestroyImmediate(b);
    EXPECT_EQ(SceneObjectUtils::GetComponentSafe<Marker>(b), nullptr) << "a destroyed object has nothing";
}

}  // namespace
