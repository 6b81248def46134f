#include "screens/WeaponInfoPanel.h"

#include "core/ResourceUtils.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "missions/MissionLocation.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "screens/MissionRewardCard.h"
#include "screens/ScreenContext.h"
#include "store/CarrouselScreen.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiElement.h"
#include "vromi/VromiText.h"
#include "weapons/PlayerShooter.h"
#include "weapons/WeaponAdvice.h"

namespace game {

const bool WeaponInfoPanel::registered = [] {
    engine::TypeRegistry::Register<WeaponInfoPanel, engine::MonoBehaviour>("WeaponInfoPanel")
        .Field("nameTexts", &WeaponInfoPanel::nameTexts)
        .Field("classTexts", &WeaponInfoPanel::classTexts)
        .Field("classOneObjects", &WeaponInfoPanel::classOneObjects)
        .Field("classThreeObjects", &WeaponInfoPanel::classThreeObjects)
        .Field("classTwoObjects", &WeaponInfoPanel::classTwoObjects)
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
        .Field("saleBadge", &WeaponInfoPanel::saleBadge);
    return true;
}();

namespace {

// The row kinds the panel tells apart, 0 to 2: a missing gun, an owned gun
// to equip, a part to upgrade; an equipped gun's rows count for none.
int KindIndex(const ObjectiveAdvice& row) {
    if (dynamic_cast<const MissingWeaponAdvice*>(&row) != nullptr) return 0;
    if (dynamic_cast<const OwnedWeaponAdvice*>(&row) != nullptr) return 1;
    if (dynamic_cast<const PartUpgradeAdvice*>(&row) != nullptr) return 2;
    return -1;
}

bool IsClassBound(const std::string& missionId) {
    const GlobalSettings* settings = GameDatabase::get_Instance().get_GlobalSettings();
    if (settings == nullptr) return false;
    for (const std::string& id : MissionDefinition::SplitIds(settings->get_ClassBoundMissions()))
        if (id == missionId) return true;
    return false;
}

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

void WeaponInfoPanel::ShowEquipped(int slot, const MissionDefinition* value) {
    weaponClass = PlayerShooter::CategoryForSlot(slot);
    const PlayerProfile* profile = ScreenProfile();
    Show(profile != nullptr ? profile->GetEquippedWeaponId(slot) : std::string(), value);
}

void WeaponInfoPanel::Show(const std::string& id, const MissionDefinition* value) {
    weaponId = id;
    mission = value;
    if (auto* card = get_gameObject()->GetComponent<MissionRewardCard>()) card->Show(id, value);
    const WeaponRecord* record = GameDatabase::get_Instance().GetWeapon(id);
    const std::shared_ptr<WeaponDefinition> weapon = record != nullptr ? record->CreateDefinition() : nullptr;
    judgement = Judgement();
    judgement.hasWeapon = weapon != nullptr;
    if (weapon) {
        for (const engine::Ref<VromiText>& text : nameTexts)
            if (VromiText* label = text.get()) label->set_Text(weapon->GetDisplayName());
        weaponClass = weapon->get_Class();
    }
    if (mission != nullptr) {
        const std::int32_t objectiveClass = mission->FindObjectiveCategory();
        if (weaponClass == objectiveClass) {
            const std::unique_ptr<WeaponAdvice> table = WeaponAdviceBuilder::BuildAdvice(mission, ScreenProfile(), weapon, true);
            if (!table) {
                judgement.fail[0] = true;
            } else {
                for (std::int32_t i = 0; i < table->get_RowCount(); ++i) {
                    const ObjectiveAdvice* row = table->GetRow(i);
                    const int kind = row != nullptr ? KindIndex(*row) : -1;
                    if (kind < 0) continue;
                    if (row->GetState() == 1) judgement.warn[kind] = true;
                    if (row->GetState() == 2) judgement.fail[kind] = true;
                }
            }
        } else {
            judgement.warn[0] = !weapon || LocationIndexOf(*mission) > weapon->get_RangeMax() - 1;
            judgement.outOfRange = judgement.hasWeapon && judgement.warn[0];
        }
        judgement.anyFail = judgement.fail[0] || judgement.fail[1] || judgement.fail[2];
        judgement.anyWarn = !judgement.anyFail && (judgement.warn[0] || judgement.warn[1] || judgement.warn[2]);
        judgement.wrongClass = weaponClass != objectiveClass && IsClassBound(mission->get_Id());
    }
    ShowIndicators();
    for (const engine::Ref<VromiText>& text : classTexts)
        if (VromiText* label = text.get()) label->set_Text(weapon ? weapon->GetClassDisplayName() : std::string());
    ShowAll(classOneObjects, weaponClass == 1);
    ShowAll(classThreeObjects, weaponClass == 3);
    ShowAll(classTwoObjects, weaponClass == 2);
}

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
    ResourceUtils::SetActiveSafe(weaponOkObject.get(), j.hasWeapon && !j.anyFail);
}

void WeaponInfoPanel::SetTitle(const std::string& text) {
    if (VromiText* label = titleText.get()) label->set_Text(text);
}

void WeaponInfoPanel::ShowSale(const StoreItemDefinition* item) {
    engine::GameObject* badge = saleBadge.get();
    if (badge == nullptr || item == nullptr) return;
    badge->SetActive(true);
    VromiListItemData::SetItemOnReceivers(badge, std::any(static_cast<std::int32_t>(item->GetSaleDiscountPercent())));
}

bool WeaponInfoPanel::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    if (action != kChangeWeaponAction) return false;
    // The carousel opens on the panel's weapon as a starting point, for the panel's mission.
    if (!weaponId.empty())
        CarrouselScreen::ShowRequest(
            CarrouselRequest(weaponId, 0, true, const_cast<MissionDefinition*>(mission), nullptr, 0));
    (void)VromiActionDispatch::SendAction(kShowCarrouselAction, get_gameObject(), {});
    return true;
}

}  // namespace game
