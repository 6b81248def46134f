#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct CloudFileRequest;
using CloudFileCallback = std::function<void(const CloudFileRequest&)>;

// One find, save or load of a whole file in the cloud document container.
struct CloudFileRequest {
    bool succeeded = false;
    // The file's name or path; a successful find puts the full path found here.
    std::string path;
    // The container asked for; none is the default container.
    std::optional<std::string> container;
    // The bytes loaded, or the bytes to save.
    std::vector<std::uint8_t> data;
    // Run in the order added, each with this request.
    std::vector<CloudFileCallback> callbacks;
};

// The game's face of the cloud-documents plug-in: finds, saves and loads
// whole files, one callback per call. Requests for one path that overlap are
// merged: the plug-in is asked once and every caller's callback runs, in call
// order, with the one request when its answer arrives; after that a new call
// is sent again. Where the cloud is not available (another platform, or an
// operating system older than version 5) the calls use the local file at the
// path and complete at once; their file errors (engine::IOException) reach the
// caller. Main thread only: completions arrive through the engine's native
// message queue. A request the plug-in never answers is never called back.
class CloudFileStore {
public:
    // availability, read once from the device (the first call after Reset)
    [[nodiscard]] static bool get_IsAvailable();
    // The cloud documents folder is known.
    [[nodiscard]] static bool get_IsEnabled();
    // Forgets the pending requests and reads the device again at the next call.
    static void Reset();

    // paths; none when the cloud is not available or the plug-in fails
    [[nodiscard]] static std::optional<std::string> GetDocumentsPath(const std::optional<std::string>& container = {});
    [[nodiscard]] static std::optional<std::string> GetCloudPath(const std::string& localPath,
                                                                 const std::optional<std::string>& container = {});

    // requests; a request with an empty path is neither merged nor sent
    static void FindFile(const std::string& name, CloudFileCallback callback = {});
    static void SaveFile(const std::string& path, std::vector<std::uint8_t> bytes, CloudFileCallback callback = {});
    static void LoadFile(const std::string& path, CloudFileCallback callback = {});

    // completions from the plug-in; one for a path with no pending request is dropped
    static void OnFindComplete(const char* name, const char* foundPath);
    static void OnSaveComplete(const char* path, bool success);
    static void OnLoadComplete(const char* path, const std::uint8_t* bytes, std::int32_t length);

    // Runs the function and then restores the process's current directory,
    // also when the function throws. An empty function is not run: none.
    template <class R>
    static std::optional<R> RunPreservingDirectory(const std::function<R()>& function) {
        if (!function) return std::nullopt;
        const DirectoryKeeper keeper;
        return function();
    }
    // The path without everything up to and including the first kResourceFolderMarker
    // and without its last '.' and what follows.
    static constexpr const char* kResourceFolderMarker = "/Resources/";
    [[nodiscard]] static std::string ResourcePathOf(const std::string& path);

    // Requests waiting for the plug-in, of all three kinds.
    [[nodiscard]] static int PendingCount();

    CloudFileStore() = delete;

private:
    struct DirectoryKeeper {
        DirectoryKeeper();
        ~DirectoryKeeper();
        DirectoryKeeper(const DirectoryKeeper&) = delete;
        DirectoryKeeper& operator=(const DirectoryKeeper&) = delete;
        std::filesystem::path saved;
    };
};

}  // namespace game
