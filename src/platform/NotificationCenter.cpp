/*
 * Keeps observers in one list in registration order and calls those whose name matches a post.
 * Plain observers are wrapped to ignore the object, so both kinds share one path. The lock guards
 * the list and the id counter but is never held while an observer runs, so a post works on a
 * snapshot and checks each entry again before its call.
 */
#include "platform/NotificationCenter.h"

#include <memory>
#include <mutex>
#include <vector>

namespace platform {

namespace {

struct Entry {
    NotificationCenter::ObserverId id = 0;
    std::string name;
    // Shared with the snapshots of running posts, so an observer that removes itself during its
    // call stays alive until the call returns.
    std::shared_ptr<NotificationCenter::ObjectObserver> observer;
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
    ObjectObserver ignoringObject;
    // An empty observer stays empty instead of being wrapped. It still gets an id and is counted,
    // but Post skips it.
    if (observer) ignoringObject = [observer = std::move(observer)](const std::any&) { observer(); };
    return AddObjectObserver(name, std::move(ignoringObject));
}

NotificationCenter::ObserverId NotificationCenter::AddObjectObserver(const std::string& name, ObjectObserver observer) {
    Center& center = TheCenter();
    std::lock_guard guard(center.lock);
    const ObserverId id = ++center.nextId;
    center.entries.push_back({id, name, std::make_shared<ObjectObserver>(std::move(observer))});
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

void NotificationCenter::Post(const std::string& name) { Post(name, std::any()); }

void NotificationCenter::Post(const std::string& name, const std::any& object) {
    Center& center = TheCenter();
    // Observers added during the post are not in the snapshot and first hear the next one.
    std::vector<Entry> snapshot;
    {
        std::lock_guard guard(center.lock);
        for (const Entry& entry : center.entries)
            if (entry.name == name) snapshot.push_back(entry);
    }
    // Observers run outside the lock: they may add or remove observers.
    for (const Entry& entry : snapshot)
        if (IsRegistered(center, entry.id) && *entry.observer) (*entry.observer)(object);
}

}  // namespace platform
