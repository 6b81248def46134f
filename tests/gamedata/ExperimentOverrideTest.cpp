/*
 * Checks the experiment override record and the record of limits on its factors, both through the
 * engine's type registry and through their getters. Records come from CreateInstance and are
 * filled by field name with SetRecordField, so the names spelled here have to match the registered
 * ones. The variant is not among the document fields: it is set through set_Variant, and GetValue
 * and ToString both follow it.
 */
#include "gamedata/ExperimentOverride.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DataMemberCategoryAttribute.h"
#include "common/RecordFields.h"
#include "gamedata/ExperimentOverrideLimits.h"

namespace {

using game::ExperimentOverride;
using game::ExperimentOverrideLimits;
using game::ExperimentOverrideMode;
using game::ExperimentTargetKind;

// Collects names in the order GetOwnFields gives them, so comparing the result with a list checks
// order as well as spelling. A field without exactly one mark fails the expectation and is left
// out, while a field with one mark of another category is left out without a failure.
std::vector<std::string> OwnFieldNamesMarkedAsCategoryOne(const engine::TypeInfo& type) {
    std::vector<std::string> names;
    for (const engine::FieldInfo& field : type.GetOwnFields()) {
        const auto marks = field.GetCustomAttributes<game::DataMemberCategoryAttribute>();
        EXPECT_EQ(marks.size(), 1u) << field.get_Name();
        // The size is tested again because EXPECT_EQ lets the function carry on after a failure,
        // and marks[0] must not be read from an empty list.
        if (marks.size() == 1 && marks[0]->get_Category() == 1) names.push_back(field.get_Name());
    }
    return names;
}

// Field names count from one, so {1.5, 2.0} sets variant1Value and variant2Value and leaves the
// other fields as construction made them. The type has five such fields, which bounds the length
// of the list.
std::shared_ptr<ExperimentOverride> MakeOverride(const std::vector<double>& values) {
    auto entry = engine::ScriptableObject::CreateInstance<ExperimentOverride>();
    for (std::size_t i = 0; i < values.size(); ++i)
        SetRecordField(*entry, "variant" + std::to_string(i + 1) + "Value", values[i]);
    return entry;
}

TEST(ExperimentOverride, RegistersItsDocumentFieldsInOrderLeavingTheVariantOut) {
    // The whole list is compared, so adding, renaming or reordering a marked field has to be
    // matched here.
    EXPECT_EQ(OwnFieldNamesMarkedAsCategoryOne(engine::TypeRegistry::Get<ExperimentOverride>()),
              (std::vector<std::string>{"targetId", "mode", "experimentKey", "targetKind", "fieldName",
                                        "variant1Value", "variant2Value", "variant3Value", "variant4Value",
                                        "variant5Value"}));
    EXPECT_EQ(OwnFieldNamesMarkedAsCategoryOne(engine::TypeRegistry::Get<ExperimentOverrideLimits>()),
              (std::vector<std::string>{"targetKind", "minFactor", "maxFactor"}));
}

TEST(ExperimentOverride, KindAndModeEnumerationsCarryTheirNumbers) {
    const engine::EnumInfo* kinds = engine::TypeRegistry::FindEnum(typeid(ExperimentTargetKind));
    const engine::EnumInfo* modes = engine::TypeRegistry::FindEnum(typeid(ExperimentOverrideMode));
    ASSERT_NE(kinds, nullptr);
    ASSERT_NE(modes, nullptr);
    const std::vector<std::string> kindNames = {"WeaponAndStoreItem", "WeaponTimer", "WeaponRecord",
                                                "RefillMeterSettings", "RefillPack", "StoreItem",
                                                "OverrideState", "GameSwitch"};
    // Asserted rather than expected, since the loop below indexes the members by the positions of
    // kindNames.
    ASSERT_EQ(kinds->get_Members().size(), kindNames.size());
    for (std::size_t i = 0; i < kindNames.size(); ++i) {
        EXPECT_EQ(kinds->get_Members()[i].name, kindNames[i]);
        // Values run from zero without gaps: StoreItem, at position 5, must have the value 5.
        EXPECT_EQ(kinds->get_Members()[i].value, static_cast<std::int64_t>(i));
    }
    EXPECT_EQ(*modes->NameOf(0), "Replace");
    EXPECT_EQ(*modes->NameOf(1), "Multiply");
}

TEST(ExperimentOverride, DocumentFieldsReachTheGetters) {
    auto entry = engine::ScriptableObject::CreateInstance<ExperimentOverride>();
    // A fresh record has variant -1, which selects none of the five values, and both enumerations
    // at their member numbered 0.
    EXPECT_EQ(entry->get_Variant(), -1);
    EXPECT_EQ(entry->get_Mode(), ExperimentOverrideMode::Replace);
    EXPECT_EQ(entry->get_Kind(), ExperimentTargetKind::WeaponAndStoreItem);
    SetRecordField(*entry, "targetId", std::string("rifle_01"));
    SetRecordField(*entry, "mode", ExperimentOverrideMode::Multiply);
    SetRecordField(*entry, "experimentKey", std::string("price_test"));
    SetRecordField(*entry, "targetKind", ExperimentTargetKind::StoreItem);
    SetRecordField(*entry, "fieldName", std::string("price"));
    EXPECT_EQ(entry->get_TargetId(), "rifle_01");
    EXPECT_EQ(entry->get_Mode(), ExperimentOverrideMode::Multiply);
    EXPECT_EQ(entry->get_ExperimentKey(), "price_test");
    EXPECT_EQ(entry->get_Kind(), ExperimentTargetKind::StoreItem);
    EXPECT_EQ(entry->get_FieldName(), "price");

    auto limits = engine::ScriptableObject::CreateInstance<ExperimentOverrideLimits>();
    SetRecordField(*limits, "targetKind", ExperimentTargetKind::RefillPack);
    SetRecordField(*limits, "minFactor", 0.5);
    SetRecordField(*limits, "maxFactor", 2.25);
    EXPECT_EQ(limits->get_Kind(), ExperimentTargetKind::RefillPack);
    EXPECT_DOUBLE_EQ(limits->get_MinFactor(), 0.5);
    EXPECT_DOUBLE_EQ(limits->get_MaxFactor(), 2.25);
}

TEST(ExperimentOverride, ValueIsThatOfTheCurrentTestVariantElseZero) {
    // These numbers are all exact in binary, so the comparisons below can use plain equality.
    const auto entry = MakeOverride({1.5, -2.0, 3.25, 40.0, 0.125});
    // Variants count from one: 2 reads variant2Value and gives -2.0. The numbers just outside the
    // range, 0 and 6, and the negative ones give 0.0.
    const std::pair<int, double> cases[] = {{1, 1.5}, {2, -2.0}, {3, 3.25}, {4, 40.0}, {5, 0.125},
                                            {0, 0.0}, {-1, 0.0}, {6, 0.0},  {-2, 0.0}};
    EXPECT_EQ(entry->GetValue(), 0.0);  // -1 from construction
    // One record goes through all the cases, so GetValue has to follow the latest variant, also
    // when it moves from a valid one back to an invalid one.
    for (const auto& [variant, value] : cases) {
        entry->set_Variant(variant);
        EXPECT_EQ(entry->GetValue(), value) << "variant " << variant;
    }
}

TEST(ExperimentOverride, TextFormsNameTheEnumerationsAndTheCurrentValue) {
    auto entry = MakeOverride({1.5, 2.0});
    SetRecordField(*entry, "targetId", std::string("rifle_01"));
    SetRecordField(*entry, "mode", ExperimentOverrideMode::Multiply);
    SetRecordField(*entry, "experimentKey", std::string("price_test"));
    SetRecordField(*entry, "targetKind", ExperimentTargetKind::StoreItem);
    SetRecordField(*entry, "fieldName", std::string("price"));
    // No variant is chosen yet, so the text shows 0 although variant1Value already holds 1.5.
    EXPECT_EQ(entry->ToString(), "Override of StoreItem 'rifle_01'.price for experiment 'price_test' (Multiply, value 0)");
    entry->set_Variant(1);
    EXPECT_EQ(entry->ToString(), "Override of StoreItem 'rifle_01'.price for experiment 'price_test' (Multiply, value 1.5)");

    auto limits = engine::ScriptableObject::CreateInstance<ExperimentOverrideLimits>();
    SetRecordField(*limits, "targetKind", ExperimentTargetKind::WeaponTimer);
    SetRecordField(*limits, "minFactor", 0.5);
    SetRecordField(*limits, "maxFactor", 2.0);
    // Whole factors print without decimals: 2.0 becomes x2.
    EXPECT_EQ(limits->ToString(), "Override limits of WeaponTimer: x0.5 to x2");
}

}  // namespace
