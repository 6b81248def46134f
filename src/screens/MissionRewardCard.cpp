/*
 * Shows what a mission pays, where it takes place and what its location offers. The reward card
 * builds a combined reward item and hands it to a showcase, the variant switch activates the
 * widgets matching the mission's key, and the offer panel looks up the store link of the mission's
 * location. Each widget reference is optional and checked before use. The offer panel receives its
 * entry through set_Data, while its Update keeps two objects in step with the showcase's open
 * button.
 */
#include "screens/MissionRewardCard.h"

#include <array>

#include "core/CompositeFormat.h"
#include "core/ResourceUtils.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/LocationStoreLink.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "missions/MissionListEntry.h"
#include "missions/MissionLocation.h"
#include "profile/PlayerProfile.h"
#include "screens/ItemShowcasePanel.h"
#include "screens/ScreenContext.h"
#include "store/UiHelpers.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace game {

const bool MissionRewardCard::registered = [] {
    engine::TypeRegistry::Register<MissionRewardCard, engine::MonoBehaviour>("MissionRewardCard")
        .Field("missionButton", &MissionRewardCard::missionButton)
        .Field("locationCountText", &MissionRewardCard::locationCountText)
        .Field("rewardShowcase", &MissionRewardCard::rewardShowcase)
        .Field("costText", &MissionRewardCard::costText);
    return true;
}();

// Registered without a base type, unlike the components here: it is a plain element of the
// switch's variants list.
const bool MissionVariantEntry::registered = [] {
    engine::TypeRegistry::Register<MissionVariantEntry>("MissionVariantEntry")
        .Field("key", &MissionVariantEntry::key)
        .Field("widget", &MissionVariantEntry::widget);
    return true;
}();

const bool MissionVariantSwitch::registered = [] {
    engine::TypeRegistry::Register<MissionVariantSwitch, engine::MonoBehaviour>("MissionVariantSwitch")
        .Field("variants", &MissionVariantSwitch::variants)
        .Field("highlightObject", &MissionVariantSwitch::highlightObject);
    return true;
}();

const bool LocationOfferPanel::registered = [] {
    engine::TypeRegistry::Register<LocationOfferPanel, engine::MonoBehaviour>("LocationOfferPanel")
        .Field("showcase", &LocationOfferPanel::showcase)
        .Field("detailText", &LocationOfferPanel::detailText)
        .Field("subtitleText", &LocationOfferPanel::subtitleText)
        .Field("titleText", &LocationOfferPanel::titleText)
        .Field("openButtonHiddenObject", &LocationOfferPanel::openButtonHiddenObject)
        .Field("openButtonShownObject", &LocationOfferPanel::openButtonShownObject);
    return true;
}();

namespace {

constexpr int kHighlightedMode = 5;
constexpr int kPlainMode = 1;

}  // namespace

MissionRewardItem MissionRewardItem::For(const MissionDefinition* mission) {
    MissionRewardItem reward;
    if (mission == nullptr) return reward;
    // Without a currency the grant stays null and Combine is given only the mission's store item,
    // if there is one.
    if (const std::string currency = mission->GetRewardCurrency(); !currency.empty()) {
        reward.grant = engine::ScriptableObject::CreateInstance<StoreItemDefinition>();
        reward.grant->Init(StoreItemDefinition::kKindWalletItem, currency, mission->get_Reward());
    }
    // Combine receives a raw pointer to the grant, so the struct holds both items and the grant
    // lives as long as the combined one.
    reward.shown = StoreItemDefinition::Combine(reward.grant.get(), mission->GetStoreItem());
    return reward;
}

