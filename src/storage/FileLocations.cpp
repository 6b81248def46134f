/*
 * Gives the rest of the game its file names, local folders and server addresses. Fixed names are
 * constants, while composed addresses are built on first request by Lazy and kept in one shared
 * Cache. A setter must clear each cached text that its value went into, because a filled field is
 * not composed again. Addresses are assembled by plain joining, so a host or base has to end with
 * a slash before FormatServicePath extends it.
 */
#include "storage/FileLocations.h"

#include <filesystem>

#include "content/ContentStore.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "services/NativeUtilities.h"
#include "storage/ConfigKeys.h"
#include "storage/LocalizationManager.h"

namespace game {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSeparator = "/";
constexpr const char* kSettingsFolder = "settings";  // data URL 1
constexpr const char* kContentFolder = "content";    // data URL 2 and the path suffix
constexpr const char* kDataFolder = "data";          // data URL 3
constexpr const char* kDefaultAlternativeHost = "https://cn.marksman.vromi-games.example/";

// An empty field means "not composed yet". The alternative host and the content folder start with
// defaults instead, since they are inputs to other fields.
struct Cache {
    std::string hostBase;
    std::string alternativeHost = kDefaultAlternativeHost;
    std::string serviceUrl;
    std::string pathSuffix;
    std::string contentUrl;
    std::string dataUrl1;
    std::string dataUrl2;
    std::string dataUrl3;
    std::string contentServerUrl;
    bool hasContentServer = false;
    std::string contentFolder = "Content";
    std::string contentPath;
};

Cache& Cached() {
    static Cache cache;
    return cache;
}

// Returns a reference into the cache, so a later setter or ResetCache changes the text a caller
// still refers to. A compose function that yields empty text is run again on the next call.
template <class Compose>
const std::string& Lazy(std::string& field, Compose compose) {
    if (field.empty()) field = compose();
    return field;
}

}  // namespace

std::string FileLocations::get_DataFolder() {
    // Only the data path's own last folder is swapped: the folders above it may carry any name.
    fs::path path(engine::Application::get_persistentDataPath());
    // A data path ending in "app/Documents" gives "app/Library/Data"; one ending in "app/files"
    // gives "app/files/Data".
    if (path.filename() == "Documents") path = path.parent_path() / "Library";
    return (path / "Data").string();
}

// Independent of SetContentFolder, which changes the folder used by get_ContentPath and not this
// name. The local static lives until the program ends, so the reference may be kept.
const std::string& FileLocations::get_ContentFolderName() {
    static const std::string text = "Content";
    return text;
}

std::string FileLocations::get_StreamingMarkerPath() {
    return (fs::path(engine::Application::get_streamingAssetsPath()) / get_ContentFolderName()).string();
}

std::string FileLocations::get_CachePath() {
    std::string path = engine::Application::get_temporaryCachePath() + "/" + get_ContentFolderName();
    // Has no effect where the preferred separator is already a slash; the cast is for platforms
    // where it is a wide character.
    for (char& c : path)
        if (c == '/') c = static_cast<char>(fs::path::preferred_separator);
    return path;
}

std::string FileLocations::get_StreamingFilePath() {
    // The file name is the same as in get_IndexFileName and has to be changed together with it.
    return (fs::path(engine::Application::get_streamingAssetsPath()) / "content.index").string();
}

const std::string& FileLocations::get_CatalogFileName() {
    static const std::string text = "content.catalog";
    return text;
}

std::string FileLocations::get_BundleModeMarkerPath() {
    return (fs::path(engine::Application::get_streamingAssetsPath()) / get_CatalogFileName()).string();
}

const std::string& FileLocations::get_BundleExtension() {
    static const std::string text = ".gz";
    return text;
}

const std::string& FileLocations::get_TempFileSuffix() {
    static const std::string text = ".part";
    return text;
}

