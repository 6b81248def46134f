/*
 * Judges one of the player's weapons against a mission and puts the result on screen. ShowEquipped
 * turns a slot into a weapon id and hands over to Show, which rebuilds the judgement from scratch,
 * fills the texts, and then lets ShowIndicators and ShowPreview read that judgement. The 3D model
 * arrives later through a callback, which puts the owned modules on it and takes the flat picture
 * away. HandleAction uses the id, class and mission that the last Show stored, so what the change
 * button opens depends on that call.
 */
#include "screens/WeaponInfoPanel.h"

#include "app/AppRoot.h"
#include "core/CompositeFormat.h"
#include "core/FormatArg.h"
#include "core/ResourceUtils.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "missions/MissionLocation.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "screens/MissionRewardCard.h"
#include "screens/ScreenContext.h"
#include "screens/UiActionData.h"
#include "screens/WeaponPreview.h"
#include "screens/flow/StoreItemPreview.h"
#include "services/DeviceInfo.h"
#include "store/CarrouselScreen.h"
#include "store/CountLabels.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiElement.h"
#include "vromi/VromiText.h"
#include "weapons/GameHelpers.h"
#include "weapons/PlayerShooter.h"
#include "weapons/WeaponAdvice.h"

namespace game {

// The lambda runs during static initialisation, and the bool exists to give it a place to run. A
// new panel field that is to be registered needs its own line here.
const bool WeaponInfoPanel::registered = [] {
    engine::TypeRegistry::Register<WeaponInfoPanel, engine::MonoBehaviour>("WeaponInfoPanel")
        .Field("nameTexts", &WeaponInfoPanel::nameTexts)
        .Field("classTexts", &WeaponInfoPanel::classTexts)
        .Field("statTexts", &WeaponInfoPanel::statTexts)
        .Field("classOneObjects", &WeaponInfoPanel::classOneObjects)
        .Field("classThreeObjects", &WeaponInfoPanel::classThreeObjects)
        .Field("classTwoObjects", &WeaponInfoPanel::classTwoObjects)
        .Field("showMaxStat", &WeaponInfoPanel::showMaxStat)
        .Field("suitableObject", &WeaponInfoPanel::suitableObject)
        .Field("kindOneFailObject", &WeaponInfoPanel::kindOneFailObject)
        .Field("kindTwoFailObject", &WeaponInfoPanel::kindTwoFailObject)
        .Field("kindThreeFailObject", &WeaponInfoPanel::kindThreeFailObject)
        .Field("kindThreeWarnObject", &WeaponInfoPanel::kindThreeWarnObject)
        .Field("noWeaponWarnObject", &WeaponInfoPanel::noWeaponWarnObject)
        .Field("noWeaponFailObject", &WeaponInfoPanel::noWeaponFailObject)
        .Field("noWeaponOkObject", &WeaponInfoPanel::noWeaponOkObject)
        .Field("wrongClassObject", &WeaponInfoPanel::wrongClassObject)
        .Field("outOfRangeObject", &WeaponInfoPanel::outOfRangeObject)
        .Field("weaponOkObject", &WeaponInfoPanel::weaponOkObject)
        .Field("titleText", &WeaponInfoPanel::titleText)
        .Field("saleBadge", &WeaponInfoPanel::saleBadge)
        .Field("weaponPreview", &WeaponInfoPanel::weaponPreview)
        .Field("pictureObject", &WeaponInfoPanel::pictureObject);
    return true;
}();

namespace {

// The weapon slot whose emptiness the slot sale offer is about.
constexpr int kSlotSaleSlot = 2;

// The row kinds the panel tells apart, 0 to 2: a missing gun, an owned gun
// to equip, a part to upgrade; an equipped gun's rows count for none.
int KindIndex(const ObjectiveAdvice& row) {
    // The result is used directly as an index into Judgement::fail and Judgement::warn, which hold
    // three entries, so a fourth kind needs larger arrays too. A result of -1 tells Show to pass
    // over the row.
    if (dynamic_cast<const MissingWeaponAdvice*>(&row) != nullptr) return 0;
    if (dynamic_cast<const OwnedWeaponAdvice*>(&row) != nullptr) return 1;
    if (dynamic_cast<const PartUpgradeAdvice*>(&row) != nullptr) return 2;
    return -1;
}

// Compares whole ids after splitting the settings list, which happens again on each call. Without
// global settings no mission is class bound, so wrongClass stays false.
bool IsClassBound(const std::string& missionId) {
    const GlobalSettings* settings = GameDatabase::get_Instance().get_GlobalSettings();
    if (settings == nullptr) return false;
    for (const std::string& id : MissionDefinition::SplitIds(settings->get_ClassBoundMissions()))
        if (id == missionId) return true;
    return false;
}

// Falls back to 0 when the location, the session or the location's definition is missing. Show
// then tests index 0, which a weapon passes if its range maximum is at least 1.
std::int32_t LocationIndexOf(const MissionDefinition& mission) {
    const MissionLocation* location = mission.get_Location();
    const MissionSession* session = ScreenSession();
    const LocationDefinition* definition =
        location != nullptr && session != nullptr ? session->GetLocationDefinition(location->get_SceneName()) : nullptr;
    return definition != nullptr ? definition->GetIndexInGroup() : 0;
}

void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown) {
    for (const engine::Ref<engine::GameObject>& object : objects) ResourceUtils::SetActiveSafe(object.get(), shown);
}

}  // namespace

