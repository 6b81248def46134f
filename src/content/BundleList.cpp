#include "content/BundleList.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <regex>

#include "content/ContentStore.h"
#include "content/ContentUtility.h"
#include "core/CompositeFormat.h"
#include "engine/AtomicFile.h"
#include "engine/Exceptions.h"
#include "storage/FileLocations.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// The pieces between the pattern's matches, the empty ones included.
std::vector<std::string_view> Split(std::string_view text, const std::regex& pattern) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (auto it = std::cregex_iterator(text.data(), text.data() + text.size(), pattern); it != std::cregex_iterator();
         ++it) {
        const auto at = static_cast<std::size_t>(it->position(0));
        if (it->length(0) == 0) continue;
        pieces.push_back(text.substr(start, at - start));
        start = at + static_cast<std::size_t>(it->length(0));
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

const std::regex& LineBreak() {
    static const std::regex pattern(BundleList::kLineBreakPattern);
    return pattern;
}

const std::regex& FieldSeparator() {
    static const std::regex pattern(FileLocations::get_BundleListFieldSeparator());
    return pattern;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

[[noreturn]] void Refuse(int line, std::string_view field, std::string_view text) {
    throw engine::FormatException("Bundle list line " + std::to_string(line) + ": the " + std::string(field) + " '" +
                                  std::string(text) + "' does not parse");
}

template <class Int>
Int ParseInteger(std::string_view text, int line, std::string_view field) {
    std::string_view digits = Trim(text);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    Int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) Refuse(line, field, text);
    return value;
}

DeviceClass ParseClass(std::string_view text, int line, std::string_view field) {
    const std::optional<DeviceClass> value = ParseDeviceClass(Trim(text));
    if (!value) Refuse(line, field, text);
    return *value;
}

// Narrower than the entry it would replace: a bound of its own, and each
// bound within the existing one.
bool IsNarrower(const BundleListEntry& candidate, const BundleListEntry& existing) {
    if (!candidate.HasBounds()) return false;
    const bool maximumWithin = existing.maximumClass == DeviceClass::None ||
                               (candidate.maximumClass != DeviceClass::None &&
                                static_cast<int>(candidate.maximumClass) <= static_cast<int>(existing.maximumClass));
    const bool minimumWithin = existing.minimumClass == DeviceClass::None ||
                               (candidate.minimumClass != DeviceClass::None &&
                                static_cast<int>(candidate.minimumClass) >= static_cast<int>(existing.minimumClass));
    return maximumWithin && minimumWithin;
}

}  // namespace

BundleList::BundleList() : header(FileLocations::get_DefaultBundleListHeader()) {}

BundleList::BundleList(const BundleList& other) : header(other.header), entries(other.entries) {}

BundleList& BundleList::operator=(const BundleList& other) {
    if (this != &other) {
        header = other.header;
        entries = other.entries;
        digest.reset();
    }
    return *this;
}

BundleList BundleList::Parse(std::string_view text) {
    BundleList list;
    list.ParseText(text);
    return list;
}

BundleList BundleList::LoadFromFile(const std::string& path) {
    BundleList list;
    list.Load(path);
    return list;
}

void BundleList::ParseText(std::string_view text) {
    const std::vector<std::string_view> lines = Split(text, LineBreak());
    header = std::string(lines.front());
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string_view> fields = Split(lines[i], FieldSeparator());
        if (fields.size() != 7) break;
        const int line = static_cast<int>(i) + 1;
        auto entry = std::make_shared<BundleListEntry>();
        entry->name = std::string(fields[0]);
        entry->version = ParseInteger<std::int32_t>(fields[1], line, "version");
        // Read as wide as it is written, so that every list written reads back.
        entry->number = ParseInteger<std::int64_t>(fields[2], line, "number");
        entry->checksum = std::string(fields[3]);
        entry->minimumClass = ParseClass(fields[4], line, "minimum class");
        entry->maximumClass = ParseClass(fields[5], line, "maximum class");
        entry->variant = std::string(Trim(fields[6]));
        entries.push_back(std::move(entry));
    }
    digest = ContentUtility::GetTextDigest(text, false);
}

void BundleList::Load(const std::string& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return;
    ParseText(engine::AtomicFile::ReadAll(path));
}

void BundleList::LoadOrCreate(const std::string& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        Save(path);
        return;
    }
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    ParseText(engine::AtomicFile::ReadAll(path));
}

std::string BundleList::FormatLine(const BundleListEntry& entry) {
    const FormatArg args[] = {FileLocations::get_BundleListFieldSeparator(),
                              entry.name,
                              entry.version,
                              entry.number,
                              entry.checksum,
                              DeviceClassName(entry.minimumClass),
                              DeviceClassName(entry.maximumClass),
                              entry.variant};
    return CompositeFormat::Format(kLineFormat, args);
}

void BundleList::Save(const std::string& path, const std::optional<std::string>& language) const {
    std::string text = header + "\n";
    for (const EntryPtr& entry : entries) {
        if (language && entry->variant != ContentStore::DefaultVariant && entry->variant != *language) continue;
        text += FormatLine(*entry) + "\n";
    }
    engine::AtomicFile::Write(path, text);
}

