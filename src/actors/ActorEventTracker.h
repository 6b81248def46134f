#pragma once

#include "core/MonoSingleton.h"

namespace game {

// The scene's recorder of actor events; aids switch its recording on while
// they need it.
class ActorEventTracker : public MonoSingleton<ActorEventTracker> {
public:
    [[nodiscard]] bool get_Recording() const { return recording; }
    void set_Recording(bool value) { recording = value; }

private:
    static const bool registered;
    bool recording = false;
};

}  // namespace game
