/*
 * Takes a sale from stored texts to a running offer, and orders, describes and reports it. Prepare
 * must come first, because the later steps read start, end, costs and the display records, not the
 * texts and ids behind them. Open or UpdateRemaining then sets remainingSeconds, the state the
 * rest hangs on: empty means not started, positive under way, zero run out, negative closed.
 * Update compares IsRunningNow with wasActive to raise the start, end and tick events. Timed sales
 * measure play time from a stamp in the player profile under key, dated ones the distance from now
 * to end.
 */
#include "gamedata/StoreSaleDefinition.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "app/DataMemberCategoryAttribute.h"
#include "app/EligibilityCheck.h"
#include "app/MenuLayoutManager.h"
#include "app/SaleOfferManager.h"
#include "core/CountdownText.h"
#include "core/StableHash.h"
#include "core/TextCase.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GameDatabaseNames.h"
#include "gamedata/SaleDisplayRecord.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "profile/PlayerProfile.h"
#include "storage/StringBuilderPool.h"

namespace game {

// The initialiser runs for its side effect, and the bool merely gives it a place to run. start,
// end, costs, the display records and remainingSeconds are not registered, since they are worked
// out again from the registered fields at run time.
const bool StoreSaleDefinition::registered = [] {
    using S = StoreSaleDefinition;
    using C1 = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<S, engine::ScriptableObject>("StoreSaleDefinition")
        .Field("key", &S::key).With<C1>()
        .Field("storeItemId", &S::storeItemId).With<C1>()
        .Field("startText", &S::startText).With<C1>()
        .Field("endText", &S::endText).With<C1>()
        .Field("startsOnOpen", &S::startsOnOpen).With<C1>()
        .Field("countdownOption", &S::countdownOption).With<C1>()
        .Field("durationMinutes", &S::durationMinutes).With<C1>()
        .Field("warningMinutes", &S::warningMinutes).With<C1>()
        .Field("costItemId1", &S::costItemId1).With<C1>()
        .Field("costAmount1", &S::costAmount1).With<C1>()
        .Field("costDisplayId1", &S::costDisplayId1).With<C1>()
        .Field("costItemId2", &S::costItemId2).With<C1>()
        .Field("costAmount2", &S::costAmount2).With<C1>()
        .Field("costDisplayId2", &S::costDisplayId2).With<C1>()
        .Field("costItemId3", &S::costItemId3).With<C1>()
        .Field("costAmount3", &S::costAmount3).With<C1>()
        .Field("costDisplayId3", &S::costDisplayId3).With<C1>()
        .Field("discountPercent", &S::discountPercent).With<C1>()
        .Field("tagIdA1", &S::tagIdA1).With<C1>()
        .Field("tagIdA2", &S::tagIdA2).With<C1>()
        .Field("tagIdA3", &S::tagIdA3).With<C1>()
        .Field("tagIdA4", &S::tagIdA4).With<C1>()
        .Field("tagIdA5", &S::tagIdA5).With<C1>()
        .Field("tagIdB1", &S::tagIdB1).With<C1>()
        .Field("tagIdB2", &S::tagIdB2).With<C1>()
        .Field("tagIdB3", &S::tagIdB3).With<C1>()
        .Field("tagIdB4", &S::tagIdB4).With<C1>()
        .Field("tagIdB5", &S::tagIdB5).With<C1>()
        .Field("remainingCount", &S::remainingCount).With<C1>()
        .Field("labelKey", &S::labelKey).With<C1>()
        .Field("eligibleRange1", &S::eligibleRange1).With<C1>()
        .Field("eligibleRange2", &S::eligibleRange2).With<C1>()
        .Field("eligibleRange3", &S::eligibleRange3).With<C1>()
        .Field("eligibleRange4", &S::eligibleRange4).With<C1>()
        .Field("eligibleRange5", &S::eligibleRange5).With<C1>()
        .Field("eligibleRange6", &S::eligibleRange6).With<C1>()
        .Field("requiredMissionId", &S::requiredMissionId).With<C1>()
        .Field("excludedId", &S::excludedId).With<C1>()
        .Field("minPlayMinutes", &S::minPlayMinutes).With<C1>();
    return true;
}();

namespace {

// Folds both halves of the tick count into 32 bits, so that the high half counts too: ticks
// 0x100000002 give 2 ^ 1 = 3.
std::uint32_t HashDate(const DateTime& date) {
    const auto ticks = static_cast<std::uint64_t>(date.get_Ticks());
    return static_cast<std::uint32_t>(ticks) ^ static_cast<std::uint32_t>(ticks >> 32);
}

// Names in the order people expect of them.
int CompareNames(const std::string& a, const std::string& b) { return TextCase::CompareAsRead(a, b); }

// Compares just the ItemAmount part of the records. GetHashCode hashes that same part, which keeps
// equality and hash in step.
int CompareAmounts(const RewardRecord& a, const RewardRecord& b) {
    return static_cast<const ItemAmount&>(a).CompareTo(static_cast<const ItemAmount&>(b));
}

// Empty texts keep their place, so a reader can tell the slot from the position: "a", "" and "c"
// give "a||c".
std::string JoinPlaces(std::initializer_list<const std::string*> texts) {
    std::string joined;
    // A flag is needed because joined is still empty after an empty first text; testing
    // joined.empty() would turn "", "b" into "b" instead of "|b".
    bool first = true;
    for (const std::string* text : texts) {
        if (!first) joined += StoreSaleDefinition::kPlaceSeparator;
        joined += *text;
        first = false;
    }
    return joined;
}

}  // namespace

// Register was given this object as a raw pointer, so the entry has to go before the object does.
StoreSaleDefinition::~StoreSaleDefinition() {
    // No events here: handlers must not see a sale that is being destroyed.
    if (isRegistered && SaleOfferManager::get_Exists())
        if (SaleOfferManager* manager = SaleOfferManager::get_Instance()) manager->Unregister(this);
}

// Set-up.

void StoreSaleDefinition::Init(std::string key_, std::string storeItemId_, std::string startText_, std::string endText_,
                               bool startsOnOpen_, const std::vector<RewardRecord>& costs_, std::int32_t discountPercent_,
                               const std::array<std::string, kDisplayRecordCount>& tagIdsA,
                               const std::array<std::string, kCostSlotCount>& costDisplayIds,
                               SaleOfferDefinition* offer_, float durationMinutes_, float warningMinutes_) {
    // As a new sale: every stored and run-time value back to its default.
    costs.clear();
    // isRegistered and the event handlers are not touched by Init: a registered sale stays
    // registered and keeps its subscribers.
    displayRecordsA = {};
    costDisplayRecords = {};
    displayRecordsB = {};
    wasActive = false;
    tickWhileActive = false;
    countdown.reset();
    remainingSeconds.reset();
    countdownOption = false;
    for (int slot = 1; slot <= kCostSlotCount; ++slot) SetCostSlot(slot, {}, 0, {});
    // List B alone is blanked here, as list A is overwritten from tagIdsA below.
    for (int number = 1; number <= kDisplayRecordCount; ++number) SetTagId(true, number, {});
    remainingCount = 0;
    labelKey.clear();
    SetEligibleRange({-1, -1, -1, -1, -1, -1});
    SetConditions({}, {}, 0.0f);
    // These bounds hold until Prepare reads startText and endText; Init itself does not parse
    // them.
    start = DateTime::MinValue();
    end = DateTime::MaxValue();

    key = std::move(key_);
    storeItemId = std::move(storeItemId_);
    startText = std::move(startText_);
    endText = std::move(endText_);
    startsOnOpen = startsOnOpen_;
    // The costs go straight into the list while the cost slots stay blank. PrepareCosts therefore
    // keeps a non-empty list as it is, and GetCostFor returns null until SetCostSlot names an
    // item.
    costs = costs_;
    // GetFirstCost, and with it CompareTo, relies on the lowest cost being in front. The stable
    // sort leaves costs that compare equal in their given order.
    std::stable_sort(costs.begin(), costs.end(),
                     [](const RewardRecord& a, const RewardRecord& b) { return CompareAmounts(a, b) < 0; });
    discountPercent = discountPercent_;
    for (int number = 1; number <= kDisplayRecordCount; ++number)
        SetTagId(false, number, tagIdsA[static_cast<std::size_t>(number - 1)]);
    costDisplayId1 = costDisplayIds[0];
    costDisplayId2 = costDisplayIds[1];
    costDisplayId3 = costDisplayIds[2];
    offer = offer_;
    durationMinutes = durationMinutes_;
    warningMinutes = warningMinutes_;
    // Without an offer the key stays empty, and GetLabelKey falls back to the timed or dated
    // default.
    if (offer_ != nullptr) labelKey = offer_->get_LabelKey();
}

void StoreSaleDefinition::Prepare() { Prepare(GameDatabase::FindInstance()); }

void StoreSaleDefinition::Prepare(const GameDatabase* database) {
    // Takes over the id as the found item spells it, because Open later looks the item up with
    // false and CompareTo compares the id as it stands. When no item is found the id is left
    // unchanged.
    if (database != nullptr)
        if (const StoreItemDefinition* item = database->GetStoreItem(storeItemId, true)) storeItemId = item->get_Id();

    // An empty text means no bound on that side: the minimum start has already passed, and the
    // maximum end is treated as no end.
    if (startText.empty()) {
        start = DateTime::MinValue();
    } else if (const std::optional<DateTime> parsed = DateTime::TryParse(startText)) {
        start = *parsed;
    } else {
        engine::Debug::LogError(kStartFailurePrefix + key);
        // With start at the maximum, IsWithinDates cannot hold for any time, so the update does
        // not start the sale by its dates.
        start = DateTime::MaxValue();
    }
    if (endText.empty()) {
        end = DateTime::MaxValue();
    } else if (const std::optional<DateTime> parsed = DateTime::TryParse(endText)) {
        end = *parsed;
    } else {
        engine::Debug::LogError(kEndFailurePrefix + key + kFailureSeparator + "'" + endText +
                                "' is not a date (expected yyyy-MM-ddTHH:mm:ss)");
        end = DateTime::MaxValue();
    }

    // The dates are set before this block and their failures do not throw. Just costs, display
    // records and an absent database can make Prepare fail.
    try {
        // Thrown inside the try so that this case is logged with the key like the others.
        if (database == nullptr) throw engine::InvalidOperationException("the game database does not exist");
        PrepareCosts(*database);
        PrepareDisplayRecords(*database);
    } catch (const std::exception& failure) {
        engine::Debug::LogError(kPrepareFailurePrefix + key + kFailureSeparator + failure.what());
        // Rethrown with its type intact; PrepareAll depends on it to leave the sale out.
        throw;
    }
}

void StoreSaleDefinition::PrepareCosts(const GameDatabase& database) {
    // A list filled by Init or by an earlier Prepare is kept, and the slots are then not read
    // again.
    if (costs.empty()) {
        const std::array<std::pair<const std::string*, std::int32_t>, kCostSlotCount> slots = {
            std::pair{&costItemId1, costAmount1}, {&costItemId2, costAmount2}, {&costItemId3, costAmount3}};
        // A slot without an id, with an amount below 1 or with an unknown item adds nothing. With
        // amounts 0 and 5 in the first two slots, costs holds the second slot's item at index 0,
        // so an index in costs is not a slot number.
        for (const auto& [itemId, amount] : slots)
            if (!itemId->empty() && amount >= 1 && database.GetItem(*itemId) != nullptr)
                costs.emplace_back(*itemId, RewardRecord::kKindFixed, amount);
    }
    // Covers costs given to Init as well as those from the slots, and comes before the sort so
    // that the order is taken after the counts are computed. The returned count is not needed
    // here.
    for (RewardRecord& cost : costs) (void)cost.ComputeCount();
    std::stable_sort(costs.begin(), costs.end(),
                     [](const RewardRecord& a, const RewardRecord& b) { return CompareAmounts(a, b) < 0; });
}

void StoreSaleDefinition::PrepareDisplayRecords(const GameDatabase& database) {
    // Generic because the arrays differ in length, five tags and three costs. Record i belongs to
    // id i, so the id lists must keep the order of the slots.
    const auto fill = [&](auto& records, const auto& ids, bool ticks) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            SaleDisplayRecord* record = SaleDisplayRecord::Lookup(database, *ids[i]);
            records[i] = record;
            // One ticking record is enough to make Update raise onTick. The flag is just set here,
            // not cleared; Init is what resets it.
            if (ticks && record != nullptr && record->get_NeedsTick()) tickWhileActive = true;
        }
    };
    fill(displayRecordsA, TagIds(false), true);
    // Cost display records do not switch ticking on, even if they ask for it.
    fill(costDisplayRecords, CostDisplayIds(), false);
    fill(displayRecordsB, TagIds(true), true);
}

