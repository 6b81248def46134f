/*
 * Sends UiActionData through VromiActionDispatch the way a sale offer travels, and checks what a
 * filter gets out of the std::any at the other end. One payload carries a purchase with its
 * callback, one just an item, and one is of a different type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/EngineFixture.h"
#include "screens/UiActionData.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiActionDispatch.h"

namespace {

// Keeps the data of the sale-offer action the way the offer screen does: only a UiActionData.
class OfferWatch : public game::IVromiActionHandler {
public:
    // The pointer form of any_cast gives null on a different type instead of throwing, so foreign
    // data is ignored while the action still counts as handled. The copy shares ownership, which
    // keeps the data alive after the dispatch returns.
    bool HandleAction(const std::string& action, engine::GameObject*, const std::any& data) override {
        if (action != game::UiActionData::ShowSaleOfferAction) return false;
        if (const auto* record = std::any_cast<std::shared_ptr<game::UiActionData>>(&data)) kept = *record;
        return true;
    }
    std::shared_ptr<game::UiActionData> kept;
};

class UiActionDataTest : public EngineFixture {};

TEST_F(UiActionDataTest, APendingPurchaseTravelsWithTheSaleOfferAndAnItemAloneCarriesNone) {
    OfferWatch watch;
    // The dispatch is given the address of a local object, so the filter is removed again before
    // the test ends.
    game::VromiActionDispatch::AddFilter(&watch);
    auto purchase = std::make_shared<game::PurchaseInfo>(std::any(), std::any(), "pack", game::ItemAmount("gold", 5), 0, 0);
    int told = 0;
    game::VromiActionDispatch::SendAction(
        game::UiActionData::ShowSaleOfferAction, nullptr,
        std::make_shared<game::UiActionData>(
            purchase, [&](const std::shared_ptr<game::PurchaseInfo>&, bool) { return ++told > 0; }, true, std::any()));
    ASSERT_NE(watch.kept, nullptr);
    EXPECT_EQ(watch.kept->Purchase, purchase);
    EXPECT_TRUE(watch.kept->Confirm);
    EXPECT_FALSE(watch.kept->Item.has_value());
    ASSERT_TRUE(watch.kept->Callback);
    EXPECT_TRUE(watch.kept->Callback(watch.kept->Purchase, false));
    // A count of one shows that the callback ran through the kept data and was not called during
    // the dispatch.
    EXPECT_EQ(told, 1);

    // The constructor taking just an item leaves the purchase, callback and confirm flag unset.
    // The new record replaces the kept one.
    game::VromiActionDispatch::SendAction(game::UiActionData::ShowSaleOfferAction, nullptr,
                                          std::make_shared<game::UiActionData>(std::any(std::string("offer_item"))));
    EXPECT_EQ(watch.kept->Purchase, nullptr);
    EXPECT_FALSE(watch.kept->Callback);
    EXPECT_FALSE(watch.kept->Confirm);
    EXPECT_EQ(std::any_cast<std::string>(watch.kept->Item), "offer_item");

    // Emptied first, because the record of the previous dispatch would otherwise still be there
    // and hide the result.
    watch.kept.reset();
    game::VromiActionDispatch::SendAction(game::UiActionData::ShowSaleOfferAction, nullptr, std::string("other"));
    EXPECT_EQ(watch.kept, nullptr);  // other data is not kept
    (void)game::VromiActionDispatch::RemoveFilter(&watch);
}

}  // namespace
