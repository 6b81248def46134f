#pragma once

#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"

namespace game {

class TutorialSequence;

// Lets one of several competing sequences of a scene run: the requests of a
// frame are collected and the one earliest in `priority` begins; the others
// lose their pending wish. The pick holds for as long as the winner's object
// lives; requests made then are dropped. A sequence outside `priority` begins
// at once.
class TutorialSequenceManager : public MonoSingleton<TutorialSequenceManager> {
public:
    // settings: a lower index wins
    std::vector<engine::Ref<TutorialSequence>> priority;

    [[nodiscard]] TutorialSequence* get_Current() const { return current.get(); }
    [[nodiscard]] const std::vector<engine::Ref<TutorialSequence>>& get_Requests() const { return requests; }

    void Request(TutorialSequence* sequence);

    // Picks a winner while there is no current sequence and a request waits.
    void Update() override;

private:
    static const bool registered;

    [[nodiscard]] int PriorityOf(const TutorialSequence* sequence) const;

    std::vector<engine::Ref<TutorialSequence>> requests;
    engine::Ref<TutorialSequence> current;
};

}  // namespace game
