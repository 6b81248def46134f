/*
 * Keeps the menus' top bar in step with the player profile and animates the changes. Start seeds
 * the shown experience, level and balances; Update then runs RefreshStep, which moves the
 * experience counter, lets the level follow the number on show and only then the refill meter,
 * because that meter waits until shownLevel equals the profile's level. While the refresh is
 * suspended, the display can be driven through ShowProfileValues, CountExperienceTo and
 * AddToCurrencyDisplay instead. The frame also lists the reward flights and floating texts it has
 * cloned, so that it can poll and destroy them.
 */
#include "screens/UiFrame.h"

#include <algorithm>
#include <cstdint>

#include "core/CompositeFormat.h"
#include "core/TransformUtils.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/PlayerLevelDefinition.h"
#include "gamedata/ItemDefinition.h"
#include "missions/MissionSession.h"
#include "app/AppRoot.h"
#include "profile/CurrencyWallet.h"
#include "profile/PlayerProfile.h"
#include "screens/CurrencyDisplay.h"
#include "screens/FrameActionReceiver.h"
#include "screens/GameFlowScreen.h"
#include "screens/menus/MissionFailScreen.h"
#include "screens/menus/RewardEffectSet.h"
#include "services/DeviceInfo.h"
#include "services/GameClock.h"
#include "tween/TweenNames.h"
#include "tween/Tweener.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiMeterSegment.h"
#include "vromi/VromiSound.h"
#include "vromi/VromiText.h"
#include "vromi/VromiTextCounter.h"

namespace game {

namespace {

// Compares with the object's own flag first, so callers that run each frame, such as RefreshStep,
// don't repeat SetActive on an unchanged object. Null is accepted because the scene references may
// be missing.
void SetObjectActive(engine::GameObject* object, bool active) {
    if (object != nullptr && object->get_activeSelf() != active) object->SetActive(active);
}

void HideComponentObject(const engine::Ref<engine::Component>& component) {
    if (engine::Component* alive = component.get()) SetObjectActive(alive->get_gameObject(), false);
}

}  // namespace

CurrencyAnchor* UiFrame::GetCurrencyAnchor(const std::string& currencyId) {
    for (CurrencyAnchor& record : currencyAnchors) {
        if (record.currencyId != currencyId) continue;
        if (record.currencyId.empty())
            if (engine::GameObject* anchor = record.anchor.get())
                anchor->get_transform()->set_localPosition(engine::Vector3(0.0f, -460.0f, -1000.0f));
        // The pointer leads into currencyAnchors itself: the frame keeps ownership, and growing or
        // replacing the vector invalidates it.
        return &record;
    }
    return nullptr;
}

void UiFrame::ShowRevealObject() { SetObjectActive(revealObject.get(), true); }

bool UiFrame::HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) {
    // The store actions end the reward flights. (No bank screen swallows the
    // refill offer: the menus have none.)
    if (action == OpenStoreGroupAction || action == ClearFramePanelsAction) ClearFlyEffects();
    // The receivers' answers are dropped, so one that takes the action does not stop the others
    // from getting it.
    for (FrameActionReceiver* receiver : get_gameObject()->GetComponentsInChildren<FrameActionReceiver>(false))
        if (receiver->get_isActiveAndEnabled()) (void)receiver->OnFrameAction(action, sender, data);
    return false;
}

// Without a profile this reads as an empty meter. RefreshStep calls CheckRefillMeter only when a
// profile exists, so that 0 is not played there as a drop.
float UiFrame::FillFraction() {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr ? profile->get_RefillMeter().GetFillFraction() : 0.0f;
}

