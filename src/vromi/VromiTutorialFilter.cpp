#include "vromi/VromiTutorialFilter.h"

#include <algorithm>

#include "engine/TypeRegistry.h"

namespace game {

namespace {
bool Lists(const std::vector<std::string>& actions, const std::string& action) {
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}
}  // namespace

const bool VromiTutorialFilter::registered = [] {
    engine::TypeRegistry::Register<VromiTutorialFilter, engine::MonoBehaviour>("VromiTutorialFilter")
        .Field("blockUnlisted", &VromiTutorialFilter::blockUnlisted);
    return true;
}();

bool VromiTutorialFilter::HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) {
    bool blockOthers = false;
    std::vector<std::shared_ptr<VromiFilterEntry>> allowing;
    std::vector<std::shared_ptr<VromiFilterEntry>> intercepting;
    for (const auto& [key, entry] : entries) {
        if (entry->blockOthers) blockOthers = true;
        if (Lists(entry->allowedActions, action)) allowing.push_back(entry);
        if (Lists(entry->interceptedActions, action)) intercepting.push_back(entry);
    }
    if (!allowing.empty()) {
        RaiseAllowed(action, sender, data);
        for (const auto& entry : allowing) entry->FireAllowed(action, sender, data);
        return false;
    }
    if (!intercepting.empty()) {
        RaiseIntercepted(action, sender, data);
        for (const auto& entry : intercepting) entry->FireIntercepted(action, sender, data);
        return true;
    }
    return blockOthers && blockUnlisted;
}

void VromiTutorialFilter::SetEntry(std::shared_ptr<VromiFilterEntry> entry, const std::string& key) {
    (void)RemoveEntry(key);
    entries.emplace_back(key, std::move(entry));
}

bool VromiTutorialFilter::RemoveEntry(const std::string& key) {
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&key](const auto& pair) { return pair.first == key; });
    if (found == entries.end()) return false;
    entries.erase(found);
    return true;
}

void VromiTutorialFilter::RaiseAllowed(const std::string& action, engine::GameObject* sender, const std::any& data) {
    if (ActionAllowed.HasSubscribers()) ActionAllowed.Invoke(action, sender, data);
}

void VromiTutorialFilter::RaiseIntercepted(const std::string& action, engine::GameObject* sender,
                                           const std::any& data) {
    if (ActionIntercepted.HasSubscribers()) ActionIntercepted.Invoke(action, sender, data);
}

std::string VromiTutorialFilter::Describe() const {
    std::string text = "Tutorial filter";
    for (const auto& [key, entry] : entries) text += " | " + key;
    return text;
}

}  // namespace game