std::vector<std::shared_ptr<StoreSaleDefinition>> StoreSaleDefinition::PrepareAll(
    const std::vector<std::shared_ptr<StoreSaleDefinition>>& sales, const GameDatabase* database) {
    std::vector<std::shared_ptr<StoreSaleDefinition>> prepared;
    prepared.reserve(sales.size());
    // The index counts null entries too, so the log gives the position in the list passed in: for
    // null, a failing sale and a good one it names record 1, and the result holds the third alone.
    for (std::size_t index = 0; index < sales.size(); ++index) {
        const std::shared_ptr<StoreSaleDefinition>& sale = sales[index];
        if (sale == nullptr) continue;
        try {
            // This is the non-virtual overload, so an override of Prepare() is not run from here.
            sale->Prepare(database);
            prepared.push_back(sale);
        } catch (const std::exception&) {
            engine::Debug::LogError("Sale record " + std::to_string(index) + " ('" + sale->get_Key() + "') of table '" +
                                    std::string(GameDatabaseNames::kSales) +
                                    "' is left out of the sales; fix its costs or display ids.");
        }
    }
    return prepared;
}

void StoreSaleDefinition::Open() {
    if (!startsOnOpen) return;
    // Close is for good: opening must not restart a closed sale.
    if (remainingSeconds && *remainingSeconds < 0.0f) return;
    // A dated sale gets a huge positive placeholder. It counts as under way at once, and the next
    // UpdateRemaining replaces it with the time to end without testing the start date.
    if (IsTimed())
        StartTimer();
    else
        remainingSeconds = std::numeric_limits<float>::max();
    // Comes after remainingSeconds is set, because IsRunningNow reads it and the item is choosing
    // its sale in force.
    if (GameDatabase::get_Exists())
        if (StoreItemDefinition* item = GameDatabase::get_Instance().GetStoreItem(storeItemId, false))
            item->RefreshActiveSale();
    if (MenuLayoutManager* layout = MenuLayoutManager::get_Instance()) layout->RequestRefresh();
}

