#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/ContentKind.h"

namespace game {

class BinaryReader;
class BinaryWriter;
class ContentRequest;

// One downloadable content file of the catalogue: name, kind, version, sizes
// and flags, from which it derives its download URL and its place in the
// cache folder. Its life: not available -> downloading (a request held;
// started callbacks) -> available (completion callbacks; the available
// handler told) -> loaded by its kind's BeginLoad (loaded callbacks) ->
// released when the last user lets go. A failed or cancelled download leaves
// it not available.
//
// Names come from downloaded catalogues and become file paths below the cache
// folder, so only safe names (IsSafeName) are accepted: a record with any
// other name is refused and logged, and an entry made in code with one gets
// no local path.
class ContentEntry : public std::enable_shared_from_this<ContentEntry> {
public:
    using StartedCallback = std::function<void(ContentEntry&)>;
    using CompletedCallback = std::function<void(ContentEntry&, ContentRequest&)>;
    using LoadedCallback = std::function<void(ContentEntry&)>;
    using AvailableHandler = std::function<void(ContentEntry&)>;

    // Literals of URLs, paths and texts.
    static constexpr const char* kUnversionedPathFormat = "{0}{1}/{2}";
    static constexpr const char* kVersionedPathFormat = "{0}{1}/{2}_v{3}{4}";
    static constexpr const char* kVersionFormat = "{0:D3}";
    static constexpr const char* kTextFormat = "{0} '{1}' [{2}] {3} v{4} size {5} ({6} packed) {7} {8} {9} {10}{11}";
    static constexpr const char* kLocalUriPrefix = "file://";

    ContentEntry() = default;
    virtual ~ContentEntry() = default;
    ContentEntry(const ContentEntry&) = delete;
    ContentEntry& operator=(const ContentEntry&) = delete;

    // records
    // Reads one record of a catalogue of the given format version; none for a
    // record that was read but cannot become an entry (an unsafe name, a class
    // that cannot be made). A record that cannot be read (the data ends, a
    // length runs past it) throws the reader's failure. The entry is initialised.
    [[nodiscard]] static std::shared_ptr<ContentEntry> Read(BinaryReader& reader, int fileVersion);
    void Write(BinaryWriter& writer) const;
    using Factory = std::shared_ptr<ContentEntry> (*)();
    // The class that holds the kind: ContentEntry for kinds without one of their own.
    [[nodiscard]] static Factory ClassForKind(int kind);
    [[nodiscard]] static std::shared_ptr<ContentEntry> CreateForKind(int kind) { return ClassForKind(kind)(); }
    virtual void ReadExtra(BinaryReader&) {}
    virtual void WriteExtra(BinaryWriter&) const {}

    // set-up
    // After the fields are set: asset name, URL and local path; a shipped
    // entry whose file is missing is treated as not shipped.
    virtual void Initialize();
    virtual void ComputeAssetName();
    // The request manager's server root.
    [[nodiscard]] virtual std::string get_BaseUrl() const;
    virtual void BuildUrl();
    virtual void BuildLocalPath();

    // download
    // Asks the request manager (created when missing) for the entry's file.
    // An entry held by a shared_ptr is reached weakly; any other must outlive its download.
    virtual void Download(CompletedCallback onCompleted, StartedCallback onStarted, int retries, bool toFront);
    virtual void Cancel();
    virtual void ClearCompletionCallbacks();
    virtual void OnRequestStarted(ContentRequest& request);
    virtual void OnRequestCompleted(ContentRequest& request);
    // The completion handler the request manager calls.
    void HandleCompleted(ContentRequest& request);
    // Nothing while loaded; otherwise deletes the local file.
    virtual void DeleteLocalFile();

    // loading
    // False when not available or already loaded; else adds the callback to
    // the loaded callbacks and answers true (the kinds then load).
    virtual bool BeginLoad(LoadedCallback onLoaded);
    // False when not loaded; true when nobody counted a use; else one use
    // less and whether none remains (the kind then unloads).
    virtual bool Release(bool unloadAll);
    virtual void RaiseLoaded();
    void AddUse();
    // Makes an available asset ready to load now: its kind loads it unless it
    // is loaded already. With countUse the asset also counts one use (a
    // Release then keeps it for the other users). True when it is loaded.
    bool Prepare(bool countUse);

