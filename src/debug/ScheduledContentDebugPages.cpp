/*
 * Builds the debug menu pages that change the dates of scheduled content: a list of entries, a
 * page per entry and a page per mission. OnPageButton retires the earlier pages and builds the
 * whole tree at once, so the pages show the dates as they were at that press. A child page is
 * built while its parent is being filled and travels to OnOpenPage as the std::any of its button.
 * Date options write through SetPart to the entry or mission, and one static Pages object holds
 * the state between presses.
 */
#include "debug/ScheduledContentDebugPages.h"

#include <any>
#include <cmath>
#include <exception>
#include <functional>
#include <string>

#include "app/ScheduledContent.h"
#include "debug/DebugMenu.h"
#include "debug/DebugPageSet.h"
#include "engine/Debug.h"
#include "services/DeviceInfo.h"

namespace game {

namespace {

const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// The five editable parts of a date.
struct DatePart {
    const char* name;
    float min;
    float max;
    int (DateTime::*read)() const;
};
// The order is a contract: the index of a row is also the index into the parts array of SetPart
// and the position in the DateSetter arguments. The day goes up to 31 for every month, so a choice
// such as 31 April is possible and is left to SetPart.
constexpr DatePart kParts[] = {{"year", 1999.0f, 9999.0f, &DateTime::get_Year},
                               {"month", 1.0f, 12.0f, &DateTime::get_Month},
                               {"day", 1.0f, 31.0f, &DateTime::get_Day},
                               {"hour", 0.0f, 23.0f, &DateTime::get_Hour},
                               {"minute", 0.0f, 59.0f, &DateTime::get_Minute}};

using DateSetter = std::function<void(int year, int month, int day, int hour, int minute)>;
using DateGetter = std::function<DateTime()>;

// Sets the date with one part replaced; a date that does not exist is logged
// and the stored one stays.
void SetPart(const DateGetter& get, const DateSetter& set, std::size_t part, float value) {
    // Reads the date afresh, so earlier edits of other parts are kept. With 31 January stored,
    // setting the month to 2 asks for 31 February; the setter's exception is caught and logged,
    // and 31 January stays. To reach 28 February, change the day first.
    const DateTime current = get();
    int parts[5] = {current.get_Year(), current.get_Month(), current.get_Day(), current.get_Hour(),
                    current.get_Minute()};
    // The menu delivers a float; the fraction is cut off, so 7.9 becomes 7.
    parts[part] = static_cast<int>(std::trunc(value));
    try {
        set(parts[0], parts[1], parts[2], parts[3], parts[4]);
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("Scheduled content: no such date, kept as it was: ") + error.what());
    }
}

}  // namespace

struct ScheduledContentDebugPages::Pages : DebugPageSet {
    DebugOptionGroup* listPage = nullptr;

    void AddDate(DebugOptionGroup& page, const char* prefix, const DateGetter& get, const DateSetter& set,
                 const engine::Color& colour) {
        for (std::size_t i = 0; i < std::size(kParts); ++i) {
            const DatePart& part = kParts[i];
            // The callback copies get and set because the references may name temporaries that are
            // gone once AddDate returns. The shown value is read once, here, and does not follow
            // later changes of the date.
            Add<DebugOption>(page, std::string(prefix) + " " + part.name,
                             [get, set, i](float value, DebugOption&) { SetPart(get, set, i, value); }, std::any{},
                             static_cast<float>((get().*part.read)()), part.min, part.max, colour);
        }
    }
};

ScheduledContentDebugPages::Pages& ScheduledContentDebugPages::State() {
    // Created on first use, so it is ready even for a call made during static initialization.
    static Pages state;
    return state;
}

DebugOptionBool& ScheduledContentDebugPages::get_PageButton() {
    static DebugOptionBool button(kPageButtonName, false, &OnPageButton, true, std::any{}, std::nullopt, kGreen);
    return button;
}

namespace {
// Forces the button into existence at static initialization, before the menu is first opened.
// kGreen is defined further up in the same source, so it already has its value here.
const bool pageButtonMade = [] {
    (void)ScheduledContentDebugPages::get_PageButton();
    return true;
}();
}  // namespace

DebugOptionGroup* ScheduledContentDebugPages::get_ListPage() { return State().listPage; }

void ScheduledContentDebugPages::Retire() {
    Pages& state = State();
    state.Retire();
    // Openings without entries build no list: the last list page goes with
    // the build it belongs to, and is then forgotten rather than left dangling.
    if (!state.Holds(state.listPage)) state.listPage = nullptr;
}

DebugOptionGroup& ScheduledContentDebugPages::NewPage() { return State().NewPage(); }

