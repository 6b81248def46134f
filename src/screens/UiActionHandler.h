#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>

#include "vromi/VromiGlobalHandler.h"

namespace game {

class ObjectPair;

// The game's global action handler: every UI action that no handler in the
// sender's hierarchy took. It opens the configured links, the offer wall,
// customer support, the game centre, the feature screens and the advisor
// panel, restores purchases, and tells an offline player or a closed feature by a popup.
// Every name it knows is handled (true), whatever became of it.
class UiActionHandler : public VromiGlobalHandler {
public:
    // actions
    static constexpr const char* OpenLinkUrl1 = "OpenLinkUrl1";
    static constexpr const char* OpenLinkUrl2 = "OpenLinkUrl2";
    static constexpr const char* OpenLinkUrl3 = "OpenLinkUrl3";
    static constexpr const char* OpenFeatureKind1 = "OpenFeatureKind1";
    static constexpr const char* OpenFeatureKind2 = "OpenFeatureKind2";
    static constexpr const char* OpenFeatureKind3 = "OpenFeatureKind3";
    static constexpr const char* OpenFeatureKind4 = "OpenFeatureKind4";
    static constexpr const char* OpenFeatureKind5 = "OpenFeatureKind5";
    static constexpr const char* OpenFeatureKind6 = "OpenFeatureKind6";
    static constexpr const char* OpenOfferWallA = "OpenOfferWallA";
    static constexpr const char* OpenOfferWallB = "OpenOfferWallB";
    static constexpr const char* OpenOfferWallC = "OpenOfferWallC";
    static constexpr const char* OpenOfferWallD = "OpenOfferWallD";
    static constexpr const char* ContactSupport = "ContactSupport";
    static constexpr const char* OpenEarnOffers = "OpenEarnOffers";
    static constexpr const char* OpenFeature = "OpenFeature";
    static constexpr const char* OpenGameCentre = "OpenGameCentre";
    static constexpr const char* StartRestorePurchases = "StartRestorePurchases";
    // actions it sends
    static constexpr const char* OpenFeatureKind0Screen = "OpenFeatureKind0Screen";
    static constexpr const char* RestorePurchasesStarted = "RestorePurchasesStarted";
    // popup titles (text keys)
    static constexpr const char* FeatureUnavailableText = "ui_feature_unavailable";
    static constexpr const char* NoConnectionText = "ui_no_connection";

    // The first feature record of the kind.
    void ShowFeatureOfKind(std::int32_t kind);
    // The pair's feature record, or a popup saying why it cannot open.
    static void ShowFeature(const ObjectPair* pair);

protected:
    bool OnHandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

private:
    static const bool registered;
    // The action's configured address (ConfigKeys::get_ActionUrl1 to 3); one not
    // configured (yet) opens nothing and is logged.
    static void OpenLink(const char* action, const std::optional<std::string>& address);
};

}  // namespace game
