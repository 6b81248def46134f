/*
 * Describes a model record to the type registry, gives numbered access to its part names, lists
 * them for loading and fills blank ones from a parent record. Numbered access and inheritance both
 * go through kPartNames, a table of member pointers. The asset list reads this record's own fields
 * only, so ResolveParent has to run before GetAssetNames if inherited names are to appear in it.
 */
#include "gamedata/WeaponModelDefinition.h"

#include "app/DataMemberCategoryAttribute.h"
#include "engine/Exceptions.h"

namespace game {

// Initialising this constant runs the lambda, so registration is a side effect of static
// initialisation. The `resolved` flag is not among the registered fields.
const bool WeaponModelDefinition::registered = [] {
    engine::TypeRegistry::Register<WeaponModelDefinition, engine::ScriptableObject>("WeaponModelDefinition")
        .Field("key", &WeaponModelDefinition::key)
        .With<DataMemberCategory1Attribute>()
        .Field("parentKey", &WeaponModelDefinition::parentKey)
        .With<DataMemberCategory1Attribute>()
        .Field("partName1", &WeaponModelDefinition::partName1)
        .With<DataMemberCategory1Attribute>()
        .Field("partName2", &WeaponModelDefinition::partName2)
        .With<DataMemberCategory1Attribute>()
        .Field("partName3", &WeaponModelDefinition::partName3)
        .With<DataMemberCategory1Attribute>()
        .Field("partName4", &WeaponModelDefinition::partName4)
        .With<DataMemberCategory1Attribute>()
        .Field("partName5", &WeaponModelDefinition::partName5)
        .With<DataMemberCategory1Attribute>()
        .Field("partName6", &WeaponModelDefinition::partName6)
        .With<DataMemberCategory1Attribute>()
        .Field("partName7", &WeaponModelDefinition::partName7)
        .With<DataMemberCategory1Attribute>()
        .Field("partName8", &WeaponModelDefinition::partName8)
        .With<DataMemberCategory1Attribute>()
        .Field("partName9", &WeaponModelDefinition::partName9)
        .With<DataMemberCategory1Attribute>()
        .Field("partName10", &WeaponModelDefinition::partName10)
        .With<DataMemberCategory1Attribute>()
        .Field("partName11", &WeaponModelDefinition::partName11)
        .With<DataMemberCategory1Attribute>()
        .Field("partName12", &WeaponModelDefinition::partName12)
        .With<DataMemberCategory1Attribute>()
        .Field("partName13", &WeaponModelDefinition::partName13)
        .With<DataMemberCategory1Attribute>()
        .Field("partName14", &WeaponModelDefinition::partName14)
        .With<DataMemberCategory1Attribute>()
        .Field("partName15", &WeaponModelDefinition::partName15)
        .With<DataMemberCategory1Attribute>()
        .Field("offsetA", &WeaponModelDefinition::offsetA)
        .With<DataMemberCategory1Attribute>()
        .Field("offsetB", &WeaponModelDefinition::offsetB)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

// Entry i points to part name i + 1, so the order here is the numbering. Leaving one out would
// shift the later names and put a null member pointer at the end.
std::string WeaponModelDefinition::*const WeaponModelDefinition::kPartNames[kPartNameCount] = {&WeaponModelDefinition::partName1, &WeaponModelDefinition::partName2, &WeaponModelDefinition::partName3, &WeaponModelDefinition::partName4, &WeaponModelDefinition::partName5, &WeaponModelDefinition::partName6, &WeaponModelDefinition::partName7, &WeaponModelDefinition::partName8, &WeaponModelDefinition::partName9, &WeaponModelDefinition::partName10, &WeaponModelDefinition::partName11, &WeaponModelDefinition::partName12, &WeaponModelDefinition::partName13, &WeaponModelDefinition::partName14, &WeaponModelDefinition::partName15};

const std::string& WeaponModelDefinition::GetPartName(int number) const {
    if (number < 1 || number > kPartNameCount) throw engine::ArgumentOutOfRangeException("part number must be 1 to 15");
    // The table starts at 0 and part numbers at 1: number 12 reads entry 11, partName12.
    return this->*kPartNames[number - 1];
}

void WeaponModelDefinition::SetPartName(int number, std::string value) {
    if (number < 1 || number > kPartNameCount) throw engine::ArgumentOutOfRangeException("part number must be 1 to 15");
    this->*kPartNames[number - 1] = std::move(value);
}

std::vector<std::string> WeaponModelDefinition::GetAssetNames() const {
    // With only names 1, 12 and 14 set, the result is name 12, name 14, name 14 again, then name
    // 1.
    static constexpr int kAssetOrder[] = {12, 8, 9, 10, 11, 13, 14, 5, 7, 14, 15, 1, 3, 4};
    std::vector<std::string> names;
    for (int number : kAssetOrder)
        if (const std::string& name = GetPartName(number); !name.empty()) names.push_back(name);
    return names;
}

void WeaponModelDefinition::ResolveParent(const RecordTable<WeaponModelDefinition>& table) {
    if (resolved) return;
    // Set before the recursion: if A and B name each other as parent, the inner call on A returns
    // here at once. It also stays set when the parent is missing, so a later call does not look
    // again.
    resolved = true;
    if (parentKey.empty()) return;
    const auto* parent = table.Find(parentKey);
    if (parent == nullptr || *parent == nullptr) return;
    WeaponModelDefinition& model = **parent;
    // The parent is filled first, so a name set only on a grandparent reaches this record too.
    model.ResolveParent(table);
    for (auto member : kPartNames)
        if ((this->*member).empty()) this->*member = model.*member;
}

}  // namespace game