void UiFrame::Start() {
    refillDropAnimating = false;
    if (VromiText* text = refillSpentText.get()) text->set_Text(std::string());
    HideComponentObject(refillSpentPopup);
    HideComponentObject(startHiddenObject);
    SetObjectActive(refillDropObject.get(), false);
    if (VromiMeterSegment* meter = refillMeter.get()) {
        const auto segments = static_cast<float>(meter->get_SegmentCount());
        meter->set_Value(segments);
        // The real value is set here and not through CheckRefillMeter, so a partly filled meter at
        // the start does not count as a drop: with 5 segments and a fraction of 0.6 it simply
        // opens on 3.
        meter->set_Value(segments * FillFraction());
    }
    SetObjectActive(noTrustedTimeMarker.get(), false);
    // Must come before the steps below: both SetRefreshSuspended and ShowProfileValues walk
    // currencyElements and would reach no display while it is empty.
    CollectCurrencyElements();
    // Over the end screen of a mission already torn down, the frame keeps what
    // the screen shows.
    const MissionSession* session = AppRoot::FindMissionSession();
    if (MissionFailScreen::get_Exists() && (session == nullptr || !session->get_IsMissionSetUp())) {
        SetRefreshSuspended(true);
        isStarted = true;
        return;
    }
    // The frame starts on the player's own experience, level and balances.
    if (PlayerProfile* profile = PlayerProfile::get_Instance())
        ShowProfileValues(profile->get_Experience().get_Experience(), profile->get_Level(),
                          std::make_shared<std::unordered_map<std::string, std::int64_t>>(
                              profile->get_Wallet().GetBalancesCopy()));
    RefreshStep();
    isStarted = true;
}

void UiFrame::CollectCurrencyElements() {
    // One display per item record at most, taken in the frame's order.
    std::vector<CurrencyBasic*> found = get_gameObject()->GetComponentsInChildren<CurrencyBasic>(true);
    std::size_t records = 0;
    if (GameDatabase::get_Exists())
        for (const ItemDefinition* item : GameDatabase::get_Instance().GetAllItems())
            if (item != nullptr) ++records;
    // The surplus at the end is cut: 5 displays against 3 item records keep the first 3. Without a
    // game database the record count is 0 and no display is kept.
    if (found.size() > records) found.resize(records);
    currencyElements.clear();
    for (CurrencyBasic* display : found)
        if (display != nullptr) currencyElements.emplace_back(display);
}

void UiFrame::RefreshStep() {
    if (highlightTimer > 0.0f) {
        // The timer holds a point in time, not an elapsed span: started at 12.0 it grows by each
        // frame's delta until it reaches the end mark of 13.0.
        highlightTimer += GameClock::get_DeltaTime();
        if (highlightTimer >= highlightTimerEnd) {
            highlightTimer = 0.0f;
            // Has to run before preDropMeterValue is reset, since that value is one end of the
            // range being turned off.
            StepHighlightSegments(false);
            preDropMeterValue = -1.0f;
        }
    }
    SetObjectActive(noTrustedTimeMarker.get(), !DeviceInfo::get_HasTrustedTime());
    // A slide that was stopped, or whose object went away or was hidden, sends
    // no completion: the drop must not keep its callers waiting.
    if (refillDropAnimating) {
        engine::Component* popup = refillSpentPopup.get();
        if (popup == nullptr || !popup->get_gameObject()->get_activeInHierarchy() ||
            Tweener::CountTweensOfKind(popup->get_gameObject(), TweenKindName::Move) == 0)
            refillDropAnimating = false;
    }
    // Goes before the refill check so that in the very frame the shown level catches up, the
    // refill meter follows again. Until then a refill change stays unseen, and the meter keeps its
    // old value to compare with.
    RefreshExperienceAndLevel();
    if (const PlayerProfile* profile = PlayerProfile::get_Instance(); profile != nullptr && shownLevel == profile->get_Level())
        CheckRefillMeter();
}

// Reads the number on screen and not the target, so the level meter fills along with the count. A
// counter without a text widget has no number on show, and the target stands in for it.
double UiFrame::CountedExperience() const {
    const VromiTextCounter* counter = experienceCounter.get();
    return counter != nullptr && counter->get_Text() != nullptr ? counter->get_ShownValue().ToDouble()
                                                               : static_cast<double>(shownExperience);
}

