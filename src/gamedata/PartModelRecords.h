#pragma once

#include <string>

#include "engine/ScriptableObject.h"

namespace game {

// The model of a muzzle part, keyed by the part's model reference: the asset
// the content tracker loads and how far ahead of the mount the muzzle ends.
class MuzzleRecord : public engine::ScriptableObject {
public:
    [[nodiscard]] const std::string& get_Key() const { return key; }
    [[nodiscard]] const std::string& get_AssetName() const { return assetName; }
    [[nodiscard]] float get_ForwardOffset() const { return forwardOffset; }

private:
    static const bool registered;
    std::string key;
    std::string assetName;
    float forwardOffset = 0.0f;
};

// The model of any other part (neither muzzle, scope nor generated), keyed by
// the part's model reference.
class PartModelRecord : public engine::ScriptableObject {
public:
    [[nodiscard]] const std::string& get_Key() const { return key; }
    [[nodiscard]] const std::string& get_AssetName() const { return assetName; }

private:
    static const bool registered;
    std::string key;
    std::string assetName;
};

}  // namespace game
