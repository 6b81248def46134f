/*
 * Moves its object up by `amount` and back in a ping-pong tween, and restores the starting
 * position when stopped.
 */
#include "screens/menus/BobbingTween.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "tween/TweenNames.h"
#include "tween/Tweener.h"

namespace game {

const bool BobbingTween::registered = [] {
    engine::TypeRegistry::Register<BobbingTween, engine::MonoBehaviour>("BobbingTween")
        .Field("amount", &BobbingTween::amount);
    return true;
}();

void BobbingTween::Start() {
    // Read before the tween starts, while the object is still at rest.
    restPosition = get_transform()->get_localPosition();
    started = true;
    // With amount 5 and a rest height of 10, y swings between 10 and 15.
    Tweener::MoveBy(get_gameObject(),
                    Tweener::MakeArgs({std::string(TweenKey::Amount), engine::Vector3(0.0f, amount, 0.0f),
                                       std::string(TweenKey::Delay), BobDelay, std::string(TweenKey::Time), BobSeconds,
                                       std::string(TweenKey::Easing), TweenEaseKind::SineInOut,
                                       std::string(TweenKey::Loop), TweenLoopKind::PingPong}));
}

void BobbingTween::Stop() {
    Tweener::Stop(get_gameObject());
    // OnDisable can come before Start has run; restPosition then holds no real position, so the
    // object is not moved.
    if (started) get_transform()->set_localPosition(restPosition);
}

}  // namespace game
