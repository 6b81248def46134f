#include "platform/NotificationCenter.h"

#include <memory>
#include <mutex>
#include <vector>

namespace platform {

namespace {

struct Entry {
    NotificationCenter::ObserverId id = 0;
    std::string name;
    std::shared_ptr<NotificationCenter::Observer> observer;
};

struct Center {
    std::mutex lock;
    std::vector<Entry> entries;
    NotificationCenter::ObserverId nextId = 0;
};

Center& TheCenter() {
    // Never destroyed: observers owned by other statics unregister during exit.
    static Center* const center = new Center();
    return *center;
}

bool IsRegistered(Center& center, NotificationCenter::ObserverId id) {
    std::lock_guard guard(center.lock);
    for (const Entry& entry : center.entries)
        if (entry.id == id) return true;
    return false;
}

}  // namespace

NotificationCenter::ObserverId NotificationCenter::AddObserver(const std::string& name, Observer observer) {
    Center& center = TheCenter();
    std::lock_guard guard(center.lock);
    const ObserverId id = ++center.nextId;
    center.entries.push_back({id, name, std::make_shared<Observer>(std::move(observer))});
    return id;
}

bool NotificationCenter::RemoveObserver(ObserverId id) {
    Center& center = TheCenter();
    std::lock_guard guard(center.lock);
    for (auto it = center.entries.begin(); it != center.entries.end(); ++it) {
        if (it->id == id) {
            center.entries.erase(it);
            return true;
        }
    }
    return false;
}

int NotificationCenter::ObserverCount(const std::string& name) {
    Center& center = TheCenter();
    std::lock_guard guard(center.lock);
    int count = 0;
    for (const Entry& entry : center.entries)
        if (entry.name == name) ++count;
    return count;
}

void NotificationCenter::Post(const std::string& name) {
    Center& center = TheCenter();
    std::vector<Entry> snapshot;
    {
        std::lock_guard guard(center.lock);
        for (const Entry& entry : center.entries)
            if (entry.name == name) snapshot.push_back(entry);
    }
    // Observers run outside the lock: they may add or remove observers.
    for (const Entry& entry : snapshot)
        if (IsRegistered(center, entry.id) && *entry.observer) (*entry.observer)();
}

}  // namespace platform
