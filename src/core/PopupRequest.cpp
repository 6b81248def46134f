/*
 * Implements the tier popup request, which stores a tier set's id and looks the set up again
 * whenever it is needed, so no pointer into the game data is kept.
 */
#include "core/PopupRequest.h"

#include "engine/GameObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/TierSetDefinition.h"
#include "vromi/VromiElement.h"

namespace game {

const std::string TierPopupRequest::kPopupId = "tier_popup";

TierPopupRequest::TierPopupRequest(TierSetDefinition* definition, std::int32_t tier_) {
    // A rejected pair leaves the defaults, an empty id and tier 0, which ToString gives as "tier
    // popup (none) tier 0".
    if (definition == nullptr || !TierSetDefinition::IsValidTier(tier_)) return;
    definitionId = definition->get_Id();
    tier = tier_;
}

TierSetDefinition* TierPopupRequest::get_Definition() const {
    if (definitionId.empty() || !GameDatabase::get_Exists()) return nullptr;
    return GameDatabase::get_Instance().GetTierSet(definitionId);
}

void TierPopupRequest::Apply(engine::GameObject* popup) {
    if (popup == nullptr) return;
    // The element is still bound when the set cannot be found; its display then carries a null
    // definition.
    if (auto* element = popup->GetComponent<VromiElementBase>())
        element->SetItem(TierPopupDisplay{get_Definition(), tier});
}

std::string TierPopupRequest::ToString() const {
    return "tier popup " + (definitionId.empty() ? std::string("(none)") : definitionId) + " tier " +
           std::to_string(tier);
}

}  // namespace game
