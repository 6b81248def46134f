#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/IVromiItemProvider.h"
#include "vromi/VromiStateMachineTypes.h"

namespace engine {
class Camera;
}

namespace game {

class BouncyScrollList;
class PurchaseInfo;
class StoreItemDefinition;
class VromiElementBase;
class VromiText;

// One bundle of store items: its caption, its own element, the list of what it
// contains (nested bundles and empty items left out) and one buy button.
class BundleScreen : public MonoSingleton<BundleScreen>,
                     public IVromiActionHandler,
                     public IVromiItemProvider,
                     public IVromiStateDataReceiver {
public:
    // actions handled
    static constexpr const char* BuyAction = "BundleBuy";
    // actions sent
    static constexpr const char* PurchasedAction = "BundlePurchased";
    static constexpr const char* ExitScreenAction = "ExitScreen";
    // Purchase context and grant reason of a bundle bought here.
    static constexpr std::int32_t kPurchaseContext = 11;

    // widgets (each optional)
    engine::Ref<VromiText> captionText;
    engine::Ref<VromiElementBase> bundleElement;
    engine::Ref<BouncyScrollList> contentList;

    // The open screen shows the data and rebuilds its list; without one the
    // screen is opened for it. Null does nothing.
    static void Show(const std::any& data);
    [[nodiscard]] StoreItemDefinition* get_Item() const { return item; }
    // A StoreItemDefinition* shows; anything else clears the item and changes nothing else.
    void SetItem(const std::any& data);
    // The data of the UI state that opened the screen: as Show hands it to an open one.
    void ReceiveStateData(const std::any& data) override;

    // lifecycle
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    // The bundle's store items reachable from it, without bundles and kind-0 items.
    void GetItems(const std::optional<std::string>& key, int first, int count, std::vector<std::any>& items) override;
    bool OnBundlePurchased(const std::shared_ptr<PurchaseInfo>& info, bool cancelled);

private:
    static const bool registered;
    void Buy();
    void Finish(StoreItemDefinition* bought, const char* action);

    StoreItemDefinition* item = nullptr;
    engine::Camera* camera = nullptr;
};

}  // namespace game
