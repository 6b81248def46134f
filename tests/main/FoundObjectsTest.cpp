#include "main/FoundObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/BoxCollider.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/SphereCollider.h"
#include "engine/MeshFilter.h"
#include "engine/Transform.h"

namespace {

class FoundObjectsTest : public EngineFixture {
protected:
    // What the kept finds give is what a fresh find gives, order included.
    void ExpectAsFind(const std::string& when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(colliders.Get(false), engine::Object::FindObjectsOfType<engine::Collider>(false));
        EXPECT_EQ(colliders.Get(true), engine::Object::FindObjectsOfType<engine::Collider>(true));
        EXPECT_EQ(spheres.Get(false), engine::Object::FindObjectsOfType<engine::SphereCollider>(false));
    }

    runner::FoundObjects<engine::Collider> colliders;
    runner::FoundObjects<engine::SphereCollider> spheres;
};

// A long mixed run of the changes a scene goes through, each followed by a
// comparison with a fresh find: components of the found type and of others
// attached, destroyed at once or at the frame's end (the newest ones too, whose
// place the kept finds go on from), objects deactivated and activated, parents
// deactivated, frames stepped so that the engine drops freed slots.
TEST_F(FoundObjectsTest, GiveWhatAFreshFindGivesThroughEveryKindOfChange) {
    // Refs: a destroyed parent takes its children with it.
    std::vector<engine::Ref<engine::GameObject>> objects;
    std::uint64_t state = 12345;
    const auto next = [&state](int below) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state >> 33) % static_cast<std::uint64_t>(below));
    };
    ExpectAsFind("before anything is made");
    for (int step = 0; step < 400; ++step) {
        std::erase_if(objects, [](const engine::Ref<engine::GameObject>& object) { return object.get() == nullptr; });
        const int what = objects.empty() ? 0 : next(9);
        std::string done;
        if (what <= 2) {
            engine::GameObject* object = engine::GameObject::Create("object " + std::to_string(step));
            if (!objects.empty() && next(3) == 0)
                object->get_transform()->SetParent(objects[static_cast<std::size_t>(next(static_cast<int>(objects.size())))]->get_transform());
            const int kind = next(3);
            if (kind == 0) (void)object->AddComponent<engine::BoxCollider>();
            if (kind == 1) (void)object->AddComponent<engine::SphereCollider>();
            if (kind == 2) (void)object->AddComponent<engine::MeshFilter>();
            objects.push_back(object);
            done = "made an object of kind " + std::to_string(kind);
        } else if (what == 3) {
            // The newest objects go: the kept finds lose the place they went on from.
            const int count = 1 + next(4);
            for (int i = 0; i < count && !objects.empty(); ++i) {
                if (objects.back().get() != nullptr) engine::Object::DestroyImmediate(objects.back().get());
                objects.pop_back();
            }
            done = "destroyed the newest objects at once";
        } else if (what == 4) {
            const int at = next(static_cast<int>(objects.size()));
            engine::Object::Destroy(objects[static_cast<std::size_t>(at)].get());
            objects.erase(objects.begin() + at);
            done = "destroyed an object at the frame's end";
        } else if (what <= 6) {
            engine::GameObject* object = objects[static_cast<std::size_t>(next(static_cast<int>(objects.size())))].get();
            object->SetActive(!object->get_activeSelf());
            done = "switched an object's activation";
        } else if (what == 7) {
            Step();
            done = "stepped a frame";
        } else {
            engine::GameObject* object = objects[static_cast<std::size_t>(next(static_cast<int>(objects.size())))].get();
            if (engine::Collider* collider = object->GetComponent<engine::Collider>()) {
                engine::Object::DestroyImmediate(collider);
                done = "destroyed a collider";
            } else {
                (void)object->AddComponent<engine::SphereCollider>();
                done = "added a sphere to an object";
            }
        }
        ExpectAsFind("step " + std::to_string(step) + ": " + done);
        if (testing::Test::HasFailure()) return;
    }
}

// A second engine starts the kept finds afresh: nothing of the first is given.
TEST_F(FoundObjectsTest, StartAfreshWithANewEngine) {
    engine::GameObject::Create("first")->AddComponent<engine::SphereCollider>();
    ASSERT_EQ(spheres.Get(false).size(), 1U);
    ShutDown();
    EXPECT_TRUE(spheres.Get(true).empty());
    engine::Engine second;
    EXPECT_TRUE(spheres.Get(true).empty());
    auto* sphere = engine::GameObject::Create("second")->AddComponent<engine::SphereCollider>();
    EXPECT_EQ(spheres.Get(false), std::vector<engine::SphereCollider*>{sphere});
}

}  // namespace
