/*
 * Checks that a typed weak reference follows its object without keeping it alive. The target reads
 * null after the object is destroyed, after the engine shuts down, and when it was unset or
 * cleared. A type mismatch shows only when the target is read.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "vromi/TypedWeakReference.h"

namespace {

using engine::GameObject;
using game::TypedWeakReference;

class TypedWeakReferenceTest : public EngineFixture {};

TEST_F(TypedWeakReferenceTest, TheTargetReadsNullOnceTheObjectIsDestroyed) {
    GameObject* object = GameObject::Create("Held");
    const TypedWeakReference<GameObject> weak(object);
    const TypedWeakReference<GameObject> copy = weak;
    EXPECT_EQ(weak.get_Target(), object);
    engine::Object::Destroy(object);
    // Destroy takes effect as the frame is stepped, so the target is read after it.
    Step();
    EXPECT_EQ(weak.get_Target(), nullptr);
    EXPECT_EQ(copy.get_Target(), nullptr);
}

TEST_F(TypedWeakReferenceTest, ATargetIsReadNullAfterItsEngineIsGone) {
    TypedWeakReference<GameObject> weak(GameObject::Create("Held"));
    ShutDown();
    EXPECT_EQ(weak.get_Target(), nullptr);
}

TEST_F(TypedWeakReferenceTest, UnsetOrClearedReferencesHaveNoTarget) {
    TypedWeakReference<GameObject> weak;
    EXPECT_EQ(weak.get_Target(), nullptr);
    GameObject* object = GameObject::Create("Held");
    weak.set_Target(object);
    EXPECT_EQ(weak.get_Target(), object);
    weak.set_Target(nullptr);
    EXPECT_EQ(weak.get_Target(), nullptr);
}

TEST_F(TypedWeakReferenceTest, ATargetOfAnotherTypeIsAnInvalidCast) {
    GameObject* object = GameObject::Create("Held");
    // Building the reference from an object of another type succeeds; the cast is checked in
    // get_Target.
    const TypedWeakReference<engine::Transform> weak(object);
    EXPECT_THROW((void)weak.get_Target(), engine::InvalidCastException);
}

}  // namespace
