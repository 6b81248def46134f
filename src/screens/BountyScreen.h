#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/IVromiItemProvider.h"

namespace engine {
class Camera;
}

namespace game {

class ListPager;
class TierSetDefinition;

// What one bounty row is bound to: the bounty, the tier shown (-1: the
// player's current tier) and whether a claim made it.
class BountyEntry {
public:
    explicit BountyEntry(TierSetDefinition* record, std::int32_t tier = -1, bool justClaimed = false)
        : Record(record), Tier(tier), JustClaimed(justClaimed) {}

    TierSetDefinition* Record = nullptr;
    std::int32_t Tier = -1;
    bool JustClaimed = false;
};

// The bounty board: one row per bounty, the list starting at the first bounty
// whose current tier can be claimed.
class BountyScreen : public MonoSingleton<BountyScreen>, public IVromiActionHandler, public IVromiItemProvider {
public:
    static constexpr const char* ClaimBountyAction = "ClaimBounty";
    static constexpr const char* NoBountiesAction = "NoBounties";
    // The UI state that shows the board.
    static constexpr const char* OpenAction = "ShowBounties";

    engine::Ref<ListPager> listPager;

    // lifecycle
    void Awake() override;
    void OnDestroy() override;

    // ClaimBounty refreshes the list (the row claimed first).
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    // shared_ptr<BountyEntry> per bounty; none, after NoBounties, without bounties.
    void GetItems(const std::optional<std::string>& key, int first, int count, std::vector<std::any>& items) override;
    [[nodiscard]] static std::shared_ptr<BountyEntry> MakeEntry(TierSetDefinition* record) {
        return std::make_shared<BountyEntry>(record);
    }

private:
    static const bool registered;
    engine::Camera* camera = nullptr;
};

}  // namespace game
