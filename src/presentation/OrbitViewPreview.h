#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace game {

class AnimalActor;

// The menu's animal on show. Whenever the menu shows without an orbit view
// (the boot's and each mission's return to the menu remove it), it places one
// animal of `animalId` where it stands and starts an orbit view on `camera`
// showing it from `viewPoint` (or from behind and above itself). The mission
// set-up removes the orbit view together with the animal.
class OrbitViewPreview : public engine::MonoBehaviour {
public:
    std::string animalId;
    engine::Ref<engine::Transform> viewPoint;
    engine::Ref<engine::GameObject> camera;

    void Update() override;

    // The animal placed and viewed, or null: no camera object, an orbit view
    // already there, a mission set up, or an animal that cannot be built
    // (logged once; not tried again).
    AnimalActor* Show();

private:
    static const bool registered;
    engine::Ref<engine::GameObject> shown;
    bool failed = false;
};

}  // namespace game
