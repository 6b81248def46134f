#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ScriptableObject.h"
#include "engine/Vector3.h"
#include "gamedata/RecordTable.h"

namespace game {

// The named pieces of a gun's visible model. A model inherits every part name
// it leaves empty from its parent model (by key).
class WeaponModelDefinition : public engine::ScriptableObject {
public:
    static constexpr int kPartNameCount = 15;

    [[nodiscard]] const std::string& get_Key() const { return key; }
    void set_Key(std::string value) { key = std::move(value); }
    [[nodiscard]] const std::string& get_ParentKey() const { return parentKey; }
    void set_ParentKey(std::string value) { parentKey = std::move(value); }
    // Part names 1 to 15 (ArgumentOutOfRangeException for another number).
    [[nodiscard]] const std::string& GetPartName(int number) const;
    void SetPartName(int number, std::string value);
    [[nodiscard]] const std::string& get_PartName1() const { return partName1; }
    [[nodiscard]] const std::string& get_PartName2() const { return partName2; }
    [[nodiscard]] const std::string& get_PartName3() const { return partName3; }
    [[nodiscard]] const std::string& get_PartName4() const { return partName4; }
    [[nodiscard]] const std::string& get_PartName5() const { return partName5; }
    [[nodiscard]] const std::string& get_PartName6() const { return partName6; }
    [[nodiscard]] const std::string& get_PartName7() const { return partName7; }
    [[nodiscard]] const std::string& get_PartName8() const { return partName8; }
    [[nodiscard]] const std::string& get_PartName9() const { return partName9; }
    [[nodiscard]] const std::string& get_PartName10() const { return partName10; }
    [[nodiscard]] const std::string& get_PartName11() const { return partName11; }
    [[nodiscard]] const std::string& get_PartName12() const { return partName12; }
    [[nodiscard]] const std::string& get_PartName13() const { return partName13; }
    [[nodiscard]] const std::string& get_PartName14() const { return partName14; }
    [[nodiscard]] const std::string& get_PartName15() const { return partName15; }
    [[nodiscard]] bool get_Resolved() const { return resolved; }

    // offsets read by the player's shooter; not inherited from a parent
    [[nodiscard]] engine::Vector3 get_OffsetA() const { return offsetA; }
    void set_OffsetA(const engine::Vector3& value) { offsetA = value; }
    [[nodiscard]] engine::Vector3 get_OffsetB() const { return offsetB; }
    void set_OffsetB(const engine::Vector3& value) { offsetB = value; }

    // The names of the assets the weapon loading code fetches, in loading order,
    // empty names left out. Part name 14 is listed twice (it is loaded in two
    // roles); names 2 and 6 are not assets.
    [[nodiscard]] std::vector<std::string> GetAssetNames() const;
    // The asset names themselves are the content names of the model.
    [[nodiscard]] std::vector<std::string> GetContentNames() const { return GetAssetNames(); }

    // The roles of the names the gun assembly reads.
    [[nodiscard]] const std::string& get_PrefabName() const { return partName1; }
    [[nodiscard]] const std::string& get_ModelName() const { return partName2; }
    [[nodiscard]] const std::string& get_TextureName() const { return partName3; }
    [[nodiscard]] const std::string& get_AttachmentName() const { return partName4; }
    [[nodiscard]] const std::string& get_ExtraObjectName() const { return partName5; }
    [[nodiscard]] const std::string& get_AnimationSourceName() const { return partName12; }

    // Fills the empty part names from the parent in `table`, resolving the parent
    // first; runs once per record, so a cycle of parents ends.
    void ResolveParent(const RecordTable<WeaponModelDefinition>& table);

private:
    static const bool registered;
    static std::string WeaponModelDefinition::*const kPartNames[kPartNameCount];
    bool resolved = false;
    std::string key;
    std::string parentKey;
    std::string partName1;
    std::string partName2;
    std::string partName3;
    std::string partName4;
    std::string partName5;
    std::string partName6;
    std::string partName7;
    std::string partName8;
    std::string partName9;
    std::string partName10;
    std::string partName11;
    std::string partName12;
    std::string partName13;
    std::string partName14;
    std::string partName15;
    engine::Vector3 offsetA;
    engine::Vector3 offsetB;
};

}  // namespace game
