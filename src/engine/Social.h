#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The social platform's local player (the game centre), as a stand-in: a user
// with a signed-in flag whose authentication answers as the test or device
// says; the views it opens are counted, nothing is shown.
class LocalUser {
public:
    [[nodiscard]] bool get_authenticated() const { return authenticated; }
    void set_authenticated(bool value) { authenticated = value; }
    // Signs in when the stand-in is set to accept, then calls back with the result.
    void Authenticate(const std::function<void(bool)>& callback);
    // The answer the next Authenticate gets.
    bool acceptsSignIn = true;
    int authenticateCalls = 0;

private:
    bool authenticated = false;
};

// An achievement as the platform holds it: its id and the percentage it has accepted.
struct AchievementProgress {
    std::string id;
    double percentCompleted = 0.0;
    [[nodiscard]] bool get_completed() const { return percentCompleted >= 100.0; }
};

// The platform's achievement service, as a stand-in: it keeps the accepted
// percentages (seeded from the device profile or a test), answers reports with
// the set outcome and records every call. Its answers arrive on the main
// thread through the native message queue, on a later frame, as the device's do.
class Social {
public:
    using ReportCallback = std::function<void(bool success)>;
    using LoadCallback = std::function<void(std::vector<AchievementProgress>)>;

    // Null when the platform has no local user.
    [[nodiscard]] static LocalUser* get_localUser() { return localUser.get(); }
    // Installs a fresh local user (or none).
    static void SetLocalUser(bool present);
    static void ShowAchievementsUI() { ++achievementViews; }
    // The game centre's own banner when an achievement completes.
    static void set_showDefaultAchievementCompletionBanner(bool value) { defaultBanner = value; }
    [[nodiscard]] static bool get_showDefaultAchievementCompletionBanner() { return defaultBanner; }
    [[nodiscard]] static int get_AchievementViews() { return achievementViews; }

    // achievements
    // Succeeds (the percentage is kept when it is higher) when reports succeed
    // and the local user is signed in; fails otherwise.
    static void ReportProgress(const std::string& id, double percent, ReportCallback callback);
    // The accepted percentages, by id.
    static void LoadAchievements(LoadCallback callback);
    // the stand-in's settings and record
    static void SetAcceptedPercent(const std::string& id, double percent);
    [[nodiscard]] static const std::map<std::string, double>& get_AcceptedPercents() { return accepted; }
    static void set_reportsSucceed(bool value) { reportsSucceed = value; }
    // "ReportProgress <id> <percent>" and "LoadAchievements", in call order.
    [[nodiscard]] static const std::vector<std::string>& get_Calls() { return calls; }

    // leaderboards
    // Posts a score to the board; the completion arrives on a later frame with
    // the scripted outcome (the next queued one, else success exactly while
    // reports succeed and the local user is signed in). Every post is recorded.
    static void ReportScore(std::int64_t score, const std::string& boardId, ReportCallback callback);
    struct ScorePost {
        std::string boardId;
        std::int64_t score = 0;
    };
    [[nodiscard]] static const std::vector<ScorePost>& get_ScorePosts() { return scorePosts; }
    // Outcomes for the next score posts, in order.
    static void QueueScoreOutcome(bool success) { scoreOutcomes.push_back(success); }

    // No local user, no achievements, reports succeeding, no banner, nothing recorded.
    static void Reset();

private:
    static inline std::unique_ptr<LocalUser> localUser;
    static inline int achievementViews = 0;
    static inline bool defaultBanner = false;
    static inline std::map<std::string, double> accepted;
    static inline bool reportsSucceed = true;
    static inline std::vector<std::string> calls;
    static inline std::vector<ScorePost> scorePosts;
    static inline std::deque<bool> scoreOutcomes;
};

}  // namespace engine
