/*
 * Builds a live tuning menu for the single weapon preview in the scene. The root button looks for
 * previews and opens either a message page or the class page; picking a class rebuilds the weapon
 * list, and picking a weapon shows it and opens its own page. The value options write straight
 * into the settings record the preview shows at that moment, not into one tied to their page.
 * Everything built is held in one shared Build, and replaced weapon pages are kept for one more
 * rebuild, because the callback that starts a rebuild may belong to one of them.
 */
#include "debug/WeaponPreviewTuningPage.h"

#include <any>
#include <string>

#include "core/CompositeFormat.h"
#include "debug/DebugPageSet.h"
#include "engine/Object.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/WeaponClass.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponPreviewSettings.h"
#include "gamedata/WeaponRecord.h"
#include "screens/ItemShowcasePanel.h"

namespace game {

namespace {

const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

using WeaponPage = WeaponPreviewTuningPage::WeaponPage;

// The options and pages of the class content, and the weapon pages built with
// them; the previous build lives on while one of its buttons may still be running.
struct Build {
    DebugPageSet pages;
    std::vector<std::unique_ptr<WeaponPage>> weaponPages;
    // Button callbacks and user data hold raw WeaponPage pointers, so a page has to stay here as
    // long as one of its buttons can still run.
    std::vector<std::unique_ptr<WeaponPage>> retiredWeaponPages;
    std::unique_ptr<DebugOptionGroup> retiredGroup;
    std::vector<std::unique_ptr<DebugOptionGroup>> messagePages;

