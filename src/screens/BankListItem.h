#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "screens/StoreRowLoad.h"
#include "store/StoreItemSaleData.h"
#include "vromi/VromiElement.h"

namespace game {

class AssetReference;
class VromiButton;
class VromiText;

// A store row that links to a listing group: the listing's titles and banner
// and the group's sale.
class ListingGroupData : public StoreItemSaleData {
public:
    // Starts loading the banner at `path` under `parent`; `delivered` receives
    // the instance. Empty: the banner's asset reference loads it.
    using BannerLoader =
        std::function<bool(const std::string& path, std::function<void(engine::GameObject*)> delivered, engine::GameObject* parent)>;

    // widgets (each optional)
    engine::Ref<VromiText> titleText;
    engine::Ref<VromiText> subtitleText;
    engine::Ref<engine::Transform> bannerAnchor;
    engine::Ref<VromiButton> openButton;
    BannerLoader bannerLoader;

    ListingGroupData();
    ~ListingGroupData() override;

    // Only a group-linking StoreListingDefinition* is shown; other data leaves the row as it was.
    void ApplyItem(const std::any& data) override;
    [[nodiscard]] engine::GameObject* get_BannerObject() const { return bannerObject.get(); }

private:
    void LoadBanner(const std::string& path);

    engine::Ref<engine::GameObject> bannerObject;
    std::unique_ptr<AssetReference> bannerReference;
    StoreRowLoad bannerLoad;
};

// Shows one listing that links to a listing group.
class BankListItem : public VromiElement<ListingGroupData> {
public:
    static constexpr const char* kMenuPath = "KS UI/VromiElement BankListItem";

    void Update() override { data.UpdateCountdowns(); }
    void OnDestroy() override { data.SetSubscribed(false); }

private:
    static const bool registered;
};

}  // namespace game