// Raises no event itself. If the sale was active, the next Update finds it stopped, raises onEnded
// and unregisters it.
void StoreSaleDefinition::Close() {
    if (IsTimed()) {
        if (PlayerProfile* profile = PlayerProfile::get_Instance()) profile->RemovePlayTimeStampA(key);
    } else {
        // With both dates at the maximum no time can be at or after start and still before end.
        start = DateTime::MaxValue();
        end = DateTime::MaxValue();
    }
    // The negative value is the mark of a closed sale: Open and UpdateRemaining both turn back on
    // it.
    remainingSeconds = -1.0f;
    if (MenuLayoutManager* layout = MenuLayoutManager::get_Instance()) {
        layout->SetDirty();
        layout->RequestRefresh();
    }
}

void StoreSaleDefinition::SetRegistered(bool value) {
    if (value == isRegistered || !SaleOfferManager::get_Exists()) return;
    SaleOfferManager* manager = SaleOfferManager::get_Instance();
    if (manager == nullptr) return;
    if (value) {
        // Registered before the event, so handlers find the sale in the manager. isRegistered
        // changes at the end, so during either event it still has its old value.
        manager->Register(this);
        onRegistered.Invoke(this);
    } else {
        // The manager may have dropped the sale already; then no event is raised, but the flags
        // are still brought up to date.
        if (manager->IsRegistered(this)) {
            manager->Unregister(this);
            onUnregistered.Invoke(this);
        }
        // Cleared so that a sale registered again while running raises onStarted once more.
        wasActive = false;
    }
    isRegistered = value;
}

