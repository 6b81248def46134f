/*
 * Works out which content entries a location needs, then fetches, measures, loads and releases
 * them as one set. The constructor fills two lists, asset references and scene bundles, and the
 * later methods walk both. A reference looks up its catalogue entry when first asked for it.
 * FetchAll gives each item of both lists an index in one shared FetchTracker, whose last report
 * runs the callback. LoadAllNow begins loads only for entries already available, so fetching comes
 * first. In the built-in resources mode LocationContent starts no download, and the simulate
 * option makes content look missing.
 */
#include "missions/LocationContent.h"

#include <algorithm>
#include <set>

#include "app/AppRoot.h"
#include "content/ContentCatalog.h"
#include "content/ContentEntry.h"
#include "content/ContentLoader.h"
#include "content/ContentRequest.h"
#include "content/ContentRequestManager.h"
#include "core/DebugAssert.h"
#include "debug/DebugOptionBool.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/LocationAssetRecord.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionDefinition.h"

namespace game {

namespace {

constexpr int kFetchRetries = 3;
// 99 MiB, or 103809024 bytes: the size GetFetchSize gives in the resources mode while missing
// content is simulated.
constexpr std::int64_t kSimulatedFetchSize = 99LL * 1048576LL;
constexpr float kSimulatedProgress = 0.333f;

bool ResourcesMode() { return ContentLoader::get_LoadingMode() == ContentLoader::kBuiltInResources; }

// Read afresh on each call, so a change of the debug switch counts from the next query on.
bool Simulating() { return LocationContent::get_SimulateContentOption().get_BoolValue(); }

void AssertAppRoot() { DebugAssert::Assert(AppRoot::get_Exists(), "Location content used without the application root"); }

// Drops empty scene names. An empty one would yield the bundle prefix "Scene_" alone, which
// matches the bundles of all scenes, and asset paths such as "Locations/_Preview".
std::vector<std::string> SceneNamesOf(const LocationDefinition& location) {
    std::vector<std::string> names;
    for (const std::string& name : location.GetSceneNames())
        if (!name.empty()) names.push_back(name);
    return names;
}

// The bundle entries of the catalogue (none without one).
std::vector<std::shared_ptr<ContentEntry>> CatalogueBundles() {
    const std::shared_ptr<ContentCatalog> catalog = ContentLoader::get_Catalog();
    // Without a catalogue the location still lists its per-scene and given assets; just the
    // entries picked from the catalogue are left out.
    if (!catalog) return {};
    return catalog->GetList(ContentKind::Bundle);
}

// The asset names that the missions played at the location name through their
// asset records: the part of each record's path after its last '/'.
std::set<std::string> MissionAssetNames(const std::string& locationId) {
    // A set, so missions that share an asset record add its asset to the location once.
    std::set<std::string> names;
    if (!GameDatabase::get_Exists()) return names;
    const GameDatabase& database = GameDatabase::get_Instance();
    for (const MissionDefinition* mission : database.GetAllMissions()) {
        // The mission's location scene name is matched against the location's id, not against the
        // names from GetSceneNames.
        if (mission == nullptr || mission->get_LocationSceneName() != locationId) continue;
        const std::string& recordId = mission->get_AssetRecordId();
        if (recordId.empty()) continue;
        const LocationAssetRecord* record = database.GetAssetRecord(recordId);
        if (record == nullptr) continue;
        std::string name = record->get_AssetName();
        if (!name.empty()) names.insert(std::move(name));
    }
    return names;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

namespace {

// The switch is on the debug page from the start.
const bool simulateOptionRegistered = [] {
    (void)LocationContent::get_SimulateContentOption();
    return true;
}();

}  // namespace

// ContentAssetRef

const std::shared_ptr<ContentEntry>& ContentAssetRef::get_Entry() {
    // The type is part of the lookup: only an entry registered as a game object is taken for the
    // path.
    if (!entry) entry = ContentLoader::FindEntryOfType(path, &engine::TypeRegistry::Get<engine::GameObject>());
    return entry;
}

bool ContentAssetRef::IsAvailable() {
    // In the resources mode there is no entry to ask, so the simulate switch alone decides, here
    // and in IsLoaded.
    if (ResourcesMode()) return !Simulating();
    const auto& found = get_Entry();
    return !found || found->get_IsAvailable();
}

bool ContentAssetRef::IsLoaded() {
    if (ResourcesMode()) return !Simulating();
    const auto& found = get_Entry();
    return !found || found->get_IsLoaded();
}

bool ContentAssetRef::IsFetching() {
    if (ResourcesMode()) return false;
    const auto& found = get_Entry();
    return found && found->get_IsDownloading();
}

void ContentAssetRef::FetchAsync(FetchDone onDone) {
    AssertAppRoot();
    if (!ResourcesMode()) {
        // A copy of the pointer, not a reference to the member, keeps the entry alive through the
        // Download call.
        const std::shared_ptr<ContentEntry> found = get_Entry();
        if (found && !found->get_IsAvailable()) {
            // The callback holds a plain pointer to this reference, so the reference must neither
            // move nor be destroyed until the download has answered.
            found->Download(
                [this, onDone](ContentEntry&, ContentRequest& request) {
                    if (onDone) onDone(*this, &request);
                },
                {}, kFetchRetries, false);
            return;
        }
    }
    if (onDone) onDone(*this, nullptr);
}

// Does not test the loading mode itself; LocationContent::StartFetch returns before reaching it in
// the resources mode.
void ContentAssetRef::StartFetch() {
    if (const auto& found = get_Entry(); found && !found->get_IsAvailable()) found->Download({}, {}, kFetchRetries, false);
}

bool ContentAssetRef::LoadNow() {
    AssertAppRoot();
    if (ResourcesMode()) return true;
    const std::shared_ptr<ContentEntry> found = get_Entry();
    // BeginLoad is tried only for an entry that is available and not yet loaded. Other cases fall
    // through to IsLoaded, so a path without an entry gives true and an entry not yet fetched
    // gives false.
    if (found && found->get_IsAvailable() && !found->get_IsLoaded() && !found->BeginLoad({})) return false;
    return IsLoaded();
}

void ContentAssetRef::Unload(bool unloadAll) {
    if (const auto& found = get_Entry()) found->Release(unloadAll);
}

bool ContentAssetRef::TryGetSize(std::int64_t& size) {
    // A negative size stands for "no size". It is still written to the caller's variable, so the
    // return value has to be checked before adding it to a sum.
    size = ContentLoader::GetEntrySize(path, &engine::TypeRegistry::Get<engine::GameObject>());
    return size >= 0;
}

bool ContentAssetRef::GetProgress(float& progress) {
    if (IsAvailable()) {
        progress = 1.0f;
        return true;
    }
    // Only a running request counts: an entry's figure left from an ended fetch does not.
    const auto& found = get_Entry();
    // Running requests are found by the entry's asset name, not by this reference's path.
    const ContentRequestManager::RequestPtr running =
        found ? ContentRequestManager::GetActive(found->get_AssetName()) : nullptr;
    progress = running ? running->get_Progress() : 0.0f;
    return true;
}

// LocationContent::FetchTracker

LocationContent::FetchTracker::FetchTracker(std::size_t total, FetchAllDone onDone)
    : reported(total, false), onDone(std::move(onDone)) {}

void LocationContent::FetchTracker::Report(std::size_t index) {
    // An emptied callback marks the end, so late reports do nothing. With a total of 0 no index is
    // valid and the callback would never run, which is why FetchAll answers that case itself.
    if (!onDone || index >= reported.size() || reported[index]) return;
    reported[index] = true;
    if (++count < reported.size()) return;
    // Failure outranks cancellation: with three items, one failed, one cancelled and one fetched,
    // the result is Failed. Counts must therefore be raised before the item's Report, since the
    // last Report reads them.
    const LocationContentLoadResult result = failures >= 1  ? LocationContentLoadResult::Failed
                                             : cancels >= 1 ? LocationContentLoadResult::Cancelled
                                                            : LocationContentLoadResult::Ok;
    // The callback is taken out before it runs, so get_IsDone is already true inside it and a
    // nested Report cannot run it again. The explicit null is needed because a moved-from
    // std::function has an unspecified state.
    const FetchAllDone done = std::move(onDone);
    onDone = nullptr;
    done(result);
}

// LocationContent

DebugOptionBool& LocationContent::get_SimulateContentOption() {
    // Built on first call, so the start-up initialiser above can reach it whatever the order in
    // which other files' statics are set up.
    static DebugOptionBool option(kSimulateOptionName, false);
    return option;
}

std::string LocationContent::GetKindName(LocationAssetKind kind) {
    // These names are also the endings of the per-scene asset paths: changing one changes which
    // catalogue entries are looked up.
    switch (kind) {
        case LocationAssetKind::Scene: return "Scene";
        case LocationAssetKind::Preview: return "Preview";
        case LocationAssetKind::Props: return "Props";
        case LocationAssetKind::Sounds: return "Sounds";
        case LocationAssetKind::Extra: return "Extra";
        case LocationAssetKind::None: break;
    }
    return "None";
}

LocationContent::LocationContent(const LocationDefinition* location, const std::vector<std::string>& extraAssetPaths,
                                 const std::vector<std::string>* moreAssetPaths)
    : location(location) {
    DebugAssert::Assert(location != nullptr, "Location content without a location");
    assets.reserve(extraAssetPaths.size() + (moreAssetPaths != nullptr ? moreAssetPaths->size() : 0) + 4);
    // A null location leaves both lists empty, and FetchAll then answers Ok at once.
    if (location == nullptr) return;
    const std::vector<std::string> sceneNames = SceneNamesOf(*location);
    // The order matters, because GetAssetRef uses the kind as an index. For scenes "Harbor" and
    // "Docks", indices 0 to 3 are "Locations/Harbor_Scene", "_Preview", "_Props" and "_Sounds",
    // and 4 to 7 are the same for Docks.
    for (const std::string& scene : sceneNames)
        for (LocationAssetKind kind : {LocationAssetKind::Scene, LocationAssetKind::Preview, LocationAssetKind::Props,
                                       LocationAssetKind::Sounds})
            assets.emplace_back(kind, std::string(kAssetPathPrefix) + scene + "_" + GetKindName(kind));
    for (const std::string& path : extraAssetPaths) assets.emplace_back(LocationAssetKind::Extra, path);
    if (moreAssetPaths != nullptr)
        for (const std::string& path : *moreAssetPaths) assets.emplace_back(LocationAssetKind::Extra, path);

    const std::vector<std::shared_ptr<ContentEntry>> bundles = CatalogueBundles();
    const std::string extraPrefix = kExtraAssetPrefix;
    // A location of marked content takes only the catalogue's required entries.
    const bool requiredOnly = location->get_ExtraFlag();
    for (const auto& entry : bundles)
        if (entry && StartsWith(entry->get_AssetName(), extraPrefix) && (!requiredOnly || entry->get_Required()))
            assets.emplace_back(LocationAssetKind::Extra, entry->get_AssetName());
    // The catalogue entries of the assets that the location's missions name.
    const std::set<std::string> missionAssets = MissionAssetNames(location->get_Id());
    // Mission assets need the whole asset name to be equal, unlike the prefix match used for the
    // extras above.
    if (!missionAssets.empty())
        for (const auto& entry : bundles)
            if (entry && (!requiredOnly || entry->get_Required()) && missionAssets.count(entry->get_AssetName()) != 0)
                assets.emplace_back(LocationAssetKind::Extra, entry->get_AssetName());
    // The last scene name decides the scene bundles.
    for (const std::string& scene : sceneNames) {
        // A plain prefix match: for scene "Harbor" it takes both "Scene_Harbor" and
        // "Scene_Harbor_a".
        const std::string prefix = std::string(kSceneBundlePrefix) + scene;
        sceneBundles.clear();
        for (const auto& entry : bundles)
            if (entry && StartsWith(entry->get_AssetName(), prefix)) sceneBundles.push_back(entry);
    }
}

bool LocationContent::IsContentReady() {
    // Tested before the mode, so simulation makes a location other than the start one unready even
    // with built-in resources. The start location goes on to the ordinary checks.
    if (Simulating() && !startLocation) return false;
    AssertAppRoot();
    if (ResourcesMode()) return true;
    for (ContentAssetRef& asset : assets)
        if (!asset.IsAvailable()) return false;
    for (const auto& bundle : sceneBundles)
        if (bundle && !bundle->get_IsAvailable()) return false;
    return true;
}

ContentAssetRef* LocationContent::GetAssetRef(LocationAssetKind kind) {
    DebugAssert::Assert(kind != LocationAssetKind::Extra, "Location extra assets are not looked up by kind");
    // The enum value is the list index, so a location with several scenes gives the asset of its
    // first scene: Preview is 1 and yields assets[1].
    const auto index = static_cast<std::int32_t>(kind);
    if (index < 0 || index >= static_cast<std::int32_t>(assets.size())) return nullptr;
    return &assets[static_cast<std::size_t>(index)];
}

bool LocationContent::IsAssetAvailable(LocationAssetKind kind) {
    AssertAppRoot();
    // While simulating, the kind is not looked up at all; the answer is the same for each kind.
    if (Simulating()) return startLocation;
    ContentAssetRef* asset = GetAssetRef(kind);
    return asset != nullptr && asset->IsAvailable();
}

void LocationContent::FetchAll(FetchAllDone onDone) {
    AssertAppRoot();
    // An empty callback is replaced because calling an empty std::function throws, and because the
    // tracker takes an empty one to mean that it has finished.
    if (!onDone) onDone = [](LocationContentLoadResult) {};
    if (ResourcesMode()) {
        // Simulated missing content cannot be fetched: a failure, but still an answer.
        onDone(IsContentReady() ? LocationContentLoadResult::Ok : LocationContentLoadResult::Failed);
        return;
    }
    // The total is fixed before the first item starts, so items that answer at once cannot end the
    // fetch early. Assets take the first indices and bundles follow: with 6 assets and 2 bundles,
    // the bundles are 6 and 7. An entry listed twice counts as two items.
    const std::size_t total = assets.size() + sceneBundles.size();
    if (total == 0) {
        onDone(LocationContentLoadResult::Ok);
        return;
    }
    // Each callback shares ownership of the tracker, which keeps it alive after this method
    // returns and until the last download answers.
    auto tracker = std::make_shared<FetchTracker>(total, std::move(onDone));
    for (std::size_t i = 0; i < assets.size(); ++i) {
        ContentAssetRef& asset = assets[i];
        // An asset that is available but not loaded still goes through FetchAsync, which answers
        // at once with a null request.
        if (asset.IsLoaded()) {
            tracker->Report(i);
            continue;
        }
        asset.FetchAsync([tracker, i](ContentAssetRef& ref, ContentRequest* request) {
            // Availability is asked first: if the asset is present by now, the request's own
            // status no longer matters. Bundles below are judged by the status alone.
            if (!ref.IsAvailable()) {
                if (request == nullptr)
                    tracker->CountFailure();
                else if (request->get_Status() == ContentRequestStatus::Cancelled)
                    tracker->CountCancel();
                else if (request->get_Status() != ContentRequestStatus::Ok)
                    tracker->CountFailure();
            }
            tracker->Report(i);
        });
    }
    for (std::size_t b = 0; b < sceneBundles.size(); ++b) {
        const std::size_t index = assets.size() + b;
        const std::shared_ptr<ContentEntry>& bundle = sceneBundles[b];
        if (!bundle || bundle->get_IsAvailable()) {
            tracker->Report(index);
            continue;
        }
        bundle->Download(
            [tracker, index](ContentEntry&, ContentRequest& request) {
                if (request.get_Status() == ContentRequestStatus::Cancelled)
                    tracker->CountCancel();
                else if (request.get_Status() != ContentRequestStatus::Ok)
                    tracker->CountFailure();
                tracker->Report(index);
            },
            {}, kFetchRetries, false);
    }
}

void LocationContent::CancelFetch() {
    // Entries already available are skipped, so cancelling keeps what has arrived.
    for (ContentAssetRef& asset : assets)
        if (const auto& entry = asset.get_Entry(); entry && !entry->get_IsAvailable()) entry->Cancel();
    for (const auto& bundle : sceneBundles)
        if (bundle && !bundle->get_IsAvailable()) bundle->Cancel();
}

void LocationContent::StartFetch() {
    AssertAppRoot();
    // IsContentReady is also true in the resources mode, so this one test keeps downloads from
    // starting there.
    if (Simulating() || IsContentReady()) return;
    for (ContentAssetRef& asset : assets) asset.StartFetch();
    for (const auto& bundle : sceneBundles)
        if (bundle && !bundle->get_IsAvailable()) bundle->Download({}, {}, kFetchRetries, false);
}

bool LocationContent::LoadAllNow() {
    AssertAppRoot();
    if (ResourcesMode()) return true;
    bool loaded = true;
    // LoadNow stands left of the && so that it still runs after an earlier asset has failed;
    // swapped, the first failure would stop the remaining loads. The bundle loop keeps the same
    // order.
    for (ContentAssetRef& asset : assets)
        if (!asset.IsLoaded()) loaded = asset.LoadNow() && loaded;
    bool bundlesLoaded = true;
    for (const auto& bundle : sceneBundles)
        if (bundle && !bundle->get_IsLoaded())
            bundlesLoaded = bundle->get_IsAvailable() && bundle->BeginLoad({}) && bundlesLoaded;
    return loaded && bundlesLoaded;
}

void LocationContent::UnloadAll(const std::vector<LocationAssetKind>& keepKinds) {
    AssertAppRoot();
    if (ResourcesMode()) return;
    // Keeping is by kind, not by scene: keeping Preview keeps the preview of each scene name.
    // Bundles have no kind and are released regardless.
    for (ContentAssetRef& asset : assets)
        if (std::find(keepKinds.begin(), keepKinds.end(), asset.get_Kind()) == keepKinds.end()) asset.Unload(false);
    for (const auto& bundle : sceneBundles)
        if (bundle) bundle->Release(false);
}

bool LocationContent::GetFetchProgress(float& progress) {
    AssertAppRoot();
    if (Simulating()) {
        progress = kSimulatedProgress;
        return true;
    }
    progress = 1.0f;
    if (IsContentReady()) return true;
    std::int64_t done = 0;
    std::int64_t total = 0;
    for (ContentAssetRef& asset : assets) {
        std::int64_t size = 0;
        float part = 0.0f;
        // Assets without a size are left out of both sums, so they neither hold the figure back
        // nor push it up.
        if (!asset.TryGetSize(size) || !asset.GetProgress(part)) continue;
        // Progress is weighted by bytes: 300 bytes at 1.0 and 100 bytes at 0.5 give 350 of 400, or
        // 0.875. The product uses double because a float cannot hold every whole number above
        // 16777216.
        done += static_cast<std::int64_t>(static_cast<double>(part) * static_cast<double>(size));
        total += size;
    }
    for (const auto& bundle : sceneBundles) {
        if (!bundle) continue;
        const std::int64_t size = bundle->GetSizeInBytes();
        done += static_cast<std::int64_t>(static_cast<double>(bundle->get_Progress()) * static_cast<double>(size));
        total += size;
    }
    // Nothing sized is left to fetch: nothing holds the fetch back.
    progress = total > 0 ? static_cast<float>(static_cast<double>(done) / static_cast<double>(total)) : 1.0f;
    return true;
}

bool LocationContent::GetFetchSize(std::int64_t& bytes) {
    AssertAppRoot();
    bytes = -1;
    if (ResourcesMode()) {
        if (!Simulating()) return false;
        bytes = kSimulatedFetchSize;
        return true;
    }
    for (ContentAssetRef& asset : assets) {
        std::int64_t size = 0;
        // The -1 means that nothing sized was found yet, and max removes it before the first
        // addition: -1 becomes 0 + 200, then 200 + 50. An asset of size 0 lifts it to 0, which
        // already counts as a known size.
        if (asset.TryGetSize(size)) bytes = std::max<std::int64_t>(bytes, 0) + size;
    }
    for (const auto& bundle : sceneBundles) {
        if (!bundle) continue;
        const std::int64_t size = bundle->GetSizeInBytes();
        if (size >= 1) bytes = std::max<std::int64_t>(bytes, 0) + size;
    }
    return bytes >= 0;
}

}  // namespace game
