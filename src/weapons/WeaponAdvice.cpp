/*
 * Rates the player's guns against a mission's objectives and picks the one to recommend.
 * BuildBestAdvice runs BuildAdvice over the equipped guns and then the other owned ones; an advice
 * holds up to four rows, each telling whether the gun is equipped, owned, in need of a part or
 * missing for one objective. Rows sort by that class, and part upgrades among themselves by
 * shortfall and cost. Advices sort by the classes of their rows and then by an order number, which
 * must be set before they are compared. For rows that are not equipped, RunAction turns the result
 * into an equip call or into store actions.
 */
#include "weapons/WeaponAdvice.h"

#include <algorithm>
#include <any>
#include <optional>

#include "analytics/AnalyticsReporter.h"
#include "app/AppRoot.h"
#include "core/AsciiCase.h"
#include "engine/Exceptions.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponModuleSlot.h"
#include "gamedata/WeaponRecord.h"
#include "profile/PlayerProfile.h"
#include "store/CarrouselScreen.h"
#include "store/UiActionOptions.h"
#include "store/UiHelpers.h"
#include "store/WeaponPurchaseScreen.h"
#include "store/WeaponTimerPanel.h"
#include "vromi/VromiActionDispatch.h"
#include "weapons/GameHelpers.h"

