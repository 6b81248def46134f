/*
 * Sorts process components into per-phase groups, which a sequencer later walks. Components come
 * from an object or from a list, are checked to be processes, and are filed under each phase they
 * name. Groups stand in the order in which their phases first appeared.
 */
#include "vromi/VromiProcessCollection.h"

#include "engine/Exceptions.h"
#include "engine/GameObject.h"

namespace game {

void VromiProcessCollection::Clear() { groups.clear(); }

void VromiProcessCollection::AddProcessesFrom(engine::GameObject* target) {
    if (target == nullptr) return;
    std::vector<engine::Component*> components;
    for (VromiProcessBase* process : target->GetComponents<VromiProcessBase>()) components.push_back(process);
    AddProcesses(components);
}

void VromiProcessCollection::AddProcesses(const std::vector<engine::Component*>& components) {
    for (engine::Component* component : components) {
        auto* process = dynamic_cast<VromiProcessBase*>(component);
        // A null component fails the cast too and throws here; components earlier in the list have
        // been added by then.
        if (process == nullptr)
            throw engine::InvalidCastException((component != nullptr ? component->ToString() : std::string("null")) +
                                               " is not a process");
        if (process->HasPhases()) AddProcess(process);
    }
}

void VromiProcessCollection::AddProcess(VromiProcessBase* process) {
    if (process == nullptr) throw engine::ArgumentNullException("process");
    for (int phase : process->GetPhases()) {
        VromiProcessGroup* group = FindGroup(phase);
        // Growing the vector can move the groups, so a pointer from an earlier FindGroup may
        // dangle afterwards.
        if (group == nullptr) group = &groups.emplace_back(phase);
        group->processes.emplace_back(process);
    }
}

VromiProcessCollection::VromiProcessGroup* VromiProcessCollection::FindGroup(int phase) {
    for (VromiProcessGroup& group : groups)
        if (group.phase == phase) return &group;
    return nullptr;
}

}  // namespace game
