/*
 * Shows one mission objective as an icon, a state marker and a detail that opens on a tap, all
 * taken from the advice the shared list model holds at the same index. Bind writes that index into
 * the button action names, so a press returns through HandleAction as prefix plus index and finds
 * the row or detail it belongs to. Update polls the model and binds again when the advice object
 * or its state changes. Enabled rows enter themselves in one shared list, which lets a tap close
 * the other rows' details before its own opens.
 */
#include "screens/ObjectiveReadinessRow.h"

#include <algorithm>

#include "core/AsciiCase.h"
#include "core/CompositeFormat.h"
#include "core/ResourceUtils.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/MissionDefinition.h"
#include "screens/ListModel.h"
#include "screens/PrefabInstance.h"
#include "store/CarrouselScreen.h"
#include "store/UiHelpers.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "weapons/WeaponAdvice.h"

namespace game {

// The lambda runs during static initialisation to register the type; the bool only gives it
// something to initialise. The quoted field names are independent of the members, so renaming a
// member does not rename its field.
const bool ObjectiveReadinessText::registered = [] {
    engine::TypeRegistry::Register<ObjectiveReadinessText, engine::MonoBehaviour>("ObjectiveReadinessText")
        .Field("text", &ObjectiveReadinessText::text)
        .Field("actionButton", &ObjectiveReadinessText::actionButton)
        .Field("upgradeButton", &ObjectiveReadinessText::upgradeButton)
        .Field("upgradeAltButton", &ObjectiveReadinessText::upgradeAltButton);
    return true;
}();

const bool ObjectiveReadinessRow::registered = [] {
    engine::TypeRegistry::Register<ObjectiveReadinessRow, engine::MonoBehaviour>("ObjectiveReadinessRow")
        .Field("icons", &ObjectiveReadinessRow::icons)
        .Field("stateWarning", &ObjectiveReadinessRow::stateWarning)
        .Field("stateBlocked", &ObjectiveReadinessRow::stateBlocked)
        .Field("stateReady", &ObjectiveReadinessRow::stateReady)
        .Field("plainDetailPrimary", &ObjectiveReadinessRow::plainDetailPrimary)
        .Field("plainDetailAlternate", &ObjectiveReadinessRow::plainDetailAlternate)
        .Field("textDetailPrimary", &ObjectiveReadinessRow::textDetailPrimary)
        .Field("textDetailAlternate", &ObjectiveReadinessRow::textDetailAlternate)
        .Field("upgradeDetailPrimary", &ObjectiveReadinessRow::upgradeDetailPrimary)
        .Field("upgradeDetailAlternate", &ObjectiveReadinessRow::upgradeDetailAlternate)
        .Field("rowButton", &ObjectiveReadinessRow::rowButton);
    return true;
}();

const bool ObjectiveUnlockRow::registered = [] {
    engine::TypeRegistry::Register<ObjectiveUnlockRow, ObjectiveReadinessRow>("ObjectiveUnlockRow");
    return true;
}();

namespace {

// The enabled rows, which CollapseAll reaches.
std::vector<engine::Ref<ObjectiveReadinessRow>>& LiveRows() {
    // Built on the first call. The entries are refs, so readers test each one before use: a row
    // may be gone while its entry remains.
    static std::vector<engine::Ref<ObjectiveReadinessRow>> rows;
    return rows;
}

// Looked up afresh on each use, since the model may hold a different advice object from one frame
// to the next. Callers must test for null.
ObjectiveAdvice* SharedRow(std::int32_t index) {
    return ListModel::get_Shared().GetRow(index);
}

void SetShown(engine::Component* component, bool shown) {
    if (component != nullptr) ResourceUtils::SetActiveSafe(component->get_gameObject(), shown);
}

void BindButton(VromiButton* button, const std::string& name) {
    if (button == nullptr) return;
    // Both lists are replaced, not appended to, so binding again leaves one click action carrying
    // the current index.
    button->pressActions.clear();
    button->clickActions = {name};
}

void SetLabel(VromiButton* button, const std::string& label) {
    if (button == nullptr) return;
    if (auto* text = button->get_gameObject()->GetComponentInChildren<VromiText>(true)) text->set_Text(label);
}

// Compares the whole name, ignoring case: index 1 matches "ReadinessAction.1" but not
// "ReadinessAction.12". A null button matches nothing, so a detail without that button lets the
// action pass.
bool MatchesButton(const VromiButton* button, const std::string& prefix, std::int32_t index,
                   const std::string& action) {
    return button != nullptr && EqualsIgnoringCase(action, prefix + std::to_string(index));
}

}  // namespace

// detail widget

void ObjectiveReadinessText::SetObjective(const MissionDefinition* mission, std::int32_t index,
                                          const std::string& value) {
    rowIndex = index;
    const ObjectiveAdvice* row = SharedRow(index);
    // A non-empty value wins; the mission's own text is used only when the caller passed none.
    std::string shown = value.empty() && mission != nullptr ? mission->GetObjectiveText(index) : value;
    if (dynamic_cast<const OwnedWeaponAdvice*>(row) != nullptr) {
        const FormatArg args[] = {shown, kNameBreakText, UiHelpers::Localize(kUpgradeNoteKey)};
        shown = CompositeFormat::Format(kUpgradeObjectiveFormat, args);
    }
    // Without a mission the label keeps its old text, yet the buttons below are still bound to the
    // new index.
    if (mission != nullptr)
        if (VromiText* label = text.get()) label->set_Text(shown);
    if (row == nullptr) return;
    BindButton(actionButton.get(), kActionPrefix + std::to_string(index));
    BindButton(upgradeButton.get(), kUpgradePrefix + std::to_string(index));
    BindButton(upgradeAltButton.get(), kUpgradeAltPrefix + std::to_string(index));
    RefreshLabels();
}

// Also runs when the widget is enabled, so a detail opened long after Bind shows the labels of the
// advice as it is then.
void ObjectiveReadinessText::RefreshLabels() {
    const ObjectiveAdvice* row = SharedRow(rowIndex);
    if (row == nullptr) return;
    SetLabel(actionButton.get(), row->GetText());
    // an owned gun's row: equip it, or see the guns of its class
    if (const auto* owned = dynamic_cast<const OwnedWeaponAdvice*>(row)) {
        // Other kinds of advice leave these two labels as they were.
        SetLabel(upgradeButton.get(), owned->GetEquipLabel());
        SetLabel(upgradeAltButton.get(), owned->GetListingLabel());
    }
}

// A matching name counts as handled even when the advice has since gone or is of another kind;
// then nothing runs, but the result is still true.
bool ObjectiveReadinessText::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    if (MatchesButton(actionButton.get(), kActionPrefix, rowIndex, action)) {
        if (ObjectiveAdvice* row = SharedRow(rowIndex)) row->RunAction();
        return true;
    }
    if (MatchesButton(upgradeButton.get(), kUpgradePrefix, rowIndex, action)) {
        // The same RunAction as the action button above, but only when the advice is for an owned
        // weapon.
        if (auto* owned = dynamic_cast<OwnedWeaponAdvice*>(SharedRow(rowIndex))) owned->RunAction();
        return true;
    }
    if (MatchesButton(upgradeAltButton.get(), kUpgradeAltPrefix, rowIndex, action)) {
        if (const auto* owned = dynamic_cast<const OwnedWeaponAdvice*>(SharedRow(rowIndex))) owned->OpenClassListing();
        return true;
    }
    return false;
}

