/*
 * Turns a catalogue record into an entry with an asset name, URL and cache path, and follows it
 * through download, load and release. Read fills the fields and Initialize derives the rest from
 * them. Download queues callbacks and hands the transfer to the request manager, whose answers
 * come back through OnRequestStarted and HandleCompleted. Whether an entry is available is asked
 * of the disk each time, not remembered. Use counts and the availability handler are shared by all
 * entries in the process.
 */
#include "content/ContentEntry.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <string>

#include "content/AudioEntry.h"
#include "content/BundleEntry.h"
#include "content/ContentRequest.h"
#include "content/ContentRequestManager.h"
#include "content/TextEntry.h"
#include "content/TextureEntry.h"
#include "core/CompositeFormat.h"
#include "engine/AssetFile.h"
#include "engine/Debug.h"
#include "services/BinaryReader.h"
#include "services/BinaryWriter.h"
#include "storage/FileLocations.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// Keyed by asset name, not by entry, so entries with the same asset name share one count.
std::unordered_map<std::string, int>& UseCounts() {
    static std::unordered_map<std::string, int> counts;
    return counts;
}

ContentEntry::AvailableHandler& Available() {
    static ContentEntry::AvailableHandler handler;
    return handler;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    // An entry without an extension gets here with an empty search text, which find would match at
    // the same place forever.
    if (what.empty()) return;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

// Takes the raw number from the file; one that matches no case gets the plain base class instead
// of an error.
ContentEntry::Factory ContentEntry::ClassForKind(int kind) {
    switch (static_cast<ContentKind>(kind)) {
        case ContentKind::Bundle: return [] { return std::shared_ptr<ContentEntry>(std::make_shared<BundleEntry>()); };
        case ContentKind::Audio: return [] { return std::shared_ptr<ContentEntry>(std::make_shared<AudioEntry>()); };
        case ContentKind::Texture:
            return [] { return std::shared_ptr<ContentEntry>(std::make_shared<TextureEntry>()); };
        case ContentKind::Text: return [] { return std::shared_ptr<ContentEntry>(std::make_shared<TextEntry>()); };
        default: return [] { return std::make_shared<ContentEntry>(); };
    }
}

// The field order must match Write. The whole record is consumed before anything is refused, so a
// null result still leaves the reader at the start of the next record.
std::shared_ptr<ContentEntry> ContentEntry::Read(BinaryReader& reader, int fileVersion) {
    const std::int32_t kind = reader.ReadInt32();
    std::shared_ptr<ContentEntry> created;
    try {
        created = CreateForKind(kind);
    } catch (const std::exception& failure) {
        engine::Debug::LogError("Content entry of kind " + std::to_string(kind) + " not created: " + failure.what());
    }
    // A record whose class cannot be made is still read, so the next one starts in place.
    const std::shared_ptr<ContentEntry> entry = created ? created : std::make_shared<ContentEntry>();
    entry->name = reader.ReadString();
    entry->shipped = reader.ReadBoolean();
    entry->version = reader.ReadInt32();
    entry->size = reader.ReadInt64();
    if (fileVersion >= 3) entry->downloadSize = reader.ReadInt64();
    entry->kind = static_cast<ContentKind>(kind);
    entry->extra = reader.ReadString();
    if (fileVersion >= 4) entry->required = reader.ReadBoolean();
    entry->ReadExtra(reader);
    if (!created) return nullptr;
    // Comes before Initialize because that builds a path from the name and looks for the file on
    // disk.
    if (!IsSafeName(entry->name)) {
        engine::Debug::LogError("Content entry '" + entry->name + "' (" + std::string(ContentKindName(entry->kind)) +
                                ") is refused: its name is not a plain relative path below the cache folder");
        return nullptr;
    }
    try {
        entry->Initialize();
    } catch (const std::exception& failure) {
        engine::Debug::LogError("Content entry '" + entry->name + "' is refused: " + failure.what());
        return nullptr;
    }
    return entry;
}

void ContentEntry::Write(BinaryWriter& writer) const {
    writer.Write(static_cast<std::int32_t>(kind));
    writer.Write(std::string_view(name));
    writer.Write(shipped);
    writer.Write(version);
    writer.Write(size);
    // With size 1000 and no download size, 1000 is written, so the entry read back has an explicit
    // download size of 1000.
    writer.Write(downloadSize > 0 ? downloadSize : size);
    writer.Write(std::string_view(extra));
    writer.Write(required);
    WriteExtra(writer);
}

// The order matters: ComputeAssetName sets the extension that FormatPath needs for both the URL
// and the local path. A shipped entry whose file is absent is treated as cached from here on, and
// its path is built again under the changed flag.
void ContentEntry::Initialize() {
    ComputeAssetName();
    BuildUrl();
    BuildLocalPath();
    if (shipped && !get_IsAvailable()) {
        shipped = false;
        BuildLocalPath();
    }
}

// "music/theme.ogg" gives the extension ".ogg" and the asset name "music/theme". With an empty
// name both fields stay as they were.
void ContentEntry::ComputeAssetName() {
    if (name.empty()) return;
    extension = fs::path(name).extension().string();
    assetName = name;
    ReplaceAll(assetName, extension, "");
}

std::string ContentEntry::get_BaseUrl() const { return ContentRequestManager::ServerRoot(); }

// An empty base stays empty, so BuildUrl gets a relative path with no leading slash.
std::string ContentEntry::WithSlash(std::string base) {
    if (!base.empty() && base.back() != '/' && base.back() != '\\') base += '/';
    return base;
}

std::string ContentEntry::FormatVersion() const {
    const FormatArg args[] = {version};
    return CompositeFormat::Format(kVersionFormat, args);
}

// A version of 0 or less means the name is used whole. For version 3 of "music/theme.ogg", the
// stem "music/theme", the formatted version and ".ogg" are passed as separate arguments, so the
// format can set the version apart from the extension.
std::string ContentEntry::FormatPath(const std::string& base) const {
    if (version <= 0) {
        const FormatArg args[] = {WithSlash(base), ContentKindName(kind), name};
        return CompositeFormat::Format(kUnversionedPathFormat, args);
    }
    std::string stem = name;
    if (!extension.empty() && stem.ends_with(extension)) stem.resize(stem.size() - extension.size());
    const FormatArg args[] = {WithSlash(base), ContentKindName(kind), stem, FormatVersion(), extension};
    return CompositeFormat::Format(kVersionedPathFormat, args);
}

// The slashes are unified last, so backslashes from the name or the root are converted as well.
void ContentEntry::BuildUrl() {
    std::string text = FileLocations::JoinUrl(get_BaseUrl(), FormatPath({}));
    if (get_IsBundle()) text += FileLocations::get_BundleExtension();
    std::replace(text.begin(), text.end(), '\\', '/');
    url = std::move(text);
}

// The name is checked again here, so a path is never stored for an unsafe one. With both texts
// cleared, get_IsAvailable answers false and DeleteLocalFile does nothing.
void ContentEntry::SetLocalFile(std::string path) {
    if (!IsSafeName(name)) {
        engine::Debug::LogError("Content entry '" + name + "' gets no local file: its name is not a plain relative path");
        localPath.clear();
        localUri.clear();
        return;
    }
    // Gives the path the platform's separator, the spelling directory listings produce, so that
    // paths can be compared as text.
    for (char& c : path)
        if (c == '/') c = static_cast<char>(fs::path::preferred_separator);
    localPath = std::move(path);
    localUri = kLocalUriPrefix + localPath;
}

void ContentEntry::BuildLocalPath() { SetLocalFile(FormatPath(ContentRequestManager::CacheFolder())); }

std::string ContentEntry::get_Url() {
    const std::string base = get_BaseUrl();
    // Rebuilds the cached URL when the server root has changed since it was made.
    if (url.empty() || !url.starts_with(base)) BuildUrl();
    return url;
}

// Callbacks are queued before the request is made, so they are in place however soon it answers.
// Several calls share the same queues, and one completion serves everything queued by then.
void ContentEntry::Download(CompletedCallback onCompleted, StartedCallback onStarted, int retries, bool toFront) {
    if (onCompleted) completionCallbacks.push_back(std::move(onCompleted));
    if (onStarted) startedCallbacks.push_back(std::move(onStarted));
    (void)ContentRequestManager::get_Instance();
    // A dropped catalogue never hears from its downloads.
    const std::weak_ptr<ContentEntry> weak = weak_from_this();
    // Set only for an entry no shared_ptr owns. Nothing can detect the end of such an entry, so
    // its owner must keep it alive until the request is finished.
    ContentEntry* self = weak.expired() ? this : nullptr;
    const auto reach = [weak, self]() -> std::shared_ptr<ContentEntry> {
        // Shares ownership with an empty pointer, so the result points to the entry but does not
        // delete it.
        if (self != nullptr) return std::shared_ptr<ContentEntry>(std::shared_ptr<ContentEntry>(), self);
        return weak.lock();
    };
    ContentRequestManager::RequestEntry(
        this,
        [reach](ContentRequest& request) {
            if (const auto entry = reach()) entry->HandleCompleted(request);
        },
        [reach](ContentRequest& request) {
            if (const auto entry = reach()) entry->OnRequestStarted(request);
        },
        retries, toFront);
}

void ContentEntry::OnRequestStarted(ContentRequest& started) {
    if (started.get_HttpRequest() != nullptr) {
        std::shared_ptr<ContentRequest> held = ContentRequestManager::GetActive(started.get_Key());
        // Kept only if the manager's active request under this key is this very object, not
        // another one with the same key. While it is held, the entry counts as not available.
        if (held.get() == &started) request = std::move(held);
    }
    std::vector<StartedCallback> callbacks;
    // Swapped out first, so a callback may call Download again: its new callbacks wait for the
    // next start and the loop's vector is not changed.
    callbacks.swap(startedCallbacks);
    for (const StartedCallback& callback : callbacks) callback(*this);
}

void ContentEntry::HandleCompleted(ContentRequest& completed) {
    // Must be read before OnRequestCompleted drops the request. A held request makes this false
    // even if an older file exists, so a repeated download raises the handler too.
    const bool wasAvailable = get_IsAvailable();
    OnRequestCompleted(completed);
    if (!wasAvailable && get_IsAvailable() && Available()) Available()(*this);
}

void ContentEntry::OnRequestCompleted(ContentRequest& completed) {
    // Copied before the request is released, so get_Progress can still report the last value after
    // a failure.
    progress = completed.get_Progress();
    request.reset();
    std::vector<CompletedCallback> callbacks;
    callbacks.swap(completionCallbacks);
    for (const CompletedCallback& callback : callbacks) callback(*this, completed);
}

// Callbacks already queued are not removed here; ClearCompletionCallbacks does that for the
// completion ones.
void ContentEntry::Cancel() {
    (void)ContentRequestManager::get_Instance();
    ContentRequestManager::Cancel(assetName);
    request.reset();
}

void ContentEntry::ClearCompletionCallbacks() { completionCallbacks.clear(); }

void ContentEntry::DeleteLocalFile() {
    if (get_IsLoaded() || localPath.empty()) return;
    std::error_code error;
    if (!fs::is_regular_file(localPath, error)) return;
    // A read-only file cannot be removed on Windows, so write permission is added first. Errors
    // here and in the removal are ignored.
    fs::permissions(localPath, fs::perms::owner_write, fs::perm_options::add, error);
    fs::remove(localPath, error);
}

// On false the callback is not kept, and that includes an entry that is already loaded, so callers
// must test for that case themselves. This base version only queues; it loads nothing.
bool ContentEntry::BeginLoad(LoadedCallback onLoaded) {
    if (!get_IsAvailable() || get_IsLoaded()) return false;
    if (onLoaded) loadedCallbacks.push_back(std::move(onLoaded));
    return true;
}

void ContentEntry::RaiseLoaded() {
    std::vector<LoadedCallback> callbacks;
    callbacks.swap(loadedCallbacks);
    for (const LoadedCallback& callback : callbacks) callback(*this);
}

void ContentEntry::AddUse() { ++UseCounts()[assetName]; }

// Returns true only if the entry is loaded by the time BeginLoad returns. If it is not, no use is
// counted, and the caller has nothing to release.
bool ContentEntry::Prepare(bool countUse) {
    if (!get_IsLoaded()) (void)BeginLoad({});
    if (!get_IsLoaded()) return false;
    if (countUse) AddUse();
    return true;
}

// True means nobody uses the asset any more: a count of 2 drops to 1 and gives false, then 1 drops
// to 0 and gives true. A loaded entry that was never counted gives true at once, and further calls
// stay at 0.
bool ContentEntry::Release(bool) {
    if (!get_IsLoaded()) return false;
    const auto it = UseCounts().find(assetName);
    if (it == UseCounts().end()) return true;
    it->second = std::max(0, it->second - 1);
    return it->second == 0;
}

bool ContentEntry::get_IsAvailable() const {
    // While a request is held, a file at the path may be incomplete or about to be replaced, so it
    // does not count.
    if (request != nullptr || localPath.empty()) return false;
    std::error_code error;
    return fs::is_regular_file(localPath, error);
}

float ContentEntry::get_Progress() {
    if (get_IsAvailable()) return 1.0f;
    // Remembered so that the value outlives the request.
    if (request != nullptr) progress = request->get_Progress();
    return progress;
}

std::string ContentEntry::ToString() const {
    std::string downloading = "idle";
    if (request != nullptr) {
        // Progress is a fraction, so 0.42 is shown as 42%.
        const FormatArg progressArgs[] = {request->get_Progress() * 100.0f};
        downloading = "downloading " + CompositeFormat::Format("{0:F0}%", progressArgs);
    }
    const FormatArg args[] = {get_TypeLabel(),
                              name,
                              ContentKindName(kind),
                              shipped ? "shipped" : "cached",
                              version,
                              size,
                              downloadSize > 0 ? downloadSize : size,
                              get_IsLoaded() ? "loaded" : "not loaded",
                              get_IsAvailable() ? "available" : "missing",
                              downloading,
                              required ? "required" : "optional",
                              get_Details()};
    return CompositeFormat::Format(kTextFormat, args);
}

bool ContentEntry::IsSafeName(std::string_view text) { return engine::AssetFile::IsPlainRelativePath(text); }

const std::vector<std::string>& ContentEntry::ExtensionsForKind(ContentKind kind) {
    // Indexed by the number of the kind, so the rows must stay in the order of the enumeration. A
    // number out of range gets the empty first row.
    static const std::vector<std::string> lists[kContentKindCount] = {
        {}, {".unity3d"}, {".ogg"}, {".png", ".jpg"}, {".txt", ".json", ".xml", ".csv"}, {}};
    const auto index = static_cast<int>(kind);
    return index >= 0 && index < kContentKindCount ? lists[index] : lists[0];
}

int ContentEntry::GetUseCount(const std::string& assetName) {
    // Uses find so that asking about an unknown name does not add it to the table.
    const auto it = UseCounts().find(assetName);
    return it == UseCounts().end() ? 0 : it->second;
}

const std::unordered_map<std::string, int>& ContentEntry::get_UseCounts() { return UseCounts(); }

// Loaded entries stay loaded; their next Release finds no count and returns true.
void ContentEntry::ClearUseCounts() { UseCounts().clear(); }

// There is one handler for the process: a new one replaces the last, and an empty one turns the
// notification off.
void ContentEntry::set_AvailableHandler(AvailableHandler handler) { Available() = std::move(handler); }

}  // namespace game
