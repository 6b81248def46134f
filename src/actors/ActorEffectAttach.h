#pragma once

#include <string>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

// The attach step of an animal's own attachments (AnimalDefinition::CreateAttachments):
// a copy that holds an effect container (on itself, else among its children)
// goes under the actor's descendant of the point's name, or the actor's root
// when there is none, at that transform's origin and turned with it, its scale
// multiplied by the factor; the answer is the container. A copy without one is
// left where it is and nothing is answered.
class ActorEffectAttach {
public:
    static engine::Component* Attach(engine::GameObject& copy, engine::GameObject& actor, const std::string& pointName,
                                     float scale);
    // Makes Attach the game data's attach step.
    static void Install();
};

}  // namespace game
