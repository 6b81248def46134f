#pragma once

#include <vector>

#include "core/MonoSingleton.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace game {

// A list of transforms set in the scene; nothing else.
class TransformListHolder : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::Transform>> transforms;

private:
    static const bool registered;
};

// The home screen's marker: other screens only test that it exists.
class HomeScreenAnchor : public MonoSingleton<HomeScreenAnchor> {
public:
    std::vector<engine::Ref<engine::GameObject>> objects;
    [[nodiscard]] bool IsBlocking() const { return false; }

private:
    static const bool registered;
};

}  // namespace game
