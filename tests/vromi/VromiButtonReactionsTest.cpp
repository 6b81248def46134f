/*
 * Exercises the reactions that change a scene object while a button is in some state and undo the
 * change when it leaves. The tests put a reaction on a fresh object, point it at a target and call
 * OnStateEnter and OnStateExit by hand, so no button or state tracker takes part. Apart from
 * spawning, entry saves what it overwrites and exit writes the saved value back. That makes the
 * order and number of calls matter, so some tests enter twice or exit first to pin down what is
 * saved then.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "vromi/VromiButtonReactions.h"
#include "vromi/VromiWidget.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using testing_math::Near;

class VromiButtonReactionsTest : public EngineFixture {
protected:
    // T needs a stateName member. The name has no effect on these tests, because there is no
    // tracker on the object to compare it with the current state.
    template <class T>
    T* MakeReaction() {
        auto* reaction = GameObject::Create("Button")->AddComponent<T>();
        reaction->stateName = "Pressed";
        return reaction;
    }
    static GameObject* Below(GameObject* parent, const std::string& name) {
        GameObject* child = GameObject::Create(name);
        child->get_transform()->SetParent(parent->get_transform(), false);
        return child;
    }
};

// Exit puts back the saved flag and does not simply invert the entry. The difference shows where
// the target was already in the wanted state: hiding an inactive object and leaving again must
// keep it inactive.
TEST_F(VromiButtonReactionsTest, HideAndShowRestoreTheObjectsOwnActiveFlag) {
    struct Case {
        const char* name;
        bool hide;
        bool startActive;
        bool activeInState;
    };
    const Case cases[] = {
        {"hide an active object", true, true, false},
        {"hide an inactive object", true, false, false},
        {"show an inactive object", false, false, true},
        {"show an active object", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* target = GameObject::Create("Target");
        target->SetActive(c.startActive);
        // The target is set through the concrete type; the base pointer then lets the same checks
        // serve both kinds.
        game::VromiButtonStateReaction* reaction = nullptr;
        if (c.hide) {
            auto* hide = MakeReaction<game::VromiReactionHideObject>();
            hide->target = target;
            reaction = hide;
        } else {
            auto* show = MakeReaction<game::VromiReactionShowObject>();
            show->target = target;
            reaction = show;
        }
        reaction->OnStateEnter();
        EXPECT_EQ(target->get_activeSelf(), c.activeInState);
        reaction->OnStateExit();
        EXPECT_EQ(target->get_activeSelf(), c.startActive);
    }
}

// The target here is a component, and the reaction switches the object that carries it, so a
// Transform is enough to reach the active flag.
TEST_F(VromiButtonReactionsTest, TheComponentKindsSwitchTheComponentsObject) {
    GameObject* target = GameObject::Create("Target");
    auto* hide = MakeReaction<game::VromiReactionHideComponentObject>();
    hide->target = target->get_transform();
    hide->OnStateEnter();
    EXPECT_FALSE(target->get_activeSelf());
    hide->OnStateExit();
    EXPECT_TRUE(target->get_activeSelf());
}

// The first entry takes y from 2 to 12 and the second from 12 to 22. The second also overwrites
// the saved position with the 12, so one exit ends there and the starting 2 is lost.
TEST_F(VromiButtonReactionsTest, AMoveEnteredTwiceMovesTwiceAndTheExitReturnsToTheSecondSavedPosition) {
    GameObject* target = GameObject::Create("Target");
    target->get_transform()->set_localPosition(Vector3(1.0f, 2.0f, 0.0f));
    auto* move = MakeReaction<game::VromiReactionMove>();
    move->target = target;
    move->offset = Vector3(0.0f, 10.0f, 0.0f);
    move->OnStateEnter();
    move->OnStateEnter();
    EXPECT_TRUE(Near(target->get_transform()->get_localPosition(), Vector3(1.0f, 22.0f, 0.0f), 1e-5f));
    move->OnStateExit();
    EXPECT_TRUE(Near(target->get_transform()->get_localPosition(), Vector3(1.0f, 12.0f, 0.0f), 1e-5f));
}

TEST_F(VromiButtonReactionsTest, ScaleSetsTheScaleAndAnExitWithoutEntryRestoresZero) {
    GameObject* target = GameObject::Create("Target");
    auto* scale = MakeReaction<game::VromiReactionScale>();
    scale->target = target;
    scale->scale = Vector3(2.0f, 2.0f, 1.0f);
    // The saved scale begins as zero, so an exit with no entry before it collapses the target. The
    // test then sets 3 by hand, a value that differs from both zero and the reaction's own, before
    // it checks the normal round trip.
    scale->OnStateExit();
    EXPECT_TRUE(Near(target->get_transform()->get_localScale(), Vector3(0.0f, 0.0f, 0.0f), 1e-5f));
    target->get_transform()->set_localScale(Vector3(3.0f, 3.0f, 3.0f));
    // Entry replaces the scale and does not multiply it: x goes from 3 to 2, not to 6.
    scale->OnStateEnter();
    EXPECT_TRUE(Near(target->get_transform()->get_localScale(), Vector3(2.0f, 2.0f, 1.0f), 1e-5f));
    scale->OnStateExit();
    EXPECT_TRUE(Near(target->get_transform()->get_localScale(), Vector3(3.0f, 3.0f, 3.0f), 1e-5f));
}

// Plain has no widget, so both walks must go on through it to reach b. The starting modes 0, 2 and
// 7 all differ, so a mode put back on the wrong widget would show.
TEST_F(VromiButtonReactionsTest, DisplayModeAndTintWalkTheTreeAndUndoOnlyWhatTheyRecorded) {
    GameObject* root = GameObject::Create("Root");
    auto* a = root->AddComponent<game::VromiWidget>();
    GameObject* plain = Below(root, "Plain");
    auto* b = Below(plain, "B")->AddComponent<game::VromiWidget>();
    auto* c = Below(root, "C")->AddComponent<game::VromiWidget>();
    a->set_DisplayMode(0);
    b->set_DisplayMode(2);
    c->set_DisplayMode(7);
    c->set_Color(engine::Color(0.0f, 0.0f, 1.0f, 1.0f));

    // Every widget draws with a material of its own; only the mode-0 one gets the reaction's.
    auto original = std::make_unique<engine::Material>(engine::Shader::Find("Diffuse"));
    // The test owns both materials, and the renderers and the reaction get raw pointers, so the
    // two have to live until the last check that compares them.
    auto pressed = std::make_unique<engine::Material>(engine::Shader::Find("Diffuse"));
    for (game::VromiWidget* widget : {a, b, c})
        widget->get_gameObject()->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(original.get());
    auto* mode = MakeReaction<game::VromiReactionDisplayMode>();
    mode->target = root;
    mode->material = pressed.get();
    auto* tint = MakeReaction<game::VromiReactionTint>();
    tint->target = root;
    tint->color = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    mode->OnStateEnter();
    EXPECT_EQ(a->GetComponent<engine::MeshRenderer>()->get_sharedMaterial(), pressed.get());
    // Widgets in a built-in mode draw with their cached material, whatever the renderer had.
    EXPECT_EQ(b->GetComponent<engine::MeshRenderer>()->get_sharedMaterial(), b->get_Material());
    EXPECT_EQ(c->GetComponent<engine::MeshRenderer>()->get_sharedMaterial(), c->get_Material());
    // The second reaction enters on top of the first. After both, a, b and c are in mode 5 with
    // the tint, whatever mode they began in.
    tint->OnStateEnter();
    for (game::VromiWidget* widget : {a, b, c}) {
        EXPECT_EQ(widget->get_DisplayMode(), 5);
        EXPECT_EQ(widget->get_Color(), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    }
    // Added after the entries, so neither reaction has a record of it. An exit that walked the
    // tree again would reach this widget and could overwrite its mode 9.
    auto* late = Below(root, "Late")->AddComponent<game::VromiWidget>();
    late->set_DisplayMode(9);
    // The exits run in the order of the entries, not in reverse, so a has to get its mode and
    // first material back while the tint has yet to be undone.
    mode->OnStateExit();
    EXPECT_EQ(a->get_DisplayMode(), 0);
    EXPECT_EQ(a->GetComponent<engine::MeshRenderer>()->get_sharedMaterial(), original.get());
    tint->OnStateExit();
    EXPECT_EQ(b->get_DisplayMode(), 2);
    EXPECT_EQ(c->get_DisplayMode(), 7);
    EXPECT_EQ(c->get_Color(), engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
    // No colour was set on a, so white is the one it was created with.
    EXPECT_EQ(a->get_Color(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(late->get_DisplayMode(), 9);  // not recorded, left alone
}

TEST_F(VromiButtonReactionsTest, ASpawnEnteredTwiceLeavesOnlyTheSecondObjectUnderTheReaction) {
    GameObject* prefab = GameObject::Create("Sparkle");
    prefab->SetActive(false);
    auto* spawn = MakeReaction<game::VromiReactionSpawn>();
    spawn->get_gameObject()->set_layer(9);
    spawn->prefab = prefab;
    spawn->OnStateEnter();
    GameObject* firstSpawned = spawn->get_Spawned();
    ASSERT_NE(firstSpawned, nullptr);
    // The Ref reads as null once its object is destroyed, so the first object can still be asked
    // about then; the raw pointer must not be used after that.
    engine::Ref<GameObject> first(firstSpawned);
    spawn->OnStateEnter();
    // Gives a deferred destruction the frame it needs before the first object is expected to be
    // gone.
    Step();
    EXPECT_EQ(first.get(), nullptr);
    GameObject* second = spawn->get_Spawned();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->get_transform()->get_parent(), spawn->get_transform());
    // The layer comes from the reaction's object, where the test set it to 9, and not from the
    // prefab.
    EXPECT_EQ(second->get_layer(), 9);
    EXPECT_TRUE(Near(second->get_transform()->get_localScale(), Vector3(1.0f, 1.0f, 1.0f), 1e-5f));
    spawn->OnStateExit();
    // No Step follows the exit, so this describes the moment right after it: the second object is
    // still the one reported.
    EXPECT_EQ(spawn->get_Spawned(), second);
}

TEST_F(VromiButtonReactionsTest, ReactionsWithoutATargetDoNothing) {
    auto* move = MakeReaction<game::VromiReactionMove>();
    GameObject* target = GameObject::Create("Target");
    move->target = target;
    // Destroyed at once, so the target is already dead when entry runs. The spawn below covers the
    // other way to have no target: its prefab is never assigned.
    engine::Object::DestroyImmediate(target);
    move->OnStateEnter();
    move->OnStateExit();
    auto* spawn = MakeReaction<game::VromiReactionSpawn>();
    spawn->OnStateEnter();
    EXPECT_EQ(spawn->get_Spawned(), nullptr);
}

}  // namespace