// row

std::int32_t ObjectiveReadinessRow::GetIconIndex(std::int32_t code) {
    const std::int32_t kind = MissionDefinition::GetObjectiveKind(code);
    if (kind == 0 || kind > 12) return kNoIcon;
    if (kind == 1 || kind == 12) {
        switch (MissionDefinition::GetObjectiveCategory(code)) {
            case 1:
            case 7:
                return 0;
            case 2:
            case 8:
                return 3;
            case 3:
                return 2;
            case 4:
                return 1;
            case 5:
                return 4;
            case 6:
                return 5;
            default:
                return 12;
        }
    }
    // Kind 12 has already returned from the switch, so twelve entries are enough for indices up to
    // 11. The first two only hold places, as kinds 0 and 1 return earlier. Kind 3 gives 8.
    static constexpr std::int32_t byKind[] = {-1, -1, 7, 8, 6, 9, 10, 13, 14, 15, 11, 16};
    return byKind[kind];
}

// The new row is unbound: its index is -1 and its action name empty, so it answers no action until
// Bind. The result is null when the prefab gives no instance or the instance has no row component.
ObjectiveReadinessRow* ObjectiveReadinessRow::Create(engine::GameObject* parent) {
    engine::GameObject* instance =
        InstantiatePrefab(kPrefabPath, parent != nullptr ? parent->get_transform() : nullptr);
    return instance != nullptr ? instance->GetComponent<ObjectiveReadinessRow>() : nullptr;
}