// The class is taken from the slot first because Show replaces it only when the id leads to a
// weapon. An empty slot therefore keeps its own class for the class texts, the judgement and the
// store lookup in HandleAction. A missing profile is treated like an empty slot.
void WeaponInfoPanel::ShowEquipped(int slot, const MissionDefinition* value) {
    weaponClass = PlayerShooter::CategoryForSlot(slot);
    const PlayerProfile* profile = ScreenProfile();
    Show(profile != nullptr ? profile->GetEquippedWeaponId(slot) : std::string(), value);
}

// With an id that has no weapon, the name texts keep their earlier content and weaponClass keeps
// its earlier value; the stat texts are still written, from the -1 defaults.
void WeaponInfoPanel::Show(const std::string& id, const MissionDefinition* value) {
    weaponId = id;
    // The mission is kept as a plain pointer and used again when the button is pressed, so it must
    // stay alive as long as the panel can be used.
    mission = value;
    auto* card = get_gameObject()->GetComponent<MissionRewardCard>();
    if (card != nullptr) card->Show(id, value);
    const WeaponRecord* record = GameDatabase::get_Instance().GetWeapon(id);
    const std::shared_ptr<WeaponDefinition> weapon = record != nullptr ? record->CreateDefinition() : nullptr;
    // The order matters: the maximum is worked out before the next call applies the player's owned
    // parts to weapon. Further down, maxWeapon is read whenever weapon is set.
    const std::shared_ptr<WeaponDefinition> maxWeapon = GameHelpers::ApplyTopParts(weapon.get());
    GameHelpers::ApplyOwnedParts(GameHelpers::FittedPartsOf(ScreenProfile()), weapon.get(), 0);
    // A full reset keeps flags of the previous weapon or mission from lingering. With a null
    // mission the flags below stay false, so an existing weapon shows as suitable.
    judgement = Judgement();
    judgement.hasWeapon = weapon != nullptr;
    float stat = -1.0f;
    float maxStat = -1.0f;
    if (weapon) {
        for (const engine::Ref<VromiText>& text : nameTexts)
            if (VromiText* label = text.get()) label->set_Text(weapon->GetDisplayName());
        stat = static_cast<float>(weapon->get_MainStat());
        maxStat = static_cast<float>(maxWeapon->get_MainStat());
        weaponClass = weapon->get_Class();
    }
    // The current stat must come first and the maximum second, since the pair format picks them by
    // position.
    const FormatArg stats[] = {FormatArg(stat), FormatArg(maxStat)};
    const std::string statText = showMaxStat ? CompositeFormat::Format(kStatPairFormat, stats) : stats[0].ToText();
    for (const engine::Ref<VromiText>& text : statTexts)
        if (VromiText* label = text.get()) label->set_Text(statText);
    // A weapon of the class the mission asks for is judged row by row from the advice table. One
    // of another class gets just the range test.
    if (mission != nullptr) {
        const std::int32_t objectiveClass = mission->FindObjectiveCategory();
        if (weaponClass == objectiveClass) {
            // No advice table at all counts as a failure of the first kind.
            const std::unique_ptr<WeaponAdvice> table = WeaponAdviceBuilder::BuildAdvice(mission, ScreenProfile(), weapon, true);
            if (!table) {
                judgement.fail[0] = true;
            } else {
                // Several rows may hit the same kind, and their results add up: one row can set
                // warn and another fail for it. States other than 1 and 2 leave no mark.
                for (std::int32_t i = 0; i < table->get_RowCount(); ++i) {
                    const ObjectiveAdvice* row = table->GetRow(i);
                    const int kind = row != nullptr ? KindIndex(*row) : -1;
                    if (kind < 0) continue;
                    if (row->GetState() == 1) judgement.warn[kind] = true;
                    if (row->GetState() == 2) judgement.fail[kind] = true;
                }
            }
        } else {
            // The location index is held against the range maximum less one: with a maximum of 4,
            // index 3 passes and index 4 warns. The test for a missing weapon has to come first,
            // as the second half reads through the pointer.
            judgement.warn[0] = !weapon || LocationIndexOf(*mission) > weapon->get_RangeMax() - 1;
            // A missing weapon warns too, but it is not reported as out of range.
            judgement.outOfRange = judgement.hasWeapon && judgement.warn[0];
        }
        // A failure outranks warnings in the summary: with fail[1] and warn[2] set, anyFail is
        // true and anyWarn false. The single warn[2] stays set, so its own indicator can still
        // show.
        judgement.anyFail = judgement.fail[0] || judgement.fail[1] || judgement.fail[2];
        judgement.anyWarn = !judgement.anyFail && (judgement.warn[0] || judgement.warn[1] || judgement.warn[2]);
        judgement.wrongClass = weaponClass != objectiveClass && IsClassBound(mission->get_Id());
    }
    // Both calls read the judgement and must come after it is complete.
    ShowIndicators();
    ShowPreview(record, card != nullptr);
    for (const engine::Ref<VromiText>& text : classTexts)
        if (VromiText* label = text.get())
            label->set_Text(UiHelpers::Localize(kClassTextKeyPrefix + WeaponDefinition::GetEnumText(weaponClass)));
    ShowAll(classOneObjects, weaponClass == 1);
    ShowAll(classThreeObjects, weaponClass == 3);
    ShowAll(classTwoObjects, weaponClass == 2);
}

