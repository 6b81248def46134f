/*
 * Checks that adding a component also adds the components its type requires. Requirements are
 * declared at registration, and the tests compare the resulting component order by name. Code that
 * adds components gets the required one first, while scene documents and clones keep their own
 * order and gain only what is absent. In both, a Burner must find its Fuel by the time it wakes,
 * which it records in sawFuel.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Object.h"
#include "engine/SceneBuilder.h"
#include "engine/SceneDocument.h"
#include "engine/TypeRegistry.h"

namespace {

using engine::GameObject;

struct Fuel : engine::MonoBehaviour {
    int amount = 0;
};
// Stands in for Fuel: being a subclass, it already meets the Burner's requirement.
struct SpareFuel final : Fuel {};

// Notes, as it wakes, whether its object already holds the fuel it requires.
struct Burner : engine::MonoBehaviour {
    bool sawFuel = false;
    void Awake() override { sawFuel = GetComponent<Fuel>() != nullptr; }
};
// Declares no requirement of its own, so the Fuel it gets comes from its base class Burner.
struct Afterburner final : Burner {};

// Each requires the other.
struct Ping final : engine::MonoBehaviour {};
struct Pong final : engine::MonoBehaviour {};

const bool registered = [] {
    engine::TypeRegistry::Register<Fuel, engine::MonoBehaviour>("Tests.Required.Fuel").Field("amount", &Fuel::amount);
    engine::TypeRegistry::Register<SpareFuel, Fuel>("Tests.Required.SpareFuel");
    engine::TypeRegistry::Register<Burner, engine::MonoBehaviour>("Tests.Required.Burner").RequireComponent<Fuel>();
    engine::TypeRegistry::Register<Afterburner, Burner>("Tests.Required.Afterburner");
    // Pong is named here before it is registered on the next line. With a cycle one of the two has
    // to come first, so a requirement must not need its type to be registered already.
    engine::TypeRegistry::Register<Ping, engine::MonoBehaviour>("Tests.Required.Ping").RequireComponent<Pong>();
    engine::TypeRegistry::Register<Pong, engine::MonoBehaviour>("Tests.Required.Pong").RequireComponent<Ping>();
    return true;
}();

// The registered names of the object's components after its transform, in order.
std::vector<std::string> Kinds(const GameObject& object) {
    std::vector<std::string> kinds;
    // Starts at 1 because index 0 holds the transform.
    for (int i = 1; i < object.get_componentCount(); ++i) {
        const engine::Component& component = *object.GetComponentAtIndex(i);
        // typeid on a reference gives the object's actual class, so a SpareFuel is not reported as
        // a Component.
        const engine::TypeInfo* type = engine::TypeRegistry::Find(typeid(component));
        // The name comes without its prefix: "Tests.Required.Fuel" is expected as "Fuel".
        kinds.emplace_back(type != nullptr ? type->get_Name() : "?");
    }
    return kinds;
}

using RequiredComponents = EngineFixture;

TEST_F(RequiredComponents, AddingAComponentAddsWhatItRequiresFirstUnlessTheObjectHasIt) {
    struct Case {
        const char* name;
        bool active;
        std::function<void(GameObject&)> add;
        std::vector<std::string> kinds;
    };
    // In the cycle case, adding Ping asks for Pong, which asks for Ping again. The Ping being
    // added counts as present, so the chain ends there and gives Pong, then Ping. In the "twice"
    // case the second Burner finds the first one's Fuel and adds no other.
    const std::vector<Case> cases = {
        {"alone", true, [](GameObject& o) { o.AddComponent<Burner>(); }, {"Fuel", "Burner"}},
        {"inactive", false, [](GameObject& o) { o.AddComponent<Burner>(); }, {"Fuel", "Burner"}},
        {"by type", true, [](GameObject& o) { o.AddComponent(engine::TypeRegistry::Get<Burner>()); },
         {"Fuel", "Burner"}},
        {"held", true, [](GameObject& o) { o.AddComponent<Fuel>(); o.AddComponent<Burner>(); }, {"Fuel", "Burner"}},
        {"held as a subclass", true, [](GameObject& o) { o.AddComponent<SpareFuel>(); o.AddComponent<Burner>(); },
         {"SpareFuel", "Burner"}},
        {"inherited", true, [](GameObject& o) { o.AddComponent<Afterburner>(); }, {"Fuel", "Afterburner"}},
        {"twice", true, [](GameObject& o) { o.AddComponent<Burner>(); o.AddComponent<Burner>(); },
         {"Fuel", "Burner", "Burner"}},
        {"a cycle", true, [](GameObject& o) { o.AddComponent<Ping>(); }, {"Pong", "Ping"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* object = GameObject::Create(c.name);
        object->SetActive(c.active);
        c.add(*object);
        EXPECT_EQ(Kinds(*object), c.kinds);
        // The object of the inactive case has to be active, with its Awake run, before sawFuel is
        // read.
        object->SetActive(true);
        // Also finds Afterburner, as a subclass; the cycle case has no Burner, so nothing is
        // checked there.
        for (const Burner* burner : object->GetComponents<Burner>()) EXPECT_TRUE(burner->sawFuel);
        engine::Object::DestroyImmediate(object);
    }
}

TEST_F(RequiredComponents, ADocumentOrACloneKeepsItsListAndGainsOnlyWhatItLeavesOut) {
    const std::vector<GameObject*> roots = engine::SceneBuilder::Build(engine::SceneDocument::Parse(R"({"objects": [
        {"name": "Listed", "components": [{"type": "Tests.Required.Burner"},
                                          {"type": "Tests.Required.Fuel", "fields": {"amount": 7}}]},
        {"name": "Missing", "components": [{"type": "Tests.Required.Burner"}]}]})",
                                                                                    "Scenes/Required.json"));
    // Must stop the test on failure, as both roots are indexed next.
    ASSERT_EQ(roots.size(), 2u);
    const GameObject& listed = *roots[0];
    const GameObject& missing = *roots[1];
    // The document lists Burner first, and that order stays, with no second Fuel. Burner can still
    // see Fuel as it wakes, so every listed component must exist before the first Awake.
    EXPECT_EQ(Kinds(listed), (std::vector<std::string>{"Burner", "Fuel"}));
    EXPECT_EQ(listed.GetComponent<Fuel>()->amount, 7);
    // The absent Fuel is appended after the listed components, not put in front as AddComponent
    // does.
    EXPECT_EQ(Kinds(missing), (std::vector<std::string>{"Burner", "Fuel"}));
    // The added Fuel has no fields in the document, so it keeps the default amount.
    EXPECT_EQ(missing.GetComponent<Fuel>()->amount, 0);
    for (const GameObject* object : roots) EXPECT_TRUE(object->GetComponent<Burner>()->sawFuel);

    // The clone must copy both the order and the field value, and its Burner must wake with the
    // clone's Fuel in place.
    const auto* clone = engine::Object::Instantiate(&listed);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(Kinds(*clone), (std::vector<std::string>{"Burner", "Fuel"}));
    EXPECT_EQ(clone->GetComponent<Fuel>()->amount, 7);
    EXPECT_TRUE(clone->GetComponent<Burner>()->sawFuel);
}

}  // namespace