bool UiFrame::IsExperienceCounting() const {
    const VromiTextCounter* counter = experienceCounter.get();
    return counter != nullptr && counter->get_Text() != nullptr && counter->get_IsCounting();
}

void UiFrame::RefreshExperienceAndLevel() {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr) return;
    const std::int32_t experience = profile->get_Experience().get_Experience();
    // shownExperience holds the target of the count, not the number on screen. Storing it right
    // away means CountTo is called once per change and is not restarted on each frame of the
    // count.
    if ((!refreshSuspended || allowExperienceWhileSuspended) && shownExperience != experience) {
        shownExperience = experience;
        if (VromiTextCounter* counter = experienceCounter.get()) counter->CountTo(Decimal(experience));
    }
    const GameDatabase* database = GameDatabase::FindInstance();
    const PlayerLevelDefinition* current = database != nullptr ? database->GetPlayerLevel(shownLevel) : nullptr;
    const PlayerLevelDefinition* next = database != nullptr ? database->GetPlayerLevel(shownLevel + 1) : nullptr;
    const std::int32_t base = current != nullptr ? current->get_RequiredExperience() : 0;
    const double counted = CountedExperience();
    float value = 1.0f;
    // With 100 experience required for the shown level and 300 for the next, a count at 150 gives
    // 50 / 200 = 0.25. A missing next level, or one with the same requirement, leaves the meter
    // full and avoids a division by zero.
    if (next != nullptr && next->get_RequiredExperience() != base)
        value = std::clamp(static_cast<float>(counted - base) /
                               static_cast<float>(next->get_RequiredExperience() - base),
                           0.0f, 1.0f);
    // A frame without a level meter still follows the profile's level: a
    // shown level left behind would stop the refill meter for good, since
    // that meter only follows while the shown level is the profile's.
    if (VromiMeter* meter = levelMeter.get()) meter->set_Value(value);
    // Written before the level may change below, so a new level's number appears on the next call.
    if (VromiText* text = levelText.get()) text->set_Text(std::to_string(shownLevel));
    // A level whose range the profile's experience does not fill would keep
    // the level-up waiting for ever: once the count has ended on the profile's
    // experience the level shows too.
    const bool countOver = !IsExperienceCounting() && counted >= static_cast<double>(experience);
    // The shown level jumps straight to the profile's, from 3 to 6 for instance, and the flow is
    // told once, because the two levels are equal on the next call. With a held display at 100 and
    // a profile at 120 the count is not over, so only a full meter can raise the level.
    if (shownLevel < profile->get_Level() && (value >= 1.0f || countOver)) {
        shownLevel = profile->get_Level();
        if (GameFlowScreen* flow = GameFlowScreen::get_Instance()) flow->SetLevelUpShown(true);
    }
}

