/*
 * Shows one advice entry at a time and carries out what its button asks for. Open reuses or
 * instantiates the panel, ShowAdvice picks the entry by key, and Refresh fills the widgets, with
 * FillPlaceholders putting live game data into the body text. Pressing the button closes the panel
 * through HandleAction, after which Go opens the target. GoActionIndex drives both the routing in
 * Go and the wording in FillPlaceholders, so a new go action needs a place in both.
 */
#include "store/AdvisorPanel.h"

#include <charconv>
#include <unordered_map>

#include "analytics/AnalyticsReporter.h"
#include "app/AppRoot.h"
#include "content/ContentLoader.h"
#include "core/CompositeFormat.h"
#include "core/FormatArg.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "gamedata/WeaponCategoryDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/GameState.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "screens/ItemLinkRouter.h"
#include "screens/flow/OfferConditions.h"
#include "screens/tutorial/AdviceConditions.h"
#include "store/CarrouselScreen.h"
#include "store/UiActionOptions.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiText.h"

namespace game {

namespace {

const bool entryRegistered = [] {
    using E = AdvisorPanel::AdvisorEntry;
    engine::TypeRegistry::Register<E>("AdvisorPanel.AdvisorEntry")
        .Field("key", &E::key)
        .Field("titleKey", &E::titleKey)
        .Field("bodyKey", &E::bodyKey)
        .Field("buttonKey", &E::buttonKey)
        .Field("goAction", &E::goAction)
        .Field("goParameter", &E::goParameter)
        .Field("showExtraObject", &E::showExtraObject)
        .Field("resetAdviceCounter", &E::resetAdviceCounter)
        .Field("layout", &E::layout)
        .Field("stayInScene", &E::stayInScene);
    return true;
}();

void Warn(const std::string& message) {
    engine::Debug::LogWarning("AdvisorPanel: " + message);
}

// Null without a mission session, so callers test the result before reading objectives.
const MissionDefinition* CurrentMission() {
    const MissionSession* session = AppRoot::FindMissionSession();
    return session != nullptr ? session->get_CurrentDefinition() : nullptr;
}

// An empty key or an absent database answers null without a lookup.
const StoreListingDefinition* ListingOf(const std::string& key) {
    return GameDatabase::get_Exists() && !key.empty() ? GameDatabase::get_Instance().GetStoreListing(key) : nullptr;
}

// The store listing of the weapon class the equipped weapons lack.
const StoreListingDefinition* MissingCategoryListing() {
    // Category 0 stands for no missing class.
    const int category = MissingWeaponCategoryCondition::FindMissingCategory();
    return category != 0 ? ListingOf(WeaponDefinition::GetEnumText(category)) : nullptr;
}

// The store listing of the first equipped weapon's class.
const StoreListingDefinition* EquippedClassListing() {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr || !GameDatabase::get_Exists()) return nullptr;
    const WeaponDefinition* weapon = GameDatabase::get_Instance().GetWeaponDefinition(profile->GetEquippedWeaponId(0));
    return weapon != nullptr ? ListingOf(weapon->GetClassText()) : nullptr;
}

// An unknown category or an absent database gives an empty name, so formatting still works but
// leaves a gap in the sentence.
std::string CategoryName(std::int32_t category) {
    const WeaponCategoryDefinition* record =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().FindWeaponCategory(category) : nullptr;
    return record != nullptr ? UiHelpers::GetText(record->get_NameKey()) : std::string();
}

}  // namespace

// Initialisers within one source file run in order of definition, so the entry type is registered
// before the panel whose entries field uses it.
const bool AdvisorPanel::registered = [] {
    (void)entryRegistered;
    engine::TypeRegistry::Register<AdvisorPanel, engine::MonoBehaviour>("AdvisorPanel")
        .Field("titleText", &AdvisorPanel::titleText)
        .Field("bodyText", &AdvisorPanel::bodyText)
        .Field("buttonLabel", &AdvisorPanel::buttonLabel)
        .Field("extraObject", &AdvisorPanel::extraObject)
        .Field("portraitAnchor", &AdvisorPanel::portraitAnchor)
        .Field("alternativeLayout", &AdvisorPanel::alternativeLayout)
        .Field("entries", &AdvisorPanel::entries);
    return true;
}();

