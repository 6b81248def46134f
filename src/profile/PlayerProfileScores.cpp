/*
 * Pairs each board's last submitted score with a confirmed flag, so that scores still awaiting
 * confirmation can be found again.
 */
#include "profile/PlayerProfile.h"

namespace game {

void PlayerProfile::SetSubmittedScore(const std::string& boardId, std::int64_t score) {
    if (boardId.empty()) return;
    if (const std::int64_t* recorded = submittedScores.Find(boardId); recorded != nullptr && *recorded == score) return;
    submittedScores.Set(boardId, score);
    // A changed score loses the confirmation of the one before it.
    confirmedScores.Set(boardId, false);
    dirty = true;
}

void PlayerProfile::ConfirmSubmittedScore(const std::string& boardId, std::int64_t score) {
    if (boardId.empty()) return;
    const std::int64_t* recorded = submittedScores.Find(boardId);
    // A late confirmation for an older score is ignored: with 900 recorded, confirming 800 changes
    // nothing.
    if (recorded == nullptr || *recorded != score) return;
    if (const bool* confirmed = confirmedScores.Find(boardId); confirmed != nullptr && *confirmed) return;
    confirmedScores.Set(boardId, true);
    dirty = true;
}

std::map<std::string, std::int64_t> PlayerProfile::GetUnconfirmedScores() const {
    std::map<std::string, std::int64_t> pending;
    for (const auto& [board, score] : submittedScores.get_Items()) {
        // A board without a flag counts as unconfirmed, so its score is returned as pending.
        bool confirmed = false;
        for (const auto& [name, flag] : confirmedScores.get_Items())
            if (name == board) confirmed = flag;
        if (!confirmed) pending.emplace(board, score);
    }
    return pending;
}

}  // namespace game
