/*
 * Maps container identifiers and local paths to folders below the data folder's Cloud directory,
 * and finds, writes and reads files there. The list of containers is taken from the device profile
 * again on each use, and none is kept here between calls. The two path getters answer through the
 * caller's buffer. Find, save and load finish their file work before they return and post only the
 * callback to the native message queue, with its texts and bytes held by the posted lambda. Save
 * and load put the path through OutsideContainer first, while the getters resolve the container
 * through ContainerFolder.
 */
#include "Libraries/VromCloud.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/NativeMessageQueue.h"
#include "platform/DeviceProfile.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProfileSection = "cloud";
constexpr const char* kDefaultContainer = "default";

std::string Text(const char* value) { return value != nullptr ? value : ""; }

// The application's containers as the profile gives them; none without an account.
std::vector<std::string> Containers() {
    const platform::DeviceProfile& profile = platform::DeviceProfile::Current();
    const nlohmann::json& section = profile.get_Section(kProfileSection);
    const auto account = section.find("account");
    if (account != section.end()) {
        // Only a literal false means signed out. Any other type, such as the text "false", is
        // warned about and the list below is still read.
        if (!account->is_boolean()) {
            engine::Debug::LogWarning("Device profile '" + profile.get_source() +
                                      "': services.cloud.account is not true or false; a signed-in account is used");
        } else if (!account->get<bool>()) {
            return {};
        }
    }
    const auto listed = section.find("containers");
    // A missing list and an empty one differ: without the key there is the one default container,
    // while [] gives none, and every lookup then fails.
    if (listed == section.end()) return {kDefaultContainer};
    std::vector<std::string> containers;
    if (listed->is_array()) {
        for (const nlohmann::json& entry : *listed) {
            if (entry.is_string() && !entry.get<std::string>().empty()) containers.push_back(entry.get<std::string>());
        }
    }
    // The sizes differ as soon as one entry was skipped: ["a", 5, ""] keeps 1 of 3 and is
    // reported. The array test is needed as well, because a null or an empty object also has size
    // 0 and would match the empty result unnoticed.
    if (!listed->is_array() || containers.size() != listed->size()) {
        engine::Debug::LogWarning("Device profile '" + profile.get_source() +
                                  "': services.cloud.containers holds something other than identifiers; only the "
                                  "identifiers are used");
    }
    return containers;
}