const std::string& FileLocations::get_ToolFolderName() {
    // The slash is part of the name, so a file name can be appended directly.
    static const std::string text = std::string("ContentTools") + '/';
    return text;
}

// The four files the save-folder migration copies; the asset cache knows the same four.
const std::string& FileLocations::get_MigratedFileName1() { return get_ContentIndexFile(); }
const std::string& FileLocations::get_MigratedFileName2() { return get_ContentStringsFile(); }
const std::string& FileLocations::get_MigratedFileName3() { return get_DependencyFile(); }
const std::string& FileLocations::get_MigratedFileName4() { return get_DependencyNamesFile(); }
const std::string& FileLocations::get_IndexFileName() {
    static const std::string text = "content.index";
    return text;
}

std::string FileLocations::get_StreamingContentFolder() { return get_StreamingMarkerPath(); }
const std::string& FileLocations::get_ContentIndexFile() {
    static const std::string text = "content.keys";
    return text;
}
const std::string& FileLocations::get_ContentStringsFile() {
    static const std::string text = "content.strings";
    return text;
}
const std::string& FileLocations::get_IndexVersionKey() {
    static const std::string text = "__version";
    return text;
}
const std::string& FileLocations::get_BundleListFile() {
    static const std::string text = "bundles.list";
    return text;
}
const std::string& FileLocations::get_DefaultBundleListHeader() {
    static const std::string text = "marksman bundle list 1";
    return text;
}
const std::string& FileLocations::get_BundleListFieldSeparator() {
    static const std::string text = "\t";
    return text;
}
const std::string& FileLocations::get_DependencyFile() {
    static const std::string text = "bundle.deps";
    return text;
}
const std::string& FileLocations::get_DependencyNamesFile() {
    static const std::string text = "bundle.names";
    return text;
}
const std::string& FileLocations::get_ContentVersionFile() {
    static const std::string text = "content_version.txt";
    return text;
}
const std::string& FileLocations::get_ServerProbeFile() {
    static const std::string text = "client_probe.txt";
    return text;
}
const std::string& FileLocations::get_ServerHaltMarker() {
    static const std::string text = "HALT";
    return text;
}

const std::string& FileLocations::get_HostName() {
    static const std::string text = "marksman.vromi-games.example";
    return text;
}

const std::string& FileLocations::get_HostBase() {
    return Lazy(Cached().hostBase, [] { return "https://" + get_HostName() + "/"; });
}

const std::string& FileLocations::get_AlternativeHost() { return Cached().alternativeHost; }

// The content address is the one cached text built from this host, so it alone is cleared. The
// host must end with a slash, because FormatServicePath adds none after it.
void FileLocations::set_AlternativeHost(const std::string& host) {
    Cached().alternativeHost = host;
    Cached().contentUrl.clear();
}

const std::string& FileLocations::get_PathSuffix() {
    return Lazy(Cached().pathSuffix, [] { return std::string(kContentFolder) + kSeparator; });
}

// Appends name, version and platform, each followed by a slash: base "h/" with app, 1.2 and tag
// gives "h/app/1.2/tag/". The final slash lets callers add a folder directly.
std::string FileLocations::FormatServicePath(const std::string& base) {
    return base + ConfigKeys::get_AppName() + kSeparator + ConfigKeys::get_AppVersion() + kSeparator +
           ConfigKeys::get_PlatformTag() + kSeparator;
}

const std::string& FileLocations::get_ServiceUrl() {
    return Lazy(Cached().serviceUrl, [] { return FormatServicePath(get_HostBase()) + get_PathSuffix(); });
}

const std::string& FileLocations::get_ContentUrl() {
    return Lazy(Cached().contentUrl, [] {
        std::string host = get_HostBase();
        // Outside the editor the sixth content language selects the alternative host, so the order
        // of that list matters here. The language is looked up while composing; a later change
        // shows after set_AlternativeHost or ResetCache.
        if (!engine::Application::get_isEditor() &&
            NativeUtilities::GetLanguageCode() == ConfigKeys::get_ContentLanguages()[5])
            host = get_AlternativeHost();
        return FormatServicePath(host) + get_PathSuffix();
    });
}