// A wrong class hides the detailed indicators, which are all tied to right. The fail objects of
// the three kinds are independent and may show together. A warning of the second kind has no
// object of its own here; it just keeps suitableObject off.
void WeaponInfoPanel::ShowIndicators() {
    const Judgement& j = judgement;
    const bool right = !j.wrongClass;
    ResourceUtils::SetActiveSafe(suitableObject.get(), j.hasWeapon && !j.anyFail && !j.anyWarn && right);
    ResourceUtils::SetActiveSafe(kindOneFailObject.get(), j.hasWeapon && j.fail[0] && right);
    ResourceUtils::SetActiveSafe(kindTwoFailObject.get(), j.hasWeapon && j.fail[1] && right);
    ResourceUtils::SetActiveSafe(kindThreeFailObject.get(), j.hasWeapon && j.fail[2] && right);
    ResourceUtils::SetActiveSafe(kindThreeWarnObject.get(), j.hasWeapon && j.warn[2] && right);
    ResourceUtils::SetActiveSafe(noWeaponWarnObject.get(), !j.hasWeapon && j.anyWarn && right);
    ResourceUtils::SetActiveSafe(noWeaponFailObject.get(), !j.hasWeapon && j.anyFail && right);
    ResourceUtils::SetActiveSafe(noWeaponOkObject.get(), !j.hasWeapon && !j.anyFail && !j.anyWarn && right);
    ResourceUtils::SetActiveSafe(wrongClassObject.get(), j.wrongClass);
    ResourceUtils::SetActiveSafe(outOfRangeObject.get(), j.outOfRange);
    // Ignores warnings and the wrong class, so this object can be on together with
    // outOfRangeObject or wrongClassObject.
    ResourceUtils::SetActiveSafe(weaponOkObject.get(), j.hasWeapon && !j.anyFail);
}

