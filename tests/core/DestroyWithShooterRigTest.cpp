/*
 * Creates marked objects before, during and after a kill shot and checks which of them survive.
 * The component looks at the rig only when it starts, so the moment of creation decides the
 * outcome.
 */
#include <gtest/gtest.h>

#include "core/DestroyWithShooterRig.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "weapons/KillShotFixture.h"

namespace {

class DestroyWithShooterRigTest : public KillShotFixture {
protected:
    // Returned as a Ref, because get() then gives null once the object is destroyed, where a raw
    // pointer would dangle.
    engine::Ref<engine::GameObject> Marked(const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<game::DestroyWithShooterRig>();
        return object;
    }
};

TEST_F(DestroyWithShooterRigTest, AnObjectStartingUnderTheKillCameraIsRemoved) {
    const engine::Ref<engine::GameObject> before = Marked("Before");
    // Has to run before Fire, so that the component starts while no kill camera is active.
    Step();
    EXPECT_NE(before.get(), nullptr) << "no kill camera: it stays";
    EXPECT_FALSE(rig->HasAddedComponent());
    Fire();
    ASSERT_TRUE(rig->get_IsKillCameraActive());
    EXPECT_TRUE(rig->HasAddedComponent()) << "the running bullet camera is the rig's added component";
    const engine::Ref<engine::GameObject> during = Marked("During");
    Step();
    EXPECT_EQ(during.get(), nullptr);
    EXPECT_NE(before.get(), nullptr) << "only the start looks at the rig";

    RunUntilGone();
    ASSERT_FALSE(rig->get_IsKillCameraActive());
    EXPECT_FALSE(rig->HasAddedComponent());
    const engine::Ref<engine::GameObject> after = Marked("After");
    Step();
    EXPECT_NE(after.get(), nullptr) << "the shot is over: it stays";
}

}  // namespace
