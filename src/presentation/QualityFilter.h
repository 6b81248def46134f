#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

// A group of objects kept only on devices whose resource tier is in range;
// 0 leaves that end open.
struct QualityFilterRange {
    int minTier = 0;
    int maxTier = 0;
    std::vector<engine::Ref<engine::GameObject>> objects;
};

// Switches off, at start, the objects of every range the device's resource
// tier is out of. With destroyOutOfRange a debug build destroys them instead;
// a release build only deactivates them. Registered "QualityFilter".
class QualityFilter : public engine::MonoBehaviour {
public:
    static constexpr const char* kMenuPath = "Quality Settings/Quality Filter";

    QualityFilter() = default;

    void Start() override;

    bool destroyOutOfRange = false;
    std::vector<QualityFilterRange> ranges;

    // Whether the tier is outside the range.
    [[nodiscard]] static bool IsOut(const QualityFilterRange& range, int tier);

private:
    static const bool registered;
};

}  // namespace game
