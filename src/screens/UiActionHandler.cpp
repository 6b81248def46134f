/*
 * Maps global UI action names to behaviours and runs the one that matches. Link actions end in
 * OpenLink and feature actions in ShowFeature, which hold the checks on address, connection and
 * availability; the others call a service, open a panel or send a further action. The table is
 * built on the first action and kept, so behaviours look up services, addresses and availability
 * when they run.
 */
#include "screens/UiActionHandler.h"

#include <functional>
#include <unordered_map>

#include "core/FeatureAvailability.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Social.h"
#include "engine/TypeRegistry.h"
#include "gamedata/FeatureDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ObjectPair.h"
#include "screens/EventRows.h"
#include "screens/PopupStack.h"
#include "services/DeviceInfo.h"
#include "services/StoreController.h"
#include "storage/ConfigKeys.h"
#include "store/AdvisorPanel.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

const bool UiActionHandler::registered = [] {
    engine::TypeRegistry::Register<UiActionHandler, VromiGlobalHandler>("UiActionHandler");
    return true;
}();

namespace {

void ShowPopup(const char* titleKey) {
    PopupStack::get_Instance().Push(UiHelpers::Localize(titleKey), PopupKind::Single);
}

}  // namespace

bool UiActionHandler::OnHandleAction(const std::string& action, engine::GameObject*, const std::any& data) {
    using Behaviour = std::function<void(UiActionHandler&, const std::any&)>;
    // One table serves all instances, so a behaviour gets its handler as an argument; a captured
    // this would tie the table to the first handler that built it.
    static const std::unordered_map<std::string, Behaviour> table = [] {
        std::unordered_map<std::string, Behaviour> rows;
        // The address is read at each click, so a configuration that arrives later still takes
        // effect.
        rows[OpenLinkUrl1] = [](UiActionHandler&, const std::any&) { OpenLink(OpenLinkUrl1, ConfigKeys::get_ActionUrl1()); };
        rows[OpenLinkUrl2] = [](UiActionHandler&, const std::any&) { OpenLink(OpenLinkUrl2, ConfigKeys::get_ActionUrl2()); };
        rows[OpenLinkUrl3] = [](UiActionHandler&, const std::any&) { OpenLink(OpenLinkUrl3, ConfigKeys::get_ActionUrl3()); };
        const std::pair<const char*, int> kinds[] = {{OpenFeatureKind1, 1}, {OpenFeatureKind2, 2},
                                                     {OpenFeatureKind3, 3}, {OpenFeatureKind4, 4},
                                                     {OpenFeatureKind5, 5}, {OpenFeatureKind6, 6}};
        // The kind is copied into each lambda because the loop variable is gone by the time an
        // action runs.
        for (const auto& [name, kind] : kinds)
            rows[name] = [kind = kind](UiActionHandler& self, const std::any&) { self.ShowFeatureOfKind(kind); };
        for (const char* name : {OpenOfferWallA, OpenOfferWallB, OpenOfferWallC, OpenOfferWallD})
            rows[name] = [](UiActionHandler&, const std::any&) {
                // Without the service nothing opens, but the action still counts as handled.
                if (DeviceInfo::get_Instance() != nullptr) DeviceInfo::ShowOfferWall();
            };
        rows[ContactSupport] = [](UiActionHandler&, const std::any&) {
            DeviceInfo* services = DeviceInfo::get_Instance();
            if (services == nullptr) return;
            DeviceInfo::ShowSupportFaqs();
            services->ClearUnreadSupportCount();
        };
        rows[OpenEarnOffers] = [](UiActionHandler&, const std::any&) {
            // An available feature is opened by a further action; the offer wall is the fallback.
            if (FeatureAvailability::IsAvailableById(0)) {
                VromiActionDispatch::SendAction(OpenFeatureKind0Screen, nullptr, {});
            } else if (DeviceInfo::get_Instance() != nullptr) {
                DeviceInfo::ShowOfferWall();
            }
        };
        rows[OpenFeature] = [](UiActionHandler& self, const std::any& given) {
            // typeid compares exact types: a pair held by value or by non-const pointer is shown,
            // and anything else, even a pointer to const, falls through to kind 0. A null pointer
            // gets as far as ShowFeature, which ignores it.
            if (given.type() == typeid(ObjectPair)) ShowFeature(&std::any_cast<const ObjectPair&>(given));
            else if (given.type() == typeid(ObjectPair*)) ShowFeature(std::any_cast<ObjectPair*>(given));
            else self.ShowFeatureOfKind(0);
        };
        rows[OpenGameCentre] = [](UiActionHandler&, const std::any&) {
            engine::LocalUser* user = engine::Social::get_localUser();
            if (user == nullptr) return;
            // A signed-in player sees the achievements; for others the same action starts the
            // sign-in.
            if (user->get_authenticated()) engine::Social::ShowAchievementsUI();
            else if (DeviceInfo::get_Exists()) DeviceInfo::get_Instance()->SignInGameCenter();
        };
        rows[StartRestorePurchases] = [](UiActionHandler& self, const std::any&) {
            // Sent before the restore begins, so listeners hear of the start ahead of any result,
            // and sent even when there is no store.
            VromiActionDispatch::SendAction(RestorePurchasesStarted, self.get_gameObject(), {});
            if (StoreController* store = StoreController::get_Instance()) store->RestorePurchases();
        };
        const auto openAdvisor = [](UiActionHandler&, const std::any& given) { (void)AdvisorPanel::Open(given); };
        rows[AdvisorPanel::kShowAdviceAction] = openAdvisor;
        // A dated mission row's notice names the panel's entry and brings its ready text.
        rows[ScheduledMissionElement::LockedNoticeAction] = openAdvisor;
        return rows;
    }();
    const auto row = table.find(action);
    if (row == table.end()) return false;
    // Set before the behaviour runs, so whatever it calls already finds this object here.
    lastHandler = get_gameObject();
    row->second(*this, data);
    return true;
}

void UiActionHandler::ShowFeatureOfKind(std::int32_t kind) {
    // The pair lives only for this call. A null record makes ShowFeature return without a popup.
    const ObjectPair pair(GameDatabase::get_Instance().FindFeatureOfKind(kind), nullptr);
    ShowFeature(&pair);
}

void UiActionHandler::ShowFeature(const ObjectPair* pair) {
    if (pair == nullptr || pair->get_First() == nullptr) return;
    // Checked before availability, so an offline player is told about the connection even when the
    // feature is closed as well.
    if (engine::Application::get_internetReachability() == engine::NetworkReachability::NotReachable) {
        ShowPopup(NoConnectionText);
        return;
    }
    // A first object that is not a FeatureDefinition reaches IsAvailable as null.
    if (FeatureAvailability::IsAvailable(dynamic_cast<const FeatureDefinition*>(pair->get_First())))
        FeatureAvailability::Show(*pair);
    else
        ShowPopup(FeatureUnavailableText);
}

void UiActionHandler::OpenLink(const char* action, const std::optional<std::string>& address) {
    // An empty address counts as a missing one. The player sees no popup; only the log names the
    // action.
    if (!address || address->empty()) {
        engine::Debug::LogWarning(std::string("The link of '") + action +
                                  "' has no address (the configuration is not ready or lacks it); nothing is opened.");
        return;
    }
    engine::Application::OpenURL(*address);
}

}  // namespace game
