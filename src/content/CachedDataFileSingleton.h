#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/DataFileSingleton.h"
#include "core/LoggedObject.h"
#include "storage/DateTime.h"
#include "storage/SerializableObject.h"

namespace game {

// The logger of the cached data-file holders.
class CachedDataFileLog : public LoggedObject<CachedDataFileLog> {
public:
    CachedDataFileLog();
};

// The header line of a cached data file: "<tag>key=value,key=value".
struct DataFileHeader {
    std::string tag;
    std::optional<std::string> version;
    std::optional<std::string> timestamp;

    // The tag is the first piece between '<' and '>' (trimmed); attributes are
    // split at ',' and then at their first '='; a key or value that is empty
    // after trimming drops the attribute, unknown keys are ignored and a key
    // given twice keeps its last value.
    [[nodiscard]] static DataFileHeader Parse(std::string_view line);
};

// Shared, non-template parts of CachedDataFileSingleton.
class CachedDataFile {
public:
    static constexpr const char* kHeaderTag = "datafile";
    static constexpr const char* kVersionKey = "version";
    static constexpr const char* kTimestampKey = "timestamp";

    // Whether the file at the path may be read: its header carries kHeaderTag
    // and this application's version, and, in asset-bundle mode, a timestamp
    // (when it has one) not later than the loaded catalogue's. Any read or
    // parse error answers false.
    [[nodiscard]] static bool IsValidFile(const std::string& path);
    // The file's key=value lines (trimmed) joined by ','; none for a missing,
    // empty or pair-less file.
    [[nodiscard]] static std::optional<std::string> ReadPairs(const std::string& path);

    CachedDataFile() = delete;
};

// A data-file holder that keeps one parsed record of its file, a text of
// key=value lines under a header line (see CachedDataFile). The file name is
// the subclass's get_FileKey. The awake step makes the default record
// (CreateDefaultData), so get_Data is present before any file has been read.
// The record reads its string values as plain text, never Base64.
template <class T>
class CachedDataFileSingleton : public DataFileSingleton<T> {
public:
    // data
    // The record kept; the default one until a file has been read, null only
    // before the awake step.
    [[nodiscard]] Ser::SerializableObject* get_Data() const { return data.get(); }
    [[nodiscard]] virtual std::string get_FileKey() const = 0;
    [[nodiscard]] std::string get_FileName() const override { return get_FileKey(); }

    // Registers the singleton, then makes the default record when none exists.
    void Awake() override {
        DataFileSingleton<T>::Awake();
        (void)EnsureData();
    }

    // reading
    [[nodiscard]] bool IsValidFile(const std::string& path) override { return CachedDataFile::IsValidFile(path); }
    // Reads the file's pairs into the record; a missing, empty or unreadable
    // file leaves the record as it was.
    void LoadFile(const std::string& path) override {
        std::optional<std::string> pairs = CachedDataFile::ReadPairs(path);
        if (pairs) LoadText(*pairs);
    }
    // Reads the text (pairs joined by ',') into the kept record. A text that
    // does not parse is logged as an error and leaves the record as it was.
    void LoadText(std::string_view text) {
        Ser::SerializableObject& record = EnsureData();
        try {
            record.ReadText(text);
        } catch (const std::exception& error) {
            CachedDataFileLog::Error("Data file {0} not read, keeping its previous values: {1}", get_FileKey(),
                                     error.what());
        }
    }
    // A load that produced no text: the record stays, or the default is made.
    void LoadFailed() { EnsureData(); }

protected:
    CachedDataFileSingleton() = default;

    [[nodiscard]] virtual std::unique_ptr<Ser::SerializableObject> CreateDefaultData() const = 0;
    Ser::SerializableObject& EnsureData() {
        if (!data) {
            data = CreateDefaultData();
            data->set_Base64Strings(false);
        }
        return *data;
    }

private:
    std::unique_ptr<Ser::SerializableObject> data;
};

}  // namespace game