void WeaponInfoPanel::SetTitle(const std::string& text) {
    if (VromiText* label = titleText.get()) label->set_Text(text);
}

// Switches the badge on but never off; with no badge or no item it returns before touching
// anything.
void WeaponInfoPanel::ShowSale(const StoreItemDefinition* item) {
    engine::GameObject* badge = saleBadge.get();
    if (badge == nullptr || item == nullptr) return;
    badge->SetActive(true);
    // the bound number: the badge's count label, and any other receiver on it
    const std::any percent(static_cast<std::int32_t>(item->GetSaleDiscountPercent()));
    // A std::any gives its value back only for the exact stored type, so receivers have to read a
    // std::int32_t.
    for (CountTextElement* count : badge->GetComponents<CountTextElement>()) count->SetItem(percent);
    VromiListItemData::SetItemOnReceivers(badge, percent);
}

void WeaponInfoPanel::ShowPreview(const WeaponRecord* record, bool hasRewardCard) {
    const Judgement& j = judgement;
    // On an object with a reward card, a failure of the first kind hides the preview as well;
    // without a card the weapon is still shown.
    const bool shown = j.hasWeapon && !j.wrongClass && (!hasRewardCard || !j.fail[0]);
    if (shown) {
        StoreItemDefinition* item = GameDatabase::get_Instance().GetStoreItem(weaponId);
        engine::Component* picture = pictureObject.get();
        if (item != nullptr && picture != nullptr && item->GetTextKey() != nullptr)
            (void)item->RequestAsset({}, picture->get_gameObject());
    }
    WeaponPreview* preview = weaponPreview.get();
    // The picture was requested above, so a panel without a 3D preview still gets one.
    if (preview == nullptr) return;
    ResourceUtils::SetActiveSafe(preview->get_gameObject(), shown);
    if (!shown) return;
    // The model may arrive after the panel is gone. The reference is looked up again at that time,
    // and OnModelLoaded copes with a null panel.
    const engine::Ref<WeaponInfoPanel> self(this);
    preview->ShowWeapon(record, [self, record](engine::GameObject* model) { OnModelLoaded(self.get(), record, model); });
}

void WeaponInfoPanel::OnModelLoaded(WeaponInfoPanel* panel, const WeaponRecord* record, engine::GameObject* model) {
    // A failed or superseded load reports null. The picture then stays and the camera keeps
    // running.
    if (model == nullptr) return;
    if (panel == nullptr) {
        // With no panel left to show the model, nothing else here would take it, so it is
        // destroyed.
        engine::Object::Destroy(model);
        return;
    }
    // Modules can go on at this point because WeaponPreview has collected the model's mounts
    // before it runs this callback.
    if (WeaponPreview* preview = panel->weaponPreview.get(); preview != nullptr && record != nullptr)
        preview->ApplyModules(record, StoreItemPreview::OwnedModulesOrEmpty(record->get_Id()));
    if (engine::Component* picture = panel->pictureObject.get())
        ResourceUtils::SetActiveSafe(picture->get_gameObject(), false);
    // The preview draws the gun; the root camera makes way.
    if (AppRoot::get_Exists())
        if (engine::Camera* camera = AppRoot::get_Instance()->get_Camera()) camera->set_enabled(false);
}

