#pragma once

#include <array>
#include <string>

#include "debug/DebugOptionBool.h"
#include "engine/MonoBehaviour.h"

namespace engine {
class Object;
}

namespace game {

// Owns two debug switches of the testers' tooling; made when the class is first
// used and kept for the process. The component itself does nothing.
class DebugSwitchHolderA : public engine::MonoBehaviour {
public:
    static constexpr std::array<const char*, 2> kNames = {"Trace UI actions", "Trace screen states"};
    [[nodiscard]] static DebugOptionBool& GetSwitch(std::size_t index);

private:
    static const bool registered;
};

// Owns fourteen debug switches of the testers' tooling (switches 6 and 7 start on).
class DebugSwitchHolderB : public engine::MonoBehaviour {
public:
    static constexpr std::size_t kCount = 14;
    [[nodiscard]] static DebugOptionBool& GetSwitch(std::size_t index);
    [[nodiscard]] static const char* NameOf(std::size_t index);

private:
    static const bool registered;
};

// Destroys every loaded game object named kName (markers the debug tooling leaves behind).
class DebugObjectCleanUp {
public:
    static constexpr const char* kName = "DebugMarker";
    // The number destroyed.
    static int DestroyNamedObjects();

    DebugObjectCleanUp() = delete;
};

// Orders objects by their text forms in the current locale's order; both must be present.
class TextOrderComparer {
public:
    [[nodiscard]] int Compare(const engine::Object* a, const engine::Object* b) const;
    [[nodiscard]] bool operator()(const engine::Object* a, const engine::Object* b) const { return Compare(a, b) < 0; }
};

}  // namespace game
