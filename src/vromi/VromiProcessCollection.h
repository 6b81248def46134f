#pragma once

#include <vector>

#include "engine/Ref.h"
#include "vromi/VromiProcessBase.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

// The process components of some objects, grouped by phase. A process of
// several phases stands in one group per phase; the groups keep their processes
// until Clear, so the same processes run again at the next run of their phase.
class VromiProcessCollection {
public:
    class VromiProcessGroup {
    public:
        explicit VromiProcessGroup(int phase_) : phase(phase_) {}
        int phase = 0;
        // A process destroyed with its object reads as null and is skipped.
        std::vector<engine::Ref<VromiProcessBase>> processes;
        // Processes of the current run that have not completed yet.
        int pending = 0;
    };

    VromiProcessCollection() = default;
    virtual ~VromiProcessCollection() = default;
    VromiProcessCollection(const VromiProcessCollection&) = delete;
    VromiProcessCollection& operator=(const VromiProcessCollection&) = delete;

    // building
    virtual void Clear();
    // The processes on the target itself (not its children); nothing for null.
    void AddProcessesFrom(engine::GameObject* target);
    // Each component must be a process (InvalidCastException otherwise); those
    // without phases are skipped.
    void AddProcesses(const std::vector<engine::Component*>& components);
    // Once per phase it names; adding a process twice makes it run twice.
    void AddProcess(VromiProcessBase* process);

    // queries
    // The first group of the phase, or null.
    [[nodiscard]] VromiProcessGroup* FindGroup(int phase);
    [[nodiscard]] const std::vector<VromiProcessGroup>& get_Groups() const { return groups; }

protected:
    std::vector<VromiProcessGroup> groups;
};

using VromiProcessGroup = VromiProcessCollection::VromiProcessGroup;

}  // namespace game