    // Moves everything back one generation: the current weapon pages become the retired ones, and
    // the move assignment destroys those retired before. Pages made by the first build thus
    // survive the second and go when the third begins.
    void Retire() {
        pages.Retire();
        retiredWeaponPages = std::move(weaponPages);
        // A moved-from vector is only sure to be valid, so it is emptied explicitly before new
        // pages are pushed.
        weaponPages.clear();
    }
};

// Made on first use, so it does not depend on the order in which static objects of different files
// are initialised.
Build& Current() {
    static Build build;
    return build;
}

const DebugEnumType& WeaponClasses() {
    static const DebugEnumType type = DebugEnumType::Of<WeaponClass>(
        {{WeaponClass::Rifle, "Rifle"}, {WeaponClass::Shotgun, "Shotgun"}, {WeaponClass::Handgun, "Handgun"},
         {WeaponClass::Bow, "Bow"}, {WeaponClass::Crossbow, "Crossbow"}, {WeaponClass::Marksman, "Marksman"},
         {WeaponClass::Dart, "Dart"}, {WeaponClass::Launcher, "Launcher"}});
    return type;
}

// One setter per value row, made on first use and reused by every weapon page.
const DebugOptionCallback& ValueSetter(int row) {
    using Page = WeaponPreviewTuningPage;
    // Index n must hold the callback that writes row n: index 0 is SetPreviewValue1, which writes
    // row 0, and index 6 is SetPreviewValue7, which writes the row of "Setting 10".
    static const std::array<DebugOptionCallback, Page::kValueCount> setters = {
        &Page::SetPreviewValue1, &Page::SetPreviewValue2, &Page::SetPreviewValue3, &Page::SetPreviewValue4,
        &Page::SetPreviewValue5, &Page::SetPreviewValue6, &Page::SetPreviewValue7};
    return setters[static_cast<std::size_t>(row)];
}

// Runs during static initialisation, so the button exists without anyone asking for it. It has to
// stay below the colours, since statics of one file are initialised in the order they are defined
// and the button uses kGreen.
const bool pageButtonMade = [] {
    (void)WeaponPreviewTuningPage::get_PageButton();
    return true;
}();

}  // namespace

// The row index ties together this table, ValueSetter and WeaponPage::values, so rows cannot be
// reordered in one place alone. It is not the setting number: row 6 edits setting 10. Rows with a
// false last column start at 0 instead of the record's value.
const std::array<WeaponPreviewTuningPage::ValueRow, WeaponPreviewTuningPage::kValueCount>
    WeaponPreviewTuningPage::kValues = {{
        {"Setting 1", 1, -99999.0f, 99999.0f, true, true},
        {"Setting 2", 2, -99999.0f, 99999.0f, true, true},
        {"Setting 3", 3, 0.0f, 99999.0f, true, true},
        {"Setting 4", 4, -99999.0f, 99999.0f, false, false},
        {"Setting 5", 5, -99999.0f, 99999.0f, false, false},
        {"Setting 6", 6, 0.0f, 99999.0f, false, false},
        {"Setting 10", 10, 0.0f, 99999.0f, true, false},
    }};

DebugOptionBool& WeaponPreviewTuningPage::get_PageButton() {
    static DebugOptionBool button(kPageButtonName, false, &OnPageButton, true, std::any{}, std::nullopt, kGreen);
    return button;
}

// ---------------------------------------------------------------------------
// opening and navigation

void WeaponPreviewTuningPage::OnPageButton(bool /*value*/, DebugOptionBool& option) {
    // Puts the toggle back to off, so it behaves as a push button.
    option.SetValue(false, false);
    const std::vector<WeaponPreview*> previews = engine::Object::FindObjectsOfType<WeaponPreview>();
    DebugOptionGroup* group = nullptr;
    // Edits go through one static preview, so the class page opens only when there is exactly one
    // to bind; none or several lead to a message page instead.
    if (previews.size() == 1) {
        preview = previews.front();
        group = BuildPreviewPage();
    } else if (previews.size() > 1) {
        group = BuildManyPreviewsPage();
    } else {
        group = BuildNoPreviewPage();
    }
    DebugPageSet::Show(group);
}

void WeaponPreviewTuningPage::OnBack(bool value, DebugOptionBool& option) { DebugPageSet::OnBack(value, option); }

DebugOptionGroup* WeaponPreviewTuningPage::BuildMessagePage(const char* message) {
    Build& build = Current();
    // A message page's button may be the one running: the last one stays alive.
    if (build.messagePages.size() > 1) build.messagePages.erase(build.messagePages.begin());
    auto page = std::make_unique<DebugOptionGroup>();
    page->sortByName = false;
    // Taken before the move below, after which `page` is null.
    DebugOptionGroup* made = page.get();
    build.messagePages.push_back(std::move(page));
    build.pages.Add<DebugOptionBool>(*made, message, false, &OnBack, std::any{}, kWhite);
    return made;
}

DebugOptionGroup* WeaponPreviewTuningPage::BuildNoPreviewPage() { return BuildMessagePage(kNoPreviewName); }

DebugOptionGroup* WeaponPreviewTuningPage::BuildManyPreviewsPage() { return BuildMessagePage(kManyPreviewsName); }

DebugOptionGroup* WeaponPreviewTuningPage::BuildPreviewPage() {
    Build& build = Current();
    // The old group is kept until the next call rather than destroyed here; the assignment frees
    // the one retired by the previous call.
    build.retiredGroup = std::move(pageGroup);
    pageGroup = std::make_unique<DebugOptionGroup>();
    pageGroup->sortByName = false;
    // The new group must be in place first, because ShowClass does no more than store the class
    // when there is none.
    ShowClass(selectedClass);
    return pageGroup.get();
}

void WeaponPreviewTuningPage::ShowClass(std::int32_t weaponClass) {
    // Stored even without a page, so the next BuildPreviewPage opens on this class.
    selectedClass = weaponClass;
    if (!pageGroup) return;
    Build& build = Current();
    // Comes before Clear because this may be running inside the class option's own callback, and
    // that option belongs to the page about to be emptied.
    build.Retire();
    pageGroup->Clear();
    build.pages.Add<DebugOptionBool>(*pageGroup, kBackName, false, &OnBack, std::any{}, kWhite);
    build.pages.Add<DebugOptionEnum>(*pageGroup, kClassName, WeaponClasses(), weaponClass, kFirstClass, kLastClass,
                                     &OnClassChanged, std::any{}, kWhite);
    // Without weapon data the page still has its back button and class choice.
    if (!GameDatabase::get_Exists() || GameDatabase::get_Instance().get_WeaponIds() == nullptr) return;
    const GameDatabase& database = GameDatabase::get_Instance();
    for (const std::string& id : *database.get_WeaponIds()) {
        WeaponDefinition* definition = database.GetWeaponDefinition(id);
        // Ids without a definition are skipped, as are weapons of other classes.
        if (definition == nullptr || definition->get_Class() != weaponClass) continue;
        WeaponPage* page = BuildWeaponPage(definition);
        // The button's name must stay the plain weapon id, because OnWeapon looks the record up by
        // it; the user data carries the page to open.
        build.pages.Add<DebugOptionBool>(*pageGroup, id, false, &OnWeapon, std::any(page), kWhite);
    }
}

void WeaponPreviewTuningPage::OnClassChanged(std::int32_t /*value*/, DebugOptionEnum& option) {
    ShowClass(option.get_IntValue());
}

// ---------------------------------------------------------------------------
// weapon pages

WeaponPage* WeaponPreviewTuningPage::BuildWeaponPage(WeaponDefinition* definition) {
    if (definition == nullptr) return nullptr;
    Build& build = Current();
    // Allocated on its own so that its address stays the same when weaponPages grows; the
    // callbacks below and the weapon's list button keep that address.
    auto made = std::make_unique<WeaponPage>();
    WeaponPage* page = made.get();
    build.weaponPages.push_back(std::move(made));
    page->definition = definition;
    DebugOptionGroup& group = page->group;
    group.sortByName = false;
    DebugPageSet& options = build.pages;
    // Going back runs OnPageButton, which searches for the preview again and rebuilds the class
    // page. That retires this very page while its button is still running.
    options.Add<DebugOptionBool>(group, kBackName, false, &OnPageButton, std::any{}, kWhite);
    options.Add<DebugOptionBool>(
        group, kShowPrefix + definition->get_Id(), false,
        [page](bool, DebugOptionBool& button) {
            button.SetValue(false, false);
            page->ShowWeapon();
        },
        std::any{}, kGreen);
    // Every page built now starts from the record shown now.
    WeaponPreviewSettings* shown = preview != nullptr ? preview->get_Settings() : nullptr;
    for (int row = 0; row < kValueCount; ++row) {
        const ValueRow& value = kValues[static_cast<std::size_t>(row)];
        // If the shown record holds 1.5 in setting 1, row 0 starts at 1.5, while row 3 starts at 0
        // whatever setting 4 holds. Without a shown record all rows start at 0.
        const float initial = value.fromRecord && shown != nullptr ? Field(*shown, row) : 0.0f;
        // Kept by row so that ResetWeapon can refresh the option later.
        page->values[static_cast<std::size_t>(row)] = &options.Add<DebugOption>(
            group, value.name, ValueSetter(row), std::any{}, initial, value.min, value.max, value.red ? kRed : kGreen);
    }
    // The label names the preview's key: a key of "menu" gives "Reset to menu".
    const std::string key = preview != nullptr ? preview->key : std::string();
    const FormatArg args[] = {FormatArg(key)};
    options.Add<DebugOptionBool>(
        group, CompositeFormat::Format(kResetFormat, args), false,
        [page](bool, DebugOptionBool& button) {
            button.SetValue(false, false);
            page->ResetWeapon();
        },
        std::any{}, kGrey);
    return page;
}

void WeaponPreviewTuningPage::OnWeapon(bool /*value*/, DebugOptionBool& option) {
    option.SetValue(false, false);
    // The pointer form of any_cast gives null for user data of another type instead of throwing.
    WeaponPage* const* held = std::any_cast<WeaponPage*>(&option.get_UserData());
    if (held == nullptr || *held == nullptr || preview == nullptr || !GameDatabase::get_Exists()) return;
    GameDatabase& database = GameDatabase::get_Instance();
    const WeaponRecord* record = database.GetWeapon(option.get_Name());
    if (record == nullptr) return;
    // Combines weapon and preview, so one weapon can hold separate settings for different
    // previews.
    const std::string weaponKey = WeaponPreview::PerWeaponKey(record->get_Id(), preview->key);
    // The first choice of a weapon gives it its own copy of the base record.
    if (database.GetWeaponPreviewSettings(weaponKey) == nullptr) {
        if (const WeaponPreviewSettings* base = database.GetWeaponPreviewSettings(preview->key))
            database.SetWeaponPreviewSettings(weaponKey, base->Clone());
    }
    preview->ShowWeapon(record);
    DebugPageSet::Show(&(*held)->group);
}

void WeaponPreviewTuningPage::SetPreviewValue(int row, float value) {
    // The record is asked for on each write, so an edit follows whatever weapon is on show. With
    // no preview or no record the value is dropped.
    WeaponPreviewSettings* shown = preview != nullptr ? preview->get_Settings() : nullptr;
    if (shown != nullptr) Field(*shown, row) = value;
}

void WeaponPreviewTuningPage::SetPreviewValue1(float value, DebugOption&) { SetPreviewValue(0, value); }
void WeaponPreviewTuningPage::SetPreviewValue2(float value, DebugOption&) { SetPreviewValue(1, value); }
void WeaponPreviewTuningPage::SetPreviewValue3(float value, DebugOption&) { SetPreviewValue(2, value); }
void WeaponPreviewTuningPage::SetPreviewValue4(float value, DebugOption&) { SetPreviewValue(3, value); }
void WeaponPreviewTuningPage::SetPreviewValue5(float value, DebugOption&) { SetPreviewValue(4, value); }
void WeaponPreviewTuningPage::SetPreviewValue6(float value, DebugOption&) { SetPreviewValue(5, value); }
void WeaponPreviewTuningPage::SetPreviewValue7(float value, DebugOption&) { SetPreviewValue(6, value); }

// Maps a row to its field through the setting number, so `row` must be 0 to 6. Row 6 has number 10
// and takes the default branch; a new row with another number would also land in setting10 until
// it gets its own case.
float& WeaponPreviewTuningPage::Field(WeaponPreviewSettings& record, int row) {
    switch (kValues[static_cast<std::size_t>(row)].settingNumber) {
        case 1: return record.setting1;
        case 2: return record.setting2;
        case 3: return record.setting3;
        case 4: return record.setting4;
        case 5: return record.setting5;
        case 6: return record.setting6;
        default: return record.setting10;
    }
}

void WeaponPage::ShowWeapon() {
    if (preview == nullptr || definition == nullptr || !GameDatabase::get_Exists()) return;
    preview->ShowWeapon(GameDatabase::get_Instance().GetWeapon(definition->get_Id()));
}

void WeaponPage::ResetWeapon() {
    // All checks come before the first change, so a reset that cannot find its base record leaves
    // both the stored settings and the options as they were.
    if (preview == nullptr || definition == nullptr || !GameDatabase::get_Exists()) return;
    GameDatabase& database = GameDatabase::get_Instance();
    const WeaponPreviewSettings* base = database.GetWeaponPreviewSettings(preview->key);
    if (base == nullptr) return;
    // Shared with the database from the next line on, and still read here to fill the options.
    std::shared_ptr<WeaponPreviewSettings> copy = base->Clone();
    database.SetWeaponPreviewSettings(WeaponPreview::PerWeaponKey(definition->get_Id(), preview->key), copy);
    // The setters write into the record shown at this moment.
    for (int row = 0; row < kValueCount; ++row) {
        DebugOption* option = values[static_cast<std::size_t>(row)];
        // Entries are null until BuildWeaponPage fills them.
        if (option == nullptr) continue;
        option->SetValue(Field(*copy, row), true);
        option->UpdateValueText();
    }
    // Comes last, once the fresh record is stored under the weapon's key.
    preview->ShowWeapon(database.GetWeapon(definition->get_Id()));
}

void WeaponPreviewTuningPage::Reset() {
    Build& build = Current();
    // The first call moves the current weapon pages to the retired set and the second destroys
    // them. Nothing is kept for a running button here, so this must not be called from one of the
    // page's callbacks.
    build.Retire();
    build.Retire();
    build.retiredGroup.reset();
    build.messagePages.clear();
    pageGroup.reset();
    preview = nullptr;
    selectedClass = kFirstClass;
}

}  // namespace game