// Detects a drop by comparing the meter's value before and after it takes the profile's fill. A
// rise or an unchanged value just updates the meter; a fall also starts the sound, the tint, the
// sliding popup and the segment highlight.
void UiFrame::CheckRefillMeter() {
    VromiMeterSegment* meter = refillMeter.get();
    if (meter == nullptr) return;
    const float old = meter->get_Value();
    meter->set_Value(static_cast<float>(meter->get_SegmentCount()) * FillFraction());
    const float now = meter->get_Value();
    if (!(now < old)) return;

    // Raised before the popup is looked at and lowered again below if nothing can slide. Otherwise
    // the slide's completion lowers it, or RefreshStep once it finds no slide running.
    refillDropAnimating = true;
    if (VromiText* text = refillSpentText.get()) {
        // A fall from 5 to 3 gives "-2"; the cast drops any fraction of a segment.
        const FormatArg spent[] = {static_cast<std::int32_t>(old - now)};
        text->set_Text(CompositeFormat::Format(RefillSpentFormat, spent));
    }
    engine::GameObject* self = get_gameObject();
    VromiSound::PlaySound(refillDropSound, self);
    // First half of the tint: it fades in over 0.5 seconds. The second tween below uses the same
    // callback but waits 0.7 seconds, so the full tint holds for 0.2 seconds and is gone after
    // 1.2. A longer fade-in must keep clear of that delay, or both tweens would write the tint at
    // once.
    Tweener::ValueTo(self, Tweener::MakeArgs({std::string(TweenKey::From), engine::Color(0, 0, 0, 0),
                                              std::string(TweenKey::To), engine::Color(1, 1, 1, 1),
                                              std::string(TweenKey::Time), 0.5f, std::string(TweenKey::Easing),
                                              TweenEaseKind::QuadOut, std::string(TweenKey::OnUpdate),
                                              std::string(RefillDropTintCallback), std::string(TweenKey::OnUpdateTarget),
                                              self}));
    engine::GameObject* popup = refillSpentPopup ? refillSpentPopup->get_gameObject() : nullptr;
    // No slide, or one on a hidden object, completes: nothing will clear the flag.
    if (popup == nullptr || !popup->get_activeInHierarchy()) refillDropAnimating = false;
    // Slides 20 units towards lower x in world space. The completion is addressed to the frame and
    // not to the popup, because EndRefillDropAnimation, which clears the flag, is a method of the
    // frame.
    if (popup != nullptr)
        Tweener::MoveTo(popup, Tweener::MakeArgs({std::string(TweenKey::X), popup->get_transform()->get_position().x - 20.0f,
                                                  std::string(TweenKey::Time), 0.5f, std::string(TweenKey::Easing),
                                                  TweenDefaults::easeKind, std::string(TweenKey::OnComplete),
                                                  std::string(EndRefillDropCallback),
                                                  std::string(TweenKey::OnCompleteTarget), self}));
    Tweener::ValueTo(self, Tweener::MakeArgs({std::string(TweenKey::From), engine::Color(1, 1, 1, 1),
                                              std::string(TweenKey::To), engine::Color(0, 0, 0, 0),
                                              std::string(TweenKey::Delay), 0.7f, std::string(TweenKey::Time), 0.5f,
                                              std::string(TweenKey::Easing), TweenEaseKind::QuadIn,
                                              std::string(TweenKey::OnUpdate), std::string(RefillDropTintCallback),
                                              std::string(TweenKey::OnUpdateTarget), self}));
    // Only the first drop of a running highlight records its start: a fall from 5 to 4 followed by
    // one from 4 to 2 highlights the whole range from 5 to 2. It must be set before
    // StepHighlightSegments reads it.
    if (preDropMeterValue == -1.0f) preDropMeterValue = old;
    RestartHighlightTimer();
    StepHighlightSegments(true);
    SetObjectActive(refillDropObject.get(), true);
}

void UiFrame::RestartHighlightTimer() {
    highlightTimer = engine::Time::get_realtimeSinceStartup();
    // 0 means a stopped timer: a drop in the very first instant still runs it.
    if (highlightTimer <= 0.0f) highlightTimer = 1e-6f;
    highlightTimerEnd = highlightTimer + 1.0f;
}

void UiFrame::ResetRefillHighlight() {
    StepHighlightSegments(false);
    preDropMeterValue = -1.0f;
}

void UiFrame::SetHighlightSegment(std::int32_t index) {
    VromiMeterSegment::SetSegmentActive(refillHighlightSegments, index, segmentHighlightOn);
}

// Walks the segments between the value before the drop and the meter's present value, or 0 without
// a meter. The flag is stored first because SetHighlightSegment, called back for the segments,
// takes the state from it.
void UiFrame::StepHighlightSegments(bool on) {
    segmentHighlightOn = on;
    const float to = refillMeter ? refillMeter->get_Value() : 0.0f;
    const auto set = [this](std::int32_t index) { SetHighlightSegment(index); };
    VromiMeterSegment::StepSegments(refillHighlightSegments, preDropMeterValue, to, set, set);
}

