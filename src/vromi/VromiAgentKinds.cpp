#include "vromi/VromiAgentKinds.h"

#include "engine/TypeRegistry.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiCentralDispatch.h"
#include "vromi/VromiTimeline.h"
#include "vromi/VromiWidget.h"

namespace game {

const bool VromiListenerSendAgencyOrder::registered = [] {
    engine::TypeRegistry::Register<VromiListenerSendAgencyOrder, VromiActionListener>("VromiListenerSendAgencyOrder")
        .Field("agencyName", &VromiListenerSendAgencyOrder::agencyName)
        .Field("selection", &VromiListenerSendAgencyOrder::selection)
        .Field("codeSelected", &VromiListenerSendAgencyOrder::codeSelected)
        .Field("codeOthers", &VromiListenerSendAgencyOrder::codeOthers);
    return true;
}();

const bool VromiListenerSendAgentOrder::registered = [] {
    engine::TypeRegistry::Register<VromiListenerSendAgentOrder, VromiActionListener>("VromiListenerSendAgentOrder")
        .Field("agencyName", &VromiListenerSendAgentOrder::agencyName)
        .Field("agentName", &VromiListenerSendAgentOrder::agentName)
        .Field("code", &VromiListenerSendAgentOrder::code);
    return true;
}();

const bool VromiAgentEnabler::registered = [] {
    engine::TypeRegistry::Register<VromiAgentEnabler, VromiAgent>("VromiAgentEnabler")
        .Field("codeOn", &VromiAgentEnabler::codeOn)
        .Field("codeOff", &VromiAgentEnabler::codeOff)
        .Field("targetProperty", &VromiAgentEnabler::targetProperty);
    return true;
}();

const bool VromiAgentEnablerContinuous::registered = [] {
    engine::TypeRegistry::Register<VromiAgentEnablerContinuous, VromiAgentEnabler>("VromiAgentEnablerContinuous")
        .Field("repeatOn", &VromiAgentEnablerContinuous::repeatOn)
        .Field("repeatOff", &VromiAgentEnablerContinuous::repeatOff);
    return true;
}();

const bool VromiAgentSendAction::registered = [] {
    engine::TypeRegistry::Register<VromiAgentSendAction, VromiAgent>("VromiAgentSendAction")
        .Field("actions", &VromiAgentSendAction::actions);
    return true;
}();

const bool VromiAgentTimeline::registered = [] {
    engine::TypeRegistry::Register<VromiAgentTimeline, VromiAgent>("VromiAgentTimeline")
        .Field("codePlay", &VromiAgentTimeline::codePlay)
        .Field("codeStop", &VromiAgentTimeline::codeStop);
    return true;
}();

// ---------------------------------------------------------------------------
// listeners

void VromiListenerSendAgencyOrder::OnAction(engine::GameObject*, const std::any&) {
    if (agencyName.empty()) return;
    VromiCentralDispatch* dispatch = VromiCentralDispatch::get_Instance();
    VromiAgency* agency = dispatch == nullptr ? nullptr : dispatch->FindAgency(agencyName);
    if (agency == nullptr) return;
    dispatch->SendSplit(agencyName, agency->SelectAgents(selection), codeSelected, codeOthers, get_gameObject(), {});
}

void VromiListenerSendAgentOrder::OnAction(engine::GameObject*, const std::any&) {
    VromiCentralDispatch* dispatch = VromiCentralDispatch::get_Instance();
    if (dispatch == nullptr) return;
    if (!agencyName.empty())
        dispatch->SendToAgent(agencyName, agentName, code, get_gameObject(), {});
    else
        dispatch->SendToAllAgencies(agentName, code, get_gameObject(), {});
}

// ---------------------------------------------------------------------------
// agent kinds

bool VromiAgentEnabler::HandleOrder(const VromiAgentMessage& message) {
    if (message.code == codeOn) {
        TurnOn();
        return true;
    }
    if (message.code == codeOff) {
        TurnOff();
        return true;
    }
    return false;
}

void VromiAgentEnabler::Apply(bool on) {
    auto* widget = GetComponent<VromiWidget>();
    if (widget == nullptr) return;
    if (targetProperty == 0) widget->set_Active(on);
    if (targetProperty == 1) widget->set_Touchable(on);
}

void VromiAgentEnabler::TurnOn() { Apply(true); }

void VromiAgentEnabler::TurnOff() { Apply(false); }

void VromiAgentEnablerContinuous::TurnOn() {
    VromiAgentEnabler::TurnOn();
    lastOrder = true;
}

void VromiAgentEnablerContinuous::TurnOff() {
    VromiAgentEnabler::TurnOff();
    lastOrder = false;
}

void VromiAgentEnablerContinuous::Update() {
    if (!lastOrder) return;
    if (*lastOrder && repeatOn) TurnOn();
    if (!*lastOrder && repeatOff) TurnOff();
}

bool VromiAgentSendAction::HandleOrder(const VromiAgentMessage& message) {
    if (message.code != 0) return false;
    for (const std::string& action : actions)
        if (!action.empty()) VromiActionDispatch::SendAction(action, get_gameObject(), {});
    return true;
}

bool VromiAgentTimeline::HandleOrder(const VromiAgentMessage& message) {
    auto* timeline = GetComponent<VromiTimeline>();
    if (message.code == codePlay) {
        if (timeline != nullptr) (void)timeline->Play(nullptr);
        return true;
    }
    if (message.code == codeStop) {
        if (timeline != nullptr) timeline->Stop();
        return true;
    }
    return false;
}

}  // namespace game
