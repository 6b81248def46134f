/*
 * Ties each load callback to the bind that began it through a token that expires.
 */
#include "screens/StoreRowLoad.h"

#include "engine/GameObject.h"

namespace game {

std::function<void(engine::GameObject*)> StoreRowLoad::Begin(std::function<void(engine::GameObject*)> keep) {
    current = std::make_shared<const bool>(true);
    // Held weakly: only current owns the token, so replacing or resetting current expires it.
    std::weak_ptr<const bool> token = current;
    return [token, keep = std::move(keep)](engine::GameObject* delivered) {
        if (delivered == nullptr) return;
        if (token.expired()) {
            engine::Object::Destroy(delivered);
            return;
        }
        if (keep) keep(delivered);
    };
}

}  // namespace game
