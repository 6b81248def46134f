#pragma once

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class TierSetDefinition;

// A popup waiting for its turn: names its popup definition and fills the
// popup's instance once it is loaded.
class PopupRequest {
public:
    virtual ~PopupRequest() = default;
    [[nodiscard]] virtual const std::string& get_PopupId() const = 0;
    virtual void Apply(engine::GameObject* popup) = 0;
    [[nodiscard]] virtual std::string ToString() const = 0;
};

// What a tier popup's element is given: the tier set and the tier reached.
struct TierPopupDisplay {
    TierSetDefinition* definition = nullptr;
    std::int32_t tier = -1;
};

// A tier of a tier set reached. Every tier popup shows through one popup id.
// The set is held by id, so a request outlives a reload of the game data.
class TierPopupRequest : public PopupRequest {
public:
    static const std::string kPopupId;

    TierPopupRequest() = default;
    // Keeps both only for an existing set and a tier of 0 to 2.
    TierPopupRequest(TierSetDefinition* definition, std::int32_t tier);

    [[nodiscard]] const std::string& get_PopupId() const override { return kPopupId; }
    // Binds a TierPopupDisplay to the popup's element, when it has one.
    void Apply(engine::GameObject* popup) override;
    // "tier popup <set id> tier <n>"
    [[nodiscard]] std::string ToString() const override;

    // The set in the game data now; null without one (or for an empty request).
    [[nodiscard]] TierSetDefinition* get_Definition() const;
    [[nodiscard]] const std::string& get_DefinitionId() const { return definitionId; }
    [[nodiscard]] std::int32_t get_Tier() const { return tier; }

private:
    std::string definitionId;
    std::int32_t tier = 0;
};

}  // namespace game
