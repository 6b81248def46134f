/*
 * Builds two fixed sets of on/off debug options and hands them out by index, next to two helpers
 * that destroy objects by name and order objects by text. Initializing each static registered flag
 * registers that holder's component type and calls GetSwitch once, which builds the holder's whole
 * set. Later calls return references to the same options, whose changes go to LogChange where a
 * handler was given.
 */
#include "debug/DebugSwitchHolders.h"

#include <locale>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {

void LogChange(bool value, DebugOptionBool& option) {
    engine::Debug::Log("Debug switch '" + option.get_Name() + "' " + (value ? "on" : "off"));
}

struct SwitchEntry {
    const char* name;
    bool value;
    bool handled;
    const char* unit;
};

// A row's position is the index that GetSwitch and NameOf take, so reordering rows renumbers the
// switches. The array is sized by kCount: an extra row does not compile, and a missing one would
// leave an entry with a null name.
constexpr SwitchEntry kSwitchesB[DebugSwitchHolderB::kCount] = {
    {"Show touch points", false, true, "ui"},    {"Show hit areas", false, true, "ui"},
    {"Show frame times", false, false, nullptr}, {"Show memory", false, false, nullptr},
    {"Show draw calls", false, false, nullptr},  {"Allow pause", true, false, nullptr},
    {"Allow sounds", true, false, nullptr},      {"Trace targets", false, true, "targets"},
    {"Trace shots", false, true, "targets"},     {"Trace paths", false, true, "targets"},
    {"Trace rewards", false, true, "store"},     {"Trace sales", false, true, "store"},
    {"Trace saves", false, true, "profile"},     {"Trace downloads", false, true, nullptr},
};

}  // namespace

const bool DebugSwitchHolderA::registered = [] {
    engine::TypeRegistry::Register<DebugSwitchHolderA, engine::MonoBehaviour>("DebugSwitchHolderA");
    (void)GetSwitch(0);
    return true;
}();

const bool DebugSwitchHolderB::registered = [] {
    engine::TypeRegistry::Register<DebugSwitchHolderB, engine::MonoBehaviour>("DebugSwitchHolderB");
    (void)GetSwitch(0);
    return true;
}();

DebugOptionBool& DebugSwitchHolderA::GetSwitch(std::size_t index) {
    // Made inside the function on the first call, so the call from the registered initializer
    // finds the switches ready whatever the order in which static objects are initialized.
    static std::array<std::unique_ptr<DebugOptionBool>, 2> switches = {
        std::make_unique<DebugOptionBool>(kNames[0], false, &LogChange),
        std::make_unique<DebugOptionBool>(kNames[1], false, &LogChange)};
    if (index >= switches.size()) throw engine::ArgumentOutOfRangeException("No such debug switch");
    return *switches[index];
}

// An index past the end gives an empty name here, while GetSwitch throws. Reading a name builds no
// switch.
const char* DebugSwitchHolderB::NameOf(std::size_t index) {
    return index < kCount ? kSwitchesB[index].name : "";
}

DebugOptionBool& DebugSwitchHolderB::GetSwitch(std::size_t index) {
    static std::vector<std::unique_ptr<DebugOptionBool>> switches = [] {
        std::vector<std::unique_ptr<DebugOptionBool>> made;
        for (const SwitchEntry& entry : kSwitchesB) {
            DebugOptionBoolCallback handler = entry.handled ? DebugOptionBoolCallback(&LogChange) : nullptr;
            // A row without a unit must take the shorter call, since a std::string cannot be built
            // from a null pointer.
            if (entry.unit != nullptr)
                made.push_back(std::make_unique<DebugOptionBool>(entry.name, entry.value, handler, false, std::any{},
                                                                 std::optional<std::string>(entry.unit)));
            else
                made.push_back(std::make_unique<DebugOptionBool>(entry.name, entry.value, handler));
        }
        return made;
    }();
    if (index >= switches.size()) throw engine::ArgumentOutOfRangeException("No such debug switch");
    return *switches[index];
}

int DebugObjectCleanUp::DestroyNamedObjects() {
    int destroyed = 0;
    for (engine::GameObject* object : engine::Object::FindObjectsOfType<engine::GameObject>())
        if (object != nullptr && object->get_name() == kName) {
            engine::Object::Destroy(object);
            ++destroyed;
        }
    return destroyed;
}

int TextOrderComparer::Compare(const engine::Object* a, const engine::Object* b) const {
    if (a == nullptr || b == nullptr) throw engine::ArgumentNullException("Both objects must be present");
    const std::string left = a->ToString();
    const std::string right = b->ToString();
    // std::locale() is the global locale at the time of the call, so changing it during a sort
    // would change the order halfway.
    const auto& collate = std::use_facet<std::collate<char>>(std::locale());
    return collate.compare(left.data(), left.data() + left.size(), right.data(), right.data() + right.size());
}

}  // namespace game
