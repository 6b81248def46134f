#pragma once

#include <cstdint>
#include <vector>

#include "engine/MonoBehaviour.h"

namespace game {

// Removes its game object at start on devices older than MinCode or listed in
// ListedCodes (device codes of DeviceGeneration), for scene parts that those
// devices cannot afford.
class DeviceGate : public engine::MonoBehaviour {
public:
    // True when the running device's code is below MinCode or listed.
    [[nodiscard]] bool Matches() const;

    void Start() override;

    std::int32_t MinCode = 0;
    std::vector<std::int32_t> ListedCodes;

private:
    static const bool registered;
};

}  // namespace game
