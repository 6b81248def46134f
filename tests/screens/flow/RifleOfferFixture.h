#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/MissionRootFixture.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"

// A root over a store that sells a rifle for 250 gold and lists it beside a
// badge, for the screens of mission_2's aftermath.
class RifleOfferFixture : public MissionRootFixture {
protected:
    // The game data: gold then `moreItems`, the rifle's weapon with `moreRifleFields`, the
    // store items and listings, mission_2 and `offers` as the sale offers.
    static std::vector<Table> RifleStoreTables(std::vector<DataAssetRow> offers,
                                               std::vector<DataAssetRow> moreItems = {},
                                               const DataAssetRow& moreRifleFields = {}) {
        std::vector<DataAssetRow> items{{{"id", "gold"}, {"sortOrder", "1"}}};
        for (DataAssetRow& item : moreItems) items.push_back(std::move(item));
        DataAssetRow rifle{{"id", "rifle"}, {"partKind", "1"}};
        rifle.insert(rifle.end(), moreRifleFields.begin(), moreRifleFields.end());
        return {{"Items", "ItemDefinition", std::move(items)},
                {"Weapons", "WeaponDefinition", {std::move(rifle)}},
                {"StoreItems", "StoreItemDefinition",
                 {{{"id", "rifle"}, {"kind", "1"}, {"contentId", "rifle"}, {"legacyCostId1", "gold"},
                   {"legacyCostCount1", "250"}},
                  {{"id", "store_badge"}, {"kind", "6"}}}},
                {"Missions", "MissionDefinition", {{{"id", "mission_2"}}}},
                {"SaleOffers", "SaleOfferDefinition", std::move(offers)},
                {"StoreListings", "StoreListingDefinition",
                 {{{"id", "listing_rifle"}, {"storeItemId", "rifle"}},
                  {{"id", "listing_badge"}, {"storeItemId", "store_badge"}}}}};
    }

    // Boots the root and puts its session after mission_2, which the profile has played once.
    void BootIntoAftermath() {
        BootRoot();
        game::MissionSession* session = root->get_MissionSession();
        session->set_CurrentMissionId("mission_2");
        session->set_Progress(std::make_unique<game::MissionProgress>());
        root->get_Profile()->GetOrAddDatedEntry("mission_2")->set_SecondCount(1);
    }
};
