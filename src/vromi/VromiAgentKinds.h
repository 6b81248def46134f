#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vromi/VromiActionListener.h"
#include "vromi/VromiAgent.h"

namespace game {

// On its action: sends an order to the agents its selection picks from the
// agency (0 all, 1 one at random, other values none) and another code to the
// rest (by default the no-order code, so they get nothing).
class VromiListenerSendAgencyOrder : public VromiActionListener {
public:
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
    std::string agencyName;
    std::string agentName;
    int code = 0;

protected:
    void OnAction(engine::GameObject* sender, const std::any& data) override;

private:
    static const bool registered;
};

// Switches the widget on its object on or off: its Active flag (targetProperty
// 0) or its touchability (1).
class VromiAgentEnabler : public VromiAgent {
public:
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
    std::vector<std::string> actions;

    bool HandleOrder(const VromiAgentMessage& message) override;

private:
    static const bool registered;
};

// Plays or stops the timeline on its object.
class VromiAgentTimeline : public VromiAgent {
public:
    int codePlay = 0;
    int codeStop = 1;

    bool HandleOrder(const VromiAgentMessage& message) override;

private:
    static const bool registered;
};

}  // namespace game