namespace game {
namespace {

constexpr int kObjectiveSlots = 4;
constexpr int kModuleSlots = WeaponDefinition::kModuleSlotCount;

// The rank of a row class against the others: equipped first, missing last.
enum class Rank { Equipped, Owned, Upgrade, Missing };

// Relies on the declaration order of Rank, so a new class has to be inserted at its place in the
// preference. A negative result sorts `mine` first: Owned against Upgrade gives -1.
int CompareRanks(Rank mine, Rank theirs) { return mine == theirs ? 0 : mine < theirs ? -1 : 1; }

// A null row fails every cast and comes out as Missing, which is why the CompareTo methods call
// CheckOther before they ask for a rank.
Rank RankOf(const ObjectiveAdvice* row) {
    if (dynamic_cast<const EquippedWeaponAdvice*>(row) != nullptr) return Rank::Equipped;
    if (dynamic_cast<const OwnedWeaponAdvice*>(row) != nullptr) return Rank::Owned;
    if (dynamic_cast<const PartUpgradeAdvice*>(row) != nullptr) return Rank::Upgrade;
    return Rank::Missing;
}

// The numeric stat a kind compares, and whether lower is better.
std::optional<float> StatOf(const WeaponDefinition& weapon, std::int32_t kind, bool& lowerIsBetter) {
    lowerIsBetter = false;
    switch (kind) {
        case 1: return weapon.get_Damage();
        case 2: return weapon.get_ScopeMax();
        case 3: return static_cast<float>(weapon.get_MagazineCapacity());
        // The one kind where the smaller stat wins; Meets and GetShortfall swap their operands on
        // this flag.
        case 4: lowerIsBetter = true; return weapon.get_RequirementStat4();
        case 6: return static_cast<float>(weapon.get_TotalShots());
        case 7: return weapon.get_RequirementStat7();
        case 8: return static_cast<float>(weapon.get_AbilityUses());
        case 12: return static_cast<float>(weapon.get_RequirementStat12());
        // Kinds 5, 10 and 11 have no number either; Meets and GetShortfall settle them before they
        // ask for a stat.
        default: return std::nullopt;
    }
}

bool HasTag(const WeaponDefinition& weapon, const std::string& tag) {
    const std::vector<std::string> tags = weapon.GetTags();
    return std::any_of(tags.begin(), tags.end(), [&](const std::string& t) { return EqualsIgnoringCase(t, tag); });
}

// Held by pointer so that a row can tell null, a part that is already unlocked, from a list of
// costs.
std::unique_ptr<std::vector<ItemAmount>> CostsOf(const WeaponDefinition* part) {
    return std::make_unique<std::vector<ItemAmount>>(part->GetCosts());
}

// The gun passes the objective's class and, for local objectives, the
// location's group and range.
bool IsUsable(const WeaponDefinition& gun, std::int32_t weaponClass, std::int32_t group, std::int32_t index,
              bool local) {
    // A maximum below the minimum counts as the minimum: with 3 and 0, only index 3 is in range.
    const bool inRange = gun.get_LocationGroup() == group && gun.get_RangeMin() <= index &&
                         index <= std::max(gun.get_RangeMin(), gun.get_RangeMax());
    // Class 0 accepts guns of every class, so only the location test is left for it.
    if (weaponClass != 0) return (!local || inRange) && gun.get_Class() == weaponClass;
    return !local || inRange;
}

std::unique_ptr<ObjectiveAdvice> MakeWeaponRow(const PlayerProfile& profile,
                                               const std::shared_ptr<WeaponDefinition>& gun, bool equipped,
                                               std::int32_t mode, bool usable,
                                               const std::function<bool(const WeaponDefinition&)>& meets,
                                               const PartUpgradeAdvice::Shortfall& shortfall) {
    // Null means that the gun cannot serve this objective; MakeObjectiveRow turns it into a
    // MissingWeaponAdvice.
    if (gun == nullptr || !usable) return nullptr;
    if (meets(*gun)) {
        if (equipped) return std::make_unique<EquippedWeaponAdvice>(gun);
        return std::make_unique<OwnedWeaponAdvice>(mode, gun);
    }
    const GameDatabase* database = GameDatabase::FindInstance();
    const WeaponRecord* record = database != nullptr ? database->GetWeapon(gun->get_Id()) : nullptr;
    const std::shared_ptr<WeaponDefinition> base = record != nullptr ? record->CreateDefinition() : nullptr;
    const std::shared_ptr<WeaponDefinition> top = GameHelpers::ApplyTopParts(base.get());
    // The loop below uses record and base unchecked, so a gun without a weapon record has to leave
    // here through a null top.
    if (top == nullptr || !meets(*top)) return nullptr;  // not even the fully upgraded gun would do

    const GameHelpers::InstalledModuleLookup installedOf = [&profile](int slot, const std::string& id) {
        return profile.GetInstalledModule(slot, id);
    };
    std::unique_ptr<PartUpgradeAdvice> best;
    // Each slot, counted from 1, offers just its next option. A row may therefore still fall short
    // of the objective: the test on top only shows that the top parts together reach it.
    for (int s = 1; s <= kModuleSlots; ++s) {
        const WeaponModuleSlot* slot = record->GetModuleSlot(s);
        if (slot == nullptr) continue;
        const int installed = profile.GetInstalledModule(s, gun->get_Id());
        const int unlocked = profile.GetModuleLevel(s, gun->get_Id());
        // Options are indexed from 0. With 4 options, an installed 3 is the last one and the slot
        // has nothing more to offer, while an installed 1 leads to option 2.
        if (installed >= slot->get_OptionCount() - 1) continue;
        const WeaponDefinition* next = slot->GetOption(installed + 1);
        if (next == nullptr) continue;
        // A fresh clone for each slot keeps the parts of one candidate out of base and so out of
        // the next candidate.
        std::shared_ptr<WeaponDefinition> candidate = base->Clone();
        GameHelpers::ApplyOwnedParts(installedOf, candidate.get(), s);
        candidate->ApplyPart(next);
        // Costs are attached only when the next option lies beyond the unlocked level: installed 1
        // at level 1 has to be paid for, installed 1 at level 2 gets null.
        auto row = std::make_unique<PartUpgradeAdvice>(mode, std::move(candidate), s,
                                                       installed >= unlocked ? CostsOf(next) : nullptr, shortfall);
        // Strictly less, so of two rows that compare equal the one from the lower slot stays.
        if (best == nullptr || row->CompareTo(best.get()) < 0) best = std::move(row);
    }
    return best;
}

std::unique_ptr<ObjectiveAdvice> MakeObjectiveRow(const MissionDefinition& mission, const PlayerProfile& profile,
                                                  const std::shared_ptr<WeaponDefinition>& gun, bool equipped,
                                                  int i) {
    const std::int32_t code = mission.GetObjectiveCode(i);
    if (code == 0) return nullptr;
    const GameDatabase* database = GameDatabase::FindInstance();
    const LocationDefinition* location = database != nullptr ? database->FindLocation(mission.get_LocationSceneName())
                                                             : nullptr;
    // Without a location the objective is left out of the advice altogether; it does not count as
    // missing.
    if (location == nullptr) return nullptr;
    const std::string valueText = mission.GetObjectiveValueText(i);
    const std::optional<float> value = mission.TryGetObjectiveValue(i);
    const std::int32_t mode = mission.GetObjectiveMode(i);
    const std::int32_t weaponClass = MissionDefinition::GetObjectiveCategory(code);
    const std::int32_t kind = MissionDefinition::GetObjectiveKind(code);
    // The place in the group is shifted up by one for the range test in IsUsable; without a
    // mission session it is 0.
    const std::int32_t index = AppRoot::FindMissionSession() != nullptr ? location->GetIndexInGroup() + 1 : 0;
    const std::int32_t group = location->get_Group();
    // Kind 11 is met by one particular weapon id, so the location's group and range do not
    // restrict it. The class test in IsUsable still applies.
    const bool local = mission.get_LocalWeaponsOnly() && kind != 11;

    const bool usable = gun != nullptr && IsUsable(*gun, weaponClass, group, index, local);
    const auto meets = [kind, valueText, value](const WeaponDefinition& w) {
        return WeaponAdviceBuilder::Meets(w, kind, valueText, value);
    };
    // Captured by value because the upgrade row keeps this function and calls it in CompareTo,
    // long after the locals here are gone.
    const PartUpgradeAdvice::Shortfall shortfall = [kind, valueText, value](const WeaponDefinition& w) {
        return WeaponAdviceBuilder::GetShortfall(w, kind, valueText, value);
    };
    std::unique_ptr<ObjectiveAdvice> row = MakeWeaponRow(profile, gun, equipped, mode, usable, meets, shortfall);
    if (row == nullptr) row = std::make_unique<MissingWeaponAdvice>(mode, weaponClass);
    row->set_Mission(&mission);
    return row;
}

// The options for the store listing named `listingName`, when the game data has it.
// The options record of the store screens holds a target key, a weapon id and
// its flags only; the advice row's mission has no field to travel in.
std::optional<UiActionOptions> ListingOptions(const std::string& listingName, bool flagOne) {
    const GameDatabase* database = GameDatabase::FindInstance();
    const StoreListingDefinition* listing = database != nullptr ? database->GetStoreListing(listingName) : nullptr;
    // No listing is an ordinary result; both callers have another way to go on.
    if (listing == nullptr) return std::nullopt;
    return UiActionOptions::Create(listing->get_Id(), flagOne, false, false);
}

}  // namespace

// ---------------------------------------------------------------------------
// rows

void ObjectiveAdvice::CheckOther(const ObjectiveAdvice* other) {
    if (other == nullptr) throw engine::ArgumentNullException("An advice row is compared with no row.");
}

// Equipped is the best rank, so the answer is never positive.
int EquippedWeaponAdvice::CompareTo(const ObjectiveAdvice* other) const {
    CheckOther(other);
    return RankOf(other) == Rank::Equipped ? 0 : -1;
}

int OwnedWeaponAdvice::CompareTo(const ObjectiveAdvice* other) const {
    CheckOther(other);
    return CompareRanks(Rank::Owned, RankOf(other));
}

std::string OwnedWeaponAdvice::GetText() const { return UiHelpers::Localize(kTextKey); }
std::string OwnedWeaponAdvice::GetEquipLabel() const { return UiHelpers::Localize(kEquipLabelKey); }
std::string OwnedWeaponAdvice::GetListingLabel() const { return UiHelpers::Localize(kListingLabelKey); }

void OwnedWeaponAdvice::RunAction() {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (weapon != nullptr && !weapon->get_Id().empty() && profile != nullptr) (void)profile->EquipWeapon(weapon->get_Id());
}

void OwnedWeaponAdvice::OpenClassListing() const {
    if (weapon == nullptr) return;
    // The class listing is preferred and gets the weapon id added to it. When the game data has no
    // such listing, the options carry the weapon alone.
    std::optional<UiActionOptions> options = ListingOptions(weapon->GetClassText(), true);
    if (options)
        options->WeaponId = weapon->get_Id();
    else
        options = UiActionOptions::CreateForWeapon(weapon->get_Id(), false, false, false);
    // Set before the action goes out, so that whatever handles the action finds the mode in place;
    // MissingWeaponAdvice::RunAction keeps the same order.
    WeaponPurchaseScreen::EntryMode = kClassListingScreenMode;
    VromiActionDispatch::SendAction(kClassListingAction, nullptr, std::any(*options));
}

PartUpgradeAdvice::PartUpgradeAdvice(std::int32_t mode, std::shared_ptr<WeaponDefinition> candidate, std::int32_t slot,
                                     std::unique_ptr<std::vector<ItemAmount>> costs, Shortfall shortfall)
    : mode(mode), candidate(std::move(candidate)), costs(std::move(costs)), shortfall(std::move(shortfall)), slot(slot) {
    // The parameters share the members' names and have been moved from by now, so `this->` is
    // needed: the bare names would test the emptied parameters.
    if (this->candidate == nullptr || !this->shortfall)
        throw engine::ArgumentNullException("A part upgrade needs its upgraded gun and its shortfall.");
}

int PartUpgradeAdvice::CompareTo(const ObjectiveAdvice* other) const {
    CheckOther(other);
    const auto* upgrade = dynamic_cast<const PartUpgradeAdvice*>(other);
    if (upgrade == nullptr) return CompareRanks(Rank::Upgrade, RankOf(other));
    const float a = GetShortfall();
    const float b = upgrade->GetShortfall();
    // A shortfall of 0 or less means the objective is met, and by how much no longer matters: -3
    // and -1 are equal here and the costs decide. A row that meets the objective beats one that
    // does not. If neither does, the smaller gap wins, 2 before 5, with the costs as the
    // tie-break.
    if (a <= 0.0f && b <= 0.0f) return ItemAmount::CompareLists(costs.get(), upgrade->costs.get());
    if (a <= 0.0f) return -1;
    if (b <= 0.0f) return 1;
    if (a != b) return a < b ? -1 : 1;
    return ItemAmount::CompareLists(costs.get(), upgrade->costs.get());
}

std::string PartUpgradeAdvice::GetText() const { return UiHelpers::Localize(kTextKey); }

void PartUpgradeAdvice::RunAction() {
    // The request is handed over before the action that opens the carousel is sent. It names the
    // upgraded gun and the slot this row is about.
    CarrouselScreen::ShowRequest(CarrouselRequest(candidate->get_Id(), slot, true, nullptr, nullptr, 0));
    VromiActionDispatch::SendAction(kCarouselAction, nullptr, {});
}

// Missing is the last rank, so the answer is never negative.
int MissingWeaponAdvice::CompareTo(const ObjectiveAdvice* other) const {
    CheckOther(other);
    return RankOf(other) == Rank::Missing ? 0 : 1;
}

std::string MissingWeaponAdvice::GetText() const { return UiHelpers::Localize(kTextKey); }

void MissingWeaponAdvice::RunAction() {
    VromiActionDispatch::SendAction(kStoreAction, nullptr, {});
    // The store action above is sent in either case; this only chooses the step after it, the
    // listing of the weapon class or the fallback when the game data has none.
    if (const std::optional<UiActionOptions> options = ListingOptions(WeaponDefinition::GetEnumText(weaponClass), false)) {
        WeaponPurchaseScreen::EntryMode = kCategoryListingScreenMode;
        VromiActionDispatch::SendAction(kCategoryListingAction, nullptr, std::any(*options));
    } else {
        VromiActionDispatch::SendAction(kStoreFallbackAction, nullptr, {});
    }
    AnalyticsReporter::LogScreenContext(ScreenContext::Weapon);
}

// ---------------------------------------------------------------------------
// advice

void WeaponAdvice::AddRow(std::unique_ptr<ObjectiveAdvice> row) {
    if (row == nullptr) return;
    const ObjectiveAdvice& kind = *row;
    // Counts by the exact class of the row. A class derived from one of the row classes would get
    // a count of its own and be missed by the CountOf calls below, although RankOf would still
    // recognise it.
    ++counts[std::type_index(typeid(kind))];
    rows.push_back(std::move(row));
}

ObjectiveAdvice* WeaponAdvice::GetRow(int index) const {
    // An index out of range gives null. The pointer stays owned by the advice.
    return index >= 0 && index < get_RowCount() ? rows[static_cast<std::size_t>(index)].get() : nullptr;
}

int WeaponAdvice::CountOf(std::type_index rowClass) const {
    const auto found = counts.find(rowClass);
    return found != counts.end() ? found->second : 0;
}

bool WeaponAdvice::get_IsReady() const {
    // Equipped and owned rows both meet their objective. An advice without rows is ready as well,
    // since 0 equals 0.
    return CountOf<EquippedWeaponAdvice>() + CountOf<OwnedWeaponAdvice>() == get_RowCount();
}

bool WeaponAdvice::get_NeedsAction() const {
    // Overlaps with get_IsReady on purpose of the owned rows: such a gun meets the objective but
    // still has to be equipped, so an advice can be ready and need action at once.
    return CountOf<MissingWeaponAdvice>() > 0 || CountOf<OwnedWeaponAdvice>() > 0 || CountOf<PartUpgradeAdvice>() > 0;
}

bool WeaponAdvice::get_IsPremiumPriced() const {
    if (weapon == nullptr || weapon->get_Costs().empty()) return false;
    const std::vector<ItemAmount> costs = weapon->GetCosts();
    return std::any_of(costs.begin(), costs.end(), [](const ItemAmount& cost) {
        return EqualsIgnoringCase(cost.get_Id(), WeaponTimerPanel::GetPremiumCurrencyId());
    });
}

int WeaponAdvice::CompareTo(const WeaponAdvice* other) const {
    if (other == nullptr) throw engine::ArgumentNullException("An advice is compared with no advice.");
    // The tests run from strongest to weakest: no missing row, then ready, then the lower order
    // number, then the premium price. A negative result means this advice is the better one.
    if (get_HasMissingWeapon() != other->get_HasMissingWeapon()) return get_HasMissingWeapon() ? 1 : -1;
    if (get_IsReady() != other->get_IsReady()) return get_IsReady() ? -1 : 1;
    if (order != other->order) return order < other->order ? -1 : 1;
    const bool mine = get_IsPremiumPriced();
    const bool theirs = other->get_IsPremiumPriced();
    // Reached only with equal order numbers. In BuildBestAdvice that concerns the guns that are
    // not equipped, as they share one number.
    if (mine && !theirs) return -1;
    return !mine && theirs ? 1 : 0;
}

// ---------------------------------------------------------------------------
// builder

bool WeaponAdviceBuilder::Meets(const WeaponDefinition& weapon, std::int32_t kind, const std::string& valueText,
                                std::optional<float> value) {
    switch (kind) {
        case 5: return weapon.get_HasMeter();
        case 10: return HasTag(weapon, valueText);
        case 11: return weapon.get_Id() == valueText;
        default: break;
    }
    bool lowerIsBetter = false;
    const std::optional<float> stat = StatOf(weapon, kind, lowerIsBetter);
    if (!stat) return true;  // a kind without a stat is always met
    // A stat with no target number to compare against counts as not met.
    if (!value) return false;
    // Equality passes both ways. For kind 4 a target of 2 is met by a stat of 1.5; for the others
    // a target of 55 is not met by 40.
    return lowerIsBetter ? *value >= *stat : *stat >= *value;
}

float WeaponAdviceBuilder::GetShortfall(const WeaponDefinition& weapon, std::int32_t kind,
                                        const std::string& valueText, std::optional<float> value) {
    switch (kind) {
        case 5:
        case 10:
        // These kinds are met or not, with no distance to measure, so the gap is a flat 1.
        case 11: return Meets(weapon, kind, valueText, value) ? 0.0f : 1.0f;
        default: break;
    }
    bool lowerIsBetter = false;
    const std::optional<float> stat = StatOf(weapon, kind, lowerIsBetter);
    // Without a target this reads 0 although Meets may say no. MakeWeaponRow builds no upgrade row
    // then, because the top gun fails Meets too.
    if (!stat || !value) return 0.0f;
    // Positive while the objective is unmet, 0 or less once it is met: damage 40 against 55 gives
    // 15, and for kind 4 a stat of 2.5 against 2 gives 0.5.
    return lowerIsBetter ? *stat - *value : *value - *stat;
}

std::unique_ptr<WeaponAdvice> WeaponAdviceBuilder::BuildAdvice(const MissionDefinition* mission,
                                                               const PlayerProfile* profile,
                                                               std::shared_ptr<WeaponDefinition> weapon, bool equipped) {
    if (mission == nullptr || weapon == nullptr || profile == nullptr) return nullptr;
    auto advice = std::make_unique<WeaponAdvice>();
    advice->set_Weapon(weapon);
    for (int i = 0; i < kObjectiveSlots; ++i) {
        std::unique_ptr<ObjectiveAdvice> row = MakeObjectiveRow(*mission, *profile, weapon, equipped, i);
        // An empty objective is skipped and the later ones are still looked at.
        if (row == nullptr) continue;
        // A gun missing for a mode-2 objective is unusable for the mission.
        if (dynamic_cast<MissingWeaponAdvice*>(row.get()) != nullptr && mission->GetObjectiveMode(i) == 2)
            return nullptr;
        advice->AddRow(std::move(row));
    }
    return advice;
}

std::unique_ptr<WeaponAdvice> WeaponAdviceBuilder::BuildObjectivesOnly(const MissionDefinition* mission) {
    if (mission == nullptr) return nullptr;
    auto advice = std::make_unique<WeaponAdvice>();
    for (int i = 0; i < kObjectiveSlots; ++i) {
        const std::int32_t code = mission->GetObjectiveCode(i);
        // The first empty objective ends the list here, whereas BuildAdvice goes on to the next.
        if (code == 0) break;
        auto row = std::make_unique<MissingWeaponAdvice>(mission->GetObjectiveMode(i),
                                                         MissionDefinition::GetObjectiveCategory(code));
        row->set_Mission(mission);
        advice->AddRow(std::move(row));
    }
    return advice;
}

std::unique_ptr<WeaponAdvice> WeaponAdviceBuilder::BuildBestAdvice(const MissionDefinition* mission,
                                                                   const PlayerProfile* profile) {
    std::unique_ptr<WeaponAdvice> best;
    std::int32_t n = 0;
    if (profile != nullptr) {
        const GameHelpers::InstalledModuleLookup installed = [profile](int slot, const std::string& id) {
            return profile->GetInstalledModule(slot, id);
        };
        // Returns whether the gun gave an advice at all, not whether it became the best. On a tie
        // the earlier advice stays, since only a strictly better one replaces it.
        const auto consider = [&](std::unique_ptr<WeaponAdvice> advice, std::int32_t order) {
            if (advice == nullptr) return false;
            advice->set_Order(order);
            if (best == nullptr || advice->CompareTo(best.get()) < 0) best = std::move(advice);
            return true;
        };
        for (int slot = 0; slot < PlayerProfile::kWeaponSlots; ++slot) {
            const std::string id = profile->GetEquippedWeaponId(slot);
            if (id.empty()) continue;
            // The number moves on only for guns that gave an advice. If two equipped guns do, they
            // get 0 and 1, and the guns in the loop below all get 2, so on equal standing an
            // equipped gun goes first.
            if (consider(BuildAdvice(mission, profile, GameHelpers::CreateWeapon(id, installed), true), n)) ++n;
        }
        for (const std::string& id : profile->get_OwnedWeapons().GetEnumerable()) {
            // Equipped guns were already rated above. The rfind from position 0 is a prefix test,
            // which leaves out the reserved ids.
            if (profile->GetSlotOfWeapon(id) != -1 || id.rfind(kReservedIdPrefix, 0) == 0) continue;
            (void)consider(BuildAdvice(mission, profile, GameHelpers::CreateWeapon(id, installed), false), n);
        }
    }
    // With no profile or no usable gun, the mission's objectives are still listed, all as missing.
    // A null mission ends here too and gives null.
    return best != nullptr ? std::move(best) : BuildObjectivesOnly(mission);
}

}  // namespace game