void StoreSaleDefinition::StartTimer() {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    // Without a profile there is nowhere to put the stamp, so remainingSeconds is left as it was
    // and the sale does not start.
    if (profile == nullptr || !IsTimed()) return;
    profile->StampPlayTimeA(key);
    // The full duration, for example 30 minutes as 1800 seconds; later updates recompute it from
    // the stamp.
    remainingSeconds = durationMinutes * 60.0f;
}

// State.

bool StoreSaleDefinition::IsOpenEnded() const {
    return !IsTimed() && start == DateTime::MinValue() && end == DateTime::MaxValue();
}

bool StoreSaleDefinition::IsEligible() const {
    return EligibilityCheck::IsEligible(eligibleRange1, eligibleRange2, eligibleRange3, eligibleRange4, eligibleRange5,
                                        eligibleRange6) &&
           EligibilityCheck::CheckIds(requiredMissionId, excludedId) && EligibilityCheck::HasPlayedMinutes(minPlayMinutes);
}

bool StoreSaleDefinition::IsRunningNow() const {
    // While this flag is set no sale counts as running, so the next Update ends an active one and
    // takes it out of the manager.
    if (SaleOfferManager::GetFlag82()) return false;
    // Written as a negated comparison so that a NaN also counts as not running.
    if (!remainingSeconds || !(*remainingSeconds > 0.0f)) return false;
    // A timed sale keeps running once started, even if the player stops being eligible; a dated
    // one is checked again on each call.
    return IsTimed() || IsEligible();
}