// An identifier with a path separator or a dot name would leave the cloud folder: no such container.
bool IsPlainName(const std::string& name) {
    // An empty name is refused too, since appending it would give the cloud folder itself.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

fs::path CloudFolder() { return fs::path(engine::Application::get_dataFolder()) / "Cloud"; }

bool IsDotComponent(const fs::path& part) { return part == "." || part == ".."; }

// Gives the folder of a listed container, or an empty path when there is no container, the name is
// not plain or the profile does not list it. Callers test for the empty path. The folder is only
// named here, neither created nor checked for existence.
fs::path ContainerFolder(const char* identifier) {
    const std::vector<std::string> containers = Containers();
    // Must come before front() below, which is undefined on an empty vector.
    if (containers.empty()) return {};
    // Null selects the first container, but an empty text is not null and fails the name test
    // below.
    const std::string wanted = identifier != nullptr ? identifier : containers.front();
    if (!IsPlainName(wanted) || std::find(containers.begin(), containers.end(), wanted) == containers.end()) return {};
    return CloudFolder() / wanted;
}

// Why the path does not name a file inside one of the application's containers, or empty when it does. The path
// must lie below <data>/Cloud/<container>/ as written (no "." or ".." component) and reach its file through no
// link from the cloud folder down, so that nothing read or written leaves the container.
std::string OutsideContainer(const std::string& text) {
    const fs::path path(text);
    if (!path.is_absolute()) return "not an absolute path";
    // Components are judged as written, before any resolving, so <data>/Cloud/a/../a/x is refused
    // although it leads back into the container.
    for (const fs::path& part : path) {
        if (IsDotComponent(part)) return "a '.' or '..' component";
    }
    const fs::path cloud = CloudFolder();
    // Walks both paths in step. With the cloud folder /data/Cloud, the path /data/Cloud/a/x leaves
    // "at" on "a", while /data/Clouds/a fails at its third component, which a plain text prefix
    // test would let through.
    auto at = path.begin();
    for (const fs::path& part : cloud) {
        if (at == path.end() || *at != part) return "outside the cloud containers";
        ++at;
    }
    if (at == path.end()) return "outside the cloud containers";
    const std::vector<std::string> containers = Containers();
    if (std::find(containers.begin(), containers.end(), at->string()) == containers.end()) {
        return "not in a container of the application";
    }
    if (std::next(at) == path.end()) return "the container folder itself";
    fs::path walked = cloud;
    // The link test runs before each component is appended and once more after the last: for
    // /data/Cloud/a/x it looks at /data/Cloud, /data/Cloud/a and /data/Cloud/a/x. Folders above
    // Cloud are not looked at. A part that does not exist yet is no link, so a new file can still
    // be saved.
    for (auto step = at;; ++step) {
        std::error_code error;
        if (fs::is_symlink(fs::symlink_status(walked, error))) return "it passes through the link '" + walked.string() + "'";
        if (step == path.end()) break;
        walked /= *step;
    }
    return {};
}

// Copies everything or nothing: a text of 10 bytes needs a size of at least 11. The test for size
// <= 0 comes before the cast, which would turn a negative size into a huge one.
int32_t CopyOut(const std::string& text, char* buffer, int32_t size) {
    if (buffer == nullptr || size <= 0 || text.size() + 1 > static_cast<std::size_t>(size)) return 0;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return 1;
}

// The components of a path, the leading "/" counted as one.
std::vector<fs::path> Components(const fs::path& path) {
    std::vector<fs::path> parts;
    for (const fs::path& part : path) {
        // A trailing slash yields an empty last component. Dropping it makes "/data" and "/data/"
        // both count as two parts, which the depth in VromCloud_GetFilePath relies on.
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

}  // namespace

extern "C" {

int32_t VromCloud_GetDocumentsPath(const char* container, char* buffer, int32_t size) {
    const fs::path folder = ContainerFolder(container);
    if (folder.empty()) return 0;
    return CopyOut((folder / "Documents").string(), buffer, size);
}

int32_t VromCloud_GetFilePath(const char* container, const char* localPath, char* buffer, int32_t size) {
    const fs::path folder = ContainerFolder(container);
    if (folder.empty()) return 0;
    const std::vector<fs::path> local = Components(Text(localPath));
    const std::size_t homeDepth = Components(engine::Application::get_dataFolder()).size();
    fs::path mapped = folder;
    // With the data folder /var/app the depth is 3 ("/", "var", "app"), so /var/app/Saves/a.dat
    // maps to Saves/a.dat below the container. The dropped components are counted, not compared,
    // and a path no deeper than the data folder maps to the container folder itself.
    for (std::size_t i = homeDepth; i < local.size(); ++i) {
        // A dot component would let the mapped path climb out of the container.
        if (IsDotComponent(local[i])) {
            engine::Debug::LogWarning("Local path '" + Text(localPath) + "' has a '.' or '..' component; it has no cloud path");
            return 0;
        }
        mapped /= local[i];
    }
    return CopyOut(mapped.string(), buffer, size);
}

void VromCloud_FindFile(const char* /*container*/, const char* fileName, CloudFindCallback callback) {
    // Without an account the search still runs, over no container, and answers with no path.
    const std::vector<std::string> containers = Containers();
    const std::string name = Text(fileName);
    std::vector<std::string> hits;
    for (const std::string& container : containers) {
        if (!IsPlainName(container)) continue;
        const fs::path documents = fs::path(engine::Application::get_dataFolder()) / "Cloud" / container / "Documents";
        std::error_code error;
        // The error-code forms report trouble instead of throwing: a missing Documents folder
        // gives no hits, and a failed step ends the search of this container only. Linked folders
        // are not entered, which is the iterator's default.
        for (fs::recursive_directory_iterator it(documents, error), end; !error && it != end; it.increment(error)) {
            // A link is no document: its target may lie outside the container.
            if (fs::is_regular_file(it->symlink_status(error)) && it->path().filename() == name) {
                hits.push_back(it->path().string());
            }
        }
    }
    // The name and hits are captured by value because the caller's text may be gone when the
    // callback runs.
    engine::NativeMessageQueue::PostCallback([callback, name, hits] {
        if (callback != nullptr) callback(name.c_str(), hits.size() == 1 ? hits.front().c_str() : nullptr);
    });
}

void VromCloud_SaveFile(const char* path, const uint8_t* bytes, uint32_t length, CloudSaveCallback callback) {
    const std::string target = Text(path);
    // Stays empty on success; any text in it is the reason for the failure, read by both the log
    // line and the callback's flag.
    std::string failure;
    if (target.empty()) {
        failure = "no path";
    } else if (const std::string outside = OutsideContainer(target); !outside.empty()) {
        failure = outside;
    } else if (bytes == nullptr && length != 0) {
        failure = "no bytes";
    } else {
        // Null bytes get here only with length 0 and write an empty file.
        failure = engine::AtomicFile::TryWrite(
            target, std::string_view(reinterpret_cast<const char*>(bytes), bytes != nullptr ? length : 0));
    }
    if (!failure.empty()) engine::Debug::LogWarning("Cloud document '" + target + "' was not saved: " + failure);
    engine::NativeMessageQueue::PostCallback([callback, target, ok = failure.empty()] {
        if (callback != nullptr) callback(target.c_str(), ok ? 1 : 0);
    });
}

void VromCloud_LoadFile(const char* path, CloudLoadCallback callback) {
    const std::string target = Text(path);
    std::string bytes;
    bool loaded = false;
    if (const std::string outside = OutsideContainer(target); !outside.empty()) {
        engine::Debug::LogWarning("Cloud document '" + target + "' was not loaded: " + outside);
    } else {
        try {
            bytes = engine::AtomicFile::ReadAll(target);
            // Set only after ReadAll has returned, so an IOException leaves it false.
            loaded = true;
        } catch (const engine::IOException& error) {
            engine::Debug::LogWarning("Cloud document '" + target + "' was not loaded: " + error.what());
        }
    }
    engine::NativeMessageQueue::PostCallback([callback, target, bytes = std::move(bytes), loaded] {
        if (callback == nullptr) return;
        if (!loaded) {
            callback(target.c_str(), nullptr, 0);
            return;
        }
        // An empty file arrives as a non-null pointer with length 0, which tells it from a
        // failure's null pointer.
        callback(target.c_str(), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    });
}
}
