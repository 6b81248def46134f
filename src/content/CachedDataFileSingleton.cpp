/*
 * Checks and reads text data files made of a header line and key=value lines. IsValidFile judges a
 * file by its first line alone, while ReadPairs gathers the pairs into one comma-joined text. Both
 * read through ReadLines, which throws when the file cannot be opened, and both turn an exception
 * into a logged warning and a negative result. ReadPairs does not check validity itself, so a
 * caller that cares has to ask IsValidFile first.
 */
#include "content/CachedDataFileSingleton.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "content/ContentCatalog.h"
#include "content/ContentCatalogLoader.h"
#include "content/ContentLoader.h"
#include "storage/ConfigKeys.h"

namespace game {

namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Non-empty pieces of the text between any of the separators.
std::vector<std::string_view> SplitPieces(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of(separators, start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        // Dropping empty pieces makes the tag piece 0: the '<' that opens the header leaves
        // nothing before it.
        if (stop > start) pieces.push_back(text.substr(start, stop - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return pieces;
}

// Key and value around the first '=', both trimmed and non-empty.
bool SplitPair(std::string_view text, std::string_view& key, std::string_view& value) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return false;
    key = Trim(text.substr(0, equals));
    // Only the first '=' splits, so "a=b=c" gives key "a" and value "b=c". Both results are views
    // into the given text and must not outlive it.
    value = Trim(text.substr(equals + 1));
    return !key.empty() && !value.empty();
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open " + path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line)) {
        // Binary mode leaves the '\r' of a "\r\n" line end in place, since getline removes only
        // the '\n'.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The error_code overload turns a failed lookup into false instead of an exception; both callers
// rely on this because they call it outside their try blocks.
bool FileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

CachedDataFileLog::CachedDataFileLog() {
    InitLogger("CachedDataFileSingleton");
}

DataFileHeader DataFileHeader::Parse(std::string_view line) {
    DataFileHeader header;
    const std::vector<std::string_view> pieces = SplitPieces(line, "<>");
    if (pieces.empty()) return header;
    header.tag = std::string(Trim(pieces[0]));
    // Attributes come from the second piece alone; a further '<' or '>' ends them and the rest of
    // the line is ignored.
    if (pieces.size() < 2) return header;
    for (std::string_view attribute : SplitPieces(pieces[1], ",")) {
        std::string_view key;
        std::string_view value;
        if (!SplitPair(attribute, key, value)) continue;
        if (key == CachedDataFile::kVersionKey) header.version = std::string(value);
        else if (key == CachedDataFile::kTimestampKey) header.timestamp = std::string(value);
    }
    return header;
}

bool CachedDataFile::IsValidFile(const std::string& path) {
    if (!FileExists(path)) return false;
    try {
        const std::vector<std::string> lines = ReadLines(path);
        const std::string first = lines.empty() ? std::string() : lines.front();
        if (first.empty() || first.size() < std::string_view(kHeaderTag).size()) return false;
        const DataFileHeader header = DataFileHeader::Parse(first);
        if (header.tag.empty() || header.tag != kHeaderTag) return false;
        if (!header.version || *header.version != ConfigKeys::get_AppVersion()) return false;
        // Without a timestamp, a matching tag and version are enough in every loading mode.
        if (!header.timestamp || header.timestamp->empty()) return true;
        const std::optional<DateTime> stamp = DateTime::TryParse(*header.timestamp);
        // This comes before the mode test, so a timestamp that cannot be parsed rejects the file
        // in every mode.
        if (!stamp) return false;
        if (ContentLoader::get_LoadingMode() != ContentLoader::kAssetBundles) return true;
        if (!ContentCatalogLoader::get_Exists()) return false;
        const ContentCatalogLoader* loader = ContentCatalogLoader::get_Instance();
        if (loader == nullptr || !loader->get_Catalog()) return false;
        // Equal times pass: with a catalogue of 10:00, a file stamped 10:00 is accepted and one
        // stamped 10:01 is not.
        return !(loader->get_Catalog()->get_Timestamp() < *stamp);
    } catch (const std::exception& error) {
        CachedDataFileLog::Warn("Data file {0} not checked: {1}", path, error.what());
        return false;
    }
}

std::optional<std::string> CachedDataFile::ReadPairs(const std::string& path) {
    if (!FileExists(path)) return std::nullopt;
    try {
        std::string joined;
        for (const std::string& line : ReadLines(path)) {
            std::string_view key;
            std::string_view value;
            // Lines without a full pair are skipped: "a = 1", a blank line and "b=2" give
            // "a=1,b=2".
            if (!SplitPair(line, key, value)) continue;
            if (!joined.empty()) joined += ',';
            joined.append(key).append("=").append(value);
        }
        // Returning none instead of an empty text makes LoadFile leave its record alone.
        if (joined.empty()) return std::nullopt;
        return joined;
    } catch (const std::exception& error) {
        CachedDataFileLog::Warn("Data file {0} not read: {1}", path, error.what());
        return std::nullopt;
    }
}

}  // namespace game
