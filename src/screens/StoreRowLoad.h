#pragma once

#include <functional>
#include <memory>

namespace engine {
class GameObject;
}

namespace game {

// The asset load of one bind of a recycled list row. A new bind (or the row's
// end) leaves the earlier load stale: what it delivers later is destroyed
// instead of landing on the row, which shows another item by then.
class StoreRowLoad {
public:
    // Hands `keep` the object delivered for this bind; a stale delivery is destroyed.
    [[nodiscard]] std::function<void(engine::GameObject*)> Begin(std::function<void(engine::GameObject*)> keep);
    // Leaves every load begun so far stale.
    void Drop() { current.reset(); }

private:
    std::shared_ptr<const bool> current;
};

}  // namespace game