bool StoreSaleDefinition::IsEndingSoon() const {
    // With 10 warning minutes this turns true below 600 seconds, not at 600. With 0 it stays
    // false, since a running sale has more than 0 seconds left.
    return IsRunningNow() && IsTimed() && remainingSeconds && *remainingSeconds < warningMinutes * 60.0f;
}

// Driving.

bool StoreSaleDefinition::UpdateRemaining(const DateTime& now) {
    // The minimum date stands for an unknown time; the time left then keeps its last value.
    if (now == DateTime::MinValue()) return false;
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr) return false;
    // The start conditions are tested just while no time left is known. After that the remaining
    // time alone is recomputed.
    if (!remainingSeconds) {
        if (IsTimed()) {
            // A stamp from an earlier session resumes the sale without testing dates or
            // eligibility again. Without one, a sale that starts on open waits for Open.
            if (!profile->HasPlayTimeStampA(key)) {
                if (startsOnOpen || !IsWithinDates(now) || !IsEligible()) return false;
                StartTimer();
            }
        } else if (!IsWithinDates(now) || !IsEligible()) {
            return false;
        }
    } else if (*remainingSeconds < 0.0f) {
        return false;
    }
    // A 30 minute sale with 1700 seconds played since the stamp has 1800 - 1700 = 100 left. Dated
    // ticks become a double before the division, which keeps fractions of a second.
    const double seconds = IsTimed() ? static_cast<double>(durationMinutes) * 60.0 - profile->GetPlayTimeSinceStampA(key)
                                     : static_cast<double>((end - now).ticks) / DateTime::kTicksPerSecond;
    // The floor at 0 matters because a negative value means closed: after 2000 seconds of that
    // sale the -200 becomes 0, which is run out but not closed.
    remainingSeconds = static_cast<float>(std::max(0.0, seconds));
    return true;
}

void StoreSaleDefinition::Update(const DateTime& now) {
    // A sale that was active must go on even when the update fails, as it does after Close, or its
    // onEnded would not be raised.
    if (!UpdateRemaining(now) && !wasActive) return;
    const bool active = IsRunningNow();
    if (!wasActive && active) {
        onStarted.Invoke(this, now);
    } else if (wasActive && !active) {
        // Raised before leaving the manager, so handlers still see the sale registered.
        onEnded.Invoke(this, now);
        SetRegistered(false);
    }
    // The update that starts a sale also ticks it; the one that ends it does not.
    if (active && tickWhileActive) onTick.Invoke(this, now);
    wasActive = active;
}

double StoreSaleDefinition::GetSecondsToNextChange(const DateTime& now) const {
    // A timed sale that has not started gives 0, because its start depends on the player and not
    // on a date.
    if (IsTimed()) return remainingSeconds && *remainingSeconds > 0.0f ? *remainingSeconds : 0.0;
    if (now < start) return (start - now).get_TotalSeconds();
    if (now < end && end != DateTime::MaxValue()) return (end - now).get_TotalSeconds();
    return 0.0;
}

// Ordering and equality.

