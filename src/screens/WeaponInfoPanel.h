#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class MissionDefinition;
class StoreItemDefinition;
class VromiText;
class WeaponDefinition;
class WeaponPreview;
class WeaponRecord;

// One of the player's weapons judged against the mission about to be played:
// its name and class, and indicator objects that say whether it suits the
// mission or what is wrong, and a 3D model of it with the player's parts.
// Its one action opens the store on the weapon, or for an empty slot on the
// first weapon of the slot's class that is on sale.
class WeaponInfoPanel : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    static constexpr const char* kChangeWeaponAction = "ChangeWeapon";
    static constexpr const char* kShowCarrouselAction = "ShowCarrouselScreen";
    // The weapon class whose empty slot may bring the one-time slot sale offer.
    static constexpr std::int32_t kSlotSaleClass = 2;
    // The stat beside its fully upgraded value (showMaxStat).
    static constexpr const char* kStatPairFormat = "{0}/{1}";
    // A class text is the localized key of this prefix and the class's name.
    static constexpr const char* kClassTextKeyPrefix = "weapon_class_";

    // What the judgement found, as the indicators show it.
    struct Judgement {
        bool hasWeapon = false;
        bool fail[3] = {false, false, false};
        bool warn[3] = {false, false, false};
        bool anyFail = false;
        bool anyWarn = false;
        bool wrongClass = false;
        bool outOfRange = false;
    };

    void ShowEquipped(int slot, const MissionDefinition* mission);
    void Show(const std::string& weaponId, const MissionDefinition* mission);
    [[nodiscard]] const std::string& get_WeaponId() const { return weaponId; }
    [[nodiscard]] std::int32_t get_WeaponClass() const { return weaponClass; }
    [[nodiscard]] const Judgement& get_Judgement() const { return judgement; }
    void SetTitle(const std::string& text);
    // Shows the sale badge with the item's sale discount in percent; null-safe.
    void ShowSale(const StoreItemDefinition* item);
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    // The first weapon of the class's store listing group that is neither kept
    // out of store groups nor on a hidden listing; null when none is.
    [[nodiscard]] static WeaponDefinition* FindFirstListedWeapon(std::int32_t weaponClass);

    std::vector<engine::Ref<VromiText>> nameTexts;
    std::vector<engine::Ref<VromiText>> classTexts;
    std::vector<engine::Ref<VromiText>> statTexts;
    std::vector<engine::Ref<engine::GameObject>> classOneObjects;
    std::vector<engine::Ref<engine::GameObject>> classThreeObjects;
    std::vector<engine::Ref<engine::GameObject>> classTwoObjects;
    bool showMaxStat = false;
    engine::Ref<engine::GameObject> suitableObject;
    engine::Ref<engine::GameObject> kindOneFailObject;
    engine::Ref<engine::GameObject> kindTwoFailObject;
    engine::Ref<engine::GameObject> kindThreeFailObject;
    engine::Ref<engine::GameObject> kindThreeWarnObject;
    engine::Ref<engine::GameObject> noWeaponWarnObject;
    engine::Ref<engine::GameObject> noWeaponFailObject;
    engine::Ref<engine::GameObject> noWeaponOkObject;
    engine::Ref<engine::GameObject> wrongClassObject;
    engine::Ref<engine::GameObject> outOfRangeObject;
    engine::Ref<engine::GameObject> weaponOkObject;
    engine::Ref<VromiText> titleText;
    // its item receivers take the discount in percent
    engine::Ref<engine::GameObject> saleBadge;
    engine::Ref<WeaponPreview> weaponPreview;
    // a flat picture, shown until the model has loaded
    engine::Ref<engine::Component> pictureObject;

private:
    static const bool registered;
    void ShowIndicators();
    void ShowPreview(const WeaponRecord* record, bool hasRewardCard);
    static void OnModelLoaded(WeaponInfoPanel* panel, const WeaponRecord* record, engine::GameObject* model);
    // Makes the sale offer of an empty slot once, when its conditions hold.
    static void OfferSlotSale();
    void OpenCarrousel(const std::string& id) const;

    std::string weaponId;
    std::int32_t weaponClass = 0;
    const MissionDefinition* mission = nullptr;
    Judgement judgement;
};

}  // namespace game
