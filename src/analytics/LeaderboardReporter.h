#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace game {

class PlayerProfile;

// Posts the player's running totals to the game centre's two leaderboards. The
// latest score per board and whether the platform confirmed it live in the
// profile, so a score that could not be posted (not signed in, a failed post)
// is posted again after the next sign-in.
class LeaderboardReporter {
public:
    // The kill total after the mission's kills were added.
    static constexpr const char* kFirstBoardId = "marksman.total_kills";
    // The count of missions won.
    static constexpr const char* kSecondBoardId = "marksman.missions_won";
    // Starts the log line of each post: "<prefix><score> to <board id>".
    static constexpr const char* kPostLogPrefix = "Leaderboard: posting ";

    static void ReportFirstBoard(std::int64_t score) { ReportScore(score, kFirstBoardId); }
    static void ReportSecondBoard(std::int64_t score) { ReportScore(score, kSecondBoardId); }
    // The application root's profile, when there is one, to both boards: the
    // kill total always, the missions won after a success.
    static void ReportMissionEnd(bool success);
    // To the application root's profile; nothing without the root or a profile.
    static void ReportScore(std::int64_t score, const std::string& boardId);
    // Records the score on the profile and posts it while the local user is
    // signed in; nothing for an empty board id or no profile.
    static void SubmitScore(std::int64_t score, const std::string& boardId, PlayerProfile* profile);
    // Posts every recorded score the platform has not confirmed.
    static void ResubmitPendingScores(PlayerProfile* profile);

    LeaderboardReporter() = delete;
};

// One post: a success confirms the score on the profile it was made for,
// unless that profile is gone by then.
class ScoreSubmission {
public:
    ScoreSubmission(PlayerProfile* profile, std::string boardId, std::int64_t score);
    void OnReported(bool success) const;

private:
    PlayerProfile* profile;
    std::weak_ptr<const void> profileAlive;
    std::string boardId;
    std::int64_t score;
};

}  // namespace game
