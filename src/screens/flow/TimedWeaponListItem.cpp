/*
 * Fills and runs a list row for a weapon whose delivery counts down. ApplyItem binds the row to a
 * timer or to a bare weapon record and writes the name, price and finish button; Refresh then runs
 * each frame and rewrites what depends on the remaining time. The row keeps raw pointers to timer
 * and weapon and one callback subscription on the timer, so Unsubscribe has to run while the old
 * timer pointer is still set. The speed-up callback opens the skip panel, and HandleAction
 * dismisses it or opens the weapon in the carousel.
 */
#include "screens/flow/TimedWeaponListItem.h"

#include <array>
#include <unordered_map>

#include "app/AppRoot.h"
#include "core/AsciiCase.h"
#include "core/CompositeFormat.h"
#include "core/FeatureAvailability.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/FeatureDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/WeaponCategoryDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "gamedata/WeaponTimerDefinition.h"
#include "profile/PlayerProfile.h"
#include "screens/CurrencyDisplay.h"
#include "store/CarrouselScreen.h"
#include "store/UiHelpers.h"
#include "store/WeaponTimerPanel.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiActivatable.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiComponent.h"
#include "vromi/VromiText.h"

namespace game {

const bool TimedWeaponListItem::registered = [] {
    // The fields live in the nested data object, not on the row, so each is registered through an
    // accessor; the unary plus turns the lambda into a plain function pointer.
    engine::TypeRegistry::Register<TimedWeaponListItem, VromiElementBase>("TimedWeaponListItem")
        .Field("nameText", +[](TimedWeaponListItem& row) -> engine::Ref<VromiText>& { return row.data.nameText; })
        .Field("costDisplay", +[](TimedWeaponListItem& row) -> engine::Ref<CurrencyBasic>& { return row.data.costDisplay; })
        .Field("timeText", +[](TimedWeaponListItem& row) -> engine::Ref<VromiText>& { return row.data.timeText; })
        .Field("sendFinishingAction", +[](TimedWeaponListItem& row) -> bool& { return row.data.sendFinishingAction; })
        .Field("readyIndicator", +[](TimedWeaponListItem& row) -> engine::Ref<VromiComponent>& { return row.data.readyIndicator; })
        .Field("finishButton", +[](TimedWeaponListItem& row) -> engine::Ref<VromiButton>& { return row.data.finishButton; })
        .Field("skipPanel", +[](TimedWeaponListItem& row) -> engine::Ref<engine::GameObject>& { return row.data.skipPanel; })
        .Field("skipText", +[](TimedWeaponListItem& row) -> engine::Ref<VromiText>& { return row.data.skipText; })
        .Field("skipEffect", +[](TimedWeaponListItem& row) -> engine::Ref<VromiActivatable>& { return row.data.skipEffect; });
    return true;
}();

namespace {

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// scanned again. "A\nB" with a line break replaced by a space becomes "A B".
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty pattern matches at every position, so the loop would never end.
    if (from.empty()) return;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The delivered definition (a part for a part delivery), else the weapon's own.
const WeaponDefinition* DefinitionOf(const WeaponDataRecord* weapon) {
    // A null weapon gives a null definition, so callers may pass the row's weapon unchecked. The
    // record's own object wins over the database lookup by id.
    if (weapon == nullptr) return nullptr;
    if (weapon->get_Object() != nullptr) return weapon->get_Object();
    const WeaponRecord* record = GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetWeapon(weapon->get_Id()) : nullptr;
    return record != nullptr ? record->get_Definition() : nullptr;
}

// A finished countdown keeps its 0: only a running one is read from the clock again.
void RefreshRemaining(TimedWeaponItemData::Timer& timer) {
    if (timer.get_State() == ItemTimerState::Running) timer.RecomputeRemaining();
}

}  // namespace

void TimedWeaponItemData::ApplyItem(const std::any& data) {
    // a recycled row starts clean: no old countdown, subscription or one-shot
    Unsubscribe();
    // The callback is removed through this pointer, so it may be cleared only after Unsubscribe;
    // the other way round the old timer would keep calling this row.
    timer = nullptr;
    weapon = nullptr;
    finishingActionSent = false;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The type
    // must match exactly: a pointer to const would not be recognised.
    if (const auto* given = std::any_cast<Timer*>(&data)) {
        timer = *given;
        weapon = timer != nullptr ? timer->get_Item() : nullptr;
    } else if (const auto* record = std::any_cast<WeaponDataRecord*>(&data)) {
        weapon = *record;
    }
    // The callback captures this, so it must be removed before the row's data goes away. Without a
    // timer the time text is blanked here, because Refresh returns early and would leave the old
    // one standing.
    if (timer != nullptr)
        subscription = timer->add_Callback([this](Timer& sped, TimeSpan skipped) { OnTimerSpedUp(sped, skipped); });
    else if (VromiText* text = timeText.get())
        text->set_Text(std::string());
    if (weapon == nullptr) return;

    const WeaponDefinition* definition = DefinitionOf(weapon);
    // The id stands in for the name when no definition is found.
    std::string name = definition != nullptr ? definition->GetDisplayName() : weapon->get_Id();
    ReplaceAll(name, NameBreakText, NameJoinText);
    if (definition != nullptr && definition->get_HasCategory() && GameDatabase::get_Exists()) {
        if (const WeaponCategoryDefinition* category =
                GameDatabase::get_Instance().FindWeaponCategory(definition->get_Category())) {
            // Argument 0 is the localized category name and argument 1 the weapon's own name, so
            // the localized format decides their order.
            const std::array<FormatArg, 2> args = {FormatArg(UiHelpers::Localize(category->get_NameKey())), FormatArg(name)};
            name = CompositeFormat::Format(UiHelpers::Localize(WeaponCategoryNameFormat), args);
        }
    }
    if (VromiText* text = nameText.get()) text->set_Text(name);
    if (CurrencyBasic* cost = costDisplay.get()) {
        cost->get_Data().CurrencyId = WeaponTimerPanel::GetPremiumCurrencyId();
        cost->get_Data().ApplyItem(DisplayAmount{GetSkipCost()});
    }
    if (VromiButton* button = finishButton.get()) {
        finishFeature = GameDatabase::get_Exists() ? GameDatabase::get_Instance().FindFeatureOfKind(FinishFeatureKind) : nullptr;
        if (finishFeature != nullptr && !FeatureAvailability::IsKindSwitchedOff(FinishFeatureKind)) {
            button->get_gameObject()->SetActive(true);
            button->clickActions = {OpenFeatureAction};
            // The getter builds the pair when it is called, so it delivers the timer and feature
            // held at that moment.
            button->set_ActionDataGetter([this] { return std::any(GetFinishActionData()); });
            button->set_Disabled(!FeatureAvailable());
            button->set_Active(!button->get_Disabled());
            UpdateFinishButtonText();
        } else {
            button->get_gameObject()->SetActive(false);
            if (VromiComponent* indicator = readyIndicator.get()) {
                engine::Transform* transform = indicator->get_transform();
                engine::Vector3 position = transform->get_localPosition();
                // Without the button the indicator moves to the middle of its parent's x axis.
                // Only x changes, (120, 8, 0) becomes (0, 8, 0), and the local copy has to be
                // written back.
                position.x = 0.0f;
                transform->set_localPosition(position);
            }
        }
    }
}

bool TimedWeaponItemData::FeatureAvailable() const { return FeatureAvailability::IsAvailable(finishFeature); }

std::int32_t TimedWeaponItemData::GetSkipCost() const {
    const WeaponDataRecord* item = timer != nullptr ? timer->get_Item() : nullptr;
    const WeaponTimerDefinition* record = item != nullptr ? item->get_Record() : nullptr;
    // The item came from the timer, so passing this test also proves the timer non-null for the
    // lines below.
    if (record == nullptr) return 0;
    RefreshRemaining(*timer);
    return record->GetItemCountForMinutes(timer->get_RemainingMinutes());
}

void TimedWeaponItemData::Refresh() {
    // Once the finishing action is sent the row stays frozen until ApplyItem clears the flag.
    if (timer == nullptr || finishingActionSent) return;
    RefreshRemaining(*timer);
    const TimeSpan remaining = TimeSpan::FromMinutes(timer->get_RemainingMinutes());
    // 0.01 minutes left is 0.6 s and sends the action, 0.02 minutes is 1.2 s and does not. The
    // frame that sends it still redraws the row below, for the last time.
    if (sendFinishingAction && remaining.get_TotalSeconds() <= 1.0) {
        (void)VromiActionDispatch::SendAction(DefaultOverlayOnAction, nullptr, std::any());
        finishingActionSent = true;
    }
    const bool completedEarly = timer->get_FinishedByCall();
    if (VromiComponent* indicator = readyIndicator.get()) indicator->set_Active(!completedEarly);
    if (VromiButton* button = finishButton.get()) {
        // Availability is asked again each frame, so the button follows a change while the row is
        // showing. A countdown finished by a call deactivates the button without disabling it.
        button->set_Disabled(!FeatureAvailable());
        button->set_Active(!button->get_Disabled() && !completedEarly);
    }
    if (VromiText* text = timeText.get())
        text->set_Text(UiHelpers::FormatTimeSpan(remaining, UiHelpers::Localize(TimeRemainingLabel) + NameJoinText));
    if (CurrencyBasic* cost = costDisplay.get()) cost->get_Data().ApplyItem(DisplayAmount{GetSkipCost()});
    UpdateFinishButtonText();
}

void TimedWeaponItemData::UpdateFinishButtonText() {
    VromiButton* button = finishButton.get();
    VromiText* label = button != nullptr ? button->GetComponentInChildren<VromiText>(true) : nullptr;
    if (label == nullptr || timer == nullptr || finishFeature == nullptr) return;
    const double remainingSeconds = TimeSpan::FromMinutes(timer->get_RemainingMinutes()).get_TotalSeconds();
    // With a feature duration of 300 s, 301 s left shows the feature's text and exactly 300 s
    // already shows the free label.
    label->set_Text(remainingSeconds > finishFeature->GetDuration().get_TotalSeconds() ? finishFeature->GetText()
                                                                                        : UiHelpers::Localize(FinishFreeLabel));
}

ObjectPair TimedWeaponItemData::GetFinishActionData() const {
    ObjectPair pair(finishFeature, nullptr);
    // The context holds a Timer pointer, which a receiver must cast to exactly that type. Without
    // a timer the any is still not empty; it holds a null pointer.
    pair.set_Context(std::any(timer));
    return pair;
}

void TimedWeaponItemData::OnTimerSpedUp(Timer& sped, TimeSpan skipped) {
    engine::GameObject* panel = skipPanel.get();
    // A finished or claimed countdown opens no panel. Later speed-ups reuse the same panel and
    // overwrite its text with their own skipped time, not a sum.
    if (panel == nullptr || sped.get_IsFinished() || sped.get_IsClaimed()) return;
    panel->SetActive(true);
    if (VromiActivatable* effect = skipEffect.get()) effect->Restart();
    if (VromiText* text = skipText.get()) {
        const std::array<FormatArg, 1> args = {FormatArg(UiHelpers::FormatDuration(skipped))};
        text->set_Text(CompositeFormat::Format(UiHelpers::Localize(FallbackText), args));
    }
}

void TimedWeaponItemData::Unsubscribe() {
    // An id of 0 means no subscription. Resetting it below makes a repeated call harmless, as when
    // a row is rebound and later destroyed.
    if (timer != nullptr && subscription != 0) (void)timer->remove_Callback(subscription);
    subscription = 0;
}

bool TimedWeaponListItem::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    static const std::unordered_map<std::string, int> table = {
        {TimedWeaponOpenAction, 0}, {AnimatedDismissAction, 1}, {InstantDismissAction, 2}};
    const auto found = table.find(action);
    // An action not in the table is reported as unhandled; the three known ones return true even
    // when the row has no weapon.
    if (found == table.end()) return false;
    switch (found->second) {
        case 0: {
            (void)VromiActionDispatch::SendAction(CloseDialogAction, get_gameObject(), std::any());
            WeaponDataRecord* weapon = data.get_Weapon();
            const std::string weaponId = weapon != nullptr ? weapon->get_Id() : std::string();
            const WeaponDefinition* definition = DefinitionOf(weapon);
            // Having a category is what marks a part here, the same test that puts the category in
            // front of the name.
            const bool isPart = definition != nullptr && definition->get_HasCategory();
            // a part opens on its module slot, a gun without one on 1
            CarrouselScreen::ShowRequest(
                CarrouselRequest(weaponId, isPart ? definition->get_Category() : 1, false, nullptr, nullptr, 0));
            (void)VromiActionDispatch::SendAction(ShowCarrouselAction, get_gameObject(), std::any());
            // Only a whole gun is equipped; a part is just shown. The request is handed over
            // before ShowCarrousel is sent, so it is in place when that action is received.
            if (weapon != nullptr && !isPart) {
                if (PlayerProfile* profile = AppRoot::get_Exists() ? AppRoot::get_Instance()->get_Profile() : nullptr)
                    (void)profile->EquipWeapon(weaponId);
            }
            break;
        }
        case 1:
            // The animated dismissal only starts the effect and does not switch the panel off
            // itself, unlike the instant one below.
            if (VromiActivatable* effect = data.skipEffect.get()) effect->Activate();
            break;
        default:
            HideSkipPanel();
            break;
    }
    return true;
}

void TimedWeaponListItem::HideSkipPanel() {
    if (engine::GameObject* panel = data.skipPanel.get()) panel->SetActive(false);
}

}  // namespace game
