#pragma once

#include <any>
#include <string>

#include "core/MonoSingleton.h"
#include "core/MulticastEvent.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "storage/DateTime.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

class StoreItemDefinition;
class StoreSaleDefinition;
class VromiElementBase;

// The menu button of the special offer with its sale countdown: shown once
// the trusted clock answers while the offer's item is on sale and not owned;
// hidden in missions, behind blocking screens, once owned or when the sale ends.
// Awake adds one watcher to the offer's item (keeping its sales live) and
// destroy takes it back.
class SpecialOfferButton : public MonoSingleton<SpecialOfferButton>, public IVromiActionHandler {
public:
    static constexpr const char* SpecialOfferPressedAction = "SpecialOfferPressed";
    // The countdown's format and option.
    static constexpr std::int32_t kCountdownFormat = 3;
    static constexpr std::int32_t kCountdownOption = 2;

    engine::Ref<VromiElementBase> countdownLabel;
    engine::Ref<engine::GameObject> buttonObject;

    // Follows the UI frame's panel: true shows the button only while it is shown.
    static void SetVisible(bool visible);
    [[nodiscard]] static bool IsBlockingScreenOpen();

    // lifecycle
    void Awake() override;
    void Start() override { TryShow(); }
    void Update() override;
    void OnDestroy() override;

    void TryShow();
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    // Each handler is removed once, however often this runs.
    void Unsubscribe();
    void OnItemChanged();
    void OnSaleEnded();

    [[nodiscard]] bool get_Initialised() const { return initialised; }
    [[nodiscard]] bool get_Shown() const { return shown; }
    // The offer shown, null while hidden for good.
    [[nodiscard]] StoreItemDefinition* get_Item() const { return item.get(); }

private:
    static const bool registered;
    [[nodiscard]] static StoreItemDefinition* FindOfferItem();
    void Hide();

    bool initialised = false;
    bool shown = false;
    engine::Ref<StoreSaleDefinition> sale;
    engine::Ref<StoreItemDefinition> item;
    // The item Awake added its watcher to.
    engine::Ref<StoreItemDefinition> watchedItem;
    MulticastEvent<>::Connection itemChanged;
    MulticastEvent<StoreSaleDefinition*, const DateTime&>::Connection saleEnded;
};

}  // namespace game
