/*
 * Keeps a text list of fetched content on disk and turns it, together with the catalogue, into a
 * queue of entries to download again. RebuildPendingDownloads fills the queue and its byte total,
 * StartPendingDownloads requests the entries and starts the progress, and GetPendingDownloadStatus
 * derives the progress from what is still queued. The queue, total and progress are shared by
 * these steps, so they have to run in that order. The cache clean-up, the text reports and the
 * debug switches walk the same catalogue or call the same methods.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentCacheCleaner.h"
#include "content/ContentCatalog.h"
#include "content/ContentEntry.h"
#include "content/ContentKind.h"
#include "content/ContentLoader.h"
#include "core/AsciiCase.h"
#include "core/CompositeFormat.h"
#include "debug/DebugOptionBool.h"
#include "engine/Application.h"
#include "engine/Exceptions.h"
#include "services/DownloadProgress.h"
#include "storage/ConfigKeys.h"

namespace game {

namespace {

std::vector<ContentLoader::EntryPtr> pendingDownloads;
// Total size of the batch. It stays unchanged as entries leave the queue, because the status
// calculation needs the original total.
std::int64_t pendingBytes = 0;
std::shared_ptr<DownloadProgress> pendingProgress;

// The order of the kinds in the reports and the saved list. A kind left out here would also lose
// its claim on its cached files in CleanCache.
constexpr ContentKind kListedKinds[] = {ContentKind::Bundle, ContentKind::Audio, ContentKind::Texture,
                                        ContentKind::Text, ContentKind::Other};

// Guards SaveContentList and RebuildPendingDownloads, which use the catalogue without a null test
// of their own.
bool BundleModeReady() {
    // Initialised first: an undecided mode stays undecided while not initialised.
    return ContentLoader::get_IsInitialized() && ContentLoader::get_LoadingMode() == ContentLoader::kAssetBundles &&
           ContentLoader::get_Catalog() != nullptr;
}

// Entries are compared by pointer. Size is added only with a new entry, so a required entry that
// the list names again is neither queued nor counted twice.
void AddPending(const ContentLoader::EntryPtr& entry) {
    if (!entry || std::find(pendingDownloads.begin(), pendingDownloads.end(), entry) != pendingDownloads.end()) return;
    pendingDownloads.push_back(entry);
    pendingBytes += entry->GetSizeInBytes();
}

std::string reportText;

// Leaves the previous report text in place when there is no catalogue or no initialisation, since
// the text is cleared only after that test.
void WriteReport(const char* heading, bool loadedOnly) {
    if (!ContentLoader::get_IsInitialized() || !ContentLoader::get_Catalog()) return;
    reportText.clear();
    reportText.append(heading).append("\n");
    // Holding the catalogue here keeps the lists referenced in the loop alive.
    const std::shared_ptr<ContentCatalog> catalog = ContentLoader::get_Catalog();
    for (ContentKind kind : kListedKinds) {
        const ContentCatalog::EntryList& entries = catalog->GetList(kind);
        const FormatArg headingArgs[] = {std::string(ContentKindName(kind)), static_cast<int>(entries.size())};
        reportText += CompositeFormat::Format(ContentLoader::kKindHeadingFormat, headingArgs);
        reportText += "\n";
        for (const ContentLoader::EntryPtr& entry : entries) {
            if (!entry || (loadedOnly && !entry->get_IsLoaded())) continue;
            const FormatArg lineArgs[] = {entry->ToString()};
            reportText += CompositeFormat::Format(ContentLoader::kEntryLineFormat, lineArgs);
            reportText += "\n";
        }
    }
}

// The list is read in binary mode, where a Windows line ending leaves its carriage return on the
// line: "abc\r" becomes "abc". Without this the version and the asset names would not match.
std::string WithoutCarriageReturn(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace

std::string ContentLoader::GetContentListPath() {
    std::string path = engine::Application::get_temporaryCachePath() + "/" + kContentListFileName;
    // Where the preferred separator is a backslash, every slash is changed, including those in the
    // cache path; elsewhere the replacement changes nothing.
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    std::replace(path.begin(), path.end(), '/', separator);
    return path;
}

void ContentLoader::SaveContentList() {
    if (!BundleModeReady()) return;
    const std::string path = GetContentListPath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw engine::IOException("cannot write the content list " + path);
    // The version has to be the first line, because RebuildPendingDownloads ignores the names
    // below it when it differs from the running application's.
    file << ConfigKeys::get_AppVersion() << '\n';
    const std::shared_ptr<ContentCatalog> catalog = get_Catalog();
    for (ContentKind kind : kListedKinds) {
        for (const EntryPtr& entry : catalog->GetList(kind)) {
            if (entry && (entry->get_IsAvailable() || entry->get_Required())) file << entry->get_AssetName() << '\n';
        }
    }
    if (!file) throw engine::IOException("cannot write the content list " + path);
}

void ContentLoader::RecordAvailableEntry(const EntryPtr& entry) {
    if (!entry || !entry->get_IsAvailable() || entry->get_Required()) return;
    const std::string path = GetContentListPath();
    std::error_code error;
    // Must be read before the file is opened: append mode creates a missing file, and the version
    // line would then never be written.
    const bool existed = std::filesystem::exists(path, error);
    if (!existed) std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::app);
    if (!file) throw engine::IOException("cannot append to the content list " + path);
    if (!existed) file << ConfigKeys::get_AppVersion() << '\n';
    file << entry->get_AssetName() << '\n';
}

// Starts from an empty queue on each call, so it also leaves nothing pending when bundle mode is
// not ready. Required entries are queued before the list is opened and therefore stay queued when
// the list is absent or belongs to another version.
void ContentLoader::RebuildPendingDownloads() {
    pendingDownloads.clear();
    pendingBytes = 0;
    if (!BundleModeReady()) return;
    for (const EntryPtr& entry : get_Catalog()->MissingRequiredEntries()) AddPending(entry);
    const std::string path = GetContentListPath();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return;
    std::ifstream file(path, std::ios::binary);
    if (!file) throw engine::IOException("cannot read the content list " + path);
    std::string line;
    if (!std::getline(file, line) || !EqualsIgnoringCase(WithoutCarriageReturn(line), ConfigKeys::get_AppVersion()))
        return;
    while (std::getline(file, line)) {
        line = WithoutCarriageReturn(line);
        if (line.empty()) continue;
        const EntryPtr entry = FindEntry(line);
        // Names the catalogue no longer knows are dropped silently.
        if (entry && !entry->get_IsAvailable()) AddPending(entry);
    }
}

bool ContentLoader::HasPendingDownloads() { return !pendingDownloads.empty(); }

const std::vector<ContentLoader::EntryPtr>& ContentLoader::get_PendingDownloads() { return pendingDownloads; }

void ContentLoader::StartPendingDownloads() {
    if (!get_IsInitialized() || !HasPendingDownloads()) return;
    // Iterates over a copy, because the callback erases from pendingDownloads and would invalidate
    // the loop if a request ended inside Download.
    const std::vector<EntryPtr> batch = pendingDownloads;
    for (const EntryPtr& entry : batch) {
        const std::weak_ptr<ContentEntry> weak = entry;
        entry->Download(
            [weak](ContentEntry&, ContentRequest&) {
                // An entry that is already gone yields null, which matches nothing, as AddPending
                // queues no null.
                const EntryPtr done = weak.lock();
                std::erase(pendingDownloads, done);
            },
            {}, -1, false);
    }
    pendingProgress = std::make_shared<DownloadProgress>();
    pendingProgress->set_Tag(std::string(kPendingProgressLabel));
    pendingProgress->Start(pendingBytes, 0);
}

// Counts whole entries only. With sizes 100, 300 and 600 the total is 1000; once the 300 entry
// leaves the queue, 700 remain and Update receives 300 of 1000. A total below 1 or a missing
// progress object gives 0 and -1.
void ContentLoader::GetPendingDownloadStatus(float& progress, float& secondsRemaining) {
    std::int64_t remaining = 0;
    for (const EntryPtr& entry : pendingDownloads) remaining += entry->GetSizeInBytes();
    if (pendingBytes < 1 || !pendingProgress) {
        progress = 0.0f;
        secondsRemaining = -1.0f;
        return;
    }
    if (pendingProgress->get_Running()) {
        pendingProgress->Update(pendingBytes - remaining, pendingBytes, false);
        // At 2 seconds elapsed the answer is -1; from 3 seconds on it is the progress object's own
        // estimate.
        secondsRemaining = pendingProgress->get_ElapsedSeconds() < kEstimateDelaySeconds
                               ? -1.0f
                               : pendingProgress->get_SecondsRemaining();
    } else {
        secondsRemaining = pendingProgress->get_SecondsRemaining();
    }
    progress = pendingProgress->get_Progress();
}

std::int64_t ContentLoader::get_PendingBytes() { return pendingBytes; }

// Replaces the total that the status is measured against, without touching the queue.
void ContentLoader::set_PendingBytes(std::int64_t value) { pendingBytes = value; }

std::shared_ptr<DownloadProgress> ContentLoader::get_PendingProgress() { return pendingProgress; }

void ContentLoader::set_PendingProgress(std::shared_ptr<DownloadProgress> value) {
    pendingProgress = std::move(value);
}

void ContentLoader::CleanCache() {
    const std::shared_ptr<ContentCatalog> catalog = get_Catalog();
    // Without a catalogue no file would be claimed, so the cleaner must not run.
    if (!catalog) return;
    auto files = std::make_shared<ContentCacheCleaner::FileTable>();
    for (ContentKind kind : kListedKinds) {
        for (const EntryPtr& entry : catalog->GetList(kind)) {
            // Entries without a local path claim nothing. When two share a path the first one
            // stays, in the order of kListedKinds.
            if (entry && !entry->get_LocalPath().empty()) files->try_emplace(entry->get_LocalPath(), entry);
        }
    }
    ContentCacheCleaner cleaner;
    cleaner.set_Files(std::move(files));
    cleaner.Run();
}

void ContentLoader::WriteCatalogReport() { WriteReport(kCatalogReportHeading, false); }

void ContentLoader::WriteLoadedReport() { WriteReport(kLoadedReportHeading, true); }

const std::string& ContentLoader::get_ReportText() { return reportText; }

// The switches are built together on the first call and live until the program ends, so the
// returned reference stays valid. Their callbacks ignore the new value and act on the change
// itself.
DebugOptionBool& ContentLoader::GetDebugSwitch(int index) {
    static DebugOptionBool catalogReport(kDebugSwitchNames[0], false,
                                         [](bool, DebugOptionBool&) { WriteCatalogReport(); });
    static DebugOptionBool loadedReport(kDebugSwitchNames[1], false,
                                        [](bool, DebugOptionBool&) { WriteLoadedReport(); });
    static DebugOptionBool saveList(kDebugSwitchNames[2], false, [](bool, DebugOptionBool&) { SaveContentList(); });
    static DebugOptionBool startDownloads(kDebugSwitchNames[3], false,
                                          [](bool, DebugOptionBool&) { StartPendingDownloads(); });
    static DebugOptionBool deleteList(kDebugSwitchNames[4], false, [](bool, DebugOptionBool&) {
        std::error_code error;
        // The error code overload keeps a failed removal from throwing; a list that does not exist
        // is no error. The next RecordAvailableEntry that writes starts a new list.
        std::filesystem::remove(GetContentListPath(), error);
    });
    // Must follow the order of kDebugSwitchNames, as the index selects from both: 3 is the switch
    // that starts the downloads.
    DebugOptionBool* const switches[kDebugSwitchCount] = {&catalogReport, &loadedReport, &saveList, &startDownloads,
                                                          &deleteList};
    if (index < 0 || index >= kDebugSwitchCount)
        throw engine::ArgumentOutOfRangeException("no content debug switch " + std::to_string(index));
    return *switches[index];
}

}  // namespace game
