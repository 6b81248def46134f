/*
 * Checks how weapon parts are sorted into slots and read back. A part's category picks the slot
 * and its kind the role: kind 1 becomes the slot's default module, kind 2 one of its options. The
 * tests add parts to a record, look them up by slot number, option index or id, and walk the
 * record's sequences. Slot 17 is also rebuilt from a list of numbers, and the last test loads a
 * table that does not exist.
 */
#include <gtest/gtest.h>

#include "common/LogCapture.h"
#include "gamedata/WeaponModuleSlot.h"
#include "weapons/WeaponFixture.h"

namespace {

using game::WeaponModuleSlot;
using game::WeaponRecord;

// Makes a part whose category is the slot number; without a kind it is an option.
std::shared_ptr<game::WeaponDefinition> Part(const std::string& id, int slot, int kind = 2) {
    auto part = engine::ScriptableObject::CreateInstance<game::WeaponDefinition>();
    part->set_Id(id);
    part->set_PartKind(kind);
    part->set_Category(slot);
    return part;
}

TEST(WeaponModuleSlot, OptionsByIndexAndIdWithinTheSlotsCategory) {
    WeaponModuleSlot slot(3);
    EXPECT_EQ(slot.get_OptionCount(), 0);
    EXPECT_EQ(slot.get_LastOptionIndex(), -1);
    EXPECT_EQ(slot.GetOption(0), nullptr);
    // Category 7 does not match slot 3, so the part is refused, as is null. Neither raises the
    // count, or the last index below would not be 2.
    EXPECT_FALSE(slot.TryAddOption(Part("grip", 7)));
    EXPECT_FALSE(slot.TryAddOption(nullptr));
    auto first = Part("stock", 3);
    EXPECT_TRUE(slot.TryAddOption(first));
    EXPECT_TRUE(slot.TryAddOption(Part("stock", 3)));
    EXPECT_TRUE(slot.TryAddOption(Part("long_stock", 3)));
    EXPECT_EQ(slot.get_Id(), 3);
    EXPECT_EQ(slot.get_LastOptionIndex(), 2);
    // Ids may repeat within a slot, and the first one added wins. The comparison is
    // case-sensitive.
    EXPECT_EQ(slot.FindOption("stock"), first.get());
    EXPECT_EQ(slot.FindOption("Stock"), nullptr);
    EXPECT_EQ(slot.GetOption(-1), nullptr);
    EXPECT_EQ(slot.GetOption(3), nullptr);
    EXPECT_EQ(slot.GetOptions().size(), 3u);
}

TEST(WeaponModuleSlot, SlotZeroFailsItsAssertion) {
    // The capture must exist before the slot is built, because the constructor itself logs the
    // failed assertion and then carries on.
    LogCapture log;
    WeaponModuleSlot slot(0);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "slot number"));
}

TEST(WeaponRecord, SlotsAreNumberedOneToEighteen) {
    auto gun = engine::ScriptableObject::CreateInstance<game::WeaponDefinition>();
    gun->set_Id("rifle");
    WeaponRecord record(gun);
    auto barrel = Part("barrel", 18, 1);
    barrel->set_RangeMin(4);
    ASSERT_TRUE(record.AddPart(barrel));
    ASSERT_TRUE(record.AddPart(Part("scope_a", 4)));
    ASSERT_TRUE(record.AddPart(Part("scope_b", 4)));
    EXPECT_EQ(record.GetDefaultModuleOfSlot(18), barrel.get());
    // Numbers outside 1..18 give null or 0 rather than an error, and so does a slot inside the
    // range that holds nothing.
    EXPECT_EQ(record.GetDefaultModuleOfSlot(0), nullptr);
    EXPECT_EQ(record.GetDefaultModuleOfSlot(19), nullptr);
    EXPECT_EQ(record.GetDefaultModuleRangeMin(18), 4);
    EXPECT_EQ(record.GetDefaultModuleRangeMin(19), 0);
    EXPECT_EQ(record.GetDefaultModuleRangeMin(3), 0);
    ASSERT_NE(record.GetModuleSlot(4), nullptr);
    EXPECT_EQ(record.GetModuleSlot(4)->get_OptionCount(), 2);
    EXPECT_EQ(record.GetModuleSlot(5), nullptr);
    EXPECT_EQ(record.GetModuleSlot(0), nullptr);
    EXPECT_EQ(record.FindOption("scope_b"), record.GetModuleSlot(4)->GetOption(1));
    EXPECT_TRUE(record.ContainsPart("barrel"));
    EXPECT_TRUE(record.ContainsPart("scope_a"));
    EXPECT_FALSE(record.ContainsPart("rifle"));
    EXPECT_EQ(record.GetAllParts().ToVector().size(), 3u);
    EXPECT_EQ(record.get_Name(), "rifle");
}

