#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vromi/VromiActionListener.h"
#include "engine/Vector3.h"
#include "vromi/VromiAgent.h"

namespace game {

// On its action: sends an order to the agents its selection picks from the
// agency (0 all, 1 one at random, other values none) and another code to the
// rest (by default the no-order code, so they get nothing).
class VromiListenerSendAgencyOrder : public VromiActionListener {
public:
    static constexpr const char* kMenuPath = "Vromi Action/Listener - Send Agency Order";
    std::string agencyName;
    int selection = 0;
    int codeSelected = 0;
    int codeOthers = 5;

protected:
    void OnAction(engine::GameObject* sender, const std::any& data) override;

private:
    static const bool registered;
};

// On its action: sends a code to the agents of a name in the agency, or in
// every agency when the agency name is empty.
class VromiListenerSendAgentOrder : public VromiActionListener {
public:
    static constexpr const char* kMenuPath = "Vromi Action/Listener - Send Agent Order";
    std::string agencyName;
    std::string agentName;
    int code = 0;

protected:
    void OnAction(engine::GameObject* sender, const std::any& data) override;

private:
    static const bool registered;
};

class EffectContainer;

// Starts, stops and kills its effects on order; a start order whose data is a
// game object places the effects at that object's screen position. The
// containers tell their conductors of a start and a stop themselves; an
// alternate start plays the effect and raises its conductors' second hook.
class VromiAgentEffectEnabler : public VromiAgent {
public:
    static constexpr const char* kMenuPath = "Vromi Agent/Agent Effect Enabler";
    int codeStart = 0;
    int codeStop = 1;
    int codeStartAlternate = 3;
    int codeKill = 2;
    std::optional<engine::Vector3> screenPoint;
    std::vector<engine::Ref<EffectContainer>> effects;

    bool HandleOrder(const VromiAgentMessage& message) override;
    virtual void StartAll();
    virtual void StartAllAlternate();
    virtual void StopAll();
    virtual void KillAll();
    virtual void KillEffect(EffectContainer* effect);
    // The base deregistration, then every effect is killed.
    void Unregister() override;

protected:
    // Plays the effect (an alternate start also raises the conductors' second hook) and places it.
    void StartOne(EffectContainer* effect, bool alternate);

private:
    static const bool registered;
    void TakeScreenPoint(const std::any& data);
};

// Switches the widget on its object on or off: its Active flag (targetProperty
// 0) or its touchability (1).
class VromiAgentEnabler : public VromiAgent {
public:
    static constexpr const char* kMenuPath = "Vromi Agent/Agent Enabler";
    int codeOn = 0;
    int codeOff = 1;
    int targetProperty = 0;

    bool HandleOrder(const VromiAgentMessage& message) override;
    virtual void TurnOn();
    virtual void TurnOff();

private:
    static const bool registered;
    void Apply(bool on);
};

// An enabler that holds its widget in the last ordered state every frame.
class VromiAgentEnablerContinuous : public VromiAgentEnabler {
public:
    static constexpr const char* kMenuPath = "Vromi Agent/Agent Enabler Continuous";
    std::optional<bool> lastOrder;
    bool repeatOn = true;
    bool repeatOff = true;

    void TurnOn() override;
    void TurnOff() override;
    void Update() override;

private:
    static const bool registered;
};

// On code 0: sends each of its non-empty actions in order, from its object.
class VromiAgentSendAction : public VromiAgent {
public:
    static constexpr const char* kMenuPath = "Vromi Agent/Agent Send Action";
    std::vector<std::string> actions;

    bool HandleOrder(const VromiAgentMessage& message) override;

private:
    static const bool registered;
};

// On its code: redraws every list on its object and the active objects below it.
class VromiAgentRedrawList : public VromiAgent {
public:
    static constexpr const char* kMenuPath = "Vromi Agent/Agent Redraw VromiList";
    int code = 4;

    bool HandleOrder(const VromiAgentMessage& message) override;
    virtual void Redraw();

private:
    static const bool registered;
};

// Plays or stops the timeline on its object.
class VromiAgentTimeline : public VromiAgent {
public:
    static constexpr const char* kMenuPath = "Vromi Agent/Agent Timeline";
    int codePlay = 0;
    int codeStop = 1;

    bool HandleOrder(const VromiAgentMessage& message) override;

private:
    static const bool registered;
};

}  // namespace game
