/*
 * Turns actions into agency orders, and agency orders into work on objects. The two listeners find
 * the central dispatch and send codes with their own object as sender and no payload. An agent
 * kind compares the code it is handed with those it answers to, does its work and returns true, or
 * returns false for a code it does not know. Codes are plain numbers set per component, so the
 * same number can start an effect on one agent and switch a widget on another.
 */
#include "vromi/VromiAgentKinds.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "presentation/EffectContainer.h"
#include "services/SceneObjectUtils.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiCentralDispatch.h"
#include "vromi/VromiList.h"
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

const bool VromiAgentEffectEnabler::registered = [] {
    engine::TypeRegistry::Register<VromiAgentEffectEnabler, VromiAgent>("VromiAgentEffectEnabler")
        .Field("codeStart", &VromiAgentEffectEnabler::codeStart)
        .Field("codeStop", &VromiAgentEffectEnabler::codeStop)
        .Field("codeStartAlternate", &VromiAgentEffectEnabler::codeStartAlternate)
        .Field("codeKill", &VromiAgentEffectEnabler::codeKill)
        .Field("effects", &VromiAgentEffectEnabler::effects);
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

const bool VromiAgentRedrawList::registered = [] {
    engine::TypeRegistry::Register<VromiAgentRedrawList, VromiAgent>("VromiAgentRedrawList")
        .Field("code", &VromiAgentRedrawList::code);
    return true;
}();

const bool VromiAgentTimeline::registered = [] {
    engine::TypeRegistry::Register<VromiAgentTimeline, VromiAgent>("VromiAgentTimeline")
        .Field("codePlay", &VromiAgentTimeline::codePlay)
        .Field("codeStop", &VromiAgentTimeline::codeStop)
        .RequireComponent<VromiTimeline>();
    return true;
}();

// ---------------------------------------------------------------------------
// listeners

void VromiListenerSendAgencyOrder::OnAction(engine::GameObject*, const std::any&) {
    if (agencyName.empty()) return;
    VromiCentralDispatch* dispatch = VromiCentralDispatch::get_Instance();
    VromiAgency* agency = dispatch == nullptr ? nullptr : dispatch->FindAgency(agencyName);
    // The agency is non-null only if the dispatch was found, so this one test covers both pointers
    // for the call below.
    if (agency == nullptr) return;
    // With live agents a, b and c, selection 1 and a draw of index 1, b is picked for
    // codeSelected, while a and c fall to codeOthers, 5 by default.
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

bool VromiAgentEffectEnabler::HandleOrder(const VromiAgentMessage& message) {
    // The order of the tests matters when two code fields hold the same number: start wins over
    // stop, stop over alternate start, and that over kill.
    if (message.code == codeStart) {
        TakeScreenPoint(message.data);
        StartAll();
    } else if (message.code == codeStop) {
        StopAll();
    } else if (message.code == codeStartAlternate) {
        TakeScreenPoint(message.data);
        StartAllAlternate();
    } else if (message.code == codeKill) {
        KillAll();
    } else {
        return false;
    }
    return true;
}

void VromiAgentEffectEnabler::TakeScreenPoint(const std::any& data) {
    // Cleared first, so a start order without an object does not reuse the place given by an
    // earlier one.
    screenPoint.reset();
    // The pointer form of any_cast gives null instead of throwing when the payload is empty or
    // holds another type.
    const auto* object = std::any_cast<engine::GameObject*>(&data);
    if (object == nullptr || *object == nullptr) return;
    const engine::Vector2 at = SceneObjectUtils::GetScreenPosition(**object);
    screenPoint = engine::Vector3(at.x, at.y, 0.0f);
}

void VromiAgentEffectEnabler::StartOne(EffectContainer* effect, bool alternate) {
    if (effect == nullptr) return;
    effect->Play();
    if (alternate)
        for (EffectConductor* conductor : effect->get_Conductors()) conductor->OnEffectHookB();
    if (screenPoint) {
        effect->MoveToScreenPoint(screenPoint->x, screenPoint->y);
        effect->SetScreenPosition(screenPoint->x, screenPoint->y);
    }
}

void VromiAgentEffectEnabler::StartAll() {
    // Looping over a copy keeps the iteration valid if starting an effect leads to a change of the
    // effects list.
    const auto current = effects;
    for (const auto& effect : current) StartOne(effect.get(), false);
}

void VromiAgentEffectEnabler::StartAllAlternate() {
    const auto current = effects;
    for (const auto& effect : current) StartOne(effect.get(), true);
}

void VromiAgentEffectEnabler::StopAll() {
    const auto current = effects;
    for (const auto& entry : current) {
        if (EffectContainer* effect = entry.get()) effect->Stop();
    }
}

void VromiAgentEffectEnabler::KillAll() {
    const auto current = effects;
    for (const auto& entry : current)
        if (EffectContainer* effect = entry.get()) effect->KillNow(false);
    // The list is emptied, live and destroyed entries alike, so later start orders of the plain
    // enabler have nothing to play until entries are added again. Disabling the component also
    // ends here, through Unregister.
    effects.clear();
}

void VromiAgentEffectEnabler::KillEffect(EffectContainer* effect) {
    if (effect != nullptr) effect->Kill();
    // With a null argument the comparison matches destroyed entries, so such a call sweeps those
    // out.
    std::erase_if(effects, [effect](const engine::Ref<EffectContainer>& entry) { return entry.get() == effect; });
}

void VromiAgentEffectEnabler::Unregister() {
    VromiAgent::Unregister();
    KillAll();
}

bool VromiAgentEnabler::HandleOrder(const VromiAgentMessage& message) {
    if (message.code == codeOn) {
        // A virtual call, which lets the continuous kind record the order as well as apply it.
        TurnOn();
        return true;
    }
    if (message.code == codeOff) {
        TurnOff();
        return true;
    }
    return false;
}

// Without a widget, or with a targetProperty other than 0 or 1, nothing changes, yet HandleOrder
// still reports the order as handled.
void VromiAgentEnabler::Apply(bool on) {
    auto* widget = GetComponent<VromiWidget>();
    if (widget == nullptr) return;
    if (targetProperty == 0) widget->set_Active(on);
    if (targetProperty == 1) widget->set_Touchable(on);
}

void VromiAgentEnabler::TurnOn() { Apply(true); }

void VromiAgentEnabler::TurnOff() { Apply(false); }

void VromiAgentEnablerContinuous::TurnOn() {
    // The qualified name reaches the base version; an unqualified call would enter this override
    // again without end.
    VromiAgentEnabler::TurnOn();
    lastOrder = true;
}

void VromiAgentEnablerContinuous::TurnOff() {
    VromiAgentEnabler::TurnOff();
    lastOrder = false;
}

void VromiAgentEnablerContinuous::Update() {
    // Empty until the first order, so a fresh component leaves its widget as it is.
    if (!lastOrder) return;
    // With repeatOn true and repeatOff false, an on order is applied again at each update, while
    // an off order is applied once and later changes by other code stand. TurnOn writes true back
    // to lastOrder, so the next test cannot fire in the same update.
    if (*lastOrder && repeatOn) TurnOn();
    if (!*lastOrder && repeatOff) TurnOff();
}

bool VromiAgentSendAction::HandleOrder(const VromiAgentMessage& message) {
    // The code is fixed here instead of being a field, and the order counts as handled even when
    // the list holds nothing to send.
    if (message.code != 0) return false;
    for (const std::string& action : actions)
        if (!action.empty()) VromiActionDispatch::SendAction(action, get_gameObject(), {});
    return true;
}

bool VromiAgentRedrawList::HandleOrder(const VromiAgentMessage& message) {
    if (message.code != code) return false;
    Redraw();
    return true;
}

void VromiAgentRedrawList::Redraw() {
    for (VromiList* list : get_gameObject()->GetComponentsInChildren<VromiList>(false)) list->Redraw();
}

bool VromiAgentTimeline::HandleOrder(const VromiAgentMessage& message) {
    // Looked up before the codes are tested but checked only inside the branches, so a known code
    // returns true with or without a timeline.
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
