/*
 * Exercises game objects as a whole: component lists, searches through the hierarchy, activity,
 * lookup by name, tag and type, destruction, and messages sent by method name. The fixture builds
 * the same small tree for each test and numbers its markers in pre-order, so a list of ids shows
 * both what a search found and in which order. One branch is inactive, which lets the same tree
 * show what searches and messages skip. Tests are free to change the tree, since the next one gets
 * its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/MessageRecorder.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace {

using engine::GameObject;
using engine::Object;
using engine::Ref;
using engine::Transform;

// Carries the number by which the tests recognise a search result.
struct Marker : engine::MonoBehaviour {
    int id = 0;
};
// Adds nothing of its own, but is found by searches for Marker as well as for its own class.
struct SpecialMarker final : Marker {};

const bool registered = [] {
    engine::TypeRegistry::Register<Marker, engine::MonoBehaviour>("Tests.Marker");
    engine::TypeRegistry::Register<SpecialMarker, Marker>("Tests.SpecialMarker");
    return true;
}();

class GameObjects : public EngineFixture {
protected:
    // Root "R" with "A" (inactive, with child "A1") and "B" (with child "B1"), each with a Marker numbered in
    // pre-order.
    void SetUp() override {
        EngineFixture::SetUp();
        root = Make("R", nullptr, 1);
        a = Make("A", root, 2);
        // No pointer is kept for A1; tests that need it reach it as child 0 of A's transform.
        Make("A1", a, 3);
        b = Make("B", root, 4);
        b1 = Make("B1", b, 5);
        // Only A's own flag is cleared. A1 keeps its flag and is inactive just through its parent.
        a->SetActive(false);
    }
    // A null parent leaves the object at the root. The id is set on the marker that AddComponent
    // returns, so each object made here has exactly one Marker to begin with.
    static GameObject* Make(const char* name, GameObject* parent, int id) {
        GameObject* object = GameObject::Create(name);
        if (parent != nullptr) object->get_transform()->SetParent(parent->get_transform());
        object->AddComponent<Marker>()->id = id;
        return object;
    }
    static std::vector<int> Ids(const std::vector<Marker*>& markers) {
        std::vector<int> ids;
        for (const Marker* marker : markers) ids.push_back(marker->id);
        return ids;
    }

    GameObject* root = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* b1 = nullptr;
};

TEST_F(GameObjects, TheTransformIsTheFirstComponentAndComponentsKeepTheirOrder) {
    // B1 now holds its Transform, Marker 5 and SpecialMarker 6, which makes three components at
    // indices 0 to 2.
    b1->AddComponent<SpecialMarker>()->id = 6;
    EXPECT_EQ(b1->get_componentCount(), 3);
    EXPECT_EQ(b1->GetComponentAtIndex(0), b1->get_transform());
    EXPECT_EQ(b1->GetComponent<Transform>(), b1->get_transform());
    // An object has one Transform, so adding another hands back the one it already has.
    EXPECT_EQ(b1->AddComponent<Transform>(), b1->get_transform());
    EXPECT_EQ(Ids(b1->GetComponents<Marker>()), (std::vector<int>{5, 6}));
    EXPECT_EQ(b1->GetComponent<SpecialMarker>()->id, 6);
    // Lookup by the base class gives the first match, Marker 5, although the SpecialMarker would
    // fit too.
    EXPECT_EQ(b1->GetComponent(engine::TypeRegistry::Get<Marker>()), b1->GetComponent<Marker>());
    EXPECT_EQ(b1->GetComponent(engine::TypeRegistry::Get<SpecialMarker>()), b1->GetComponent<SpecialMarker>());
    EXPECT_THROW((void)b1->GetComponentAtIndex(3), engine::IndexOutOfRangeException);
}

TEST_F(GameObjects, AddComponentByTypeNeedsAComponentClass) {
    // The call by type returns only a Component pointer, so the cast proves which class was really
    // built.
    engine::Component* added = root->AddComponent(engine::TypeRegistry::Get<SpecialMarker>());
    EXPECT_NE(dynamic_cast<SpecialMarker*>(added), nullptr);
    // Being registered is not enough: GameObject is no component, and the plain MonoBehaviour base
    // is refused as well.
    EXPECT_THROW(root->AddComponent(engine::TypeRegistry::Get<GameObject>()), engine::InvalidOperationException);
    EXPECT_THROW(root->AddComponent(engine::TypeRegistry::Get<engine::MonoBehaviour>()),
                 engine::InvalidOperationException);
    GameObject* created = GameObject::Create(
        "Made", {&engine::TypeRegistry::Get<Marker>(), &engine::TypeRegistry::Get<MessageRecorder>()});
    // The two classes asked for, plus the Transform that comes with the object.
    EXPECT_EQ(created->get_componentCount(), 3);
    EXPECT_NE(created->GetComponent<MessageRecorder>(), nullptr);
}

TEST_F(GameObjects, HierarchySearchesHonourTheIncludeInactiveFlag) {
    struct Case {
        const char* name;
        std::vector<Marker*> found;
        std::vector<int> expected;
    };
    GameObject* a1 = a->get_transform()->GetChild(0)->get_gameObject();
    // The searches run while this table is being built, so the tree must be in its final state by
    // now. Both directions begin at the object itself. From A1 upwards, for instance, 3 and 2 are
    // inactive and only the root's 1 is left unless inactive objects are included.
    const std::vector<Case> cases = {
        {"children, active only", root->GetComponentsInChildren<Marker>(), {1, 4, 5}},
        {"children, inactive too", root->GetComponentsInChildren<Marker>(true), {1, 2, 3, 4, 5}},
        {"children of an inactive object", a->GetComponentsInChildren<Marker>(), {}},
        {"parents, from a leaf", b1->GetComponentsInParent<Marker>(), {5, 4, 1}},
        {"parents, from an inactive leaf", a1->GetComponentsInParent<Marker>(), {1}},
        {"parents, from an inactive leaf, inactive too", a1->GetComponentsInParent<Marker>(true), {3, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ids(c.found), c.expected);
    }
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->id, 1);
    EXPECT_EQ(a->GetComponentInChildren<Marker>(), nullptr);
    // A's own marker comes before that of its child, so the answer is 2 and not 3.
    EXPECT_EQ(a->GetComponentInChildren<Marker>(true)->id, 2);
    // The upward search starts with the object itself, so its own Transform wins over the
    // parent's.
    EXPECT_EQ(b1->GetComponentInParent<Transform>(), b1->get_transform());
    EXPECT_EQ(b1->GetComponent<Marker>()->GetComponentInParent<SpecialMarker>(), nullptr);
}

TEST_F(GameObjects, ActiveInHierarchyFollowsTheParents) {
    GameObject* a1 = a->get_transform()->GetChild(0)->get_gameObject();
    EXPECT_TRUE(a1->get_activeSelf());
    EXPECT_FALSE(a1->get_activeInHierarchy());
    // Switching the root off and on again leaves the children's own flags alone. A therefore stays
    // off until its own flag is set, and only then does A1 become active.
    root->SetActive(false);
    EXPECT_FALSE(b1->get_activeInHierarchy());
    root->SetActive(true);
    a->SetActive(true);
    EXPECT_TRUE(a1->get_activeInHierarchy());
    EXPECT_TRUE(a1->GetComponent<Marker>()->get_isActiveAndEnabled());
}

TEST_F(GameObjects, FindSearchesActiveObjectsByNameOrPath) {
    struct Case {
        const char* query;
        GameObject* expected;
    };
    // A bare name matches at any depth, while a path has to start at a root: "R/B/B1" is found and
    // "B/B1" is not. A leading slash is accepted. A and A1 are inactive, so neither form finds
    // them.
    const std::vector<Case> cases = {
        {"B1", b1},          {"R/B/B1", b1},    {"/R/B", b},         {"A", nullptr},
        {"R/A/A1", nullptr}, {"B/B1", nullptr}, {"Nobody", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(GameObject::Find(c.query), c.expected);
    }
}

TEST_F(GameObjects, TagsAndLayers) {
    LogCapture capture;
    EXPECT_EQ(b->get_tag(), "Untagged");
    b->set_tag("Player");
    b1->set_tag("Player");
    a->set_tag("Player");  // inactive: not found
    EXPECT_TRUE(b->CompareTag("Player"));
    EXPECT_TRUE(b->get_transform()->CompareTag("Player"));
    // B and B1 both carry the tag; the single search returns B, which also comes first in the full
    // list.
    EXPECT_EQ(GameObject::FindWithTag("Player"), b);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{b, b1}));
    b->set_layer(31);
    // Layer 31 is accepted and 32 is not: the call logs one error and the layer stays at 31.
    b->set_layer(32);
    EXPECT_EQ(b->get_layer(), 31);
    EXPECT_EQ(capture.Count(engine::LogType::Error), 1);
}

TEST_F(GameObjects, FindObjectsOfTypeListsActiveObjectsInCreationOrder) {
    EXPECT_EQ(Ids(Object::FindObjectsOfType<Marker>()), (std::vector<int>{1, 4, 5}));
    // Disabling a component does not hide it from the search; what counts is whether its object is
    // active.
    b->GetComponent<Marker>()->set_enabled(false);
    EXPECT_EQ(Ids(Object::FindObjectsOfType<Marker>()), (std::vector<int>{1, 4, 5}));
    EXPECT_EQ(Object::FindObjectOfType<Marker>()->id, 1);
    EXPECT_EQ(Object::FindObjectOfType<SpecialMarker>(), nullptr);
    // R, B and B1; A and A1 are left out as inactive.
    EXPECT_EQ(Object::FindObjectsOfType<GameObject>().size(), 3u);
    EXPECT_EQ(GetEngine().GetRootGameObjects(), (std::vector<GameObject*>{root}));
}

TEST_F(GameObjects, DestroySceneObjectsKeepsPersistentRoots) {
    GameObject* keeper = GameObject::Create("Keeper");
    // Only the child gets a Marker, so id 9 is the single one left once the scene objects are
    // gone.
    GameObject* keeperChild = Make("KeeperChild", keeper, 9);
    Object::DontDestroyOnLoad(keeperChild->GetComponent<Marker>());  // marks the root
    // A Ref compares equal to null once its target is destroyed. The fixture's raw pointers do
    // not, so none of them may be dereferenced after the next call.
    const Ref<GameObject> doomed = b1;
    GetEngine().DestroySceneObjects();
    EXPECT_TRUE(doomed == nullptr);
    EXPECT_EQ(GetEngine().GetRootGameObjects(), (std::vector<GameObject*>{keeper}));
    EXPECT_EQ(Ids(Object::FindObjectsOfType<Marker>()), (std::vector<int>{9}));
}

TEST_F(GameObjects, ObjectsHaveUniqueIdsAndDescribeThemselves) {
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
    EXPECT_NE(b->GetInstanceID(), b->get_transform()->GetInstanceID());
    EXPECT_EQ(b->ToString(), "B (engine.GameObject)");
    EXPECT_EQ(b->get_transform()->ToString(), "B (engine.Transform)");
    // A component has no name of its own: setting it renames the game object.
    b->GetComponent<Marker>()->set_name("Renamed");
    EXPECT_EQ(b->get_name(), "Renamed");
}

TEST_F(GameObjects, SendMessageCallsRegisteredMethodsByName) {
    LogCapture capture;
    // The recorders are added in the order B, B1, R, while the expected logs follow the hierarchy.
    // That shows the delivery order comes from the tree and not from when a recorder was added.
    b->AddComponent<MessageRecorder>();
    b1->AddComponent<MessageRecorder>();
    root->AddComponent<MessageRecorder>();
    a->AddComponent<MessageRecorder>();  // inactive: receives nothing
    struct Case {
        const char* name;
        // Held back as a function so that both logs can be cleared just before the message goes
        // out.
        std::function<void()> send;
        std::vector<std::string> expected;
        int errors;
    };
    const std::vector<Case> cases = {
        {"SendMessage without an argument", [this] { b->SendMessage("Ping"); }, {"B.Ping"}, 0},
        {"SendMessage with an argument", [this] { b->SendMessage("Hit", 2.5f); }, {"B.Hit(2.5)"}, 0},
        {"an int argument widens to the float parameter", [this] { b->SendMessage("Hit", 3); }, {"B.Hit(3)"}, 0},
        {"Upwards from a leaf", [this] { b1->SendMessageUpwards("Ping"); }, {"B1.Ping", "B.Ping", "R.Ping"}, 0},
        {"Broadcast over active descendants",
         [this] { root->BroadcastMessage("Ping"); },
         {"R.Ping", "B.Ping", "B1.Ping"},
         0},
        {"from a component", [this] { b->GetComponent<Marker>()->SendMessage("Ping"); }, {"B.Ping"}, 0},
        {"no receiver is an error", [this] { b->SendMessage("Missing"); }, {}, 1},
        {"no receiver is fine when not required",
         [this] { b->SendMessage("Missing", engine::SendMessageOptions::DontRequireReceiver); },
         {},
         0},
        {"an inactive object receives nothing", [this] { a->SendMessage("Ping"); }, {}, 1},
        {"a wrong argument type is logged", [this] { b->SendMessage("Hit", std::string("x")); }, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder's log is shared by all its instances, so entries from the previous case
        // have to go first.
        MessageRecorder::ClearLog();
        capture.Clear();
        c.send();
        EXPECT_EQ(MessageRecorder::Log(), c.expected);
        EXPECT_EQ(capture.Count(engine::LogType::Error), c.errors) << capture.Dump();
    }
    // The mismatch is logged as an exception, which is why its case expects 0 errors. Each case
    // clears the capture when it starts, so this check sees the last case only, and the wrong-type
    // case has to stay at the end of the table.
    EXPECT_TRUE(capture.Contains(engine::LogType::Exception, "does not match the parameter")) << capture.Dump();
}

}  // namespace
