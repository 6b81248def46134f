/*
 * Checks the price of a refill pack, which is an item amount made from a stored id and count. The
 * amount is built on the first request and kept, and overrides and limits change the count that it
 * reports. The tests therefore read the price through the same getter before and after each
 * change.
 */
#include "gamedata/RefillPackDefinition.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/ExperimentOverrideRecords.h"
#include "common/RecordFields.h"
#include "gamedata/ExperimentOverride.h"
#include "gamedata/ExperimentOverrideLimits.h"

namespace {

using game::ExperimentOverride;
using game::ExperimentOverrideMode;
using game::ExperimentTargetKind;
using game::RefillPackDefinition;

// The pack's own amount is fixed at 3, apart from the price count, so a mix-up of the two would
// show.
std::shared_ptr<RefillPackDefinition> Pack(const std::string& itemId, std::int32_t count) {
    auto pack = engine::ScriptableObject::CreateInstance<RefillPackDefinition>();
    SetRecordField(*pack, "amount", std::int32_t{3});
    SetRecordField(*pack, "itemId", itemId);
    SetRecordField(*pack, "itemCount", count);
    return pack;
}

TEST(RefillPackDefinition, ItsItemAmountIsBuiltOnceFromTheStoredIdAndCount) {
    auto pack = Pack("gems", 40);
    EXPECT_EQ(pack->get_Amount(), 3);
    game::ItemAmount& price = pack->GetItemAmount();
    EXPECT_EQ(price.get_Id(), "gems");
    EXPECT_EQ(price.get_Count(), 40);
    SetRecordField(*pack, "itemId", std::string("coins"));
    SetRecordField(*pack, "itemCount", std::int32_t{7});
    // The same address comes back and the later field changes have no effect, so the stored id and
    // count must be final before the first call.
    EXPECT_EQ(&pack->GetItemAmount(), &price);
    EXPECT_EQ(pack->GetItemAmount().get_Id(), "gems");
    EXPECT_EQ(pack->GetItemAmount().get_Count(), 40);
}

TEST(RefillPackDefinition, ARefillPackOverrideChangesThePriceUntilCleared) {
    // The field of an override names the item it applies to. For another item of the right kind
    // the pack is still marked as overridden but the price stays 40; another kind does not even
    // mark it.
    struct Case {
        const char* name;
        ExperimentTargetKind kind;
        const char* field;
        ExperimentOverrideMode mode;
        double value;
        bool marked;
        std::int32_t count;
    } cases[] = {
        {"replace", ExperimentTargetKind::RefillPack, "gems", ExperimentOverrideMode::Replace, 25.0, true, 25},
        {"multiply", ExperimentTargetKind::RefillPack, "gems", ExperimentOverrideMode::Multiply, 1.5, true, 60},
        {"other item", ExperimentTargetKind::RefillPack, "coins", ExperimentOverrideMode::Replace, 25.0, true, 40},
        {"other kind", ExperimentTargetKind::StoreItem, "gems", ExperimentOverrideMode::Replace, 25.0, false, 40},
    };
    // With a stored count of 40, replacing gives 25 and a factor of 1.5 gives 60.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pack = Pack("gems", 40);
        pack->ApplyOverride(MakeExperimentOverride(c.kind, c.field, c.mode, c.value).get());
        EXPECT_EQ(pack->get_HasOverride(), c.marked);
        EXPECT_EQ(pack->GetItemAmount().get_Count(), c.count);
        pack->ClearOverride();
        EXPECT_FALSE(pack->get_IsApplied());
        // Clearing restores the stored count in the amount that was already built.
        EXPECT_EQ(pack->GetItemAmount().get_Count(), 40);
    }
}

TEST(RefillPackDefinition, ClampKeepsTheOverriddenPriceWithinTheLimits) {
    auto pack = Pack("gems", 40);
    pack->ApplyOverride(
        MakeExperimentOverride(ExperimentTargetKind::RefillPack, "gems", ExperimentOverrideMode::Replace, 400.0).get());
    auto limits = engine::ScriptableObject::CreateInstance<game::ExperimentOverrideLimits>();
    SetRecordField(*limits, "minFactor", 0.5);
    SetRecordField(*limits, "maxFactor", 2.0);
    // The upper limit is twice the stored count, so 400 is brought down to 80.
    pack->ClampOverride(limits.get());
    EXPECT_EQ(pack->GetItemAmount().get_Count(), 80);
}

}  // namespace
