#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class FeatureDefinition;
class ObjectPair;

// The feature gate: whether a feature can open now, and opening it.
class FeatureAvailability {
public:
    // False for null; otherwise true (the kind switches, the connection need and
    // the count checks come with the feature screens).
    [[nodiscard]] static bool IsAvailable(const FeatureDefinition* feature);
    // IsAvailable of the first feature record of the kind.
    [[nodiscard]] static bool IsKindAvailable(std::int32_t kind);
    // Opens the pair's feature record; nothing for a null pair or one without a record.
    static void ShowFeature(const ObjectPair* pair);
    // The keys of the features opened, in order (the feature screens take them up).
    [[nodiscard]] static const std::vector<std::string>& get_Shown() { return shown; }
    static void Reset() { shown.clear(); }

private:
    static inline std::vector<std::string> shown;
};

}  // namespace game
