#pragma once

// The bare counterpart of a behaviour: a heap object called through a virtual
// Update. The objects are made in a translation unit of their own, of several
// types, so the caller cannot see which Update it calls nor drop an empty one.

#include <memory>
#include <vector>

namespace bench {

struct BareBehaviour {
    virtual ~BareBehaviour() = default;
    virtual void Update() = 0;
};

// `count` objects whose Update does nothing, of types that take turns.
[[nodiscard]] std::vector<std::unique_ptr<BareBehaviour>> MakeIdleBareBehaviours(int count);

}  // namespace bench