void ScheduledContentDebugPages::OnPageButton(bool /*value*/, DebugOptionBool& option) {
    // The option may be the back button of a page that Retire is about to drop, so it is reset
    // first and not touched afterwards.
    option.SetValue(false, false);
    const ScheduledContentManager* manager = ScheduledContentManager::get_Instance();
    Retire();
    const auto* entries = manager != nullptr ? manager->get_Entries() : nullptr;
    DebugPageSet::Show(entries != nullptr && !entries->empty() ? BuildListPage() : BuildEmptyPage());
}

void ScheduledContentDebugPages::OnBack(bool value, DebugOptionBool& option) {
    DebugPageSet::OnBack(value, option);
}

void ScheduledContentDebugPages::OnOpenPage(bool value, DebugOptionBool& option) {
    DebugPageSet::OnOpenHeldPage(value, option);
}

DebugOptionGroup* ScheduledContentDebugPages::BuildEmptyPage() {
    DebugOptionGroup& page = NewPage();
    State().Add<DebugOptionBool>(page, kBackName, false, &OnBack, std::any{}, kWhite);
    return &page;
}

DebugOptionGroup* ScheduledContentDebugPages::BuildListPage() {
    // This reference is used again after BuildEntryPage has called NewPage for the child pages, so
    // the page set must keep the addresses of its pages stable.
    DebugOptionGroup& page = NewPage();
    State().listPage = &page;
    State().Add<DebugOptionBool>(page, kBackName, false, &OnBack, std::any{}, kWhite);
    const ScheduledContentManager* manager = ScheduledContentManager::get_Instance();
    if (const auto* entries = manager != nullptr ? manager->get_Entries() : nullptr)
        for (const auto& entry : *entries)
            State().Add<DebugOptionBool>(page, entry->get_Id(), false, &OnOpenPage,
                                         std::any(BuildEntryPage(entry.get())), kWhite);
    return &page;
}

DebugOptionGroup* ScheduledContentDebugPages::BuildEntryPage(ScheduledContentEntry* entry) {
    // A dead entry gets no page; its list button then carries a null DebugOptionGroup pointer
    // inside the std::any.
    if (entry == nullptr || !entry->IsAlive()) return nullptr;
    DebugOptionGroup& page = NewPage();
    Pages& state = State();
    // Going back runs OnPageButton, which builds the pages anew, so the list and its children pick
    // up dates changed here.
    state.Add<DebugOptionBool>(page, kBackName, false, &OnPageButton, std::any{}, kWhite);
    // The clock is read on the press, not when the page is built. The options keep the raw
    // pointer, so the entry has to outlive them.
    state.Add<DebugOptionBool>(
        page, kEndSoonName, false,
        [entry](bool, DebugOptionBool&) { entry->set_End(DeviceInfo::get_TrustedNow().AddSeconds(kEndSoonSeconds)); },
        std::any{}, kYellow);
    state.AddDate(page, "Entry end", [entry] { return entry->get_End(); },
                  [entry](int y, int mo, int d, int h, int mi) { entry->SetEndDate(y, mo, d, h, mi); }, kRed);
    if (const ScheduledMissionManager* missions = ScheduledMissionManager::get_Instance())
        for (ScheduledMissionDefinition* mission : missions->GetMissionsForEntry(entry->get_Id()))
            state.Add<DebugOptionBool>(page, mission->get_MissionId(), false, &OnOpenPage,
                                       std::any(BuildMissionPage(mission)), kWhite);
    return &page;
}

DebugOptionGroup* ScheduledContentDebugPages::BuildMissionPage(ScheduledMissionDefinition* mission) {
    if (mission == nullptr || !mission->IsAlive()) return nullptr;
    DebugOptionGroup& page = NewPage();
    Pages& state = State();
    // Leads to a freshly built list through OnPageButton, as on the entry page.
    state.Add<DebugOptionBool>(page, kMissionBackPrefix + mission->get_EntryId(), false, &OnPageButton, std::any{},
                               kWhite);
    // Start and end are edited independently through their own getter and setter; nothing here
    // compares the two.
    state.AddDate(page, "Mission start", [mission] { return mission->get_Start(); },
                  [mission](int y, int mo, int d, int h, int mi) { mission->SetStartDate(y, mo, d, h, mi); }, kYellow);
    state.AddDate(page, "Mission end", [mission] { return mission->get_End(); },
                  [mission](int y, int mo, int d, int h, int mi) { mission->SetEndDate(y, mo, d, h, mi); }, kRed);
    return &page;
}

}  // namespace game
