#pragma once

#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class AnimalActor;

// The actors the mission set-up groups with the actor that carries it, in the
// order added.
class ActorGroup : public engine::MonoBehaviour {
public:
    // Once each; null is ignored.
    void AddMember(AnimalActor* member);
    [[nodiscard]] const std::vector<engine::Ref<AnimalActor>>& get_Members() const { return members; }

private:
    static const bool registered;
    std::vector<engine::Ref<AnimalActor>> members;
};

}  // namespace game
