#pragma once

#include <string>

namespace game {

// A named body part of an animal model with its assets; a plain record inside
// the model asset.
class AnimalModelPart {
public:
    [[nodiscard]] const std::string& get_PartName() const { return partName; }
    void set_PartName(std::string value) { partName = std::move(value); }
    [[nodiscard]] const std::string& get_AssetName1() const { return assetName1; }
    void set_AssetName1(std::string value) { assetName1 = std::move(value); }
    [[nodiscard]] const std::string& get_AssetName2() const { return assetName2; }
    void set_AssetName2(std::string value) { assetName2 = std::move(value); }
    [[nodiscard]] const std::string& get_ExtraText() const { return extraText; }
    void set_ExtraText(std::string value) { extraText = std::move(value); }

    // True when asset name 2 or the extra text is set.
    [[nodiscard]] bool HasAssets() const { return !assetName2.empty() || !extraText.empty(); }

private:
    static const bool registered;
    std::string partName;
    std::string assetName1;
    std::string assetName2;
    std::string extraText;
};

}  // namespace game