// Walks the shared list in place, so Collapse must not enable or disable a row: OnEnable and
// OnDisable change that list.
void ObjectiveReadinessRow::CollapseAll() {
    for (const engine::Ref<ObjectiveReadinessRow>& row : LiveRows())
        if (ObjectiveReadinessRow* alive = row.get()) alive->Collapse();
}

// Returns a separate vector, which a caller can walk while rows are enabled or disabled. The
// pointers do not keep the rows alive.
std::vector<ObjectiveReadinessRow*> ObjectiveReadinessRow::GetLiveRows() {
    std::vector<ObjectiveReadinessRow*> live;
    for (const engine::Ref<ObjectiveReadinessRow>& row : LiveRows())
        if (ObjectiveReadinessRow* alive = row.get()) live.push_back(alive);
    return live;
}

ObjectiveAdvice* ObjectiveReadinessRow::ModelRow() const {
    return SharedRow(rowIndex);
}

// Safe to repeat for the same slot, and Update does so. It ends collapsed, so a change of advice
// or state closes an open detail. A null mission still sets the index and button name but leaves
// icons and markers hidden.
void ObjectiveReadinessRow::Bind(const MissionDefinition* mission, std::int32_t index) {
    rowIndex = index;
    actionName = kActionPrefix + std::to_string(index);
    BindButton(rowButton.get(), actionName);
    const std::int32_t icon = mission != nullptr ? GetIconIndex(mission->GetObjectiveCode(index)) : kNoIcon;
    // kNoIcon is -1 and equals no position, so every icon is then hidden.
    for (std::size_t i = 0; i < icons.size(); ++i) SetShown(icons[i].get(), static_cast<std::int32_t>(i) == icon);
    ObjectiveAdvice* row = ModelRow();
    lastRow = row;
    // A known icon is not enough: without advice the icon just shown is hidden again.
    if (icon == kNoIcon || row == nullptr) {
        for (const engine::Ref<engine::Component>& each : icons) SetShown(each.get(), false);
        HideMarkers();
    } else {
        lastState = row->GetState();
        ShowMarkers(lastState);
    }
    const std::string text = mission != nullptr ? mission->GetObjectiveText(index) : std::string();
    // All six details are filled while closed, so Expand only has to choose which one to show.
    for (ObjectiveReadinessText* detail :
         {plainDetailPrimary.get(), plainDetailAlternate.get(), textDetailPrimary.get(), textDetailAlternate.get(),
          upgradeDetailPrimary.get(), upgradeDetailAlternate.get()})
        if (detail != nullptr) detail->SetObjective(mission, index, text);
    Collapse();
}

// Missing advice also gives 0, the value ShowMarkers treats as ready, so callers that care must
// check GetShownRow as well.
std::int32_t ObjectiveReadinessRow::GetState() const {
    const ObjectiveAdvice* row = ModelRow();
    return row != nullptr ? row->GetState() : 0;
}

// At most one marker is on; a state other than 0, 1 or 2 turns all three off.
void ObjectiveReadinessRow::ShowMarkers(std::int32_t state) {
    SetShown(stateWarning.get(), state == 1);
    SetShown(stateBlocked.get(), state == 2);
    SetShown(stateReady.get(), state == 0);
}

void ObjectiveReadinessRow::HideMarkers() {
    SetShown(stateWarning.get(), false);
    SetShown(stateBlocked.get(), false);
    SetShown(stateReady.get(), false);
}

bool ObjectiveReadinessRow::HasDetailText() const {
    const ObjectiveAdvice* row = ModelRow();
    return row != nullptr && !row->GetText().empty();
}

// Builds on the virtual HasDetailText, so advice with empty text never counts as an upgrade,
// whatever its type.
bool ObjectiveReadinessRow::HasUpgradeDetail() const {
    return HasDetailText() && dynamic_cast<const OwnedWeaponAdvice*>(ModelRow()) != nullptr;
}

// Picks one pair in the order upgrade, text, plain, skipping a pair that has neither widget. Owned
// weapon advice with text, in a prefab without upgrade widgets, therefore opens the text pair.
void ObjectiveReadinessRow::Expand() {
    if (!visible) return;
    const bool upgrade = HasUpgradeDetail() && (upgradeDetailPrimary || upgradeDetailAlternate);
    const bool text = !upgrade && HasDetailText() && (textDetailPrimary || textDetailAlternate);
    // Within the chosen pair the preferred side shows, and the other stands in when that side is
    // missing: with usePrimaryDetail false and no alternate, the primary appears. Pairs not chosen
    // are hidden.
    const auto showPair = [this](ObjectiveReadinessText* primary, ObjectiveReadinessText* alternate, bool chosen) {
        SetShown(primary, chosen && (usePrimaryDetail || alternate == nullptr));
        SetShown(alternate, chosen && (!usePrimaryDetail || primary == nullptr));
    };
    showPair(upgradeDetailPrimary.get(), upgradeDetailAlternate.get(), upgrade);
    showPair(textDetailPrimary.get(), textDetailAlternate.get(), text);
    showPair(plainDetailPrimary.get(), plainDetailAlternate.get(), !upgrade && !text);
}

