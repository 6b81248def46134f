#pragma once

#include "gamedata/ContentDefinition.h"

namespace game {

// Tuning of an actor behaviour. Its two defaulted values, when not positive,
// are completed from the table's default record.
class ActorBehaviourDefinition : public ContentDefinition {
public:
    [[nodiscard]] float get_DefaultedValue1() const { return defaultedValue1; }
    void set_DefaultedValue1(float value) { defaultedValue1 = value; }
    [[nodiscard]] float get_DefaultedValue2() const { return defaultedValue2; }
    void set_DefaultedValue2(float value) { defaultedValue2 = value; }

    // Fills each defaulted value that is 0 or below from `other`; nothing when
    // `other` is this record.
    void CopyOverrides(const ActorBehaviourDefinition& other);

private:
    static const bool registered;
    float defaultedValue1 = 0.0f;
    float defaultedValue2 = 0.0f;
};

}  // namespace game
