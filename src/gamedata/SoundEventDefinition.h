#pragma once

#include "gamedata/ContentDefinition.h"

namespace game {

// The game data of a queued sound event (keyed by the event name): how long
// a request may wait past its delay before it is dropped; 0 or less waits
// without limit. Records of the sound-event table, registered as
// "SoundEventRecord", the type name the data files carry.
class SoundEventDefinition : public ContentDefinition {
public:
    [[nodiscard]] float get_MaxWait() const { return maxWait; }
    void set_MaxWait(float value) { maxWait = value; }

private:
    static const bool registered;
    float maxWait = 0.0f;
};

}  // namespace game