void ObjectiveReadinessRow::Collapse() {
    for (ObjectiveReadinessText* detail :
         {plainDetailPrimary.get(), plainDetailAlternate.get(), textDetailPrimary.get(), textDetailAlternate.get(),
          upgradeDetailPrimary.get(), upgradeDetailAlternate.get()})
        SetShown(detail, false);
}

// Read from the widgets themselves, so there is no separate open flag to keep in step with Expand
// and Collapse.
bool ObjectiveReadinessRow::IsOpen() const {
    for (const ObjectiveReadinessText* detail :
         {plainDetailPrimary.get(), plainDetailAlternate.get(), textDetailPrimary.get(), textDetailAlternate.get(),
          upgradeDetailPrimary.get(), upgradeDetailAlternate.get()})
        if (detail != nullptr && detail->get_gameObject()->get_activeSelf()) return true;
    return false;
}

bool ObjectiveReadinessRow::ToggleFrom(const std::string&, bool matches) {
    if (!matches) return false;
    // Must be read before CollapseAll, which closes this row too; read afterwards it would be
    // false and a second tap would reopen the row.
    const bool open = IsOpen();
    CollapseAll();
    // A row without advice still closes the others and reports the tap as handled.
    if (!open && ModelRow() != nullptr) Expand();
    return true;
}

bool ObjectiveReadinessRow::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    // The empty check keeps an unbound row from answering an empty action.
    return ToggleFrom(action, !actionName.empty() && EqualsIgnoringCase(action, actionName));
}

void ObjectiveReadinessRow::OnEnable() {
    std::vector<engine::Ref<ObjectiveReadinessRow>>& rows = LiveRows();
    // Keeps each row in the list once, even if it is enabled twice without a disable between.
    if (std::find(rows.begin(), rows.end(), engine::Ref<ObjectiveReadinessRow>(this)) == rows.end())
        rows.emplace_back(this);
}

void ObjectiveReadinessRow::OnDisable() {
    std::vector<engine::Ref<ObjectiveReadinessRow>>& rows = LiveRows();
    rows.erase(
        std::remove_if(rows.begin(), rows.end(),
                       [this](const engine::Ref<ObjectiveReadinessRow>& row) { return !row || row.get() == this; }),
        rows.end());
}

void ObjectiveReadinessRow::Update() {
    const ObjectiveAdvice* row = ModelRow();
    if (row == nullptr) {
        HideMarkers();
        // Forgetting the old advice makes its return count as a change, even with the same object
        // and state, so the row binds again.
        lastRow = nullptr;
        return;
    }
    const std::int32_t state = row->GetState();
    ShowMarkers(state);
    // lastRow is only compared, never followed, so it may outlive the advice it points to. If the
    // state goes from 2 to 0, the ready marker replaces the blocked one and the row binds again.
    if (row != lastRow || state != lastState) {
        // Takes the mission from the shared model, not the one first passed to Bind.
        Bind(ListModel::get_Shared().get_Source(), rowIndex);
        lastState = state;
    }
    lastRow = row;
}

// Follows the order of ToggleFrom, reading the open state before closing all, but matches the name
// with exact case and opens only for a part upgrade. Other advice just closes the rows and still
// returns true.
bool ObjectiveUnlockRow::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    if (get_ActionName().empty() || action != get_ActionName()) return false;
    const bool open = IsOpen();
    CollapseAll();
    // the unlock kind: a part upgrade, whose slot the carousel jumps to
    if (const auto* upgrade = dynamic_cast<const PartUpgradeAdvice*>(ModelRow()); !open && upgrade != nullptr) {
        Expand();
        if (CarrouselScreen* carrousel = CarrouselScreen::get_Instance()) carrousel->ShowEntryForValue(upgrade->get_Slot());
    }
    return true;
}

void ObjectiveUnlockRow::OnEnable() {
    // The base call must stay: it enters the row in the list that CollapseAll walks. Collapse then
    // hides details left active from before.
    ObjectiveReadinessRow::OnEnable();
    Collapse();
}

}  // namespace game