int StoreSaleDefinition::CompareTo(const StoreSaleDefinition* other) const {
    if (other == this) return 0;
    if (other == nullptr) return 1;
    // Each step returns the first non-zero result, so a later criterion counts just when all
    // before it tie.
    if (const int byItem = CompareNames(storeItemId, other->storeItemId)) return byItem;
    // The negation puts true first: an offer sale gives 0 against 1 and sorts ahead. Eligibility
    // below works the same way.
    if (const int byOffer = CompareInts(!HasOffer(), !other->HasOffer())) return byOffer;
    // Offer, eligibility and time left are read live, so the order of two sales can change between
    // calls and a sorted list has to be sorted again after such a change.
    if (const int byEligible = CompareInts(!IsEligible(), !other->IsEligible())) return byEligible;
    const RewardRecord* mine = GetFirstCost();
    const RewardRecord* theirs = other->GetFirstCost();
    // Sales with a cost come first. Past this line both sides have a cost or neither has, so
    // testing mine covers theirs too.
    if (const int byHasCost = CompareInts(mine == nullptr, theirs == nullptr)) return byHasCost;
    if (mine != nullptr)
        if (const int byCost = CompareAmounts(*mine, *theirs)) return byCost;
    // A sale whose time left is known precedes one that has not started.
    if (const int byHasTime = CompareInts(!remainingSeconds, !other->remainingSeconds)) return byHasTime;
    if (remainingSeconds) {
        if (*remainingSeconds < *other->remainingSeconds) return -1;
        if (*remainingSeconds > *other->remainingSeconds) return 1;
    } else {
        if (const int byEnd = CompareInts(end.get_Ticks(), other->end.get_Ticks())) return byEnd;
        // The operands are swapped to put the later start first.
        if (const int byStart = CompareInts(other->start.get_Ticks(), start.get_Ticks())) return byStart;
    }
    return CompareTieBreak(*other);
}

int StoreSaleDefinition::CompareTieBreak(const StoreSaleDefinition& other) const {
    // Exactly the values GetHashCode reads, so that equal sales hash alike.
    if (const int byKey = key.compare(other.key)) return byKey < 0 ? -1 : 1;
    if (const int byStart = CompareInts(start.get_Ticks(), other.start.get_Ticks())) return byStart;
    if (const int byEnd = CompareInts(end.get_Ticks(), other.end.get_Ticks())) return byEnd;
    if (const int byDiscount = CompareInts(discountPercent, other.discountPercent)) return byDiscount;
    const std::size_t shared = std::min(costs.size(), other.costs.size());
    for (std::size_t i = 0; i < shared; ++i)
        if (const int byCost = CompareAmounts(costs[i], other.costs[i])) return byCost;
    // When all shared costs tie, the shorter list comes first: one cost against the same cost plus
    // another gives -1.
    return CompareInts(static_cast<std::int64_t>(costs.size()), static_cast<std::int64_t>(other.costs.size()));
}

int StoreSaleDefinition::CompareTo(const engine::Object* other) const {
    // Tested before the cast, because a null would also come out of dynamic_cast as null and be
    // reported as a wrong type.
    if (other == nullptr) return 1;
    const auto* sale = dynamic_cast<const StoreSaleDefinition*>(other);
    if (sale == nullptr) throw engine::ArgumentException(kNotASaleMessage);
    return CompareTo(sale);
}

bool StoreSaleDefinition::Equals(const engine::Object* other) const {
    const auto* sale = dynamic_cast<const StoreSaleDefinition*>(other);
    // An object of another type is simply unequal here, whereas CompareTo throws for it.
    return sale != nullptr && Equals(sale);
}

// Unsigned arithmetic lets the sum wrap without undefined behaviour. The hash follows key, costs,
// discount and dates, so Init, Prepare, their setters or closing a dated sale can change it; a
// hashed container must not hold the sale across such a change.
std::int32_t StoreSaleDefinition::GetHashCode() const {
    std::uint32_t hash = StableHash(key) + 527u;
    for (const RewardRecord& cost : costs)
        hash = hash * 31u + static_cast<std::uint32_t>(static_cast<const ItemAmount&>(cost).GetHashCode());
    hash = hash * 31u + static_cast<std::uint32_t>(discountPercent);
    hash = hash * 31u + HashDate(end);
    hash = hash * 31u + HashDate(start);
    return static_cast<std::int32_t>(hash);
}

bool StoreSaleDefinition::op_Equality(const StoreSaleDefinition* a, const StoreSaleDefinition* b) {
    if (a == b) return true;
    if (a == nullptr || b == nullptr) return false;
    return a->Equals(b);
}

int StoreSaleDefinition::Compare(const StoreSaleDefinition* a, const StoreSaleDefinition* b) {
    // Handles a null on the left, where no member can be called; CompareTo deals with one on the
    // right.
    if (a == nullptr) return b == nullptr ? 0 : -1;
    return a->CompareTo(b);
}

