#pragma once

#include <string>

#include "gamedata/ContentDefinition.h"

namespace game {

// A popup the presenter can show: its prefab's content path and how long it
// stays up once shown.
class PopupDefinition : public ContentDefinition {
public:
    [[nodiscard]] const std::string& get_PrefabPath() const { return prefabPath; }
    void set_PrefabPath(std::string value) { prefabPath = std::move(value); }
    // Seconds; a negative value counts as 0.
    [[nodiscard]] float get_DisplaySeconds() const { return displaySeconds; }
    void set_DisplaySeconds(float value) { displaySeconds = value; }

private:
    static const bool registered;
    std::string prefabPath;
    float displaySeconds = 3.0f;
};

}  // namespace game
