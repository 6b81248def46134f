/*
 * Turns player actions into goal progress, sends that progress to the platform as percentages and
 * marks in the profile what needs no further sending. ReportStatProgress feeds ReportAchievement;
 * a successful send starts a new load, whose answer refills the platform map, marks the profile
 * and, if asked, resends what is still unreported. The state is static and is cleared when the
 * engine's run number changes. AchievementDebugPage adds a debug menu entry that reports a chosen
 * goal at its target value.
 */
#include "core/AchievementReporter.h"

#include "debug/DebugMenu.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/CountedGoalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "missions/PlayerActionRules.h"
#include "profile/PlayerProfile.h"

namespace game {

namespace {

bool DatabaseLoaded() {
    // Existence is tested first, so the instance is not asked for when there is none.
    return GameDatabase::get_Exists() && GameDatabase::get_Instance().get_IsLoaded();
}

// The player's profile: the root's, which is the current one.
PlayerProfile* RootProfile() {
    return PlayerProfile::get_Instance();
}

}  // namespace

void AchievementReporter::KeepToRun() {
    // Static fields outlive an engine run, so the methods that use them call this first; within
    // the same run it changes nothing.
    if (run == engine::Engine::get_runNumber()) return;
    run = engine::Engine::get_runNumber();
    Reset();
}

void AchievementReporter::Reset() {
    loading = false;
    resyncAfterLoad = true;
    loadedOnce = false;
    platform.clear();
}

void AchievementReporter::ReportAchievement(const CountedGoalDefinition* definition, int value, PlayerProfile* profile) {
    KeepToRun();
    if (definition == nullptr || profile == nullptr) return;
    const double percent = definition->GetPercent(value);
    const auto held = platform.find(definition->get_Id());
    const double platformPercent = held != platform.end() ? held->second.percentCompleted : 0.0;
    // A goal the platform has not listed counts as grown whatever its percentage. With 40 held, 50
    // is sent, while 40 or less goes straight to the marking below.
    const bool grown = held == platform.end() || percent > platformPercent;
    // The cast drops the fraction: 0.9 becomes 0 and is not sent, 1.0 is.
    if (grown && static_cast<int>(percent) >= 1) {
        const engine::LocalUser* user = engine::Social::get_localUser();
        if (user == nullptr || !user->get_authenticated()) return;
        // The profile is not marked here. That waits for OnProgressReported to reload the
        // platform's own figures, so a send that fails leaves the value unreported.
        engine::Social::ReportProgress(definition->get_Id(), percent, &OnProgressReported);
        return;
    }
    profile->MarkAchievementReported(definition->get_Id(), value);
}

void AchievementReporter::ReportStatProgress(const IPlayerAction* action, PlayerProfile* profile) {
    if (action == nullptr || profile == nullptr || !DatabaseLoaded()) return;
    const auto* goals = GameDatabase::get_Instance().GetCountedGoalsByNumber(action->GetKind());
    if (goals == nullptr || goals->empty()) return;
    for (const std::shared_ptr<CountedGoalDefinition>& goal : *goals) {
        if (goal == nullptr) continue;
        // The action must pass all of the goal's value and text pairs; the loop ends at the first
        // one that fails.
        bool passes = true;
        for (std::int32_t pair = 0; pair < CountedGoalDefinition::kStageCount && passes; ++pair)
            passes = action->Evaluate(goal->GetStageValue(pair), goal->GetStageText(pair));
        if (!passes) continue;
        const std::int32_t value = profile->AddAchievementProgress(goal->get_Id(), action->GetAmount());
        ReportAchievement(goal.get(), value, profile);
    }
}

void AchievementReporter::ResyncUnreported(PlayerProfile* profile) {
    if (profile == nullptr || !DatabaseLoaded()) return;
    for (const auto& [id, value] : profile->GetUnreportedAchievements())
        if (CountedGoalDefinition* definition = GameDatabase::get_Instance().GetCountedGoal(id))
            ReportAchievement(definition, value, profile);
}

void AchievementReporter::LoadAchievements(bool resync) {
    KeepToRun();
    if (loading) return;
    loading = true;
    // Kept for OnAchievementsLoaded, since the platform answers through a callback that carries
    // only the achievements.
    resyncAfterLoad = resync;
    engine::Social::LoadAchievements(&OnAchievementsLoaded);
}

void AchievementReporter::LoadOnce(bool resync) {
    KeepToRun();
    if (loadedOnce) return;
    loadedOnce = true;
    LoadAchievements(resync);
}

void AchievementReporter::OnAchievementsLoaded(std::vector<engine::AchievementProgress> achievements) {
    KeepToRun();
    platform.clear();
    for (engine::AchievementProgress& achievement : achievements) {
        // The id is copied because the achievement that holds it is moved into the map as well. If
        // an id comes twice, emplace keeps the first.
        std::string id = achievement.id;
        platform.emplace(std::move(id), std::move(achievement));
    }
    // Marking comes before the resync, so values the platform already holds are not picked up as
    // unreported.
    ApplyPlatformProgress();
    if (resyncAfterLoad) ResyncUnreported(RootProfile());
    // Cleared last: while the flag is set, a load requested during the resync returns at once.
    loading = false;
}

void AchievementReporter::ApplyPlatformProgress() {
    KeepToRun();
    PlayerProfile* profile = RootProfile();
    if (profile == nullptr || !DatabaseLoaded()) return;
    // The profile counts in goal units, so the percentage is converted back first. Ids without a
    // definition in the database are skipped.
    for (const auto& [id, achievement] : platform)
        if (const CountedGoalDefinition* definition = GameDatabase::get_Instance().GetCountedGoal(id))
            profile->MarkAchievementReported(id, definition->GetProgressForPercent(achievement.percentCompleted));
}

void AchievementReporter::OnProgressReported(bool success) {
    // Reloads without a resync, so a successful report does not set off another round of reports.
    if (success) LoadAchievements(false);
}

// --- debug page ---------------------------------------------------------------

const bool AchievementDebugPage::registered = [] {
    // Runs during static initialisation, which puts the entry in the debug menu without any other
    // code having to ask for it.
    engine::TypeRegistry::Register<AchievementDebugPage, engine::MonoBehaviour>("AchievementDebugPage");
    (void)get_EntryOption();
    return true;
}();

DebugOptionBool& AchievementDebugPage::get_EntryOption() {
    // A function-local static is built on first use, so the initialiser above can call this
    // whatever the order of the other statics in this file.
    static DebugOptionBool option(DebugOptionGroup::get_Default(), kEntryName, false, &Open, {},
                                  engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    return option;
}

void AchievementDebugPage::Open(bool, DebugOptionBool& option) {
    // The option works as a button: its value goes back to false on each press.
    option.SetValue(false, false);
    if (!get_Exists()) engine::GameObject::Create(kObjectName)->AddComponent<AchievementDebugPage>();
    AchievementDebugPage* page = get_Instance();
    if (page == nullptr) return;
    if (DebugMenu* menu = DebugMenu::get_Instance()) menu->ShowGroup(page->BuildGroup());
}

DebugOptionGroup* AchievementDebugPage::BuildGroup() {
    // The group is built once per page, so later openings show the goals found the first time.
    if (group != nullptr) return group.get();
    // The options refer to this group. It is declared before entries, so the options are destroyed
    // first.
    group = std::make_unique<DebugOptionGroup>();
    group->sortByName = false;
    entries.push_back(std::make_unique<DebugOptionBool>(*group, kBackName, false, &Back, std::any(),
                                                        engine::Color(1.0f, 1.0f, 1.0f, 1.0f)));
    if (GameDatabase::get_Exists())
        for (CountedGoalDefinition* definition : GameDatabase::get_Instance().GetAllCountedGoals())
            if (definition != nullptr)
                entries.push_back(std::make_unique<DebugOptionBool>(*group, definition->get_Id(), false,
                                                                    &CompleteAchievement, std::any(definition),
                                                                    engine::Color(1.0f, 0.9f, 0.9f, 1.0f)));
    return group.get();
}

void AchievementDebugPage::Back(bool, DebugOptionBool& option) {
    option.SetValue(false, false);
    if (DebugMenu* menu = DebugMenu::get_Instance()) menu->ShowRootGroup();
}

void AchievementDebugPage::CompleteAchievement(bool, DebugOptionBool& option) {
    option.SetValue(false, false);
    if (DebugMenu* menu = DebugMenu::get_Instance()) menu->ShowRootGroup();
    // The pointer form of any_cast gives null on a type mismatch. It must name the exact type
    // stored by BuildGroup, a pointer to a non-const definition. Only a report is made; no
    // progress is added to the profile.
    if (const auto* definition = std::any_cast<CountedGoalDefinition*>(&option.get_UserData()))
        AchievementReporter::ReportAchievement(*definition, (*definition)->get_Target(), PlayerProfile::get_Instance());
}

}  // namespace game