int StoreSaleDefinition::CompareByRemainingCount(const StoreSaleDefinition* a, const StoreSaleDefinition* b) {
    // Nulls go last here, the opposite of Compare.
    if (a == nullptr || b == nullptr) return CompareInts(a == nullptr, b == nullptr);
    // Swapped operands put the higher count first: 5 against 3 compares 3 with 5 and gives -1.
    // Different sales with the same count compare 0, so this agrees with no Equals.
    return CompareInts(b->remainingCount, a->remainingCount);
}

// Presentation.

std::vector<SaleDisplayRecord*> StoreSaleDefinition::GetRecords(int kind) const {
    std::vector<SaleDisplayRecord*> records;
    const auto collect = [&](const auto& slots) {
        for (const auto& slot : slots) records.push_back(slot.get());
    };
    switch (kind) {
        case 0: collect(displayRecordsA); break;
        case 1: collect(displayRecordsB); break;
        case 2: collect(costDisplayRecords); break;
        default: break;
    }
    return records;
}

SaleDisplayRecord* StoreSaleDefinition::GetRecord(int index, int kind) const {
    if (index < 0) return nullptr;
    // The bound is that of the chosen array: index 3 is a valid slot for kinds 0 and 1 but gives
    // null for kind 2.
    const auto at = [&](const auto& slots) -> SaleDisplayRecord* {
        return static_cast<std::size_t>(index) < slots.size() ? slots[static_cast<std::size_t>(index)].get() : nullptr;
    };
    switch (kind) {
        case 0: return at(displayRecordsA);
        case 1: return at(displayRecordsB);
        case 2: return at(costDisplayRecords);
        default: return nullptr;
    }
}

// Slots count from 0 here but from 1 in SetCostSlot. The pointer leads into costs and is good
// until Init or Prepare changes that list.
const RewardRecord* StoreSaleDefinition::GetCostFor(int slot) const {
    const std::string* id = nullptr;
    switch (slot) {
        case 0: id = &costItemId1; break;
        case 1: id = &costItemId2; break;
        case 2: id = &costItemId3; break;
        default: return nullptr;
    }
    if (id->empty()) return nullptr;
    // Searched by id because skipped slots and sorting break the link between slot and index. Two
    // slots with the same item both get the first match.
    const auto found = std::find_if(costs.begin(), costs.end(), [&](const RewardRecord& cost) { return cost.get_Id() == *id; });
    return found == costs.end() ? nullptr : &*found;
}

std::string StoreSaleDefinition::GetLabelKey() const {
    if (!labelKey.empty()) return labelKey;
    return IsTimed() ? kTimedLabelKey : kDatedLabelKey;
}

CountdownText* StoreSaleDefinition::GetCountdown() {
    const float seconds = remainingSeconds.value_or(0.0f);
    // The existing object is restarted with its own format, so labels that share the handle go on
    // showing the right countdown.
    if (countdown != nullptr) {
        countdown->Start(countdownOption, countdown->get_Format(), true, seconds);
    } else {
        countdown = std::make_shared<CountdownText>(countdownOption, 2, true, seconds);
        countdown->set_Running(true);
    }
    return countdown.get();
}

OrderedMap<std::string, std::string> StoreSaleDefinition::GetAnalyticsParameters() const {
    // Neither branch sets more than six entries.
    OrderedMap<std::string, std::string> parameters(6);
    if (!key.empty()) parameters.Set(kParamKey, key);
    parameters.Set(kParamLabel, GetLabelKey());
    if (IsTimed()) {
        // The cast drops the fraction, so 1.5 minutes are reported as "1".
        parameters.Set(kParamDuration, std::to_string(static_cast<std::int64_t>(durationMinutes)));
        // Left out for a sale that has not started or is closed; one that ran out reports 0.
        if (remainingSeconds && *remainingSeconds >= 0.0f)
            parameters.Set(kParamRemaining, std::to_string(static_cast<std::int64_t>(*remainingSeconds)));
    } else {
        const auto bounded = [](const DateTime& date) {
            return date != DateTime::MaxValue() && date != DateTime::MinValue();
        };
        if (bounded(start)) parameters.Set(kParamStart, start.ToString());
        if (bounded(end)) parameters.Set(kParamEnd, end.ToString());
    }
    parameters.Set(kParamTags, JoinPlaces({&tagIdA1, &tagIdA2, &tagIdA3, &tagIdA4, &tagIdA5}));
    parameters.Set(kParamCostDisplays, JoinPlaces({&costDisplayId1, &costDisplayId2, &costDisplayId3}));
    return parameters;
}