// The numbers are the case labels of two switches and must change together with them. An unlisted
// action gives -1 and so reaches their default branches.
int AdvisorPanel::GoActionIndex(const std::string& action) {
    static const std::unordered_map<std::string, int> indices{
        {kGoCarrousel, 0}, {kGoFilteredList, 1}, {kGoMissionSale, 2}, {kGoLocationSale, 3}, {kGoLocation, 4}};
    const auto found = indices.find(action);
    return found != indices.end() ? found->second : -1;
}

// ---------------------------------------------------------------------------

void AdvisorPanel::Start() {
    engine::Transform* anchor = portraitAnchor.get();
    if (anchor == nullptr) return;
    std::string name = GameState::get_Instance().get_ThemeName();
    if (name.empty()) name = kDefaultPortraitName;
    const engine::TypeInfo* type = engine::TypeRegistry::Find<engine::GameObject>();
    auto* prefab = dynamic_cast<engine::GameObject*>(ContentLoader::Load(kPortraitPrefix + name, type, 0));
    // A theme without its own portrait falls back to the default one. The name test avoids loading
    // the default a second time after it has already failed.
    if (prefab == nullptr && name != kDefaultPortraitName)
        prefab = dynamic_cast<engine::GameObject*>(
            ContentLoader::Load(std::string(kPortraitPrefix) + kDefaultPortraitName, type, 0));
    if (prefab == nullptr) return;
    engine::GameObject* portrait = engine::Object::Instantiate(prefab);
    portrait->SetActive(true);
    portrait->get_transform()->SetParent(anchor, false);
    // Cleared after parenting, since the local position is then relative to the anchor.
    portrait->get_transform()->set_localPosition(engine::Vector3::zero);
}

// The instance is remembered in opened, so a prefab is loaded only when that reference yields no
// panel. A caller gets the panel back even when ShowAdvice found no entry and sent the close
// action.
AdvisorPanel* AdvisorPanel::Open(const std::any& data) {
    AdvisorPanel* panel = opened.get();
    if (panel == nullptr) {
        const auto* prefab = engine::Resources::Load<engine::GameObject>(kPrefabPath);
        // The component is looked for on the prefab itself, so a wrong prefab is reported before
        // any object is instantiated.
        const AdvisorPanel* model = prefab != nullptr ? prefab->GetComponent<AdvisorPanel>() : nullptr;
        if (model == nullptr) {
            engine::Debug::LogError(std::string("AdvisorPanel: no advisor panel prefab at '") + kPrefabPath +
                                    "'; the advice is not shown.");
            return nullptr;
        }
        engine::GameObject* object = engine::Object::Instantiate(prefab);
        const AppRoot* root = AppRoot::get_Exists() ? AppRoot::get_Instance() : nullptr;
        // The first non-null UI root becomes the parent; without an app root the panel stays
        // unparented.
        if (root != nullptr)
            for (const auto& uiRoot : root->uiRoots)
                if (uiRoot != nullptr) {
                    object->get_transform()->SetParent(uiRoot->get_transform(), false);
                    break;
                }
        panel = object->GetComponent<AdvisorPanel>();
        opened = panel;
    }
    // Activation comes before ShowAdvice, which may send the close action; activating afterwards
    // could undo that close.
    panel->get_gameObject()->SetActive(true);
    panel->ShowAdvice(data);
    return panel;
}

