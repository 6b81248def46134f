/*
 * Writes each line to stderr while echo is on, then passes it to the registered listeners. One
 * mutex guards the listener list and keeps echoed lines from mixing, while the echo flag is atomic
 * and can be switched without it.
 */
#include "platform/SystemLog.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

namespace {

struct Entry {
    int id;
    std::shared_ptr<const SystemLog::Listener> listener;
};

std::mutex logMutex;
std::vector<Entry> listeners;
int nextId = 1;
std::atomic<bool> echo{true};

}  // namespace

void SystemLog::Write(std::string_view line) {
    const std::string text(line);
    std::vector<std::shared_ptr<const Listener>> snapshot;
    {
        std::lock_guard lock(logMutex);
        if (echo) {
            std::fwrite(text.data(), 1, text.size(), stderr);
            std::fputc('\n', stderr);
            std::fflush(stderr);
        }
        // Copying the pointers lets a listener add or remove listeners, or write again, without
        // deadlock. One removed meanwhile may still get this line.
        for (const Entry& entry : listeners) snapshot.push_back(entry.listener);
    }
    for (const auto& listener : snapshot) (*listener)(text);
}

void SystemLog::SetConsoleEcho(bool enabled) {
    echo = enabled;
}

bool SystemLog::GetConsoleEcho() {
    return echo;
}

int SystemLog::AddListener(Listener listener) {
    std::lock_guard lock(logMutex);
    const int id = nextId++;
    listeners.push_back({id, std::make_shared<const Listener>(std::move(listener))});
    return id;
}

void SystemLog::RemoveListener(int id) {
    std::lock_guard lock(logMutex);
    std::erase_if(listeners, [id](const Entry& entry) { return entry.id == id; });
}

}  // namespace platform
