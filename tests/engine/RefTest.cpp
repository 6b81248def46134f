/*
 * Checks that a Ref follows the life of the object it points to: it reads as null once the object
 * is destroyed, whichever way that happens. The main test runs a table of ways to destroy, looking
 * at the Ref once right after the call and again after a time step. The others cover engine
 * shutdown, comparison, the exceptions thrown on dereference, and Ref fields reached through the
 * type registry, where they are handled by untyped address.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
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

class Refs : public EngineFixture {};

// A plain struct outside the engine, so the Ref inside it must turn null without its holder being
// known to anyone.
struct Holder {
    Ref<MessageRecorder> recorder;
};

TEST_F(Refs, ADestroyedObjectReadsAsNull) {
    struct Case {
        const char* name;
        std::function<void(GameObject& parent, GameObject& child)> destroy;
        // True for DestroyImmediate; Destroy leaves the object readable until the frame ends or
        // the delay runs out.
        bool nullBeforeFrameEnd;
        bool parentSurvives;
    };
    const std::vector<Case> cases = {
        {"Destroy of a game object at the end of the frame",
         [](GameObject&, GameObject& child) { Object::Destroy(&child); }, false, true},
        {"DestroyImmediate of a game object at once",
         [](GameObject&, GameObject& child) { Object::DestroyImmediate(&child); }, true, true},
        {"a child destroyed with its parent", [](GameObject& parent, GameObject&) { Object::Destroy(&parent); }, false,
         false},
        {"a child destroyed at once with its parent",
         [](GameObject& parent, GameObject&) { Object::DestroyImmediate(&parent); }, true, false},
        {"a component removed",
         [](GameObject&, GameObject& child) { Object::Destroy(child.GetComponent<MessageRecorder>()); }, false, true},
        {"a delayed destroy after its delay",
         [](GameObject&, GameObject& child) { Object::Destroy(child.GetComponent<MessageRecorder>(), 0.05f); }, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::Create("Parent");
        GameObject* child = GameObject::Create("Child");
        // The parent link is what makes the child go when only the parent is destroyed.
        child->get_transform()->SetParent(parent->get_transform());
        Holder holder{child->AddComponent<MessageRecorder>()};
        // Refs are taken before the destroy call, because afterwards the raw pointers may dangle
        // and must not be used.
        const Ref<GameObject> parentRef(parent);
        const Ref<Transform> childTransform(child->get_transform());

        c.destroy(*parent, *child);
        EXPECT_EQ(holder.recorder == nullptr, c.nullBeforeFrameEnd);
        // One step of 0.1 s covers both the end of the frame and the 0.05 s delay of the last
        // case.
        StepSeconds(0.1f);
        EXPECT_TRUE(holder.recorder == nullptr);
        EXPECT_FALSE(holder.recorder);
        // The Ref remembers that it once had a target, which tells it apart from one that was
        // never set.
        EXPECT_TRUE(holder.recorder.IsMissing());
        EXPECT_EQ(holder.recorder.get(), nullptr);
        EXPECT_EQ(parentRef != nullptr, c.parentSurvives);
        // The transform is still there only when the component alone was destroyed; the lookup
        // must then no longer find that component.
        if (childTransform != nullptr) {
            EXPECT_EQ(childTransform->get_gameObject()->GetComponent<MessageRecorder>(), nullptr);
        }
        // Clears the surviving parent, and any child under it, before the next case creates its
        // own pair.
        if (parentRef != nullptr) Object::DestroyImmediate(parentRef.get());
    }
}

TEST_F(Refs, EngineShutdownNullsEveryRef) {
    Ref<GameObject> object = GameObject::Create("Lonely");
    Ref<Transform> transform = object->get_transform();
    ShutDown();
    EXPECT_TRUE(object == nullptr);
    EXPECT_TRUE(transform == nullptr);
}

TEST_F(Refs, ComparesByObjectAcrossTypesAndPointers) {
    GameObject* object = GameObject::Create("A");
    MessageRecorder* recorder = object->AddComponent<MessageRecorder>();
    const Ref<MessageRecorder> typed = recorder;
    // A Ref to a class converts to a Ref to its base and still compares equal, since both name the
    // same object.
    const Ref<engine::Component> base = typed;
    const Ref<engine::Component> other = object->get_transform();
    EXPECT_TRUE(typed == base);
    EXPECT_TRUE(base == recorder);
    EXPECT_TRUE(recorder == base);
    EXPECT_TRUE(base != other);
    EXPECT_TRUE(Ref<MessageRecorder>() == nullptr);
    EXPECT_TRUE(nullptr == Ref<MessageRecorder>(nullptr));
    EXPECT_EQ(typed.get(), recorder);
    EXPECT_EQ(&*typed, recorder);
}

TEST_F(Refs, DereferencingNullOrDestroyedThrows) {
    Ref<GameObject> empty;
    EXPECT_THROW((void)empty->get_name(), engine::NullReferenceException);
    Ref<GameObject> object = GameObject::Create("Gone");
    Object::DestroyImmediate(object.get());
    // A target that has been destroyed throws a different exception from a Ref that was never set.
    EXPECT_THROW((void)object->get_name(), engine::MissingReferenceException);
}

struct Linked : engine::MonoBehaviour {
    Ref<Transform> target;
};

// Registers the type during static initialisation, so it is in place before the test below looks
// it up.
const bool registered = [] {
    engine::TypeRegistry::Register<Linked, engine::MonoBehaviour>("Tests.Linked").Field("target", &Linked::target);
    return true;
}();

TEST_F(Refs, RegisteredRefFieldsAreObjectReferencesOfTheirTargetType) {
    const engine::FieldInfo* field = engine::TypeRegistry::Get<Linked>().FindField("target");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->get_Kind(), engine::FieldKind::ObjectRef);
    // The field is described by its target class, Transform, not by the Ref<Transform> wrapper.
    EXPECT_EQ(field->get_Type().cppType, std::type_index(typeid(Transform)));
    EXPECT_EQ(field->get_Type().Type(), &engine::TypeRegistry::Get<Transform>());

    GameObject* object = GameObject::Create("Linked");
    Linked* linked = object->AddComponent<Linked>();
    // The registry works on this raw address, so it stays usable only while the component lives.
    void* address = field->Address(linked, engine::TypeRegistry::Get<Linked>());
    field->get_Type().ref.set(address, object->get_transform());
    EXPECT_EQ(linked->target.get(), object->get_transform());
    EXPECT_EQ(field->get_Type().ref.get(address), object->get_transform());
    // A GameObject is not a Transform, so the untyped setter must check the class at run time and
    // refuse it.
    EXPECT_THROW(field->get_Type().ref.set(address, object), engine::InvalidCastException);
    field->get_Type().ref.set(address, nullptr);
    EXPECT_TRUE(linked->target == nullptr);

    GameObject* other = GameObject::Create("Other");
    linked->target = other->get_transform();
    // Destroying the object takes its transform along, and the registry's getter must then give
    // null and not a stale pointer.
    Object::DestroyImmediate(other);
    EXPECT_EQ(field->get_Type().ref.get(address), nullptr);
}

}  // namespace
