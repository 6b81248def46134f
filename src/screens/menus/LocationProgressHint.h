#pragma once

#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class VromiText;

// A hint about the player's furthest open location: which of its area records
// are done, by a text key made of the location's place and the record count.
class LocationProgressHint : public engine::MonoBehaviour {
public:
    // Filled with (place of the location + 1, done records + 1).
    static constexpr const char* KeyFormat = "location_hint_{0}_{1}";
    static constexpr const char* FallbackKey = "location_hint_fallback";

    engine::Ref<VromiText> hintText;

    void Start() override;
    // Builds the hint once the profile is ready.
    void Update() override;
    // The key of the furthest open location; empty without a profile, game data
    // or open location.
    [[nodiscard]] static std::string BuildHintKey();
    // The hint of that key, the fallback text when it has none; empty without a key.
    void BuildHint();
    [[nodiscard]] bool get_Done() const { return done; }

private:
    static const bool registered;
    bool done = false;
};

}  // namespace game
