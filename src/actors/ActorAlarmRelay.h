#pragma once

#include <memory>

#include "core/MonoSingleton.h"

namespace game {

class GameEventListener;

// A scene singleton that turns the mission's alarm broadcast into event 2 for
// every live actor. Its listener is registered from Start until destruction.
class ActorAlarmRelay : public MonoSingleton<ActorAlarmRelay> {
public:
    static constexpr int kAlarmEvent = 2;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnAlarm();

private:
    static const bool registered;

    std::shared_ptr<GameEventListener> listener;
};

}  // namespace game
