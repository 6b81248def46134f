#pragma once

#include <string>

#include "vromi/VromiPersistentDataRef.h"
#include "vromi/VromiProcessBase.h"

namespace game {

// Waits until a key of the persistent data cache holds the expected text.
// Values are compared as text (ordinal); an absent or null value never matches,
// and a value that is not text is an InvalidCastException.
class VromiProcessWaitForPersistentData : public VromiSinglePhaseProcess {
public:
    static constexpr const char* kMenuPath = "Vromi Process/Process WaitForPersistentData";
    std::string expectedValue;
    VromiPersistentDataRef data;
    std::string actionIfAlreadySet;
    std::string actionOnWait;
    std::string actionOnArrival;

    bool Begin(int phase) override;
    void Cancel() override;

    void OnDestroy() override;

private:
    static const bool registered;

    [[nodiscard]] bool Matches(const VromiPersistentDataCache::Value& value) const;
    void OnValueChanged(const VromiPersistentDataCache::Value& value);
    void StopWatching();

    MulticastEvent<const VromiPersistentDataRef::Value&>::HandlerId listener = 0;
};

}  // namespace game
