/*
 * Records leaderboard scores on the profile and posts them to the platform. The Report methods
 * find the profile and end in SubmitScore, whose ScoreSubmission waits for the platform's answer
 * and confirms the score. Anything left unconfirmed is picked up by ResubmitPendingScores.
 */
#include "analytics/LeaderboardReporter.h"

#include <utility>

#include "app/AppRoot.h"
#include "engine/Debug.h"
#include "engine/Social.h"
#include "profile/PlayerProfile.h"

namespace game {

ScoreSubmission::ScoreSubmission(PlayerProfile* profile_, std::string boardId_, std::int64_t score_)
    : profile(profile_), boardId(std::move(boardId_)), score(score_) {
    // Without a profile the token stays empty and counts as expired, so OnReported never touches
    // the null pointer.
    if (profile != nullptr) profileAlive = profile->get_LifeToken();
}

void ScoreSubmission::OnReported(bool success) const {
    // A failed post leaves the score unconfirmed, ready for resubmission.
    if (!success || profileAlive.expired()) return;
    profile->ConfirmSubmittedScore(boardId, score);
}

void LeaderboardReporter::ReportMissionEnd(bool success) {
    const PlayerProfile* profile = AppRoot::get_Exists() ? AppRoot::get_Instance()->get_Profile() : nullptr;
    if (profile == nullptr) return;
    ReportFirstBoard(profile->get_MissionTotalC());
    if (success) ReportSecondBoard(profile->get_MissionTotalA());
}

void LeaderboardReporter::ReportScore(std::int64_t score, const std::string& boardId) {
    if (!AppRoot::get_Exists()) return;
    if (PlayerProfile* profile = AppRoot::get_Instance()->get_Profile()) SubmitScore(score, boardId, profile);
}

void LeaderboardReporter::SubmitScore(std::int64_t score, const std::string& boardId, PlayerProfile* profile) {
    auto submission = std::make_shared<ScoreSubmission>(profile, boardId, score);
    if (boardId.empty() || profile == nullptr) return;
    // Recorded before the sign-in check, so a score earned while signed out is not lost.
    profile->SetSubmittedScore(boardId, score);
    const engine::LocalUser* user = engine::Social::get_localUser();
    if (user == nullptr || !user->get_authenticated()) return;
    engine::Debug::Log(kPostLogPrefix + std::to_string(score) + " to " + boardId);
    // The callback shares ownership of the submission, which keeps it alive until the answer
    // arrives.
    engine::Social::ReportScore(score, boardId, [submission](bool reported) { submission->OnReported(reported); });
}

void LeaderboardReporter::ResubmitPendingScores(PlayerProfile* profile) {
    if (profile == nullptr) return;
    for (const auto& [boardId, score] : profile->GetUnconfirmedScores()) SubmitScore(score, boardId, profile);
}

}  // namespace game
