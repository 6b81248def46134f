#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/LoggedObject.h"
#include "core/PersistentMonoSingleton.h"
#include "storage/SerializableObject.h"

namespace game {

// The logger of the cached data-file holders.
class CachedDataFileLog : public LoggedObject<CachedDataFileLog> {
public:
    CachedDataFileLog();
};

// A persistent singleton that keeps one parsed record of a data file and reads
// every newly loaded text of that file into it (the record's text read pass).
// When it needs the record and holds none, before the first parse or after a
// load that produced none, it asks the subclass's CreateDefault. The file name
// is the subclass's get_FileKey. Downloading and caching the file is not done
// here: the loader hands the text to LoadText. Main thread only.
template <class T>
class CachedDataFileSingleton : public PersistentMonoSingleton<T> {
public:
    // data
    // The record kept; null before the first load.
    [[nodiscard]] Ser::SerializableObject* get_Data() const { return data.get(); }
    [[nodiscard]] virtual std::string get_FileKey() const = 0;

    // loading
    // Reads the text into the kept record. A text that does not parse is
    // logged as an error and leaves the record as it was.
    void LoadText(std::string_view text) {
        Ser::SerializableObject& record = EnsureData();
        try {
            record.ReadText(text);
        } catch (const engine::Exception& error) {
            CachedDataFileLog::Error("Data file {0} not read, keeping its previous values: {1}", get_FileKey(),
                                     error.what());
        }
    }
    // A load that produced no text: the record stays, or the default is made.
    void LoadFailed() { EnsureData(); }

protected:
    CachedDataFileSingleton() = default;

    [[nodiscard]] virtual std::unique_ptr<Ser::SerializableObject> CreateDefault() const = 0;
    Ser::SerializableObject& EnsureData() {
        if (!data) data = CreateDefault();
        return *data;
    }

private:
    std::unique_ptr<Ser::SerializableObject> data;
};

}  // namespace game
