/*
 * Builds a list of heap objects held through one base type, with three final subclasses taking
 * turns behind it.
 */
#include "BareBehaviours.h"

namespace bench {
namespace {

struct IdleA final : BareBehaviour {
    void Update() override {}
};
struct IdleB final : BareBehaviour {
    void Update() override {}
};
struct IdleC final : BareBehaviour {
    void Update() override {}
};

}  // namespace

std::vector<std::unique_ptr<BareBehaviour>> MakeIdleBareBehaviours(int count) {
    std::vector<std::unique_ptr<BareBehaviour>> made;
    // `count` must not be negative: the cast would turn it into a huge size and the reserve would
    // throw.
    made.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // A count of 5 gives remainders 0, 1, 2, 0, 1, so the list holds A, B, C, A, B.
        switch (i % 3) {
            case 0: made.push_back(std::make_unique<IdleA>()); break;
            case 1: made.push_back(std::make_unique<IdleB>()); break;
            default: made.push_back(std::make_unique<IdleC>()); break;
        }
    }
    return made;
}

}  // namespace bench
