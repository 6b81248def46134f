/*
 * Keeps a process-wide list of named observers and calls those whose name matches a post. A mutex
 * guards the list but is released around each call, so an observer may itself add, remove or post.
 */
#include "platform/InfoNotifications.h"

#include <memory>
#include <mutex>
#include <vector>

namespace platform {

namespace {

struct Entry {
    InfoNotifications::ObserverId id;
    std::string name;
    // Shared so that an observer that removes itself stays alive until its call returns.
    std::shared_ptr<InfoNotifications::Observer> observer;
};

std::mutex lock;
std::vector<Entry> entries;
InfoNotifications::ObserverId nextId = 1;

}  // namespace

InfoNotifications::ObserverId InfoNotifications::AddObserver(const std::string& name, Observer observer) {
    std::lock_guard guard(lock);
    entries.push_back({nextId, name, std::make_shared<Observer>(std::move(observer))});
    // Ids start at 1 and only grow, so a removed id does not come to mean a later observer.
    return nextId++;
}

bool InfoNotifications::RemoveObserver(ObserverId id) {
    std::lock_guard guard(lock);
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->id != id) continue;
        entries.erase(it);
        return true;
    }
    return false;
}

void InfoNotifications::Post(const std::string& name, const nlohmann::json& userInfo) {
    std::vector<ObserverId> ids;
    {
        std::lock_guard guard(lock);
        for (const Entry& entry : entries)
            if (entry.name == name) ids.push_back(entry.id);
    }
    // Each id is looked up again just before its call, which skips observers removed meanwhile;
    // ones added during the post are not in the list of ids and wait for the next post.
    for (const ObserverId id : ids) {
        std::shared_ptr<Observer> observer;
        {
            std::lock_guard guard(lock);
            for (const Entry& entry : entries)
                if (entry.id == id) observer = entry.observer;
        }
        if (observer && *observer) (*observer)(userInfo);
    }
}

}  // namespace platform