// Sets the display at once, without counting. Null balances are accepted and give each display the
// default amount. Since shownExperience is stored too, the next refresh starts a count only if the
// profile's experience differs from the value given here.
void UiFrame::ShowProfileValues(std::int32_t experience, std::int32_t level, const Balances& balances) {
    for (const engine::Ref<CurrencyBasic>& element : currencyElements) {
        CurrencyBasic* display = element.get();
        if (display == nullptr) continue;
        DisplayAmount amount;
        if (balances != nullptr)
            if (const auto found = balances->find(display->get_Data().CurrencyId); found != balances->end())
                amount.Amount = found->second;
        display->get_Data().ApplyItem(std::any(amount));
    }
    shownExperience = experience;
    shownLevel = level;
    shownBalances = balances;
    if (VromiTextCounter* counter = experienceCounter.get()) counter->SetValueImmediate(Decimal(experience));
    if (VromiText* text = levelText.get()) text->set_Text(std::to_string(level));
}

// For a value other than the profile's, the refresh must be suspended and the experience exemption
// off; otherwise the next RefreshExperienceAndLevel starts a count to the profile's value instead.
// The duration stays overridden until the refresh resumes or the exemption is turned on.
void UiFrame::CountExperienceTo(std::int32_t value, float seconds) {
    shownExperience = value;
    if (VromiTextCounter* counter = experienceCounter.get()) {
        counter->SetDurationOverride(seconds);
        counter->CountTo(Decimal(value));
    }
}

void UiFrame::set_AllowExperienceWhileSuspended(bool allow) {
    allowExperienceWhileSuspended = allow;
    if (!allow) return;
    if (VromiTextCounter* counter = experienceCounter.get()) counter->ClearDurationOverride();
}

const RewardTarget* UiFrame::FindRewardTarget(const std::string& key) const {
    for (const RewardTarget& entry : rewardTargets)
        if (entry.key == key) return &entry;
    return nullptr;
}

bool UiFrame::SpawnCurrencyFly(const std::string& id, std::int64_t amount, bool autoFinish, const engine::Vector3& from,
                               const engine::Vector3& to, std::function<void()> onLanded, std::function<void()> onDone) {
    engine::GameObject* prefab = flyEffectPrefab.get();
    if (prefab == nullptr) return false;
    engine::GameObject* clone = engine::Object::Instantiate(prefab);
    engine::Transform* parent = flyEffectParent.get();
    TransformUtils::SetParent(parent != nullptr ? parent : get_transform(), clone, true);
    RewardEffectSet* set = clone->GetComponent<RewardEffectSet>();
    // A clone that cannot launch is destroyed before it gets into flyEffects, where
    // AreAllFlyEffectsRunning would otherwise answer false because of it.
    if (set == nullptr || !set->Launch(id, amount, autoFinish, std::move(onLanded), std::move(onDone), from, to)) {
        engine::Object::Destroy(clone);
        return false;
    }
    flyEffects.emplace_back(clone);
    return true;
}

// Entries whose clone is gone are skipped here, whereas AreAllFlyEffectsRunning answers false on
// the first such entry.
bool UiFrame::IsAnyFlyEffectActive() const {
    for (const engine::Ref<engine::GameObject>& flight : flyEffects)
        if (const engine::GameObject* clone = flight.get())
            if (const RewardEffectSet* set = clone->GetComponent<RewardEffectSet>(); set != nullptr && set->AnyActive())
                return true;
    return false;
}

