#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "screens/ListPager.h"
#include "storage/DateTime.h"
#include "store/CarrouselItemData.h"
#include "store/StoreItemSaleData.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiElement.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class CountdownText;
class CountdownTextElement;
class MissionDefinition;
class VromiButton;
class VromiText;
class WeaponInfoPanel;
class WeaponNamePanel;

// The shown state of one carousel entry: its name, the gun's information and
// name panels, whether the player owns it (re-checked at most twice a second
// until the next fill) and its sale badge. The entry is selected while the list's
// pager stands on it.
class CarrouselListEntry : public StoreItemSaleData {
public:
    static constexpr double kOwnedCheckSeconds = 0.5;
    static constexpr std::int32_t kCountdownFormat = 2;
    // Shown before the countdown's time.
    static constexpr const char* kCountdownLabelKey = "carrousel_sale_countdown";

    engine::Ref<VromiText> nameText;
    engine::Ref<WeaponInfoPanel> infoPanel;
    engine::Ref<VromiButton> selectButton;
    engine::Ref<engine::GameObject> ownedMarker;
    engine::Ref<engine::GameObject> saleBadge;
    engine::Ref<WeaponNamePanel> namePanel;
    engine::Ref<ListPager> pager;
    // Shows the countdown of the listing's running scheduled sale.
    engine::Ref<CountdownTextElement> countdownElement;

    // The device's UTC clock; tests move it.
    static inline std::function<DateTime()> Clock = [] { return DateTime::get_UtcNow(); };

    // Only a CarrouselItemData is taken; other values are ignored.
    void SetData(const std::any& value);
    void ApplyItem(const std::any& item) override { SetData(item); }
    // Per frame.
    void Refresh();
    // The listing's running scheduled sale counts down, unless the gun is owned.
    void UpdateCountdown();
    [[nodiscard]] const std::shared_ptr<CountdownText>& get_Countdown() const { return countdown; }
    [[nodiscard]] bool IsSelected() const;
    [[nodiscard]] std::any GetActionData() const;
    void ClearSale();
    [[nodiscard]] const std::optional<CarrouselItemData>& get_Data() const { return data; }
    [[nodiscard]] bool get_Owned() const { return owned; }

private:
    [[nodiscard]] bool IsWeaponOwned() const;
    void ShowInfo();

    std::optional<CarrouselItemData> data;
    bool owned = false;
    std::shared_ptr<CountdownText> countdown;
    // So that the first check runs at once.
    DateTime lastOwnedCheck = Clock().AddSeconds(-2.0);
};

// A carousel row: its entry refreshed every frame; the pager is the one above
// it. The row shows a copy of the model registered under its gun's id by name
// (NamedObjectRegistry); while models are registered, a gun without one cannot
// be chosen. A selected row announces its model once per copy.
class CarrouselListItem : public VromiElement<CarrouselListEntry> {
public:
    static constexpr const char* kMenuPath = "Vromi/VromiElement CarrouselListItem";
    static constexpr const char* kModelReadyAction = "CarrouselModelReady";

    void Awake() override;
    void Update() override;
    void UpdateModel();
    void DestroyModel();
    [[nodiscard]] engine::GameObject* get_Model() const { return model.get(); }
    [[nodiscard]] const std::string& get_ModelKey() const { return modelKey; }

private:
    static const bool registered;

    engine::Ref<engine::GameObject> model;
    std::string modelKey;
    bool readySent = false;
};

// The carousel list's pager: a tapped or scrolled entry becomes its action
// with the entry's index (the screen's select-weapon action); while its send
// flag is clear it neither sends nor takes the action.
class CarrouselPager : public ProviderListPager, public IVromiActionHandler {
public:
    std::string actionName;
    bool send = true;
    engine::Ref<engine::GameObject> indicator;

    void Start() override;
    void Update() override;
    // Takes its own action with a boxed index: scrolls there, or, while the
    // list is being touched, once the touch is over.
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    [[nodiscard]] std::function<void()> GetSelectAction(int item);
    // Settling on an entry selects it.
    [[nodiscard]] SnapAction GetSnapAction(int item) override;
    [[nodiscard]] std::optional<int> get_QueuedIndex() const { return queued; }

private:
    static const bool registered;
    [[nodiscard]] bool ListBusy() const;
    void ScrollTo(int item);

    std::optional<int> queued;
};

}  // namespace game