// Takes a UiActionTextData, whose text replaces the body, or a std::string key. any_cast needs the
// exact type, so a const char* matches neither. With no key, the entry already current is shown
// again.
void AdvisorPanel::ShowAdvice(const std::any& data) {
    std::string key;
    std::string text;
    if (const auto* textData = std::any_cast<UiActionTextData>(&data)) {
        key = textData->key;
        text = textData->text;
    } else if (const auto* keyText = std::any_cast<std::string>(&data)) {
        key = *keyText;
    }
    if (!key.empty()) {
        // Cleared first, so an unknown key leads to the close action below and not to the previous
        // entry. When two entries share a key, the first wins.
        current = -1;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].key == key) {
                current = static_cast<int>(i);
                break;
            }
    }
    AdvisorEntry* entry = get_CurrentEntry();
    if (entry == nullptr) {
        Send(UiHelpers::kCloseAction, {});
        return;
    }
    // The any holds an AdvisorEntry pointer, not a copy, so a receiver must cast to that pointer
    // type and sees the live entry.
    Send(kAdviceShownAction, std::any(entry));
    // The send may have run code that changed the entries.
    entry = get_CurrentEntry();
    if (entry == nullptr) return;
    // Assigned even when empty, so that a replacement text from an earlier showing does not
    // linger.
    entry->overrideText = text;
    Refresh();
}

bool AdvisorPanel::HandleAction(const std::string& action, engine::GameObject* /*sender*/, const std::any& /*data*/) {
    if (action != kGoButtonAction) return false;
    // The close goes out before the go action, so it cannot hit a screen which that action opens.
    Send(UiHelpers::kCloseAction, {});
    if (const AdvisorEntry* entry = get_CurrentEntry(); entry != nullptr && !entry->goAction.empty()) {
        // Copied because Go takes references, and its scene reset and sends may change the entries
        // while the strings are still in use.
        const std::string goAction = entry->goAction;
        const std::string parameter = entry->goParameter;
        Go(goAction, parameter);
    }
    // An entry without a go action just closes the panel, and the press still counts as handled.
    return true;
}

void AdvisorPanel::Refresh() {
    AdvisorEntry* entry = get_CurrentEntry();
    if (entry == nullptr) return;
    SetEntryText(titleText.get(), entry->titleKey, false);
    // A replacement text is shown as given. It bypasses FillPlaceholders, and with it the
    // analytics values that are set there.
    if (entry->overrideText.empty()) {
        SetEntryText(bodyText.get(), entry->bodyKey, true);
    } else if (VromiText* body = bodyText.get()) {
        body->get_gameObject()->SetActive(true);
        body->set_Text(entry->overrideText);
    }
    SetEntryText(buttonLabel.get(), entry->buttonKey, false);
    if (entry->resetAdviceCounter)
        if (PlayerProfile* profile = PlayerProfile::get_Instance()) profile->set_AdviceCounter(0);
    if (!entry->showExtraObject)
        if (engine::GameObject* extra = extraObject.get()) extra->SetActive(false);
    // Layout 0 shows the portrait and 1 the alternative; any other value hides both.
    if (engine::Transform* anchor = portraitAnchor.get()) anchor->get_gameObject()->SetActive(entry->layout == 0);
    if (engine::Component* alternative = alternativeLayout.get())
        alternative->get_gameObject()->SetActive(entry->layout == 1);
}

// An empty key hides the widget instead of showing blank text. Only the body asks for
// substitution; title and button label are plain lookups.
void AdvisorPanel::SetEntryText(VromiText* widget, const std::string& key, bool substitute) {
    if (widget == nullptr) return;
    if (key.empty()) {
        widget->get_gameObject()->SetActive(false);
        return;
    }
    // An entry before may have hidden the widget.
    widget->get_gameObject()->SetActive(true);
    const std::string text = UiHelpers::GetText(key);
    widget->set_Text(substitute ? FillPlaceholders(text) : text);
}

// ---------------------------------------------------------------------------