void BundleList::AppendEntryLine(const BundleListEntry& entry, const std::string& path) {
    std::error_code error;
    std::string text;
    if (fs::is_regular_file(path, error))
        text = engine::AtomicFile::ReadAll(path);
    else
        text = FileLocations::get_DefaultBundleListHeader() + "\n";
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += '\n';
    text += FormatLine(entry) + "\n";
    engine::AtomicFile::Write(path, text);
}

void BundleList::Add(EntryPtr entry) {
    entries.push_back(std::move(entry));
}

void BundleList::Insert(EntryPtr entry, int index) {
    if (index >= 0 && index < get_Count())
        entries.insert(entries.begin() + index, std::move(entry));
    else
        entries.push_back(std::move(entry));
}

BundleList::EntryPtr BundleList::Add(const std::string& name, const std::string& checksum, std::int64_t number,
                                     std::int32_t version, DeviceClass minimum, DeviceClass maximum,
                                     const std::string& variant) {
    auto entry = std::make_shared<BundleListEntry>();
    entry->version = version;
    entry->number = number;
    entry->name = name;
    entry->checksum = checksum;
    entry->minimumClass = minimum;
    entry->maximumClass = maximum;
    entry->variant = variant;
    entries.push_back(entry);
    return entry;
}

BundleList::EntryPtr BundleList::Add(const std::string& name, const std::string& checksum, std::int64_t number,
                                     std::int32_t version, DeviceClass minimum, DeviceClass maximum) {
    return Add(name, checksum, number, version, minimum, maximum, std::string(ContentStore::DefaultVariant));
}

int BundleList::Remove(const std::string& name, DeviceClass minimum, DeviceClass maximum, const std::string& variant) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const BundleListEntry& entry = *entries[i];
        if (entry.name == name && entry.minimumClass == minimum && entry.maximumClass == maximum &&
            entry.variant == variant) {
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            return static_cast<int>(i);
        }
    }
    return -1;
}

BundleList::EntryPtr BundleList::Find(std::string_view name) const {
    for (const EntryPtr& entry : entries)
        if (entry->name == name) return entry;
    return nullptr;
}

std::vector<BundleList::EntryPtr> BundleList::FindAll(std::string_view name) const {
    std::vector<EntryPtr> found;
    for (const EntryPtr& entry : entries)
        if (entry->name == name) found.push_back(entry);
    return found;
}

BundleList::EntryPtr BundleList::Find(std::string_view name, DeviceClass minimum, DeviceClass maximum,
                                      std::string_view variant) const {
    for (const EntryPtr& entry : entries)
        if (entry->name == name && entry->minimumClass == minimum && entry->maximumClass == maximum &&
            entry->variant == variant)
            return entry;
    return nullptr;
}

std::int32_t BundleList::GetVersion(std::string_view name) const {
    const EntryPtr entry = Find(name);
    return entry != nullptr ? entry->version : -1;
}

bool BundleList::HasEntryFor(std::string_view name, DeviceClass deviceClass) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const EntryPtr& entry) { return entry->name == name && entry->Admits(deviceClass); });
}

std::string BundleList::FindVariantFile(std::string_view name, DeviceClass deviceClass) const {
    for (const EntryPtr& entry : entries)
        if (entry->name == name && entry->HasBounds() && entry->Admits(deviceClass)) return entry->GetFileName();
    return {};
}

std::vector<BundleList::EntryPtr> BundleList::Select(DeviceClass deviceClass, bool baseOnly) const {
    const std::string language = ContentUtility::GetContentLanguage();
    std::vector<EntryPtr> base;
    if (!baseOnly) base = Select(DeviceClass::Low, true);
    std::vector<EntryPtr> result;
    for (const EntryPtr& entry : entries) {
        if (entry->variant != ContentStore::DefaultVariant && entry->variant != language) continue;
        if (!entry->Admits(deviceClass)) continue;
        if (!baseOnly &&
            std::none_of(base.begin(), base.end(), [&](const EntryPtr& other) { return other->HasSameName(*entry); }))
            continue;
        const auto existing = std::find_if(result.begin(), result.end(),
                                           [&](const EntryPtr& other) { return other->HasSameName(*entry); });
        if (existing == result.end()) {
            result.push_back(entry);
        } else if (IsNarrower(*entry, **existing)) {
            result.erase(existing);
            result.push_back(entry);
        }
    }
    return result;
}

bool BundleList::AllFilesExist(const std::string& folder) const {
    std::error_code error;
    return std::all_of(entries.begin(), entries.end(),
                       [&](const EntryPtr& entry) { return fs::exists(folder + entry->name, error); });
}

bool BundleList::CheckFiles(const std::string& listPath, const std::string& folder) {
    std::error_code error;
    if (!fs::is_regular_file(listPath, error)) return false;
    BundleList list;
    list.LoadOrCreate(listPath);
    return list.AllFilesExist(folder);
}

}  // namespace game
