/*
 * Checks that TrackedPosition reports a fixed point or the position of a live object, and falls
 * back on the last position it recorded once that object is gone. A position is recorded at
 * construction, on Track and on get_Position, so a move that happens between reads and is followed
 * by destruction is lost. The tests therefore depend on the order of moving, reading and
 * destroying.
 */
#include "core/TrackedPosition.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"

using engine::GameObject;
using engine::Object;
using engine::Ref;
using engine::Vector3;
using game::TrackedPosition;
using testing_math::Near;

class TrackedPositionTest : public EngineFixture {};

TEST_F(TrackedPositionTest, AFixedPositionNeverChanges) {
    TrackedPosition fixed(Vector3(1, 2, 3));
    EXPECT_TRUE(Near(fixed.get_Position(), {1, 2, 3}));
    EXPECT_TRUE(fixed.get_Target() == nullptr);
    Step(3);
    EXPECT_TRUE(Near(fixed.get_Position(), {1, 2, 3}));

    TrackedPosition none;
    EXPECT_TRUE(Near(none.get_Position(), Vector3::zero));
}

TEST_F(TrackedPositionTest, FollowsTheObjectAndKeepsTheLastPositionAfterItIsDestroyed) {
    GameObject* object = GameObject::Create("Target");
    object->get_transform()->set_position({4, 0, 1});
    TrackedPosition tracked{Ref<GameObject>(object)};
    EXPECT_TRUE(tracked.get_Target() == object);
    EXPECT_TRUE(tracked.get_TrackedObject() == object);
    EXPECT_TRUE(Near(tracked.get_Position(), {4, 0, 1}));

    object->get_transform()->set_position({5, 1, 2});
    EXPECT_TRUE(Near(tracked.get_Position(), {5, 1, 2}));

    // This move is not read before the object goes, so the answer below stays at {5, 1, 2} from
    // the last read, not {6, 0, 0}.
    object->get_transform()->set_position({6, 0, 0});
    Object::Destroy(object);
    Step();
    EXPECT_TRUE(tracked.get_Target() == nullptr);
    EXPECT_TRUE(tracked.get_TrackedObject().IsMissing());
    EXPECT_TRUE(Near(tracked.get_Position(), {5, 1, 2}));
}

TEST_F(TrackedPositionTest, EachCopyRefreshesOnlyWhenItIsRead) {
    GameObject* object = GameObject::Create("Target");
    object->get_transform()->set_position({1, 0, 0});
    TrackedPosition read{Ref<GameObject>(object)};
    // The copy takes over the position recorded at construction, {1, 0, 0}. It is not linked to
    // the original, so the later read that refreshes one to {2, 0, 0} leaves the other behind.
    TrackedPosition unread = read;

    object->get_transform()->set_position({2, 0, 0});
    EXPECT_TRUE(Near(read.get_Position(), {2, 0, 0}));
    Object::DestroyImmediate(object);
    EXPECT_TRUE(Near(read.get_Position(), {2, 0, 0}));
    EXPECT_TRUE(Near(unread.get_Position(), {1, 0, 0}));
}

TEST_F(TrackedPositionTest, ADestroyedObjectIsStoredButNotRead) {
    GameObject* object = GameObject::Create("Gone");
    object->get_transform()->set_position({9, 9, 9});
    const Ref<GameObject> handle(object);
    Object::DestroyImmediate(object);
    // The handle is kept and reports missing, but no position is taken from it, so the result is
    // zero and not {9, 9, 9}.
    TrackedPosition tracked(handle);
    EXPECT_TRUE(tracked.get_TrackedObject().IsMissing());
    EXPECT_TRUE(Near(tracked.get_Position(), Vector3::zero));
}

TEST_F(TrackedPositionTest, TrackSwitchesTheObjectAndANullOneKeepsThePosition) {
    GameObject* first = GameObject::Create("First");
    first->get_transform()->set_position({1, 2, 3});
    GameObject* second = GameObject::Create("Second");
    second->get_transform()->set_position({7, 0, 7});
    TrackedPosition tracked{Ref<GameObject>(first)};

    tracked.Track(Ref<GameObject>(second));
    EXPECT_TRUE(tracked.get_TrackedObject() == second);
    EXPECT_TRUE(Near(tracked.get_Position(), {7, 0, 7}));

    // Tracking null drops the object but not the recorded {7, 0, 7}, and the move of the second
    // object below no longer has any effect.
    tracked.Track(Ref<GameObject>());
    EXPECT_TRUE(tracked.get_TrackedObject() == nullptr);
    second->get_transform()->set_position({8, 8, 8});
    EXPECT_TRUE(Near(tracked.get_Position(), {7, 0, 7}));
}