void AdvisorPanel::Go(const std::string& action, const std::string& parameter) {
    if (action.empty()) return;
    // An empty parameter becomes an empty any, so receivers can tell no data from a string. Only
    // the default branch sends this value.
    std::any data = parameter.empty() ? std::any() : std::any(parameter);
    // The reset runs before the routing, so that it cannot undo what is opened below. Having no
    // current entry counts as not staying in the scene.
    if (const AdvisorEntry* entry = get_CurrentEntry(); entry == nullptr || !entry->stayInScene)
        if (AppRoot* root = AppRoot::get_Instance(); AppRoot::get_Exists() && root != nullptr) root->ResetToMenu();
    switch (GoActionIndex(action)) {
        case 0: {
            CarrouselRequest request;
            // The statistic row runs its own action, so no carrousel request is made and the go
            // action itself is not sent.
            if (parameter == kParameterMissingStat) {
                WeaponStatRowCondition::Found found = WeaponStatRowCondition::FindWeaponStatRow();
                if (found.row == nullptr) {
                    Warn("no weapon statistic row to act on");
                    return;
                }
                found.row->RunAction();
                return;
            }
            if (parameter == kParameterUpgrade) {
                const std::optional<UpgradeOption> upgrade = AffordableUpgradeCondition::FindAffordableUpgrade();
                if (!upgrade || upgrade->option == nullptr) {
                    Warn("no affordable upgrade to open");
                    return;
                }
                // The upgrade's category doubles as the slot to open, and slotIsDefault is left
                // untouched because this slot is a deliberate choice.
                request.weaponId = upgrade->weaponId;
                request.slotId = upgrade->option->get_Category();
            } else {
                // Any other parameter, or none, leads to the first equipped weapon at slot 1,
                // marked as a default. Without a profile the weapon id is empty.
                const PlayerProfile* profile = PlayerProfile::get_Instance();
                request.weaponId = profile != nullptr ? profile->GetEquippedWeaponId(0) : std::string();
                request.slotId = 1;
                request.slotIsDefault = true;
            }
            // The request is handed over before the send, so it is in place when receivers of the
            // action run.
            CarrouselScreen::ShowRequest(request);
            Send(action, {});
            return;
        }
        case 1: {
            // Stays true for ordinary parameters and for none; the two special words, which are
            // resolved to a listing here, turn it off.
            bool anyParameter = true;
            const StoreListingDefinition* listing = nullptr;
            if (parameter == kParameterMissingStat) {
                anyParameter = false;
                listing = MissingCategoryListing();
            } else if (parameter == kParameterEquippedClass) {
                anyParameter = false;
                listing = EquippedClassListing();
            }
            // An empty parameter means no target, any other text is the target as it stands, and a
            // listing found above replaces it with its id.
            std::optional<std::string> target = parameter.empty() ? std::nullopt : std::optional(parameter);
            if (listing != nullptr) target = listing->get_Id();
            Send(action, std::any(UiActionOptions::Create(target, anyParameter, true, false)));
            return;
        }
        case 2:
            GoToOffer(CurrentMissionEntries::GetLastSorted());
            return;
        case 3:
            GoToOffer(LocationSaleOfferCondition::GetLocationSaleOffer());
            return;
        case 4: {
            int n = 0;
            // The parameter is a location number counted from one: "3" asks for index 2. Empty
            // text, or text with anything after the digits such as "3a", returns without a
            // warning.
            const auto [end, error] = std::from_chars(parameter.data(), parameter.data() + parameter.size(), n);
            if (error != std::errc() || end != parameter.data() + parameter.size()) return;
            const std::string* location =
                GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetLocationIdInGroup(0, n - 1) : nullptr;
            if (location == nullptr) {
                Warn("no location " + parameter + " in group 0");
                return;
            }
            UiHelpers::GoToLocation(*location, std::nullopt);
            return;
        }
        // An unlisted action goes out under its own name, so an entry can trigger actions this
        // panel knows nothing about.
        default:
            Send(action, data);
            return;
    }
}

void AdvisorPanel::GoToOffer(SaleOfferDefinition* offer) {
    if (offer == nullptr) {
        Warn("no sale offer to open");
        return;
    }
    // Activated before the router runs, so the offer is already active when its item opens.
    offer->Activate();
    StoreItemDefinition* item =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetStoreItem(offer->get_StoreItemId()) : nullptr;
    if (item == nullptr) {
        Warn("sale offer's store item '" + offer->get_StoreItemId() + "' is not in the game data");
        return;
    }
    ItemLinkRouter::OpenItem(item, true, true);
}

// ---------------------------------------------------------------------------

