#pragma once

#include <map>
#include <string>
#include <string_view>

namespace game {

// The places the game reads and writes: the data folder, folder and file names
// in the streaming-assets and cache folders, and the service URLs content and
// data files come from. A URL is composed once from a host, the application's
// identity and a path suffix, then cached for the run:
//   <host>/<AppName>/<AppVersion>/<PlatformTag>/<folder>/
class FileLocations {
public:
    // folders
    // <data>/Library/Data: the content store's and asset cache's own folder.
    [[nodiscard]] static std::string get_DataFolder();
    [[nodiscard]] static const std::string& get_ContentFolderName();
    // <streaming assets>/<content folder>: present when content loads from asset bundles.
    [[nodiscard]] static std::string get_StreamingMarkerPath();
    // <temporary cache>/<content folder>, in the platform's separators.
    [[nodiscard]] static std::string get_CachePath();
    // <streaming assets>/<index file>. Nothing reads it: the loaders find shipped content
    // through get_BundleModeMarkerPath and get_StreamingContentFolder, the places the
    // content build fills.
    [[nodiscard]] static std::string get_StreamingFilePath();
    // The content catalogue's file name; a copy at get_BundleModeMarkerPath
    // (<streaming assets>/<catalogue file>) switches content to asset bundles.
    [[nodiscard]] static const std::string& get_CatalogFileName();
    [[nodiscard]] static std::string get_BundleModeMarkerPath();
    // Extension of downloaded (compressed) asset bundles, and the suffix a
    // file's extension carries while it is being inflated.
    [[nodiscard]] static const std::string& get_BundleExtension();
    [[nodiscard]] static const std::string& get_TempFileSuffix();
    // The content build side's tool folder name, ending with the path separator.
    [[nodiscard]] static const std::string& get_ToolFolderName();
    // Where content downloads come from: the content server's base URL.
    [[nodiscard]] static const std::string& get_ContentServerRoot() { return get_ContentServerUrl(); }
    // The file `path` on the content server: JoinUrl(get_ContentServerRoot(), path).
    [[nodiscard]] static std::string ContentServerFile(std::string_view path);
    // `path` below `base` with exactly one '/' between them, whether `base` ends with
    // slashes or not and `path` starts with them or not; `path` as it is under an empty
    // base. Every request path to the content server is joined here.
    [[nodiscard]] static std::string JoinUrl(std::string_view base, std::string_view path);

    // file names
    // The four files the save-folder migration copies, in its order: the content
    // index, its string table and the two files of the bundle dependency table.
    [[nodiscard]] static const std::string& get_MigratedFileName1();
    [[nodiscard]] static const std::string& get_MigratedFileName2();
    [[nodiscard]] static const std::string& get_MigratedFileName3();
    [[nodiscard]] static const std::string& get_MigratedFileName4();
    // Nothing reads it: the content store's and asset cache's index files are named by
    // get_ContentIndexFile and get_BundleListFile below.
    [[nodiscard]] static const std::string& get_IndexFileName();
    // The content store's index files, per content language in the shipped
    // content folder and in the data folder, and the version entry key of the key index.
    [[nodiscard]] static std::string get_StreamingContentFolder();
    [[nodiscard]] static const std::string& get_ContentIndexFile();
    [[nodiscard]] static const std::string& get_ContentStringsFile();
    [[nodiscard]] static const std::string& get_IndexVersionKey();
    // The bundle list (data folder, shipped bundle folder, server) and its line
    // format, and the two files of the bundle dependency table (per content
    // language, beside the content store's index files).
    [[nodiscard]] static const std::string& get_BundleListFile();
    [[nodiscard]] static const std::string& get_DefaultBundleListHeader();
    // Plain text when written, a regular-expression pattern when read.
    [[nodiscard]] static const std::string& get_BundleListFieldSeparator();
    [[nodiscard]] static const std::string& get_DependencyFile();
    [[nodiscard]] static const std::string& get_DependencyNamesFile();
    // The content server's version file (its text names the current content
    // folder) and probe file; a probe file whose text is the halt marker stops
    // the content update.
    [[nodiscard]] static const std::string& get_ContentVersionFile();
    [[nodiscard]] static const std::string& get_ServerProbeFile();
    [[nodiscard]] static const std::string& get_ServerHaltMarker();
    // switches of this build
    [[nodiscard]] static constexpr bool get_StartupDownloadsEnabled() { return true; }
    // Bundles listed with version 0 are read from local files, not through the engine's cache.
    [[nodiscard]] static constexpr bool get_AssetCacheVersioned() { return true; }

    // hosts and URLs
    [[nodiscard]] static const std::string& get_HostName();
    [[nodiscard]] static const std::string& get_HostBase();
    [[nodiscard]] static const std::string& get_AlternativeHost();
    // Replaces the alternative host; the content URL is composed again on its next read.
    static void set_AlternativeHost(const std::string& host);
    [[nodiscard]] static const std::string& get_PathSuffix();
    [[nodiscard]] static const std::string& get_ServiceUrl();
    // On the alternative host when the device language is the sixth content language.
    [[nodiscard]] static const std::string& get_ContentUrl();
    [[nodiscard]] static const std::string& get_DataUrl1();
    [[nodiscard]] static const std::string& get_DataUrl2();
    [[nodiscard]] static const std::string& get_DataUrl3();
    // The content server: its bucket, and its base URL (built from the bucket on first use).
    [[nodiscard]] static const std::string& get_ContentBucket();
    [[nodiscard]] static const std::string& get_ContentServerUrl();
    // Points the content server elsewhere ("http://host/path/" or "http://host/path": the
    // root is kept with one final '/'); empty builds the default again on the next read.
    static void set_ContentServerUrl(const std::string& url);
    // Whether a content server was given (set_ContentServerUrl with a URL):
    // without one the start-up's remote check and the data files' server
    // checks are skipped and the local copies stay in use.
    [[nodiscard]] static bool get_HasContentServer();
    [[nodiscard]] static std::string FormatServicePath(const std::string& base);
    [[nodiscard]] static const std::string& get_AppName();
    [[nodiscard]] static const std::string& get_AppVersion();
    // Three path texts mapped to one replacement.
    [[nodiscard]] static std::map<std::string, std::string> EscapeTable();

    // the content folder
    // Stores the folder the content path is made of and drops the cached path.
    static void SetContentFolder(const std::string& folder);
    [[nodiscard]] static const std::string& get_ContentFolder();
    // <storage path>/<language>/<content folder> (the language of the localisation
    // layer; left out while it is empty), composed again after SetContentFolder.
    [[nodiscard]] static const std::string& get_ContentPath();
    // The base storage path: the data folder.
    [[nodiscard]] static std::string get_StoragePath() { return get_DataFolder(); }

    // versions
    // True when the version that last filled the content cache (player
    // preferences) differs from this application's version; true on a first run.
    [[nodiscard]] static bool IsNewVersion();

    // Forgets every cached URL and the alternative host (a restart, for tests).
    static void ResetCache();

    FileLocations() = delete;
};

}  // namespace game
