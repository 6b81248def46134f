/*
 * Routes whole-file finds, saves and loads either to the cloud plug-in or to the local side, by a
 * device check made once and kept in one static state. On the cloud path a request waits in the
 * map for its kind, keyed by path, until the plug-in's answer takes it out and runs its callbacks.
 * On the local path the request is settled within the call and enters no map. The state has no
 * lock, so calls and completions must share one thread.
 */
#include "storage/CloudFileStore.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string_view>
#include <system_error>

#include "Libraries/VromCloud.h"
#include "engine/Application.h"
#include "engine/Exceptions.h"
#include "engine/RuntimePlatform.h"
#include "engine/SystemInfo.h"

namespace game {

namespace {

constexpr int kPathCapacity = 256;

using Pending = std::map<std::string, std::shared_ptr<CloudFileRequest>, std::less<>>;

// The two availability flags mean nothing until initialised is set. Each kind of request has its
// own map, so a save and a load of one path can wait side by side without being merged.
struct StoreState {
    bool initialised = false;
    bool available = false;
    bool enabled = false;
    Pending finds;
    Pending saves;
    Pending loads;
};

StoreState& State() {
    static StoreState state;
    return state;
}

// The first field of the operating system's last word ("iPhone OS 4.3" gives 4), 0 when it is no number.
int MajorVersion(const std::string& system) {
    const std::size_t space = system.rfind(' ');
    const std::string_view word = std::string_view(system).substr(space == std::string::npos ? 0 : space + 1);
    const std::string_view field = word.substr(0, word.find('.'));
    int major = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), major);
    // The number must fill the whole field: "4b" reads as 4 but stops before the end, so it gives
    // 0.
    return error == std::errc() && end == field.data() + field.size() ? major : 0;
}

StoreState& Initialised() {
    StoreState& state = State();
    if (state.initialised) return state;
    // Set before the device is read, because GetDocumentsPath below comes back here through
    // get_IsAvailable; set any later, the two would call each other without end.
    state.initialised = true;
    // Must be filled before the documents path is asked for, since that call gives none while
    // available is false. "iPhone OS 5.0" gives 5 and passes, "iPhone OS 4.3" gives 4 and does
    // not.
    state.available = engine::Application::get_platform() == engine::RuntimePlatform::IPhonePlayer &&
                      MajorVersion(engine::SystemInfo::get_operatingSystem()) > 4;
    const std::optional<std::string> documents = CloudFileStore::GetDocumentsPath();
    state.enabled = documents.has_value() && !documents->empty();
    return state;
}

// The pointer borrows the optional's own text, so it is good only while that string lives
// unchanged; null stands for no container named.
const char* Container(const std::optional<std::string>& container) {
    return container ? container->c_str() : nullptr;
}

// True when the request goes to the plug-in: it is the first pending one for its path.
bool Merge(Pending& pending, const std::shared_ptr<CloudFileRequest>& request) {
    if (request->path.empty()) return false;
    const auto [entry, added] = pending.try_emplace(request->path, request);
    if (!added) {
        // When two FindFile calls for one name overlap, the second callback joins the first
        // request's list, and both later receive that first request.
        for (CloudFileCallback& callback : request->callbacks) entry->second->callbacks.push_back(std::move(callback));
    }
    return added;
}

// Removes the request before its callbacks run, so a callback that asks for the same path again
// starts a fresh request instead of joining the finished one.
std::shared_ptr<CloudFileRequest> Take(Pending& pending, const char* path) {
    // A null path is looked up as an empty one, which Merge never stores, so it finds nothing.
    const auto entry = pending.find(std::string_view(path != nullptr ? path : ""));
    if (entry == pending.end()) return nullptr;
    std::shared_ptr<CloudFileRequest> request = std::move(entry->second);
    pending.erase(entry);
    return request;
}

// The request is in no map at this point, so a callback that starts another request cannot
// lengthen this list while it is being walked. A callback that throws keeps the later ones from
// running.
void CallBack(const CloudFileRequest& request) {
    for (const CloudFileCallback& callback : request.callbacks) callback(request);
}

std::shared_ptr<CloudFileRequest> NewRequest(const std::string& path, CloudFileCallback callback) {
    auto request = std::make_shared<CloudFileRequest>();
    request->path = path;
    // An empty std::function is left out, because calling one throws std::bad_function_call.
    if (callback) request->callbacks.push_back(std::move(callback));
    return request;
}

// These plain functions receive no context argument, so the name or path that comes back is all
// that ties an answer to its request.
void FindDone(const char* name, const char* foundPath) { CloudFileStore::OnFindComplete(name, foundPath); }
void SaveDone(const char* path, int32_t success) { CloudFileStore::OnSaveComplete(path, success != 0); }
void LoadDone(const char* path, const uint8_t* bytes, uint64_t length) {
    // A document beyond the 32-bit count is reported as not loaded.
    const std::int32_t count = length <= static_cast<uint64_t>(INT32_MAX) ? static_cast<std::int32_t>(length) : 0;
    CloudFileStore::OnLoadComplete(path, bytes, count);
}

}  // namespace

bool CloudFileStore::get_IsAvailable() { return Initialised().available; }

bool CloudFileStore::get_IsEnabled() { return Initialised().enabled; }

// Answers still on their way for forgotten requests then find no entry and are dropped without a
// callback.
void CloudFileStore::Reset() { State() = StoreState(); }

