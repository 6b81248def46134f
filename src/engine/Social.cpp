/*
 * Answers sign-in, achievement and score requests from static in-memory state. A report is logged
 * and its outcome settled during the call; only its callback waits in NativeMessageQueue, whereas
 * Authenticate calls back before it returns.
 */
#include "engine/Social.h"

#include <algorithm>
#include <string>

#include "engine/NativeMessageQueue.h"
#include "engine/NumberFormat.h"

namespace engine {

void LocalUser::Authenticate(const std::function<void(bool)>& callback) {
    ++authenticateCalls;
    // A refusal does not sign out: a user already signed in still gets true.
    if (acceptsSignIn) authenticated = true;
    if (callback) callback(authenticated);
}

// Destroys the previous user, so pointers from get_localUser must be fetched again.
void Social::SetLocalUser(bool present) { localUser = present ? std::make_unique<LocalUser>() : nullptr; }

void Social::Reset() {
    localUser.reset();
    achievementViews = 0;
    defaultBanner = false;
    accepted.clear();
    reportsSucceed = true;
    calls.clear();
    scorePosts.clear();
    scoreOutcomes.clear();
}

void Social::ReportProgress(const std::string& id, double percent, ReportCallback callback) {
    calls.push_back("ReportProgress " + id + " " + FormatNumber(static_cast<float>(percent), "F1"));
    const bool success = reportsSucceed && localUser != nullptr && localUser->get_authenticated();
    // A new id starts at 0; with 60 stored, a report of 40 succeeds and leaves 60.
    if (success) accepted[id] = std::max(accepted[id], percent);
    if (callback) NativeMessageQueue::PostCallback([callback, success] { callback(success); });
}

void Social::ReportScore(std::int64_t score, const std::string& boardId, ReportCallback callback) {
    calls.push_back("ReportScore " + boardId + " " + std::to_string(score));
    scorePosts.push_back({boardId, score});
    bool success = reportsSucceed && localUser != nullptr && localUser->get_authenticated();
    // A queued outcome wins even when nobody is signed in, and is used up without a callback too.
    if (!scoreOutcomes.empty()) {
        success = scoreOutcomes.front();
        scoreOutcomes.pop_front();
    }
    if (callback) NativeMessageQueue::PostCallback([callback, success] { callback(success); });
}

void Social::LoadAchievements(LoadCallback callback) {
    calls.emplace_back("LoadAchievements");
    std::vector<AchievementProgress> list;
    for (const auto& [id, percent] : accepted) list.push_back({id, percent});
    // The list is captured now, so later reports do not alter it.
    if (callback) NativeMessageQueue::PostCallback([callback, list] { callback(list); });
}

// Overwrites, so unlike ReportProgress it can lower a percentage.
void Social::SetAcceptedPercent(const std::string& id, double percent) {
    accepted[id] = percent;
}

}  // namespace engine
