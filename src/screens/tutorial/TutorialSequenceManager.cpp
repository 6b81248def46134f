/*
 * Gathers tutorial start requests and, in Update, begins the one that ranks first in the priority
 * list. Request queues listed sequences, while unlisted ones bypass the queue and begin
 * immediately. Once a winner is current, later listed requests only have their pending flag
 * cleared.
 */
#include "screens/tutorial/TutorialSequenceManager.h"

#include <algorithm>
#include <limits>

#include "engine/TypeRegistry.h"
#include "screens/tutorial/TutorialSequence.h"

namespace game {

const bool TutorialSequenceManager::registered = [] {
    engine::TypeRegistry::Register<TutorialSequenceManager, engine::MonoBehaviour>("TutorialSequenceManager")
        .Field("priority", &TutorialSequenceManager::priority);
    return true;
}();

// Returns the first matching index, so a duplicate entry keeps its better rank; -1 means unlisted
// or null.
int TutorialSequenceManager::PriorityOf(const TutorialSequence* sequence) const {
    for (std::size_t i = 0; i < priority.size(); ++i)
        if (sequence != nullptr && priority[i] == sequence) return static_cast<int>(i);
    return -1;
}

void TutorialSequenceManager::Request(TutorialSequence* sequence) {
    if (sequence == nullptr) return;
    if (PriorityOf(sequence) < 0) {
        sequence->Begin();
        sequence->pending = false;
        return;
    }
    if (current != nullptr) {
        sequence->pending = false;
        return;
    }
    if (std::find(requests.begin(), requests.end(), engine::Ref<TutorialSequence>(sequence)) == requests.end())
        requests.emplace_back(sequence);
}

void TutorialSequenceManager::Update() {
    if (current != nullptr || requests.empty()) return;
    TutorialSequence* winner = nullptr;
    int best = std::numeric_limits<int>::max();
    // With priority A, B, C and requests C then A, ranks 2 and 0 make A the winner.
    for (const auto& request : requests) {
        const int rank = PriorityOf(request.get());
        if (rank >= 0 && rank < best) {
            best = rank;
            winner = request.get();
        }
    }
    // Set before Begin, so a listed request made from inside Begin is dropped, not queued.
    current = winner;
    // Begin may end the sequence at once and so touch nothing here but the list copy.
    const std::vector<engine::Ref<TutorialSequence>> picked = std::move(requests);
    // A moved-from vector has unspecified contents; clearing guarantees an empty queue.
    requests.clear();
    for (const auto& request : picked) {
        if (request == nullptr) continue;
        if (request.get() == winner) request->Begin();
        request->pending = false;
    }
}

}  // namespace game
