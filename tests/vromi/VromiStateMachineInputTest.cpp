/*
 * Runs one machine per input mode and checks whether its object ends up as an input root in the
 * expected layer. The fixture stores two settings records, one with a layer and one without. The
 * single test is a table: each row builds three child states, starts the machine, moves it to the
 * row's state if that is not the initial one, and asks the crawler for the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/ContentEnumIndex.h"
#include "common/InputFixture.h"
#include "content/ContentStore.h"
#include "engine/GameObject.h"
#include "engine/ScriptableObject.h"
#include "engine/Transform.h"
#include "vromi/VromiStateKinds.h"
#include "vromi/VromiStateMachine.h"
#include "vromi/VromiStateSettings.h"

namespace {

using engine::GameObject;
using game::ContentStore;
using game::VromiStateInputMode;

class VromiStateMachineInputTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        // A value's number is its position in this list, so Popup is layer 2, the number the
        // PerState row with a layer expects. Reordering the names changes that row.
        ContentStore::InitializeWith({}, MakeContentEnumIndex({{"VromiStateExclusiveLayer", {"None", "Menu", "Popup"}}}));
        // Popup layer on routing side 1; a record without input target.
        auto layered = engine::ScriptableObject::CreateInstance<game::VromiStateSettings>();
        layered->exclusiveLayer = game::ContentPath("VromiStateExclusiveLayer.Popup");
        layered->inputTarget = 1;
        auto free = engine::ScriptableObject::CreateInstance<game::VromiStateSettings>();
        ContentStore::get_Instance()->SetTypedFolder("VromiStateSettings", "Input", {layered, free},
                                                     {"Layered", "Free"});
    }
    void TearDown() override {
        ContentStore::Shutdown();
        InputFixture::TearDown();
    }

    // Whether the object is an exclusive input root at that layer.
    bool IsRootAt(GameObject* object, int layer) {
        // A layer without a group answers false instead of failing, which lets rows that expect no
        // root share this check.
        game::PriorityGroup* group = Crawler().get_roots().get_ExclusiveRoots().FindGroup(layer);
        if (group == nullptr) return false;
        const std::vector<GameObject*> roots = Crawler().get_roots().GetActiveRoots();
        return std::find(roots.begin(), roots.end(), object) != roots.end();
    }
};

TEST_F(VromiStateMachineInputTest, EnteringAStatePutsTheMachineIntoItsInputLayer) {
    struct Case {
        const char* name;
        VromiStateInputMode mode;
        const char* entered;
        int layer;
        bool expectedRoot;
    };
    // The machine-wide modes use layer 0 even while Layered is shown, whose record names Popup.
    // PerState takes the layer from the record, so Free, which has no target, yields no root. The
    // None row asks about layer 2, where Layered would have gone under PerState.
    const Case cases[] = {
        {"machine", VromiStateInputMode::Machine, "Home", 0, true},
        {"outside initial, at initial", VromiStateInputMode::MachineOutsideInitial, "Home", 0, false},
        {"outside initial, elsewhere", VromiStateInputMode::MachineOutsideInitial, "Layered", 0, true},
        {"per state with a layer", VromiStateInputMode::PerState, "Layered", 2, true},
        {"per state without target", VromiStateInputMode::PerState, "Free", 0, false},
        {"none", VromiStateInputMode::None, "Layered", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = GameObject::Create(std::string("Machine-") + c.name);
        for (const char* name : {"Home", "Layered", "Free"}) {
            GameObject* object = GameObject::Create(name);
            object->get_transform()->SetParent(root->get_transform(), false);
            auto* state = object->AddComponent<game::VromiStateEmpty>();
            state->stateName = name;
            // The names must match the records stored under Input in SetUp; Home stays without
            // one.
            if (std::string(name) != "Home") state->settingsPath = game::ContentPath(std::string("Input.") + name);
        }
        auto* machine = root->AddComponent<game::VromiStateMachine>();
        machine->initialState = "Home";
        machine->inputMode = c.mode;
        Step(1);
        if (std::string(c.entered) != "Home") {
            machine->HandleAction(c.entered, nullptr, {});
            Step(2);
        }
        ASSERT_EQ(machine->get_CurrentState()->GetObjectName(), c.entered);
        EXPECT_EQ(IsRootAt(root, c.layer), c.expectedRoot);
        // The rows share the fixture's crawler and manager, so a finished row withdraws its root
        // before the next machine is built.
        root->SetActive(false);
        Manager().RemoveInputRoot(root, -1);
    }
}

}  // namespace