const std::string& FileLocations::get_DataUrl1() {
    return Lazy(Cached().dataUrl1,
                [] { return FormatServicePath(get_HostBase()) + kSettingsFolder + kSeparator; });
}

const std::string& FileLocations::get_DataUrl2() {
    // Comes out as the same text as get_ServiceUrl, as both end in the content folder, but is
    // cached separately.
    return Lazy(Cached().dataUrl2, [] { return FormatServicePath(get_HostBase()) + kContentFolder + kSeparator; });
}

const std::string& FileLocations::get_DataUrl3() {
    return Lazy(Cached().dataUrl3, [] { return FormatServicePath(get_HostBase()) + kDataFolder + kSeparator; });
}

const std::string& FileLocations::get_ContentBucket() {
    static const std::string bucket = "marksman-content";
    return bucket;
}

const std::string& FileLocations::get_ContentServerUrl() {
    // Serves as the address while none has been set. Composing it does not make
    // get_HasContentServer true.
    return Lazy(Cached().contentServerUrl, [] { return "https://" + get_ContentBucket() + ".s3.amazonaws.com/"; });
}

void FileLocations::set_ContentServerUrl(const std::string& url) {
    // The root is a folder: requests are joined below it, and a signed resource is what follows it.
    Cached().contentServerUrl = url.empty() ? url : JoinUrl(url, "");
    Cached().hasContentServer = !url.empty();
}

std::string FileLocations::ContentServerFile(std::string_view path) {
    return JoinUrl(get_ContentServerRoot(), path);
}

// Puts one slash between the parts however many they bring: "a//" and "/b" give "a/b". With an
// empty base the path is returned unchanged, leading slashes included.
std::string FileLocations::JoinUrl(std::string_view base, std::string_view path) {
    if (base.empty()) return std::string(path);
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::string url(base);
    url += kSeparator;
    url += path;
    return url;
}

bool FileLocations::get_HasContentServer() { return Cached().hasContentServer; }

const std::string& FileLocations::get_AppName() { return ConfigKeys::get_AppName(); }
const std::string& FileLocations::get_AppVersion() { return ConfigKeys::get_AppVersion(); }

// All three characters map to the same underscore, so "a/b:c" becomes "a_b_c" and the original
// cannot be recovered from it.
std::map<std::string, std::string> FileLocations::EscapeTable() {
    return {{kSeparator, "_"}, {"\\", "_"}, {":", "_"}};
}

// True for any difference, an older version as well as a newer one, and on a first run, when the
// empty default is compared. It just reads the stored value, so the answer stays the same until
// that value is updated elsewhere.
bool FileLocations::IsNewVersion() {
    return engine::PlayerPrefs::GetString(ContentStore::get_VersionPrefsKey(), "") != ConfigKeys::get_AppVersion();
}

// Also undoes the setters: the alternative host, content server and content folder return to their
// defaults.
void FileLocations::ResetCache() { Cached() = Cache{}; }

void FileLocations::SetContentFolder(const std::string& folder) {
    Cached().contentFolder = folder;
    // The composed path ends in the old folder name and has to be built again.
    Cached().contentPath.clear();
}

const std::string& FileLocations::get_ContentFolder() { return Cached().contentFolder; }

const std::string& FileLocations::get_ContentPath() {
    // With language "en" the result is the storage path followed by "/en/Content"; without a
    // language that level is left out. The language is read when the path is composed, so a later
    // change takes effect after SetContentFolder or ResetCache.
    return Lazy(Cached().contentPath, [] {
        const std::string& language = LocalizationManager::get_Language();
        std::string path = get_StoragePath() + kSeparator;
        if (!language.empty()) path += language + kSeparator;
        return path + Cached().contentFolder;
    });
}

}  // namespace game