    // state
    [[nodiscard]] virtual bool get_IsLoaded() const { return asset.has_value(); }
    // The local file exists and no download runs.
    [[nodiscard]] virtual bool get_IsAvailable() const;
    [[nodiscard]] virtual bool get_IsDownloading() const { return request != nullptr; }
    // 1 when available; the request's while downloading; else the last seen.
    [[nodiscard]] virtual float get_Progress();
    [[nodiscard]] virtual const std::string& get_LocalUri() const { return localUri; }
    virtual void set_LocalUri(std::string value) { localUri = std::move(value); }
    [[nodiscard]] virtual const std::string& get_LocalPath() const { return localPath; }
    virtual void set_LocalPath(std::string value) { localPath = std::move(value); }
    // Built again first when it does not start with the current base URL.
    [[nodiscard]] virtual std::string get_Url();
    virtual void set_Url(std::string value) { url = std::move(value); }
    [[nodiscard]] virtual bool get_IsBundle() const { return false; }
    [[nodiscard]] virtual const std::string& get_Extension() const { return extension; }
    virtual void set_Extension(std::string value) { extension = std::move(value); }
    [[nodiscard]] virtual std::string get_TypeLabel() const { return "Content"; }
    [[nodiscard]] virtual const std::shared_ptr<ContentRequest>& get_Request() const { return request; }
    virtual void set_Request(std::shared_ptr<ContentRequest> value) { request = std::move(value); }
    [[nodiscard]] virtual std::string get_Details() const { return {}; }
    [[nodiscard]] std::string ToString() const;

    // fields
    [[nodiscard]] std::int64_t get_DownloadSize() const { return downloadSize; }
    void set_DownloadSize(std::int64_t value) { downloadSize = value; }
    [[nodiscard]] const std::string& get_Name() const { return name; }
    void set_Name(std::string value) { name = std::move(value); }
    [[nodiscard]] const std::string& get_AssetName() const { return assetName; }
    void set_AssetName(std::string value) { assetName = std::move(value); }
    [[nodiscard]] bool get_Shipped() const { return shipped; }
    void set_Shipped(bool value) { shipped = value; }
    [[nodiscard]] std::int32_t get_Version() const { return version; }
    void set_Version(std::int32_t value) { version = value; }
    [[nodiscard]] std::int64_t get_Size() const { return size; }
    void set_Size(std::int64_t value) { size = value; }
    // The bytes a download of the entry moves: its download size when above 0, else its size.
    [[nodiscard]] std::int64_t GetSizeInBytes() const { return downloadSize > 0 ? downloadSize : size; }
    [[nodiscard]] ContentKind get_Kind() const { return kind; }
    void set_Kind(ContentKind value) { kind = value; }
    [[nodiscard]] bool get_Required() const { return required; }
    void set_Required(bool value) { required = value; }
    [[nodiscard]] const std::string& get_Extra() const { return extra; }
    void set_Extra(std::string value) { extra = std::move(value); }
    [[nodiscard]] const std::any& get_Asset() const { return asset; }
    void set_Asset(std::any value) { asset = std::move(value); }

    // class-wide
    // A relative path of plain components joined by '/': not empty, not
    // absolute, no backslash, colon or control character, no empty, "." or
    // ".." component. What may become a path below the cache folder.
    [[nodiscard]] static bool IsSafeName(std::string_view name);
    [[nodiscard]] static const std::vector<std::string>& ExtensionsForKind(ContentKind kind);
    // 0 when nobody counted a use of the asset name.
    [[nodiscard]] static int GetUseCount(const std::string& assetName);
    [[nodiscard]] static const std::unordered_map<std::string, int>& get_UseCounts();
    static void ClearUseCounts();
    // Told when a download made an entry available (the content loader's content list).
    static void set_AvailableHandler(AvailableHandler handler);

protected:
    // The path format filled for this entry with the given base: the cache folder,
    // or none for the path the URL joins below the server root.
    [[nodiscard]] std::string FormatPath(const std::string& base) const;
    // The version through kVersionFormat.
    [[nodiscard]] std::string FormatVersion() const;
    // base with a trailing '/'.
    [[nodiscard]] static std::string WithSlash(std::string base);
    // Sets the local path (in the platform's separators) and its URI.
    void SetLocalFile(std::string path);

    std::vector<StartedCallback> startedCallbacks;
    std::vector<CompletedCallback> completionCallbacks;
    std::vector<LoadedCallback> loadedCallbacks;

private:
    float progress = 0.0f;
    std::int64_t downloadSize = 0;
    std::string url;
    std::string name;
    std::string assetName;
    bool shipped = false;
    std::int32_t version = 0;
    std::int64_t size = 0;
    ContentKind kind = ContentKind::None;
    bool required = false;
    std::string extra;
    std::any asset;
    std::string localUri;
    std::string localPath;
    std::string extension;
    std::shared_ptr<ContentRequest> request;
};

}  // namespace game
