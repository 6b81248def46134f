/*
 * Works out how many of an item a reward gives, and orders, hashes and prints such records.
 * ComputeCount stores its result through set_Count, so it has to run again after the balance, the
 * base or a bound changes. Equality and less-than rest on CompareTo, so a change there changes
 * them too; the kind takes no part in it or in the hash.
 */
#include "app/RewardRecord.h"

#include <algorithm>
#include <limits>

#include "core/StableHash.h"
#include "profile/PlayerProfile.h"

namespace game {

RewardRecord::RewardRecord(std::string id, std::int32_t kind_, std::int32_t base_, std::int32_t min_, std::int32_t max_)
    : ItemAmount(std::move(id), base_), kind(kind_), min(min_), max(max_), base(base_) {}

std::int32_t RewardRecord::ComputeCount() {
    std::int32_t computed = 0;
    if (kind == kKindFixed) {
        computed = base;
    } else if (kind == kKindTopUp) {
        std::int64_t balance = 0;
        if (PlayerProfile* profile = PlayerProfile::get_Instance()) balance = profile->get_Wallet().GetBalance(get_Id());
        // Clamping before the 32-bit cast keeps a large balance large: 5,000,000,000 becomes
        // 2,147,483,647, where the bare cast would leave 705,032,704.
        balance = std::clamp<std::int64_t>(balance, std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max());
        // 32-bit wrap-around as the stored counts are 32-bit.
        const auto topped = static_cast<std::int32_t>(static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(balance));
        // Base 50 and balance 30 make 80, which a min of 100 raises to 100. The upper bound is
        // applied last, so max wins when min exceeds it.
        computed = std::min(std::max(topped, min), max);
    }
    set_Count(computed);
    return computed;
}

int RewardRecord::CompareTo(const RewardRecord& other) const {
    if (&other == this) return 0;
    const ItemDefinition* mine = get_Definition();
    const ItemDefinition* theirs = other.get_Definition();
    // False sorts before true, which puts resolved records first. Past this line both definitions
    // are null or neither is, so testing mine alone covers theirs.
    if (const int byResolved = CompareInts(mine == nullptr, theirs == nullptr)) return byResolved;
    if (mine != nullptr) {
        if (const int byItem = CompareInts(mine->get_SortOrder(), theirs->get_SortOrder())) return byItem;
    } else if (const int byId = get_Id().compare(other.get_Id())) {
        return byId < 0 ? -1 : 1;
    }
    if (const int byBase = CompareInts(base, other.base)) return byBase;
    if (const int byMax = CompareInts(max, other.max)) return byMax;
    return CompareInts(min, other.min);
}

std::int32_t RewardRecord::GetHashCode() const {
    const ItemDefinition* item = get_Definition();
    std::uint32_t hash = item != nullptr ? static_cast<std::uint32_t>(item->GetHashCode()) : StableHash(get_Id());
    hash = hash * 31u + static_cast<std::uint32_t>(base);
    hash = hash * 31u + static_cast<std::uint32_t>(min);
    hash = hash * 31u + static_cast<std::uint32_t>(max) + 15699857u;
    return static_cast<std::int32_t>(hash);
}

std::string RewardRecord::ToString() const {
    if (kind == kKindFixed) return std::to_string(base) + " x " + get_Id();
    return std::to_string(min) + ".." + std::to_string(max) + " (+" + std::to_string(base) + ") x " + get_Id();
}

}  // namespace game
