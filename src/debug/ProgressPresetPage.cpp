#include "debug/ProgressPresetPage.h"

#include <any>

#include "app/AppRoot.h"
#include "debug/DebugPageSet.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GoalDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/ProgressPresetDefinition.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"

namespace game {

namespace {

const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kPresetColour{1.0f, 0.9f, 0.9f, 1.0f};

const bool pageButtonMade = [] {
    (void)ProgressPresetPage::get_PageButton();
    return true;
}();

}  // namespace

const bool ProgressPresetPage::registered = [] {
    engine::TypeRegistry::Register<ProgressPresetPage, engine::MonoBehaviour>("ProgressPresetPage");
    return true;
}();

DebugOptionBool& ProgressPresetPage::get_PageButton() {
    static DebugOptionBool button(kPageButtonName, false, &OnPageButton, true, std::any{}, std::nullopt, kGreen);
    return button;
}

// ---------------------------------------------------------------------------
// page

void ProgressPresetPage::OnPageButton(bool /*value*/, DebugOptionBool& option) {
    option.SetValue(false, false);
    ProgressPresetPage* page = get_Instance();
    if (page == nullptr) page = engine::GameObject::Create(kObjectName)->AddComponent<ProgressPresetPage>();
    page->BuildPage();
    DebugPageSet::Show(page->pageGroup.get());
}

void ProgressPresetPage::OnBack(bool /*value*/, DebugOptionBool& option) {
    option.SetValue(false, false);
    if (DebugMenu* menu = DebugMenu::get_Instance()) menu->ShowRootGroup();
}

std::string ProgressPresetPage::GetPresetLabel(const ProgressPresetDefinition& preset) {
    std::string label = preset.GetId() + kLevelSeparator + std::to_string(preset.get_PlayerLevel());
    if (!preset.get_CurrencyA().empty())
        label += kCurrencySeparator + preset.get_CurrencyA() + kAmountSeparator + std::to_string(preset.get_AmountA());
    if (!preset.get_CurrencyB().empty())
        label += kCurrencySeparator + preset.get_CurrencyB() + kAmountSeparator + std::to_string(preset.get_AmountB());
    return label;
}

void ProgressPresetPage::BuildPage() {
    if (pageGroup) return;
    pageGroup = std::make_unique<DebugOptionGroup>();
    // sortByName stays on: the buttons, the back button too, are listed by name.
    options.push_back(std::make_unique<DebugOptionBool>(*pageGroup, kBackName, false, &OnBack, std::any{}, kWhite));
    const RecordTable<ProgressPresetDefinition>* presets =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_ProgressPresets() : nullptr;
    if (presets == nullptr) return;
    for (const auto& [id, preset] : *presets) {
        if (preset == nullptr) continue;
        options.push_back(std::make_unique<DebugOptionBool>(*pageGroup, GetPresetLabel(*preset), false, &OnPreset,
                                                            std::any(preset.get()), kPresetColour));
    }
}

// ---------------------------------------------------------------------------
// applying a preset

void ProgressPresetPage::OnPreset(bool /*value*/, DebugOptionBool& option) {
    option.SetValue(false, false);
    if (DebugMenu* menu = DebugMenu::get_Instance()) menu->ShowRootGroup();
    ProgressPresetDefinition* const* held = std::any_cast<ProgressPresetDefinition*>(&option.get_UserData());
    if (held == nullptr || *held == nullptr)
        throw engine::InvalidCastException("Progress preset option '" + option.get_Name() + "' holds no preset");
    const ProgressPresetDefinition& preset = **held;
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr) {
        engine::Debug::LogError("ProgressPresetPage: there is no player profile; preset '" + preset.GetId() +
                                "' is not applied.");
        return;
    }
    TopUp(preset.get_CurrencyA(), preset.get_AmountA());
    TopUp(preset.get_CurrencyB(), preset.get_AmountB());
    if (profile->get_Level() < preset.get_PlayerLevel()) profile->get_Experience().SetLevel(preset.get_PlayerLevel());
    if (preset.get_KeepMissions() == 0) CompleteMissionsUpTo(preset.get_LocationCount());
}

void ProgressPresetPage::TopUp(const std::string& currency, std::int32_t amount) {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (currency.empty() || profile == nullptr) return;
    const std::int64_t balance = profile->get_Wallet().GetBalance(currency);
    if (balance < amount) profile->get_Wallet().AddWithReason(currency, amount - balance, kTopUpReason, nullptr);
}

void ProgressPresetPage::CompleteMissionsUpTo(std::int32_t count) {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    MissionSession* session = AppRoot::FindMissionSession();
    if (profile == nullptr || session == nullptr || !GameDatabase::get_Exists()) {
        engine::Debug::LogError("ProgressPresetPage: missions need the profile, the mission session and the game data.");
        return;
    }
    const GameDatabase& database = GameDatabase::get_Instance();
    const auto locationAt = [&database](std::int32_t position) {
        const std::string* id = database.GetLocationIdInGroup(kMissionGroup, position);
        return id != nullptr ? *id : std::string();
    };
    std::string previous = locationAt(0);
    std::int32_t next = 2;
    while (next <= count) {
        std::int32_t position = next - 1;
        bool finished = false;
        while (true) {
            const std::string id = locationAt(position);
            if (id.empty()) return;  // the locations ran out: no progress flag
            if (!profile->GetIdFlag(id)) break;
            previous = id;
            ++position;
            if (position >= count) {
                finished = true;
                break;
            }
        }
        if (finished) break;
        next = position + 1;
        const MissionDefinition* open = nullptr;
        for (MissionDefinition* mission : database.GetAllMissions()) {
            if (mission == nullptr || mission->get_LocationSceneName() != previous) continue;
            const std::int32_t kind = mission->GetLocationKind();
            if (kind != 0 && kind != 1) continue;
            if (!profile->HasMissionOrLocation(mission->GetId()) || profile->ContainsDefinition(mission)) continue;
            open = mission;
            break;
        }
        if (open == nullptr) break;
        session->CompleteMissionById(open->GetId());
    }
    profile->SetProgressFlag(true);
}

void ProgressPresetPage::CompleteLocationGoals(std::int32_t position) {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr || !GameDatabase::get_Exists()) return;
    const GameDatabase& database = GameDatabase::get_Instance();
    const std::string* id = database.GetLocationIdInGroup(kGoalGroup, position - 1);
    if (id == nullptr || id->empty()) return;
    if (const auto* goals = database.GetGoalGroup(*id))
        for (const auto& goal : *goals) profile->CompleteGoal(goal.get());
}

}  // namespace game