// The group is looked up by the class's text, and its order decides which weapon wins. Listings
// without an item, and items without a weapon, are passed over.
WeaponDefinition* WeaponInfoPanel::FindFirstListedWeapon(std::int32_t weaponClass) {
    if (!GameDatabase::get_Exists()) return nullptr;
    const auto* group = GameDatabase::get_Instance().GetStoreListingGroup(WeaponDefinition::GetEnumText(weaponClass));
    if (group == nullptr) return nullptr;
    for (const auto& listing : *group) {
        if (listing == nullptr) continue;
        StoreItemDefinition* item = listing->GetStoreItem();
        WeaponDefinition* weapon = item != nullptr ? item->GetWeaponDefinition() : nullptr;
        if (weapon != nullptr && !weapon->get_ShowFlagB() && !listing->IsHidden()) return weapon;
    }
    return nullptr;
}

// Every condition has to hold before the offer is sent; the first that does not ends the call
// without a trace, so a later press can try again.
void WeaponInfoPanel::OfferSlotSale() {
    PlayerProfile* profile = ScreenProfile();
    if (profile == nullptr || !AppRoot::get_Exists()) return;
    const GlobalSettings* settings = GameDatabase::get_Instance().get_GlobalSettings();
    if (settings != nullptr && profile->GetIdFlag(settings->get_SlotSaleEndFlagId())) return;
    if (!profile->GetEquippedWeaponId(kSlotSaleSlot).empty() || profile->get_SlotOfferShown()) return;
    if (!DeviceInfo::get_Exists() || !DeviceInfo::get_HasTrustedTime()) return;
    StoreItemDefinition* sale = GameDatabase::get_Instance().GetStoreItem(StoreItemDefinition::SlotSaleItemId);
    if (sale == nullptr || sale->IsOwned() || !sale->get_HasActiveSale()) return;
    // Marked as shown before the action goes out, so a repeated press stops at the check above
    // whatever becomes of the action.
    profile->set_SlotOfferShown(true);
    (void)VromiActionDispatch::SendAction(UiActionData::ShowSaleOfferAction, AppRoot::get_Instance()->get_gameObject(),
                                          std::any(std::make_shared<UiActionData>(nullptr, nullptr, false, std::any())));
}

// The const_cast is there to fit the request's parameter type. A panel shown without a mission
// passes null on.
void WeaponInfoPanel::OpenCarrousel(const std::string& id) const {
    // The carousel opens on the weapon as a starting point, for the panel's mission.
    CarrouselScreen::ShowRequest(CarrouselRequest(id, 0, true, const_cast<MissionDefinition*>(mission), nullptr, 0));
}

// Returns false for other actions, so the caller can tell they were not handled here.
bool WeaponInfoPanel::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    if (action != kChangeWeaponAction) return false;
    if (!weaponId.empty()) {
        OpenCarrousel(weaponId);
    } else if (const WeaponDefinition* first = FindFirstListedWeapon(weaponClass)) {
        // The sale offer belongs to the empty-slot branch: a filled slot of the same class goes
        // straight to its own weapon.
        if (weaponClass == kSlotSaleClass) OfferSlotSale();
        OpenCarrousel(first->get_Id());
    }
    (void)VromiActionDispatch::SendAction(kShowCarrouselAction, get_gameObject(), {});
    // The action counts as handled, and the carousel screen has been asked for, even when the
    // class has no listed weapon and no request was made.
    return true;
}

}  // namespace game
