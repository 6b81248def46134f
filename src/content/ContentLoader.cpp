/*
 * Decides once whether content comes from built-in resources or from asset bundles, and answers
 * lookups, readiness queries and loads accordingly. Initialize finishes at once in resources mode;
 * in bundle mode it waits for the catalogue loader, whose result reaches CompleteInitialization
 * through OnCatalogLoaded, with retries until a catalogue is there. Load finds a catalogue entry
 * by name, takes the object from its bundle or its own asset, and in most cases without one falls
 * back to the built-in resources. All state is static and shared, and Reset clears it except for
 * the loading mode, which has its own reset.
 */
#include "content/ContentLoader.h"

#include <algorithm>
#include <exception>
#include <chrono>
#include <filesystem>
#include <map>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "content/BundleEntry.h"
#include "content/ContentCatalog.h"
#include "content/ContentCatalogLoader.h"
#include "content/ContentEntry.h"
#include "content/ContentKind.h"
#include "content/ContentResourceAdapter.h"
#include "core/LoggedObject.h"
#include "engine/AssetBundle.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/RenderTexture.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "engine/Texture.h"
#include "engine/Texture2D.h"
#include "engine/Time.h"
#include "presentation/DeviceResourceCache.h"
#include "storage/FileLocations.h"

namespace game {

namespace {

class ContentLoaderLog : public LoggedObject<ContentLoaderLog> {
public:
    ContentLoaderLog() { InitLogger("ContentLoader"); }
};

bool initialized = false;
int loadingMode = ContentLoader::kUndecided;
// The callbacks of the Initialize calls that wait for the first catalogue.
std::vector<std::function<void()>> completionCallbacks;
// Set while a first catalogue load runs in asset-bundle mode.
bool initializing = false;
std::map<int, std::function<void()>> initializedHandlers;
int nextHandlerToken = 1;
// Zero means not subscribed; CompleteInitialization and Reset both test for it.
int loadedSubscription = 0;
bool contentUnavailable = false;
float retryDelay = 0.0f;
bool retryScheduled = false;
std::shared_ptr<ContentResourceAdapter> resourceAdapter;

// Maps a requested type to the kind of content searched for it. The key is the address of the
// type's TypeInfo, so a subclass of a listed type does not match its base. GetSourceForType adds
// further types to this table as they are asked for.
std::unordered_map<const engine::TypeInfo*, ContentKind>& SourceTable() {
    static std::unordered_map<const engine::TypeInfo*, ContentKind> table = [] {
        std::unordered_map<const engine::TypeInfo*, ContentKind> filled;
        filled.emplace(&engine::TypeRegistry::Get<engine::GameObject>(), ContentKind::Bundle);
        filled.emplace(&engine::TypeRegistry::Get<engine::Texture>(), ContentKind::Texture);
        filled.emplace(&engine::TypeRegistry::Get<engine::Texture2D>(), ContentKind::Texture);
        filled.emplace(&engine::TypeRegistry::Get<engine::RenderTexture>(), ContentKind::Texture);
        filled.emplace(&engine::TypeRegistry::Get<engine::AudioClip>(), ContentKind::Audio);
        filled.emplace(&engine::TypeRegistry::Get<engine::AudioSource>(), ContentKind::Audio);
        filled.emplace(&engine::TypeRegistry::Get<engine::TextAsset>(), ContentKind::Text);
        filled.emplace(&ContentLoader::get_StringType(), ContentKind::Text);
        filled.emplace(&ContentLoader::get_RootObjectType(), ContentKind::Other);
        return filled;
    }();
    return table;
}

// Text assets made from loaded text entries, by entry name; Load hands out their pointers.
std::map<std::string, std::unique_ptr<engine::TextAsset>>& TextAssets() {
    static std::map<std::string, std::unique_ptr<engine::TextAsset>> assets;
    return assets;
}

bool IsBaseObjectType(const engine::TypeInfo* type) {
    return type == nullptr || type == &engine::TypeRegistry::Get<engine::Object>();
}

// Every object is of the root type: a typed load of it takes whatever is there.
bool TakesAnyObject(const engine::TypeInfo* type) {
    return IsBaseObjectType(type) || type == &ContentLoader::get_RootObjectType();
}

// A built-in object is returned only if it fits the requested type. The check uses the object's
// dynamic type, so an object whose class is not registered gives null for a typed request, while a
// request for any object takes it.
engine::Object* FromResources(std::string_view path, const engine::TypeInfo* type) {
    engine::Object* object = engine::Resources::Load(path);
    if (object == nullptr || TakesAnyObject(type)) return object;
    const engine::TypeInfo* actual = engine::TypeRegistry::Find(typeid(*object));
    return actual != nullptr && actual->IsSubclassOf(*type) ? object : nullptr;
}

// The entry's asset as an engine object, when it holds one (a text becomes a text asset).
engine::Object* AssetObject(ContentEntry& entry) {
    const std::any& asset = entry.get_Asset();
    if (const auto* object = std::any_cast<engine::Object*>(&asset)) return *object;
    if (const auto* shared = std::any_cast<std::shared_ptr<engine::Object>>(&asset)) return shared->get();
    // Texture and audio entries hold their asset as its own type.
    if (const auto* texture = std::any_cast<std::shared_ptr<engine::Texture2D>>(&asset)) return texture->get();
    if (const auto* clip = std::any_cast<std::shared_ptr<engine::AudioClip>>(&asset)) return clip->get();
    if (const auto* text = std::any_cast<std::string>(&asset)) {
        std::unique_ptr<engine::TextAsset>& held = TextAssets()[entry.get_Name()];
        // The text asset is reused while the entry's text is unchanged, so repeated loads return
        // the same pointer. A changed text replaces the asset, and pointers handed out for the old
        // one are then no longer valid.
        if (!held || held->get_text() != *text) held = std::make_unique<engine::TextAsset>(entry.get_AssetName(), *text);
        return held.get();
    }
    return nullptr;
}

// Waits on unscaled time, so a paused or slowed game does not stretch the pause.
engine::IEnumerator RetryCatalogAfter(float seconds) {
    const float until = engine::Time::get_unscaledTime() + seconds;
    while (engine::Time::get_unscaledTime() < until) co_yield nullptr;
    // Cleared before the new load, because its callback may fail again and must then be able to
    // schedule the next retry.
    retryScheduled = false;
    ContentCatalogLoader* loader = ContentCatalogLoader::get_Instance();
    // An initialisation that completed during the pause makes the retry needless. The callback
    // ignores the success flag, since CompleteInitialization judges by whether the loader holds a
    // catalogue.
    if (loader != nullptr && !initialized) loader->Load([](bool) { ContentLoader::OnCatalogLoaded(); });
}

}  // namespace

void ContentLoader::DetectLoadingMode() {
    std::error_code error;
    // With the error code the check does not throw; a path that cannot be examined counts as no
    // marker and selects the built-in resources.
    const bool marker = std::filesystem::exists(FileLocations::get_BundleModeMarkerPath(), error);
    SetLoadingMode(marker ? kAssetBundles : kBuiltInResources);
}

void ContentLoader::SetLoadingMode(int mode) {
    // The first decision stands. A mode set before Initialize is therefore kept when
    // DetectLoadingMode runs, and changing it takes ResetLoadingMode first.
    if (loadingMode == kUndecided) loadingMode = mode;
}

void ContentLoader::ResetLoadingMode() { loadingMode = kUndecided; }

void ContentLoader::Initialize(const std::function<void()>& completed) {
    if (initialized) {
        if (completed) completed();
        return;
    }
    if (initializing) {
        // The running initialisation finishes for this caller too; starting it
        // again would drop the waiting callbacks and announce the first
        // catalogue as a reload.
        if (completed) completionCallbacks.push_back(completed);
        return;
    }
    // The class's static set-up: its debug switches exist from the first initialisation on.
    (void)GetDebugSwitch(0);
    // An empty catalogue is in place from here on, so lookups made before the first load ends find
    // no entry.
    set_Catalog(std::make_shared<ContentCatalog>());
    set_ResourceAdapter(std::make_shared<ContentResourceAdapter>());
    ResourceVariantLoader::SetProvider(get_ResourceAdapter());
    DetectLoadingMode();
    if (get_LoadingMode() == kAssetBundles) {
        ContentCatalogLoader* loader = nullptr;
        try {
            loader = ContentCatalogLoader::get_Instance();
        } catch (const std::exception& error) {
            ContentLoaderLog::Error("Catalogue loader not created: {0}", error.what());
        }
        if (loader == nullptr) {
            ContentLoaderLog::Error("No catalogue loader: content stays unavailable");
            // The initializing flag is still false here, so a later call goes through the whole
            // set-up again and does not wait.
            contentUnavailable = true;
            return;
        }
        // The flag and the waiting callback are set before Load, so that they are in place even if
        // its callback runs before Load returns.
        initializing = true;
        if (completed) completionCallbacks.push_back(completed);
        ContentEntry::set_AvailableHandler([](ContentEntry& entry) {
            // A failure to record the entry is logged and kept from passing into the code that
            // reported the entry available.
            try {
                RecordAvailableEntry(entry.shared_from_this());
            } catch (const std::exception& error) {
                ContentLoaderLog::Error("Content list not updated: {0}", error.what());
            }
        });
        loader->Load([](bool) { OnCatalogLoaded(); });
        return;
    }
    initialized = true;
    if (completed) completed();
}

bool ContentLoader::get_IsInitialized() { return initialized; }

void ContentLoader::SetInitialized(bool value) { initialized = value; }

int ContentLoader::get_LoadingMode() {
    // The mode is settled on first use, so queries work before Initialize has run.
    if (loadingMode == kUndecided) DetectLoadingMode();
    return loadingMode;
}

void ContentLoader::Reset() {
    initialized = false;
    initializing = false;
    completionCallbacks.clear();
    initializedHandlers.clear();
    // Existence is asked first, so that a reset does not call get_Instance when there is no
    // loader.
    if (loadedSubscription != 0 && ContentCatalogLoader::get_Exists()) {
        if (ContentCatalogLoader* loader = ContentCatalogLoader::get_Instance()) loader->remove_Loaded(loadedSubscription);
    }
    loadedSubscription = 0;
    contentUnavailable = false;
    retryDelay = 0.0f;
    retryScheduled = false;
    // Destroys the text assets, so text pointers that Load returned earlier must not be used after
    // a reset.
    TextAssets().clear();
    RebuildPendingDownloads();
    set_PendingProgress(nullptr);
    ContentEntry::set_AvailableHandler({});
    // The default provider is put back only if the adapter of this class is still installed; a
    // provider set by other code stays.
    if (resourceAdapter && ResourceVariantLoader::GetProvider() == resourceAdapter)
        ResourceVariantLoader::SetProvider(ResourceVariantLoader::MakeDefaultProvider());
    resourceAdapter.reset();
    // The catalogue belongs to the initialisation: the next one sets its own.
    set_Catalog(nullptr);
    ClearLevelRecords();
}

int ContentLoader::add_Initialized(std::function<void()> handler) {
    const int token = nextHandlerToken++;
    // An empty handler still gets a token but is not stored, so OnCatalogLoaded can call each
    // stored handler without a test. Removing such a token does nothing.
    if (handler) initializedHandlers.emplace(token, std::move(handler));
    return token;
}

void ContentLoader::remove_Initialized(int token) { initializedHandlers.erase(token); }

void ContentLoader::OnCatalogLoaded() {
    // The first catalogue completes the initialisation and runs the callbacks given to Initialize.
    // The handlers from add_Initialized run only for catalogues that arrive after that.
    if (!initialized) {
        CompleteInitialization();
        return;
    }
    // Works on a copy, so a handler may add or remove handlers while it runs. One removed during
    // the round is still called in that round.
    const auto handlers = initializedHandlers;
    for (const auto& [token, handler] : handlers) handler();
}

void ContentLoader::CompleteInitialization() {
    ContentCatalogLoader* loader =
        ContentCatalogLoader::get_Exists() ? ContentCatalogLoader::get_Instance() : nullptr;
    set_Catalog(loader != nullptr ? loader->get_Catalog() : nullptr);
    if (get_Catalog()) {
        // Set before the callbacks run, so a callback that calls Initialize again is answered at
        // once and does not join the waiting list.
        initialized = true;
        initializing = false;
        contentUnavailable = false;
        retryDelay = 0.0f;
        // Subscribes once, so that a repeated completion does not announce each later catalogue
        // twice.
        if (loadedSubscription == 0)
            loadedSubscription = loader->add_Loaded([](const std::string&) { OnCatalogLoaded(); });
        try {
            RebuildPendingDownloads();
            SaveContentList();
            WriteCatalogReport();
        } catch (const std::exception& error) {
            // Problems with the kept list or the report do not stop the initialisation: the
            // catalogue is usable and the callbacks below still run.
            ContentLoaderLog::Error("Content list not kept: {0}", error.what());
        }
        const std::vector<std::function<void()>> callbacks = completionCallbacks;
        for (const auto& callback : callbacks) callback();
        return;
    }
    // No catalogue: report it and ask again after a growing pause.
    contentUnavailable = true;
    // Each failure doubles the pause up to the maximum: with a first pause of f seconds the
    // sequence is f, 2f, 4f and so on. A catalogue that arrives sets it back to zero.
    retryDelay = retryDelay <= 0.0f ? kFirstRetryDelaySeconds : std::min(retryDelay * 2.0f, kMaxRetryDelaySeconds);
    // At most one retry waits at a time, and without a loader there is nothing to run the
    // coroutine on.
    if (loader == nullptr || retryScheduled) return;
    ContentLoaderLog::Warn("No content catalogue; asking again in {0} s", retryDelay);
    retryScheduled = true;
    loader->StartCoroutine(RetryCatalogAfter(retryDelay));
}

std::shared_ptr<ContentResourceAdapter> ContentLoader::get_ResourceAdapter() { return resourceAdapter; }

void ContentLoader::set_ResourceAdapter(std::shared_ptr<ContentResourceAdapter> adapter) {
    resourceAdapter = std::move(adapter);
}

// A single static description, because SourceTable looks types up by address; a separately made
// TypeInfo for std::string would not be found there.
const engine::TypeInfo& ContentLoader::get_StringType() {
    static const engine::TypeInfo type("string", typeid(std::string));
    return type;
}

const engine::TypeInfo& ContentLoader::get_RootObjectType() {
    static const engine::TypeInfo type("object", typeid(void));
    return type;
}

bool ContentLoader::get_ContentUnavailable() { return contentUnavailable; }

float ContentLoader::get_RetryDelay() { return retryDelay; }

// ---------------------------------------------------------------------------
// lookup

ContentLoader::EntryPtr ContentLoader::FindInSource(const std::string& name, ContentKind source) {
    const std::shared_ptr<ContentCatalog> catalog = get_Catalog();
    if (!catalog) return nullptr;
    return catalog->Find(source, name);
}

ContentLoader::EntryPtr ContentLoader::FindEntry(const std::string& name) {
    // The order decides when several kinds share a name: an audio entry hides a texture entry.
    // Other is not searched here, so Load looks for that kind itself.
    for (ContentKind kind : {ContentKind::Audio, ContentKind::Texture, ContentKind::Text, ContentKind::Bundle}) {
        if (EntryPtr entry = FindInSource(name, kind)) return entry;
    }
    const std::shared_ptr<ContentCatalog> catalog = get_Catalog();
    return catalog ? catalog->GetBundleEntry(name) : nullptr;
}

ContentKind ContentLoader::GetSourceForType(const engine::TypeInfo* type) {
    if (type == nullptr) return ContentKind::Bundle;
    auto& table = SourceTable();
    // A type not in the table is entered as Bundle, so the next request finds it directly.
    // AudioClip gives Audio, for example, while an unlisted component class gives Bundle.
    return table.try_emplace(type, ContentKind::Bundle).first->second;
}

ContentLoader::EntryPtr ContentLoader::FindEntryOfType(const std::string& name, const engine::TypeInfo* type) {
    // No type means a search through the kinds, although GetSourceForType would answer Bundle for
    // it.
    if (type == nullptr) return FindEntry(name);
    return FindInSource(name, GetSourceForType(type));
}

ContentLoader::EntryPtr ContentLoader::FindDefaultEntry(const std::string& name) {
    if (get_LoadingMode() != kAssetBundles) return nullptr;
    const std::shared_ptr<ContentCatalog> catalog = get_Catalog();
    return catalog ? catalog->GetBundleEntry(name) : nullptr;
}

std::string ContentLoader::GetEntryAssetName(const std::string& name) {
    const EntryPtr entry = FindDefaultEntry(name);
    return entry ? entry->get_AssetName() : std::string();
}

// ---------------------------------------------------------------------------
// queries

bool ContentLoader::IsEntryAvailable(const EntryPtr& entry) { return entry && entry->get_IsAvailable(); }

bool ContentLoader::IsEntryLoadedOfType(const std::string& name, const engine::TypeInfo* type) {
    const EntryPtr entry = FindEntryOfType(name, type);
    return entry && entry->get_IsLoaded();
}

bool ContentLoader::IsAvailable(const std::string& name) {
    if (IsResourcesMode()) return true;
    return IsAvailableOfType(name, &engine::TypeRegistry::Get<engine::GameObject>());
}

bool ContentLoader::IsAvailableOfType(const std::string& name, const engine::TypeInfo* type) {
    if (IsResourcesMode()) return true;
    const EntryPtr entry = FindEntryOfType(name, type);
    return entry && entry->get_IsAvailable();
}

bool ContentLoader::IsLoaded(const std::string& name) {
    const EntryPtr entry = FindEntry(name);
    return entry && entry->get_IsLoaded();
}

bool ContentLoader::IsEntryReady(std::string_view path) {
    if (IsResourcesMode()) return true;
    const EntryPtr entry = FindEntry(std::string(path));
    // Content without an entry counts as ready, because Load then turns to the built-in resources
    // and there is nothing to wait for.
    if (!entry) return true;
    // A bundle must also be loaded, since Load returns null for one that is not. For the other
    // kinds being available is enough, because Load starts them and waits.
    if (entry->get_Kind() == ContentKind::Bundle) return entry->get_IsAvailable() && entry->get_IsLoaded();
    return entry->get_IsAvailable();
}

bool ContentLoader::IsEntryReadyOfType(const std::string& name, const engine::TypeInfo* type) {
    if (IsResourcesMode()) return true;
    const ContentKind source = GetSourceForType(type);
    if (source == ContentKind::Bundle) {
        const std::shared_ptr<ContentCatalog> catalog = get_Catalog();
        const EntryPtr entry = catalog ? catalog->GetBundleEntry(name) : nullptr;
        // Follows the rule of IsEntryReady, but the kind comes from the requested type and not
        // from the entry that is found.
        return !entry || (entry->get_IsAvailable() && entry->get_IsLoaded());
    }
    const EntryPtr entry = FindInSource(name, source);
    return !entry || entry->get_IsAvailable();
}

std::int64_t ContentLoader::GetEntrySize(const std::string& name, const engine::TypeInfo* type) {
    const EntryPtr entry = FindEntryOfType(name, type);
    // The value -1 sets a missing entry apart from one whose size is 0.
    if (!entry) return -1;
    return entry->GetSizeInBytes();
}

// ---------------------------------------------------------------------------
// loading

engine::GameObject* ContentLoader::LoadGameObject(std::string_view path, int flag) {
    if (path.empty()) return nullptr;
    return dynamic_cast<engine::GameObject*>(Load(path, &engine::TypeRegistry::Get<engine::GameObject>(), flag));
}

engine::Object* ContentLoader::Load(std::string_view path, const engine::TypeInfo* type, int) {
    if (get_LoadingMode() != kAssetBundles) return FromResources(path, type);
    const std::string name(path);
    ContentKind source = GetSourceForType(type);
    EntryPtr entry = FindEntry(name);
    // The kind of the found entry overrides the one guessed from the type. A load without a type
    // starts as Bundle, and becomes Audio if the name belongs to an audio entry.
    if (entry) source = entry->get_Kind();
    if (source == ContentKind::None) return nullptr;
    if (source == ContentKind::Bundle) {
        // Also true when no entry was found, as the cast of a null pointer is null. Only a
        // BundleEntry can supply the bundle needed below.
        if (!std::dynamic_pointer_cast<BundleEntry>(entry)) {
            const std::shared_ptr<ContentCatalog> catalog = get_Catalog();
            entry = catalog ? catalog->GetBundleEntry(name) : nullptr;
        }
        if (!entry) return FromResources(path, type);
        // A bundle is neither started nor waited for here, and there is no fallback. The caller
        // has to load it first, which IsEntryReady can tell.
        if (!entry->get_IsLoaded()) return nullptr;
        const auto* bundleEntry = dynamic_cast<const BundleEntry*>(entry.get());
        engine::AssetBundle* bundle = bundleEntry != nullptr ? bundleEntry->get_Bundle() : nullptr;
        if (bundle == nullptr) {
            // The bundle went away (unloaded elsewhere): the entry is loaded no more.
            entry->set_Asset({});
            return FromResources(path, type);
        }
        engine::Object* object = TakesAnyObject(type) ? bundle->Load(name) : bundle->Load(name, type);
        if (object != nullptr) return object;
        return FromResources(path, type);
    }
    // FindEntry has already searched audio, texture and text, so this second search matters for
    // the kind Other.
    if (!entry) entry = FindInSource(name, source);
    if (!entry) return FromResources(path, type);
    if (!entry->get_IsLoaded()) {
        if (!entry->BeginLoad({})) return FromResources(path, type);
        // Blocks the calling thread in steps of about a millisecond, for at most about
        // kLoadWaitMilliseconds. The steady clock keeps the limit right when the system time is
        // changed.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLoadWaitMilliseconds);
        while (!entry->get_IsLoaded() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // After a timeout the asset may still be missing, and the load then ends with the built-in
    // resources.
    if (engine::Object* object = AssetObject(*entry)) return object;
    return FromResources(path, type);
}

void ContentLoader::ReleaseLoadedContent(bool includeBundles) {
    const std::shared_ptr<ContentCatalog> catalog = get_Catalog();
    if (!catalog) return;
    for (ContentKind kind : {ContentKind::Bundle, ContentKind::Audio, ContentKind::Texture, ContentKind::Text,
                             ContentKind::Other}) {
        // Bundles are left loaded unless asked for, while the other four kinds are released in
        // either case.
        if (kind == ContentKind::Bundle && !includeBundles) continue;
        const ContentCatalog::EntryList entries = catalog->GetList(kind);
        for (const EntryPtr& entry : entries) {
            if (entry && entry->get_IsLoaded()) (void)entry->Release(true);
        }
    }
}

}  // namespace game
