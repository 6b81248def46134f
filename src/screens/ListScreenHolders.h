#pragma once

#include <vector>

#include "core/MonoSingleton.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/VromiWidget.h"

namespace game {

// A widget of the location list's layout that draws and does nothing of its own.
class PlainListWidget : public VromiWidget {
private:
    static const bool registered;
};

// The location list screen's marker in the scene; other screens only test that it exists.
class ListScreenAnchor : public MonoSingleton<ListScreenAnchor> {
private:
    static const bool registered;
};

// A list of objects set in the scene; nothing else.
class ObjectListHolder : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> objects;

private:
    static const bool registered;
};

}  // namespace game