TEST(WeaponRecord, TheGeneratedSlotIsRebuiltFromTheKnownLeadingNumbers) {
    WeaponRecord record(engine::ScriptableObject::CreateInstance<game::WeaponDefinition>());
    const std::string prefix = game::WeaponDefinition::kGeneratedIdPrefix;
    // Treats every id as known except the one generated for number 3, which makes that number the
    // point where a rebuild stops.
    const auto known = [prefix](const std::string& id) { return id != prefix + "3"; };
    // Without numbers the rebuild still makes the default part, of kind 1 in category 17, but no
    // slot for options.
    record.RebuildGeneratedSlot({}, known);
    ASSERT_NE(record.GetDefaultModuleOfSlot(17), nullptr);
    EXPECT_EQ(record.GetDefaultModuleOfSlot(17)->get_Category(), 17);
    EXPECT_EQ(record.GetDefaultModuleOfSlot(17)->get_PartKind(), 1);
    EXPECT_EQ(record.GetModuleSlot(17), nullptr);

    record.RebuildGeneratedSlot({3, 5}, known);
    EXPECT_EQ(record.GetModuleSlot(17), nullptr);  // the first number has no record

    record.RebuildGeneratedSlot({5, 7}, known);
    ASSERT_NE(record.GetModuleSlot(17), nullptr);
    ASSERT_EQ(record.GetModuleSlot(17)->get_OptionCount(), 2);
    EXPECT_EQ(record.GetModuleSlot(17)->GetOption(1)->get_Id(), prefix + "7");
    EXPECT_EQ(record.GetModuleSlot(17)->GetOption(1)->get_PartKind(), 2);
    const game::WeaponDefinition* first = record.GetModuleSlot(17)->GetOption(0);

    // Parts are kept while their number stays the same: 5 is still first and keeps its object,
    // while 9 takes the place of 7.
    record.RebuildGeneratedSlot({5, 9}, known);
    ASSERT_EQ(record.GetModuleSlot(17)->get_OptionCount(), 2);
    EXPECT_EQ(record.GetModuleSlot(17)->GetOption(0), first) << "the same number keeps its part";
    EXPECT_EQ(record.GetModuleSlot(17)->GetOption(1)->get_Id(), prefix + "9") << "a changed number gets its own";
    record.RebuildGeneratedSlot({5, 9, 11}, known);
    EXPECT_EQ(record.GetModuleSlot(17)->get_OptionCount(), 3);

    // 5 is taken, 3 ends the walk, and 11 is dropped although it is known, so three options shrink
    // to one.
    record.RebuildGeneratedSlot({5, 3, 11}, known);
    ASSERT_EQ(record.GetModuleSlot(17)->get_OptionCount(), 1) << "the rebuild stops at the first unknown number";
    EXPECT_EQ(record.GetModuleSlot(17)->GetOption(0)->get_Id(), prefix + "5");
    record.RebuildGeneratedSlot({3}, known);
    EXPECT_EQ(record.GetModuleSlot(17), nullptr) << "no option is left";
}

TEST(WeaponRecord, ItsSequencesReadTheRecordWhenTheyAreWalked) {
    WeaponRecord record(engine::ScriptableObject::CreateInstance<game::WeaponDefinition>());
    // The sequences are taken while the record is empty and hold no copy of its parts, so parts
    // added later show up in them.
    const auto defaults = record.GetDefaultModules();
    const auto slots = record.GetModuleSlots();
    const auto parts = record.GetAllParts();
    EXPECT_TRUE(parts.ToVector().empty()) << "a record without parts";
    EXPECT_FALSE(record.ContainsPart(""));
    auto stock = Part("stock", 6, 1);
    ASSERT_TRUE(record.AddPart(Part("scope_b", 4)));
    ASSERT_TRUE(record.AddPart(stock));
    ASSERT_TRUE(record.AddPart(Part("scope_a", 4, 1)));
    const auto ids = [](const game::RecordSequence<game::WeaponDefinition>& sequence) {
        std::vector<std::string> found;
        for (const game::WeaponDefinition* part : sequence) found.push_back(part->get_Id());
        return found;
    };
    // Defaults come in slot order, 4 before 6, not in the order added; the full list puts the
    // options after them.
    EXPECT_EQ(ids(defaults), (std::vector<std::string>{"scope_a", "stock"}));
    EXPECT_EQ(ids(parts), (std::vector<std::string>{"scope_a", "stock", "scope_b"}));
    EXPECT_EQ(ids(parts), ids(parts)) << "walked again";
    std::vector<int> slotIds;
    for (const WeaponModuleSlot* slot : slots) slotIds.push_back(slot->get_Id());
    EXPECT_EQ(slotIds, (std::vector<int>{4}));
    // The local pointer still keeps the memory alive, so the walk has to skip the part by its
    // destroyed state, not by a null pointer.
    engine::Object::DestroyImmediate(stock.get());  // a destroyed part counts as none
    EXPECT_EQ(ids(defaults), (std::vector<std::string>{"scope_a"}));
}

TEST(WeaponRecord, ATableWithoutAssetsLoadsNothing) {
    auto ids = std::make_shared<std::vector<std::string>>();
    auto table = std::make_shared<game::RecordTable<WeaponRecord>>();
    // Both pointers start non-null, so the checks show that a load without records clears them and
    // does not merely leave them alone.
    EXPECT_EQ(WeaponRecord::LoadTable("NoSuchWeaponTable", ids, table), 0);
    EXPECT_EQ(ids, nullptr);
    EXPECT_EQ(table, nullptr);
}

}  // namespace
