#pragma once

#include <cstdint>
#include <string>

#include "engine/ScriptableObject.h"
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
    // Part names 1 to 15.
    [[nodiscard]] const std::string& GetPartName(int number) const;
    void SetPartName(int number, std::string value);
    [[nodiscard]] bool get_Resolved() const { return resolved; }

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
};

}  // namespace game