engine::GameObject* UiFrame::ShowFloatingText(const std::string& text, const engine::Vector3& position) {
    const engine::GameObject* prefab = floatingTextPrefab.get();
    if (prefab == nullptr) return nullptr;
    auto* copy = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    if (copy == nullptr) return nullptr;
    copy->get_transform()->SetParent(get_transform(), false);
    // The world position is set after parenting, because SetParent with false keeps the local
    // values and would shift a position set earlier.
    copy->get_transform()->set_position(position);
    if (const FloatingTextLabel* label = copy->GetComponent<FloatingTextLabel>())
        if (VromiText* widget = label->text.get()) widget->set_Text(text);
    floatingTexts.emplace_back(copy);
    return copy;
}

void UiFrame::DestroyHiddenFloatingTexts() {
    std::erase_if(floatingTexts, [](const engine::Ref<engine::GameObject>& kept) {
        engine::GameObject* copy = kept.get();
        if (copy == nullptr) return true;
        // Tests the clone's own flag, so hiding the frame or a parent does not destroy a text that
        // is still running. Entries whose object is already gone are dropped as well.
        if (copy->get_activeSelf()) return false;
        engine::Object::Destroy(copy);
        return true;
    });
}

void UiFrame::Update() {
    RefreshStep();
    DestroyHiddenFloatingTexts();
}

void UiFrame::SetRefreshSuspended(bool suspended) {
    refreshSuspended = suspended;
    if (!suspended)
        if (VromiTextCounter* counter = experienceCounter.get()) counter->ClearDurationOverride();
    for (const engine::Ref<CurrencyBasic>& element : currencyElements)
        if (CurrencyBasic* display = element.get(); display != nullptr && display->get_Data().counter != nullptr)
            display->get_Data().set_SuspendRefresh(suspended);
}

// Changes only the matching displays and leaves the frame-wide flag alone, so one currency can be
// released while the rest stay held. A later SetRefreshSuspended overrides it.
void UiFrame::SetCurrencyRefreshSuspended(const std::string& currencyId, bool suspended) {
    for (const engine::Ref<CurrencyBasic>& element : currencyElements)
        if (CurrencyBasic* display = element.get(); display != nullptr && display->get_Data().counter != nullptr &&
                                                     display->get_Data().CurrencyId == currencyId)
            display->get_Data().set_SuspendRefresh(suspended);
}

void UiFrame::AddToCurrencyDisplay(const std::string& currencyId, std::int64_t amount) {
    for (const engine::Ref<CurrencyBasic>& element : currencyElements)
        if (CurrencyBasic* display = element.get(); display != nullptr && display->get_Data().CurrencyId == currencyId)
            display->get_Data().AddAndCountTo(amount);
}

bool UiFrame::AreAllFlyEffectsRunning() const {
    if (flyEffects.empty()) return false;
    for (const engine::Ref<engine::GameObject>& flight : flyEffects) {
        const engine::GameObject* clone = flight.get();
        const RewardEffectSet* set = clone != nullptr ? clone->GetComponent<RewardEffectSet>() : nullptr;
        if (set == nullptr || !set->AnyBlockingActive()) return false;
    }
    return true;
}

void UiFrame::ClearFlyEffects() {
    for (const engine::Ref<engine::GameObject>& flight : flyEffects)
        if (engine::GameObject* clone = flight.get()) {
            // Hidden and unparented first, so the clone is out of sight and out of the frame's
            // hierarchy even if the destruction takes effect later.
            clone->SetActive(false);
            clone->get_transform()->SetParent(nullptr, false);
            engine::Object::Destroy(clone);
        }
    flyEffects.clear();
}

void UiFrame::AddReceivedAmount(const std::string& id, std::int64_t amount) {
    // A currency's first reward starts from 0, so arrivals of 30 and 20 leave a tally of 50. The
    // lookup in GetReceivedAmount uses find and adds no entry for an unknown id.
    receivedAmounts[id] += amount;
    AddToCurrencyDisplay(id, amount);
}

std::int64_t UiFrame::GetReceivedAmount(const std::string& id) const {
    const auto found = receivedAmounts.find(id);
    return found != receivedAmounts.end() ? found->second : 0;
}

}  // namespace game
