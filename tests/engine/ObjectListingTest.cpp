/*
 * Checks which objects the engine's type searches return, in what order, and when the version
 * counters that track them move. FindObjectsOfType is held to the live scene, with inactive
 * objects on request, while FindObjectsOfTypeAll also lists assets and inactive objects. The small
 * behaviour types below give the searches a base class and an unrelated interface to match. The
 * tests compare whole vectors, so a missing, extra or misplaced pointer fails them. Objects are
 * made, deactivated and destroyed between searches, so an answer kept from an earlier search would
 * show up as stale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/BoxCollider.h"
#include "engine/FindableVersion.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MonoBehaviour.h"
#include "engine/Object.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"

namespace {

class ObjectListingTest : public EngineFixture {};

// An interface outside the engine's object hierarchy. The virtual destructor makes it polymorphic,
// which a dynamic_cast from or to it requires.
struct Tagged {
    virtual ~Tagged() = default;
    // Read back through a found pointer, so that a pointer to the wrong part of the object is
    // likely to show as a value other than 7.
    int tag = 7;
};
struct PlainBehaviour : engine::MonoBehaviour {};
// Tagged is the second base, so its part normally lies at another address than the behaviour
// itself. A search for Tagged has to return the adjusted pointer, not the object's address
// reinterpreted.
struct TaggedBehaviour : engine::MonoBehaviour, Tagged {};
struct DeepTagged final : TaggedBehaviour {};

// Finds through a base class and through an interface that is no component,
// asked again after new types and objects come: each answer is exact, and
// every pointer is the one its type's cast gives.
TEST_F(ObjectListingTest, FindsThroughBasesAndInterfacesStayExactAsNewTypesCome) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    auto* plain = holder->AddComponent<PlainBehaviour>();
    auto* tagged = holder->AddComponent<TaggedBehaviour>();
    // The second round asks the same questions with nothing changed, so a repeated answer is
    // checked as well as a first one.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(engine::Object::FindObjectsOfType<PlainBehaviour>(), std::vector<PlainBehaviour*>{plain});
        EXPECT_EQ(engine::Object::FindObjectsOfType<TaggedBehaviour>(), std::vector<TaggedBehaviour*>{tagged});
        EXPECT_EQ(engine::Object::FindObjectsOfType<Tagged>(), std::vector<Tagged*>{static_cast<Tagged*>(tagged)});
        EXPECT_EQ(engine::Object::FindObjectOfType<Tagged>()->tag, 7);
        // No DeepTagged exists yet. Asking now matters for later: this empty answer must not
        // persist once one is created below.
        EXPECT_EQ(engine::Object::FindObjectOfType<DeepTagged>(), nullptr);
    }
    // A new type that matches two searches already answered: it is a TaggedBehaviour by
    // inheritance and a Tagged through that base.
    auto* deep = engine::GameObject::Create("Deep")->AddComponent<DeepTagged>();
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(engine::Object::FindObjectsOfType<TaggedBehaviour>(), (std::vector<TaggedBehaviour*>{tagged, deep}));
    EXPECT_EQ(engine::Object::FindObjectsOfType<Tagged>(),
              (std::vector<Tagged*>{static_cast<Tagged*>(tagged), static_cast<Tagged*>(deep)}));
    EXPECT_EQ(engine::Object::FindObjectOfType<DeepTagged>(), deep);
    const auto everything = engine::Object::FindObjectsOfType<engine::Object>();
    // Stops the test here if the list is too short, since front() on an empty vector is undefined.
    ASSERT_GE(everything.size(), 2u);
    EXPECT_EQ(everything.front(), holder) << "game objects come before components";
    // Deactivating the holder takes its components out of the default search although they stay
    // enabled themselves, so deep is the one Tagged left.
    holder->SetActive(false);
    EXPECT_EQ(engine::Object::FindObjectsOfType<Tagged>(), std::vector<Tagged*>{static_cast<Tagged*>(deep)});
}

// Asked with inactive objects included, a find still lists the engine's live
// objects only, in creation order, with no asset.
TEST_F(ObjectListingTest, AFindWithInactiveObjectsListsTheSceneOnlyInCreationOrder) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::GameObject* child = engine::GameObject::Create("Child");
    child->get_transform()->SetParent(parent->get_transform(), false);
    auto* first = child->AddComponent<TaggedBehaviour>();
    auto* second = engine::GameObject::Create("Second")->AddComponent<DeepTagged>();
    auto* doomed = engine::GameObject::Create("Doomed")->AddComponent<TaggedBehaviour>();
    // A live asset held for the whole test, so the empty texture list below shows that assets are
    // left out, not that none existed.
    const auto texture = std::make_unique<engine::Texture2D>(2, 2);
    // The child's own active flag is untouched; it becomes inactive through its parent, and its
    // behaviour with it.
    parent->SetActive(false);
    // Destroys the component alone, not its game object. Even a search that includes inactive
    // objects must not return it.
    engine::Object::DestroyImmediate(doomed);
    // The expected order is that of creation: first was added before second, and being inactive
    // does not move it.
    const std::vector<Tagged*> both{static_cast<Tagged*>(first), static_cast<Tagged*>(second)};
    EXPECT_EQ(engine::Object::FindObjectsOfType<Tagged>(true), both);
    EXPECT_EQ(engine::Object::FindObjectsOfType<Tagged>(false), std::vector<Tagged*>{static_cast<Tagged*>(second)});
    EXPECT_EQ(engine::Object::FindObjectsOfType<engine::Texture2D>(true), std::vector<engine::Texture2D*>{});
    const auto objects = engine::Object::FindObjectsOfType<engine::GameObject>(true);
    EXPECT_NE(std::find(objects.begin(), objects.end(), child), objects.end()) << "an inactive game object is listed";
}

// The mesh is made between the two textures, so the texture list has to skip an object of another
// type and still keep its order.
TEST_F(ObjectListingTest, EveryLiveObjectOfATypeIsListedInCreationOrderAssetsAndInactiveOnesIncluded) {
    auto first = std::make_unique<engine::Texture2D>(2, 2);
    auto mesh = std::make_unique<engine::Mesh>();
    auto second = std::make_unique<engine::Texture2D>(4, 4);
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    hidden->SetActive(false);

    EXPECT_EQ(engine::Object::FindObjectsOfTypeAll<engine::Texture2D>(),
              (std::vector<engine::Texture2D*>{first.get(), second.get()}));
    EXPECT_EQ(engine::Object::FindObjectsOfTypeAll<engine::Mesh>(), std::vector<engine::Mesh*>{mesh.get()});
    const auto objects = engine::Object::FindObjectsOfTypeAll<engine::GameObject>();
    EXPECT_NE(std::find(objects.begin(), objects.end(), hidden), objects.end()) << "inactive objects too";

    // Deletes the texture through its owner, without a call to the engine's destroy functions; the
    // listing must drop it all the same.
    first.reset();
    EXPECT_EQ(engine::Object::FindObjectsOfTypeAll<engine::Texture2D>(), std::vector<engine::Texture2D*>{second.get()});
    // Here the engine destroys the texture while the unique_ptr still owns its memory until the
    // test ends. The object has to leave the listing now, not when its destructor runs.
    engine::Object::DestroyImmediate(second.get());
    EXPECT_TRUE(engine::Object::FindObjectsOfTypeAll<engine::Texture2D>().empty()) << "a destroyed object is gone";
}

// Many made and destroyed in any order: the survivors, still in creation order.
TEST_F(ObjectListingTest, TheListingKeepsCreationOrderThroughDestructionsInAnyOrder) {
    std::vector<std::unique_ptr<engine::Mesh>> meshes;
    for (int i = 0; i < 90; ++i) meshes.push_back(std::make_unique<engine::Mesh>());
    // Builds the expected list from the owners. Meshes are only ever appended and a destroyed one
    // leaves a null slot, so slot order remains creation order.
    auto live = [&meshes] {
        std::vector<engine::Mesh*> expected;
        for (const auto& mesh : meshes)
            if (mesh != nullptr) expected.push_back(mesh.get());
        return expected;
    };
    // Two of every three go, from the middle outwards, the newest among them.
    for (int step = 0; step < 90; ++step) {
        // Walks outwards from the middle: steps 0, 1, 2 and 3 give 45, 44, 46 and 43, and the last
        // two, 88 and 89, give 89 and 0. Each index comes up exactly once.
        const int i = (45 + (step % 2 == 0 ? step / 2 : -(step / 2) - 1) + 90) % 90;
        // Multiples of three survive, 0 to 87, which leaves 30 of the 90.
        if (i % 3 != 0) meshes[static_cast<std::size_t>(i)].reset();
    }
    ASSERT_EQ(live().size(), 30u);
    EXPECT_EQ(engine::Object::FindObjectsOfTypeAll<engine::Mesh>(), live());
    // New meshes must be listed after the survivors, whatever gaps the destroyed ones left.
    for (int i = 0; i < 5; ++i) meshes.push_back(std::make_unique<engine::Mesh>());
    EXPECT_EQ(engine::Object::FindObjectsOfTypeAll<engine::Mesh>(), live());
    // The newest first, then the oldest.
    for (std::size_t i = meshes.size(); i-- > 80;) meshes[i].reset();
    meshes.front().reset();
    EXPECT_EQ(engine::Object::FindObjectsOfTypeAll<engine::Mesh>(), live());
    // Of the 35 alive, clearing slots 80 to 94 removes the five new ones and 81, 84 and 87, and
    // the front slot removes one more, leaving 26.
    ASSERT_EQ(live().size(), 26u);
    meshes.clear();
    EXPECT_TRUE(engine::Object::FindObjectsOfTypeAll<engine::Mesh>().empty());
}

// The count moves with every change to what the finds can give, and only then;
// the count of attachments only with a component attached.
TEST_F(ObjectListingTest, TheFindableVersionMovesWithWhatTheFindsCanGive) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::GameObject* child = engine::GameObject::Create("Child");
    child->get_transform()->SetParent(parent->get_transform(), false);
    auto* box = child->AddComponent<engine::BoxCollider>();
    engine::GameObject* doomed = engine::GameObject::Create("Doomed");
    // Runs a frame before the first count is read, so that work the setup leaves for a frame does
    // not fall into one of the cases.
    Step();
    // The rows are steps of one story, not independent cases: each acts on the state the rows
    // before it left.
    struct Case {
        const char* name;
        std::function<void()> act;
        bool changes;
        bool attaches;  // whether the count of attached components moves too
    };
    // The order is therefore fixed. The box is disabled before it is destroyed, and the requested
    // destroy comes right before the frame that carries it out. Disabling changes nothing because
    // searches go by active state, not by the enabled flag. The child's own toggles change nothing
    // because its parent already hides it.
    const Case cases[] = {
        {"a game object made", [] { (void)engine::GameObject::Create("Made"); }, true, true},
        {"a component added", [&] { (void)parent->AddComponent<engine::BoxCollider>(); }, true, true},
        {"a parent deactivated", [&] { parent->SetActive(false); }, true, false},
        {"a child deactivated under an inactive parent", [&] { child->SetActive(false); }, false, false},
        {"the child activated again under the inactive parent", [&] { child->SetActive(true); }, false, false},
        {"the parent activated again", [&] { parent->SetActive(true); }, true, false},
        {"a component disabled", [&] { box->set_enabled(false); }, false, false},
        {"a transform moved", [&] { child->get_transform()->set_localPosition({1, 2, 3}); }, false, false},
        {"a component destroyed at once", [&] { engine::Object::DestroyImmediate(box); }, true, false},
        {"a destroy requested, not yet carried out", [&] { engine::Object::Destroy(doomed); }, false, false},
        {"the frame that carries it out", [&] { Step(); }, true, false},
        {"a frame with nothing to do", [&] { Step(); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both counts are read just before the act, so a row answers for its own change alone.
        const std::uint64_t before = engine::FindableVersion();
        const std::uint64_t attachedBefore = engine::AttachedVersion();
        c.act();
        // Only whether the count moved is checked, not by how much, so one act may advance it
        // several times.
        EXPECT_EQ(engine::FindableVersion() != before, c.changes);
        EXPECT_EQ(engine::AttachedVersion() != attachedBefore, c.attaches);
    }
}

}  // namespace