std::string AdvisorPanel::FillPlaceholders(const std::string& text) {
    // When no row, upgrade, listing or offer is found below, the text comes back unformatted, so
    // the advice still appears.
    const AdvisorEntry* entry = get_CurrentEntry();
    if (entry == nullptr) return text;
    // Set ahead of the next return, so that advice without a go action is recorded too.
    AnalyticsReporter::set_AdviceKey(entry->key);
    if (entry->goAction.empty()) return text;
    const std::string& parameter = entry->goParameter;
    // The cases repeat the lookups Go makes on the button press, so text and target agree as long
    // as the game state does not change in between.
    switch (GoActionIndex(entry->goAction)) {
        case 0: {
            AnalyticsReporter::set_ScreenContext(ScreenContext::Advice);
            if (parameter == kParameterMissingStat) {
                const WeaponStatRowCondition::Found found = WeaponStatRowCondition::FindWeaponStatRow();
                const MissionDefinition* mission = CurrentMission();
                if (found.row == nullptr || mission == nullptr) {
                    Warn("no weapon statistic row for the advice text");
                    return text;
                }
                // One objective code, read at the index of the found row, yields both arguments:
                // the kind label for {0} and the category name for {1}.
                const std::int32_t code = mission->GetObjectiveCode(found.index);
                return FormatOrKeep(
                    text, {MissionDefinition::GetObjectiveKindLabel(MissionDefinition::GetObjectiveKind(code)),
                           CategoryName(MissionDefinition::GetObjectiveCategory(code))});
            }
            if (parameter == kParameterUpgrade) {
                const std::optional<UpgradeOption> upgrade = AffordableUpgradeCondition::FindAffordableUpgrade();
                if (!upgrade || upgrade->option == nullptr) {
                    Warn("no affordable upgrade for the advice text");
                    return text;
                }
                return FormatOrKeep(text, {CategoryName(upgrade->option->get_Category())});
            }
            return text;
        }
        case 1: {
            AnalyticsReporter::LogScreenContext(ScreenContext::Advice);
            if (parameter == kParameterMissingStat) {
                const StoreListingDefinition* listing = MissingCategoryListing();
                return listing != nullptr ? FormatOrKeep(text, {listing->get_DisplayName()}) : text;
            }
            // The index counts from zero but is shown from one, as in Go's location numbers: index
            // 2 reads as 3.
            if (parameter == kParameterEquippedClass)
                return FormatOrKeep(text, {std::to_string(WeaponRangeAdviceCondition::GetAdvisedLocationIndex() + 1)});
            return text;
        }
        case 3: {
            const SaleOfferDefinition* offer = LocationSaleOfferCondition::GetLocationSaleOffer();
            if (offer == nullptr) return text;
            // The offer's description replaces the whole advice text and fills no placeholder; an
            // empty one keeps the advice.
            const std::string summary = offer->GetDescriptionText();
            return summary.empty() ? text : summary;
        }
        case 2: {
            const SaleOfferDefinition* offer = CurrentMissionEntries::GetLastSorted();
            if (offer == nullptr) return text;
            const MissionSession* session = AppRoot::FindMissionSession();
            const MissionProgress* progress = session != nullptr ? session->get_Progress() : nullptr;
            // The status depends on the mission and on whether it succeeded. Without a session the
            // id is empty and success counts as false.
            const std::string status = offer->GetStatusText(session != nullptr ? session->get_CurrentMissionId() : "",
                                                            progress != nullptr && progress->success);
            return status.empty() ? text : status;
        }
        default:
            return text;
    }
}

// A text with a malformed placeholder costs a warning and is shown raw, so one bad translation
// does not stop the panel. Exceptions other than FormatException pass through.
std::string AdvisorPanel::FormatOrKeep(const std::string& text, const std::vector<std::string>& arguments) const {
    std::vector<FormatArg> args;
    for (const std::string& argument : arguments) args.emplace_back(argument);
    try {
        return CompositeFormat::Format(text, args);
    } catch (const engine::FormatException&) {
        Warn("advice text '" + text + "' does not take its placeholder");
        return text;
    }
}

// Actions sent here carry the panel's own object as sender, not that of the button pressed.
void AdvisorPanel::Send(const std::string& action, const std::any& data) {
    (void)VromiActionDispatch::SendAction(action, get_gameObject(), data);
}

}  // namespace game
