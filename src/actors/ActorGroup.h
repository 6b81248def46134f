#pragma once

#include <cstdint>
#include <vector>

#include "core/TrackedMonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class AnimalActor;

// The actors the mission set-up groups with the actor that carries it, in the
// order added. A group placed in the level names the group slot (0 to 4) it
// stands for; the set-up adds the actors of that slot to it when no leader of
// theirs was spawned. Listed from its Awake until destroyed.
class ActorGroup : public TrackedMonoBehaviour<ActorGroup> {
public:
    void Awake() override { Register(); }
    void OnDestroy() override { Unregister(); }
    // The first live listed group of that slot; null for none (and for a negative index).
    [[nodiscard]] static ActorGroup* FindRegistered(std::int32_t index);
    // The group slot this group stands for; -1 (the default) for none.
    std::int32_t groupIndex = -1;
    // Once each; null is ignored.
    void AddMember(AnimalActor* member);
    [[nodiscard]] const std::vector<engine::Ref<AnimalActor>>& get_Members() const { return members; }

private:
    static const bool registered;
    std::vector<engine::Ref<AnimalActor>> members;
};

}  // namespace game
