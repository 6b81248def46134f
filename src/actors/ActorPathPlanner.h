#pragma once

#include <vector>

#include "core/MonoSingleton.h"

namespace game {

class AnimalActor;

// The scene singleton that plans the target actors' movement. So far it holds
// only its list of pending entries, which the music choice reads: targets are
// still moving while the list is not empty.
class ActorPathPlanner : public MonoSingleton<ActorPathPlanner> {
public:
    ActorPathPlanner() = default;

    // entries: an actor is listed once; null is ignored
    void AddEntry(AnimalActor* actor);
    void RemoveEntry(AnimalActor* actor);
    // True when the list is not empty.
    [[nodiscard]] bool get_EntryCount() const { return !entries.empty(); }

private:
    static const bool registered;

    std::vector<AnimalActor*> entries;
};

}  // namespace game
