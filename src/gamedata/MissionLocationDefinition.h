#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gamedata/ContentDefinition.h"

namespace game {

class AssetReference;

// The definition behind a mission location: its kind, scene and names, how its
// mission offers fill and how many it holds. The second name is the location's
// key, the third its alternate scene name.
class MissionLocationDefinition : public ContentDefinition {
public:
    [[nodiscard]] std::int32_t get_Kind() const { return kind; }
    void set_Kind(std::int32_t value) { kind = value; }
    [[nodiscard]] const std::string& get_SceneName() const { return sceneName; }
    void set_SceneName(std::string value) { sceneName = std::move(value); }
    [[nodiscard]] const std::string& get_SecondName() const { return secondName; }
    void set_SecondName(std::string value) { secondName = std::move(value); }
    [[nodiscard]] const std::string& get_ThirdName() const { return thirdName; }
    void set_ThirdName(std::string value) { thirdName = std::move(value); }
    [[nodiscard]] const std::string& get_NameKey() const { return nameKey; }
    void set_NameKey(std::string value) { nameKey = std::move(value); }
    [[nodiscard]] const std::string& get_Text() const { return text; }
    void set_Text(std::string value) { text = std::move(value); }
    [[nodiscard]] const std::string& get_AssetName() const { return assetName; }
    void set_AssetName(std::string value) { assetName = std::move(value); }

    // 1: one offer at a time, chosen by weapon fitness; else fill to capacity.
    [[nodiscard]] std::int32_t get_FillMode() const { return fillMode; }
    void set_FillMode(std::int32_t value) { fillMode = value; }
    [[nodiscard]] std::int32_t get_Capacity() const { return capacity; }
    void set_Capacity(std::int32_t value) { capacity = value; }
    [[nodiscard]] std::int32_t get_RecordKey() const { return recordKey; }
    void set_RecordKey(std::int32_t value) { recordKey = value; }

    // Set when unlocking this area is not announced to the player.
    [[nodiscard]] bool get_QuietUnlock() const { return quietUnlock; }
    void set_QuietUnlock(bool value) { quietUnlock = value; }

    // The reference to the location's asset, made once from the asset name;
    // null while the asset name is empty.
    [[nodiscard]] AssetReference* GetAssetReference() const;

    // The third name, or the second name when the third is empty.
    [[nodiscard]] const std::string& GetThirdNameOrSecond() const { return thirdName.empty() ? secondName : thirdName; }

private:
    static const bool registered;
    mutable std::shared_ptr<AssetReference> assetReference;
    std::int32_t kind = 0;
    std::string sceneName;
    std::string secondName;
    std::string thirdName;
    std::string nameKey;
    std::string text;
    std::string assetName;
    std::int32_t fillMode = 0;
    std::int32_t capacity = 0;
    std::int32_t recordKey = -1;
    bool quietUnlock = false;
};

}  // namespace game
