/*
 * Turns log calls into stderr lines and into messages for listeners and the application's log
 * callbacks. The logging calls all end in Write, which builds one LogMessage, prints it if the
 * console filter lets it through, copies the listener list under the sink mutex and delivers once
 * that mutex is released. The console switches are atomics read without a lock. The folder list
 * that shortens paths has its own mutex, and no code here holds both at once.
 */
#include "engine/Debug.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/Demangle.h"
#include "engine/Exceptions.h"
#include "engine/Object.h"

namespace engine {

namespace {

#ifdef NDEBUG
constexpr bool kBuildIsDebug = false;
#else
constexpr bool kBuildIsDebug = true;
#endif

// Error, Assert and Exception share rank 2, so a threshold of any one of them prints all three.
// With Warning as the threshold, Log (0) is dropped and Warning (1) passes.
int Severity(LogType type) {
    switch (type) {
        case LogType::Log:
            return 0;
        case LogType::Warning:
            return 1;
        case LogType::Error:
        case LogType::Assert:
        case LogType::Exception:
            return 2;
    }
    return 2;
}

struct ListenerEntry {
    int id;
    // Shared ownership keeps a callback alive in Write's snapshot when RemoveListener drops its
    // entry during delivery.
    std::shared_ptr<const Debug::Listener> listener;
};

// The mutex orders console lines and guards the listener list; sinks are
// called after it is released.
std::mutex sinkMutex;
std::vector<ListenerEntry> listeners;
int nextListenerId = 1;
std::atomic<bool> consoleEnabled{true};
std::atomic<LogType> consoleLevel{LogType::Log};
std::atomic<bool> debugBuild{kBuildIsDebug};

// Never destroyed: messages may be logged from static destructors.
std::mutex& FoldersMutex() {
    static auto* mutex = new std::mutex();
    return *mutex;
}
std::vector<std::string>& ConsoleFolders() {
    static auto* folders = new std::vector<std::string>();
    return *folders;
}

bool IsPathCharacter(char c) {
    // The cast is needed because isalnum is undefined for negative values, which a plain char
    // holding a non-ASCII byte may have.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '/' || c == '.' || c == '-' || c == '_' ||
           c == '~' || c == '+' || c == '%';
}

}  // namespace

void Debug::Log(const std::string& message, const Object* context) {
    Write(LogType::Log, message, context);
}
void Debug::LogWarning(const std::string& message, const Object* context) {
    Write(LogType::Warning, message, context);
}
void Debug::LogError(const std::string& message, const Object* context) {
    Write(LogType::Error, message, context);
}

void Debug::LogException(const std::exception& exception, const Object* context) {
    Write(LogType::Exception, DescribeException(exception), context);
}

std::string Debug::DescribeException(const std::exception& exception) {
    const auto* engineException = dynamic_cast<const Exception*>(&exception);
    // typeid on the reference gives the dynamic type, so a std::runtime_error passed as
    // std::exception is still reported under its own name.
    std::string kind = engineException != nullptr ? engineException->Kind() : Demangle(typeid(exception).name());
    return kind + ": " + exception.what();
}

bool Debug::get_isDebugBuild() {
    return debugBuild;
}
void Debug::SetDebugBuild(bool value) {
    debugBuild = value;
}

void Debug::SetConsoleLevel(LogType threshold) {
    consoleLevel = threshold;
}
void Debug::SetConsoleEnabled(bool enabled) {
    consoleEnabled = enabled;
}
bool Debug::IsConsoleEnabled() {
    return consoleEnabled;
}

const char* Debug::LevelName(LogType type) {
    switch (type) {
        case LogType::Log:
            return "INFO";
        case LogType::Warning:
            return "WARN";
        case LogType::Error:
        case LogType::Assert:
            return "ERROR";
        case LogType::Exception:
            return "CRITICAL";
    }
    return "ERROR";
}

std::string Debug::FormatConsoleLine(const LogMessage& message) {
    std::string line = std::string("[") + LevelName(message.type) + "] " + message.message;
    if (message.hasContext) line += " (context: '" + message.contextName + "')";
    return line;
}

void Debug::SetConsoleFolders(std::vector<std::string> folders) {
    // RelativePaths expects a slash right after the folder name, so "/data/" is stored as "/data".
    // The size test keeps a lone "/" from becoming empty.
    for (std::string& folder : folders)
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // Relative entries, empty ones and "/" itself are dropped; the root would otherwise match
    // absolute paths in general.
    std::erase_if(folders, [](const std::string& folder) { return folder.size() < 2 || folder.front() != '/'; });
    // Deepest first, so that a folder inside another is matched before it.
    std::sort(folders.begin(), folders.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    std::lock_guard lock(FoldersMutex());
    ConsoleFolders() = std::move(folders);
}

std::string Debug::RelativePaths(std::string_view text) {
    std::vector<std::string> folders;
    {
        std::lock_guard lock(FoldersMutex());
        // Copied so that the scan below runs without holding the lock.
        folders = ConsoleFolders();
    }
    if (folders.empty() || text.find('/') == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // In "a/data/x" the first slash follows a path character, so it continues a relative path
        // and is left alone.
        if (text[i] == '/' && (i == 0 || !IsPathCharacter(text[i - 1]))) {
            const auto below = std::find_if(folders.begin(), folders.end(), [&](const std::string& folder) {
                // The folder must be followed by a slash and at least one more character. With
                // "/data", the text "/data/a.txt" becomes "a.txt", while "/data/" and
                // "/database/x" stay as they are.
                return text.compare(i, folder.size(), folder) == 0 && i + folder.size() + 1 < text.size() &&
                       text[i + folder.size()] == '/';
            });
            if (below != folders.end()) {
                i += below->size() + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

int Debug::AddListener(Listener listener) {
    std::lock_guard lock(sinkMutex);
    // Reset leaves this counter alone, so an id handed out before a Reset does not name a listener
    // added after it.
    const int id = nextListenerId++;
    listeners.push_back({id, std::make_shared<const Listener>(std::move(listener))});
    return id;
}

void Debug::RemoveListener(int id) {
    std::lock_guard lock(sinkMutex);
    std::erase_if(listeners, [id](const ListenerEntry& entry) { return entry.id == id; });
}

void Debug::Reset() {
    std::lock_guard lock(sinkMutex);
    listeners.clear();
    consoleEnabled = true;
    consoleLevel = LogType::Log;
    debugBuild = kBuildIsDebug;
}

void Debug::Write(LogType type, std::string text, const Object* context) {
    LogMessage message;
    message.type = type;
    message.message = std::move(text);
    if (context != nullptr) {
        message.hasContext = true;
        message.contextName = context->get_name();
    }

    std::vector<std::shared_ptr<const Listener>> snapshot;
    const bool printed = consoleEnabled && Severity(type) >= Severity(consoleLevel);
    // Formatting happens before the lock is taken, which keeps the locked part down to writing and
    // copying.
    const std::string line = printed ? RelativePaths(FormatConsoleLine(message)) + "\n" : std::string();
    {
        std::lock_guard lock(sinkMutex);
        if (printed) {
            std::fwrite(line.data(), 1, line.size(), stderr);
            std::fflush(stderr);
        }
        snapshot.reserve(listeners.size());
        // The copy fixes who gets this message: a listener added later misses it, and one removed
        // meanwhile may still be called.
        for (const ListenerEntry& entry : listeners) snapshot.push_back(entry.listener);
    }
    // A failing sink must not turn a log line into a failure of the code that logged.
    auto guarded = [](auto&& deliver) {
        try {
            deliver();
        } catch (const std::exception& exception) {
            // Written straight to stderr, because logging it through Write would call the failing
            // sink again. It appears even when the console is switched off.
            const std::string line = "[ERROR] log sink failed: " + DescribeException(exception) + "\n";
            std::lock_guard lock(sinkMutex);
            std::fwrite(line.data(), 1, line.size(), stderr);
        }
    };
    // Each sink gets its own guard, so one that throws does not keep the message from the next.
    for (const auto& listener : snapshot) guarded([&] { (*listener)(message); });
    guarded([&] { Application::DispatchLog(message.message, message.stackTrace, type); });
}

}  // namespace engine
