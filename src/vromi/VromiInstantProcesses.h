#pragma once

#include <string>
#include <vector>

#include "vromi/VromiProcessBase.h"

namespace game {

// Single-phase processes that do their work inside Begin and never ask to be
// waited for.

// Removes its keys, in order, from the persistent data cache.
class VromiProcessClearPersistentData : public VromiSinglePhaseProcess {
public:
    static constexpr const char* kMenuPath = "Vromi Process/Process Clear Persistent Data";
    std::vector<std::string> keys;
    bool Begin(int phase) override;

private:
    static const bool registered;
};

// Plays a UI sound from its object.
class VromiProcessPlaySound : public VromiSinglePhaseProcess {
public:
    static constexpr const char* kMenuPath = "Vromi Process/Process Play Sound";
    std::string soundName;
    bool Begin(int phase) override;

private:
    static const bool registered;
};

// Sends its actions in order, from its object, without data.
class VromiProcessSendAction : public VromiSinglePhaseProcess {
public:
    static constexpr const char* kMenuPath = "Vromi Process/Process Send Action";
    std::vector<std::string> actions;
    bool Begin(int phase) override;

private:
    static const bool registered;
};

// Writes its text value under its key.
class VromiProcessSetPersistentData : public VromiSinglePhaseProcess {
public:
    static constexpr const char* kMenuPath = "Vromi Process/Process Set Persistent Data";
    std::string key;
    std::string value;
    bool Begin(int phase) override;

private:
    static const bool registered;
};

// Writes its text value only while the key holds no value (absent or null).
class VromiProcessSetPersistentDataConditional : public VromiSinglePhaseProcess {
public:
    static constexpr const char* kMenuPath = "Vromi Process/Process Set Persistent Data - Conditional";
    std::string key;
    std::string value;
    bool Begin(int phase) override;

private:
    static const bool registered;
};

}  // namespace game
