/*
 * Checks the per-class instance list that TrackedMonoBehaviour keeps, using one class that
 * registers by hand and one that follows the component lifecycle. The fixture adds three markers,
 * named a, b and c, to objects of their own but lists none, so a test decides by its Register and
 * Unregister calls what the list holds. Names turns the list into object names, which lets a
 * single comparison check both content and order. The list belongs to the class rather than to a
 * test, so the fixture resets it before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "core/TrackedMonoBehaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace {

using engine::GameObject;
using engine::Ref;
using game::TrackedMonoBehaviour;

// Registers by hand, so the tests drive the list directly.
class Marker : public TrackedMonoBehaviour<Marker> {
public:
    using TrackedMonoBehaviour::Register;
    using TrackedMonoBehaviour::Unregister;
};

// Listed while enabled and active, as the game's actors do it.
class Actor : public TrackedMonoBehaviour<Actor> {
public:
    void OnEnable() override { Register(); }
    void OnDisable() override { Unregister(); }
};

template <class T>
std::vector<std::string> Names(const std::vector<Ref<T>>& list) {
    std::vector<std::string> names;
    // A Ref to a destroyed object tests false, so it is written as "null" and no name is read
    // through it.
    for (const Ref<T>& entry : list) names.push_back(entry ? entry->get_name() : "null");
    return names;
}

class TrackedMonoBehaviourList : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Marker::ResetInstances();
        for (const char* name : {"a", "b", "c"}) markers.push_back(GameObject::Create(name)->AddComponent<Marker>());
    }
    void TearDown() override {
        Marker::ResetInstances();
        EngineFixture::TearDown();
    }

    std::vector<Marker*> markers;
};

TEST_F(TrackedMonoBehaviourList, UnregisteringTheMiddleKeepsTheOthersInOrder) {
    for (Marker* marker : markers) marker->Register();
    EXPECT_EQ(Names(Marker::get_Instances()), (std::vector<std::string>{"a", "b", "c"}));
    markers[1]->Unregister();
    EXPECT_EQ(Names(Marker::get_Instances()), (std::vector<std::string>{"a", "c"}));
}

TEST_F(TrackedMonoBehaviourList, UnregisteringTheLastLeavesAnEmptyList) {
    markers[0]->Register();
    markers[0]->Unregister();
    EXPECT_TRUE(Marker::get_Instances().empty());
    markers[0]->Unregister();  // not listed: nothing happens
    EXPECT_TRUE(Marker::get_Instances().empty());
    markers[2]->Register();
    EXPECT_EQ(Names(Marker::get_Instances()), (std::vector<std::string>{"c"}));
}

TEST_F(TrackedMonoBehaviourList, RegisteringTwiceListsTwiceAndUnregisterRemovesTheFirst) {
    markers[0]->Register();
    markers[1]->Register();
    // The list is now a, b, a. Unregister takes out the first match, so b moves to the front and
    // the later a stays.
    markers[0]->Register();
    markers[0]->Unregister();
    EXPECT_EQ(Names(Marker::get_Instances()), (std::vector<std::string>{"b", "a"}));
}

TEST_F(TrackedMonoBehaviourList, AnInstanceDestroyedWithoutUnregisteringReadsNull) {
    markers[0]->Register();
    markers[1]->Register();
    // Marker does not unregister in OnDisable, so the entry outlives its object and its Ref reads
    // null.
    engine::Object::DestroyImmediate(markers[0]->get_gameObject());
    EXPECT_EQ(Names(Marker::get_Instances()), (std::vector<std::string>{"null", "b"}));
    // Removing b leaves the dead entry in place: Unregister does not sweep out nulls.
    markers[1]->Unregister();
    EXPECT_EQ(Names(Marker::get_Instances()), (std::vector<std::string>{"null"}));
}

TEST_F(TrackedMonoBehaviourList, ResetInstancesForgetsEveryInstance) {
    for (Marker* marker : markers) marker->Register();
    Marker::ResetInstances();
    EXPECT_TRUE(Marker::get_Instances().empty());
}

TEST_F(TrackedMonoBehaviourList, EachClassHasItsOwnListFollowingTheLifecycle) {
    Actor* first = GameObject::Create("first")->AddComponent<Actor>();
    GameObject::Create("second")->AddComponent<Actor>();
    EXPECT_EQ(Names(Actor::get_Instances()), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(Marker::get_Instances().empty());

    first->set_enabled(false);
    EXPECT_EQ(Names(Actor::get_Instances()), (std::vector<std::string>{"second"}));
    // Enabling runs OnEnable, which appends, so first comes back behind second instead of at its
    // old place.
    first->set_enabled(true);
    EXPECT_EQ(Names(Actor::get_Instances()), (std::vector<std::string>{"second", "first"}));
    engine::Object::Destroy(first->get_gameObject());
    // Destroy is deferred, so the list is read after a step, once OnDisable has unregistered the
    // actor.
    Step();
    EXPECT_EQ(Names(Actor::get_Instances()), (std::vector<std::string>{"second"}));
}

}  // namespace
