#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "vromi/VromiElement.h"

namespace game {

class ContentEntry;
class ItemDefinition;
class VromiText;
class VromiTextCounter;

// A fixed amount a screen shows on a currency display (a price, a reward).
class DisplayAmount {
public:
    std::int64_t Amount = 0;
};

class CurrencyDisplayData;

// Finishes one icon load. A load that finishes after the display was bound
// again (or is gone) is dropped, so icons neither land on a reused row nor pile up.
class PrefabLoadCallback {
public:
    using Done = std::function<void(engine::GameObject*)>;
    PrefabLoadCallback(Done done_, engine::Transform* anchor_, CurrencyDisplayData* display_,
                       std::weak_ptr<const bool> live_)
        : done(std::move(done_)), anchor(anchor_), display(display_), live(std::move(live_)) {}
    void Invoke(bool ok) const;

private:
    Done done;
    engine::Ref<engine::Transform> anchor;
    CurrencyDisplayData* display;
    std::weak_ptr<const bool> live;
};

// The data object of a currency display: the wallet balance of one currency,
// or a bound fixed amount, as text or a count-up, in the currency's colours,
// with its icon under an anchor. Refreshing can be suspended while rewards fly in.
class CurrencyDisplayData : public VromiListItemData {
public:
    static constexpr const char* AmountNumberFormat = "N0";

    // settings
    std::string CurrencyId;
    std::int64_t Amount = 0;
    engine::Ref<VromiTextCounter> counter;
    engine::Ref<VromiText> text;
    engine::Ref<engine::Transform> iconAnchor;
    bool UseAltIcon = false;
    bool UsePriceFormat = false;
    bool UseWalletBalance = false;
    float RefreshInterval = 1.0f;
    bool KeepTextColours = false;

    void ApplyItem(const std::any& data) override;
    // The balance again; the text written only when the amount changed.
    void Refresh();
    void RefreshIcon();
    // With a counter: the delta added to the shown amount and counted to.
    void AddAndCountTo(std::int64_t delta);
    [[nodiscard]] bool get_SuspendRefresh() const { return suspended; }
    // Clearing the suspension refreshes at once.
    void set_SuspendRefresh(bool value);
    [[nodiscard]] engine::GameObject* get_IconInstance() const { return iconInstance.get(); }
    void set_IconInstance(engine::GameObject* value) { iconInstance = value; }
    void ApplyItemColors(ItemDefinition* currency, VromiText* target) const;
    // Starts an icon load for the current bind; false when there is no icon to load.
    bool LoadIcon(PrefabLoadCallback::Done done, engine::Transform* anchor);
    // The finishing step of a new load, which drops every earlier one.
    [[nodiscard]] std::shared_ptr<PrefabLoadCallback> BeginIconLoad(PrefabLoadCallback::Done done,
                                                                   engine::Transform* anchor);
    [[nodiscard]] bool IsIconAvailable();
    [[nodiscard]] const std::string& get_LastText() const { return lastText; }
    [[nodiscard]] const std::string& get_IconPath() const { return iconPath; }
    // Chosen from the currency record at each bind; a screen may show another icon.
    void set_IconPath(std::string value) { iconPath = std::move(value); }
    [[nodiscard]] int get_RefreshCount() const { return refreshWrites; }

private:
    friend class PrefabLoadCallback;
    [[nodiscard]] std::string AmountText();
    void ChooseIconPath();
    bool EnsureIconAvailable(const std::function<void(bool)>& next);
    void FindIconEntry();
    // Loaded: next(true); not on the device: downloaded, then prepared; else prepared.
    bool RequestIconEntry(const std::function<void(bool)>& next);
    static void RetargetAnchorTransition(engine::Transform& anchor, engine::GameObject& icon);
    void InstantiateIcon(const PrefabLoadCallback::Done& done, engine::Transform* anchor);
    void DestroyIcon();
    void StartIconLoad();

    const DisplayAmount* boundAmount = nullptr;
    std::optional<DisplayAmount> boundCopy;
    std::int64_t lastShown = std::numeric_limits<std::int64_t>::min();
    std::string iconCurrency;
    std::string iconPath;
    ItemDefinition* currencyRecord = nullptr;
    std::string lastText;
    bool suspended = false;
    engine::Ref<engine::GameObject> iconPrefab;
    std::shared_ptr<ContentEntry> contentEntry;
    engine::Ref<engine::GameObject> iconInstance;
    // The load of the current bind; replacing it drops the earlier one.
    std::shared_ptr<const bool> currentLoad;
    int refreshWrites = 0;
};

// The currency display component: refreshes its data object every refresh
// interval of the game clock while not suspended. The interval runs on the
// game clock rather than the local wall time, so that a run paced by the
// fixed frame step refreshes on the same frames however fast the host is.
class CurrencyBasic : public VromiElement<CurrencyDisplayData> {
public:
    static constexpr const char* kMenuPath = "KS UI/VromiElement CurrencyBasic";
    // Screens bind the data object themselves; the element's own value hook does nothing.
    void SetItem(const std::any&) override {}
    void Update() override;
    [[nodiscard]] CurrencyDisplayData& get_Data() { return data; }

private:
    static const bool registered;
    float untilRefresh = 0.0f;  // the first update refreshes at once
};

}  // namespace game