std::string StoreSaleDefinition::ToString() const {
    std::string text = StringBuilderPool::Acquire();
    text += "Sale '" + key + "' running: " + (IsRunningNow() ? "yes" : "no");
    text += "\n  start: " + start.ToString() + "\n  end: " + end.ToString();
    text += "\n  remaining count: " + std::to_string(remainingCount);
    text += "\n  starts on open: " + std::string(startsOnOpen ? "yes" : "no");
    text += "\n  duration: " + std::to_string(durationMinutes) + " minutes";
    for (const RewardRecord& cost : costs) text += "\n  cost: " + cost.get_Id() + " x " + std::to_string(cost.get_Count());
    for (const auto& record : displayRecordsA)
        if (const SaleDisplayRecord* present = record.get()) text += "\n  shows: " + present->get_DisplayName();
    // Copied out first, because the buffer itself is moved back to the pool.
    std::string result = text;
    StringBuilderPool::Release(std::move(text));
    return result;
}

// Accessors.

void StoreSaleDefinition::SetCostSlot(int slot, std::string itemId, std::int32_t amount, std::string displayId) {
    std::string* ids[] = {&costItemId1, &costItemId2, &costItemId3};
    std::int32_t* amounts[] = {&costAmount1, &costAmount2, &costAmount3};
    std::string* displays[] = {&costDisplayId1, &costDisplayId2, &costDisplayId3};
    // Checked before anything is written, so a bad slot leaves the sale unchanged.
    if (slot < 1 || slot > kCostSlotCount) throw engine::ArgumentOutOfRangeException("cost slot must be 1 to 3");
    const auto i = static_cast<std::size_t>(slot - 1);
    *ids[i] = std::move(itemId);
    *amounts[i] = amount;
    *displays[i] = std::move(displayId);
}

void StoreSaleDefinition::SetTagId(bool b, int number, std::string id) {
    if (number < 1 || number > kDisplayRecordCount) throw engine::ArgumentOutOfRangeException("tag number must be 1 to 5");
    std::string* a[] = {&tagIdA1, &tagIdA2, &tagIdA3, &tagIdA4, &tagIdA5};
    std::string* bs[] = {&tagIdB1, &tagIdB2, &tagIdB3, &tagIdB4, &tagIdB5};
    *(b ? bs : a)[number - 1] = std::move(id);
}

std::array<std::int32_t, StoreSaleDefinition::kEligibleRangeCount> StoreSaleDefinition::GetEligibleRange() const {
    return {eligibleRange1, eligibleRange2, eligibleRange3, eligibleRange4, eligibleRange5, eligibleRange6};
}

// The order must match GetEligibleRange, so that a range read from one sale can be given to
// another.
void StoreSaleDefinition::SetEligibleRange(const std::array<std::int32_t, kEligibleRangeCount>& range) {
    eligibleRange1 = range[0];
    eligibleRange2 = range[1];
    eligibleRange3 = range[2];
    eligibleRange4 = range[3];
    eligibleRange5 = range[4];
    eligibleRange6 = range[5];
}

void StoreSaleDefinition::SetConditions(std::string requiredMission, std::string excluded, float minPlay) {
    requiredMissionId = std::move(requiredMission);
    excludedId = std::move(excluded);
    minPlayMinutes = minPlay;
}

// The pointers lead to this sale's own strings: they show later changes and must not outlive the
// sale. PrepareDisplayRecords pairs them with the records by position.
std::array<const std::string*, StoreSaleDefinition::kDisplayRecordCount> StoreSaleDefinition::TagIds(bool b) const {
    if (b) return {&tagIdB1, &tagIdB2, &tagIdB3, &tagIdB4, &tagIdB5};
    return {&tagIdA1, &tagIdA2, &tagIdA3, &tagIdA4, &tagIdA5};
}

std::array<const std::string*, StoreSaleDefinition::kCostSlotCount> StoreSaleDefinition::CostDisplayIds() const {
    return {&costDisplayId1, &costDisplayId2, &costDisplayId3};
}

}  // namespace game