void MissionRewardCard::Show(const std::string&, const MissionDefinition* mission) {
    // A null mission leaves the card showing what it had.
    if (mission == nullptr) return;
    // The getter holds the bare mission pointer, so the mission must outlive its use by the
    // button. The payload's type is const MissionDefinition*, exactly what
    // MissionStartPanel::HandleAction casts to.
    if (VromiButton* button = missionButton.get())
        button->set_ActionDataGetter([mission] { return std::any(mission); });
    if (VromiText* text = costText.get()) text->set_Text(std::to_string(mission->get_MeterCost()));
    if (VromiText* text = locationCountText.get()) {
        const PlayerProfile* profile = ScreenProfile();
        const MissionLocation* location = mission->get_Location();
        // Falls back to 0 when there is no profile or the mission has no location, so the text is
        // still written.
        const std::int32_t count =
            profile != nullptr && location != nullptr ? profile->GetLocationCounter(location->get_LocationId()) : 0;
        const std::array<FormatArg, 1> args{FormatArg(count)};
        text->set_Text(CompositeFormat::Format(UiHelpers::Localize(kLocationCountFormat), args));
    }
    if (ItemShowcasePanel* showcase = rewardShowcase.get()) {
        // Stored in the member before the showcase gets the raw pointer, so the item outlives this
        // call. Without a showcase the reward is not rebuilt, and get_RewardItem keeps its former
        // result.
        reward = MissionRewardItem::For(mission);
        showcase->Show(reward.shown.get(), nullptr);
    }
}

void MissionVariantSwitch::Show(const MissionDefinition* mission, bool highlighted) {
    // Returns before anything is touched, the highlight object included.
    if (variants.empty() || mission == nullptr) return;
    // The mission's display key: its record's constant text.
    const std::string key = mission->get_ConstantText();
    // Every entry is visited, so entries sharing the key are all shown, and if none matches all
    // the widgets are hidden. The display mode is set only on a match, after its object is
    // activated.
    for (const MissionVariantEntry& entry : variants) {
        VromiWidget* widget = entry.widget.get();
        if (widget == nullptr) continue;
        const bool match = entry.key == key;
        ResourceUtils::SetActiveSafe(widget->get_gameObject(), match);
        if (match) UiHelpers::SetDisplayMode(widget, highlighted ? kHighlightedMode : kPlainMode);
    }
    // Follows the flag alone, whether or not a variant matched.
    ResourceUtils::SetActiveSafe(highlightObject.get(), highlighted);
}

void LocationOfferPanel::set_Data(const std::any& value) {
    // The pointer form of any_cast gives null for another type instead of throwing. The match is
    // exact: a bare MissionListEntry pointer is ignored.
    const auto* entry = std::any_cast<std::shared_ptr<MissionListEntry>>(&value);
    if (entry == nullptr || *entry == nullptr) return;
    // Sharing ownership keeps the entry alive for as long as the panel refers to it.
    data = *entry;
    const MissionDefinition* mission = data->mission;
    if (mission == nullptr) return;
    const MissionLocation* location = mission->get_Location();
    // Assigned before the null check, so get_Offer reports null for a mission without a location
    // or link, while the texts stay as they were.
    offer = location != nullptr && GameDatabase::get_Exists()
                ? GameDatabase::get_Instance().GetLocationStoreLink(location->get_RecordKey())
                : nullptr;
    if (offer == nullptr) return;
    if (VromiText* text = titleText.get()) text->set_Text(offer->GetText(1));
    if (VromiText* text = subtitleText.get()) text->set_Text(offer->GetText(2));
    if (VromiText* text = detailText.get()) text->set_Text(offer->GetText(3));
    ItemShowcasePanel* panel = showcase.get();
    StoreItemDefinition* item = offer->get_StoreItem();
    // The three texts are already written here, so an offer without a store item still shows them.
    if (item == nullptr || panel == nullptr) return;
    panel->Show(item, nullptr);
    // Written after Show, so the offer's fourth text has the last word over a description set
    // there.
    if (VromiText* text = panel->descriptionText.get()) text->set_Text(offer->GetText(4));
}

void LocationOfferPanel::Update() {
    ItemShowcasePanel* panel = showcase.get();
    engine::Component* button = panel != nullptr ? panel->openButton.get() : nullptr;
    // All three must be present; otherwise neither object changes.
    if (openButtonHiddenObject.get() == nullptr || openButtonShownObject.get() == nullptr || button == nullptr) return;
    // Being active in the hierarchy also takes the parents into account, so a button under an
    // inactive parent counts as not shown. The two objects are then set to opposite states.
    const bool shown = button->get_gameObject()->get_activeInHierarchy();
    ResourceUtils::SetActiveSafe(openButtonShownObject.get(), shown);
    ResourceUtils::SetActiveSafe(openButtonHiddenObject.get(), !shown);
}

}  // namespace game