std::optional<std::string> CloudFileStore::GetDocumentsPath(const std::optional<std::string>& container) {
    if (!get_IsAvailable()) return std::nullopt;
    char buffer[kPathCapacity];
    // A return of 0 counts as failure, and the buffer, which is not initialised here, is then left
    // unread.
    if (VromCloud_GetDocumentsPath(Container(container), buffer, kPathCapacity) == 0) return std::nullopt;
    return std::string(buffer);
}

std::optional<std::string> CloudFileStore::GetCloudPath(const std::string& localPath,
                                                        const std::optional<std::string>& container) {
    if (!get_IsAvailable()) return std::nullopt;
    char buffer[kPathCapacity];
    if (VromCloud_GetFilePath(Container(container), localPath.c_str(), buffer, kPathCapacity) == 0) {
        return std::nullopt;
    }
    return std::string(buffer);
}

void CloudFileStore::FindFile(const std::string& name, CloudFileCallback callback) {
    StoreState& state = Initialised();
    std::shared_ptr<CloudFileRequest> request = NewRequest(name, std::move(callback));
    if (state.available) {
        // The request is stored before the plug-in is called, so an answer given during the call
        // itself already finds it.
        if (Merge(state.finds, request)) VromCloud_FindFile(Container(request->container), name.c_str(), &FindDone);
        return;
    }
    // Without the cloud nothing is searched: the callback runs at once with succeeded false and
    // path still the name asked for.
    CallBack(*request);
}

void CloudFileStore::SaveFile(const std::string& path, std::vector<std::uint8_t> bytes, CloudFileCallback callback) {
    StoreState& state = Initialised();
    std::shared_ptr<CloudFileRequest> request = NewRequest(path, std::move(callback));
    request->data = std::move(bytes);
    if (state.available) {
        if (Merge(state.saves, request)) {
            // The plug-in gets a pointer into the request's own bytes, which stay alive in the map
            // until OnSaveComplete takes the request or Reset clears the state.
            VromCloud_SaveFile(path.c_str(), request->data.data(), static_cast<uint32_t>(request->data.size()),
                               &SaveDone);
        }
        return;
    }
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out) throw engine::IOException("Cloud file '" + path + "' cannot be created");
        out.write(reinterpret_cast<const char*>(request->data.data()),
                  static_cast<std::streamsize>(request->data.size()));
        // Closing flushes what is still buffered, so a late write error such as a full disk shows
        // in the stream state tested next, before success is reported.
        out.close();
        if (!out) throw engine::IOException("Cloud file '" + path + "' could not be written");
    }
    request->succeeded = true;
    CallBack(*request);
}

// On the local path a file that cannot be opened throws out of this call, and the callback does
// not run.
void CloudFileStore::LoadFile(const std::string& path, CloudFileCallback callback) {
    StoreState& state = Initialised();
    std::shared_ptr<CloudFileRequest> request = NewRequest(path, std::move(callback));
    if (state.available) {
        if (Merge(state.loads, request)) VromCloud_LoadFile(path.c_str(), &LoadDone);
        return;
    }
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw engine::FileNotFoundException("Cloud file '" + path + "' cannot be opened");
        request->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) throw engine::IOException("Cloud file '" + path + "' could not be read");
    }
    request->succeeded = true;
    CallBack(*request);
}

void CloudFileStore::OnFindComplete(const char* name, const char* foundPath) {
    const std::shared_ptr<CloudFileRequest> request = Take(State().finds, name);
    if (!request) return;
    if (foundPath != nullptr && *foundPath != '\0') {
        // Replacing the path is possible only now that Take has used the old one as key. On a
        // failed find it stays the name asked for.
        request->path = foundPath;
        request->succeeded = true;
    }
    CallBack(*request);
}

void CloudFileStore::OnSaveComplete(const char* path, bool success) {
    const std::shared_ptr<CloudFileRequest> request = Take(State().saves, path);
    if (!request) return;
    request->succeeded = success;
    CallBack(*request);
}

void CloudFileStore::OnLoadComplete(const char* path, const std::uint8_t* bytes, std::int32_t length) {
    const std::shared_ptr<CloudFileRequest> request = Take(State().loads, path);
    if (!request) return;
    // A length of 0 leaves succeeded false; LoadDone relies on this to report a document that is
    // too long.
    if (length > 0 && bytes != nullptr) {
        request->data.assign(bytes, bytes + length);
        request->succeeded = true;
    }
    CallBack(*request);
}

// "Assets/Resources/ui/icon.min.png" gives "ui/icon.min": the marker is searched from the front
// and the dot from the back. Without the marker the front of the path is kept.
std::string CloudFileStore::ResourcePathOf(const std::string& path) {
    std::string result = path;
    const std::size_t marker = result.find(kResourceFolderMarker);
    if (marker != std::string::npos) result.erase(0, marker + std::char_traits<char>::length(kResourceFolderMarker));
    const std::size_t dot = result.rfind('.');
    if (dot != std::string::npos) result.erase(dot);
    return result;
}

// Overlapping calls for one path share an entry and count once. It reads State() directly, so
// asking does not trigger the device check.
int CloudFileStore::PendingCount() {
    const StoreState& state = State();
    return static_cast<int>(state.finds.size() + state.saves.size() + state.loads.size());
}

CloudFileStore::DirectoryKeeper::DirectoryKeeper() : saved(std::filesystem::current_path()) {}

// Uses the error_code form because a destructor must not throw: during the unwinding of another
// exception that would end the process. A directory that cannot be restored is passed over.
CloudFileStore::DirectoryKeeper::~DirectoryKeeper() {
    std::error_code error;
    std::filesystem::current_path(saved, error);
}

}  // namespace game
