#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "content/CachedDataFileSingleton.h"
#include "storage/DateTime.h"
#include "storage/SerializableList.h"
#include "storage/SerializableObject.h"

namespace game {

// One dated window of a mission location (its record key), both ends inclusive.
// A new window contains no time: its start lies after its end.
class CompletionWindow : public Ser::SerializableObject {
public:
    // Dates stay readable text in the file.
    CompletionWindow() { base64Strings = false; }

    // -1: no location.
    std::int32_t Key = -1;
    DateTime Start = DateTime::MaxValue();
    DateTime End = DateTime::MinValue();

    [[nodiscard]] bool Contains(const DateTime& time) const {
        return Start.get_Ticks() <= time.get_Ticks() && time.get_Ticks() <= End.get_Ticks();
    }
    void Serialize() override;
    [[nodiscard]] std::string ToString() const;
};

// The completion window file's record.
class CompletionWindowFile : public Ser::SerializableObject {
public:
    bool Enabled = false;
    Ser::SerializableList<CompletionWindow> Windows;

    void Serialize() override;
    [[nodiscard]] std::string ToString();

    [[nodiscard]] static std::string GetFileName();
    [[nodiscard]] static std::unique_ptr<CompletionWindowFile> Create() { return std::make_unique<CompletionWindowFile>(); }
    // The holder's current record when it is a window file, else null (also
    // when no holder exists).
    [[nodiscard]] static CompletionWindowFile* GetLoaded();
    // Reads the holder's local copy (creating the holder).
    static void Load();
};

// The data-file holder of the completion windows.
class CompletionWindowFileHolder : public CachedDataFileSingleton<CompletionWindowFileHolder> {
public:
    static constexpr const char* kFileKey = "completion_windows.txt";

    CompletionWindowFileHolder() = default;
    [[nodiscard]] std::string get_FileKey() const override { return kFileKey; }

protected:
    [[nodiscard]] std::unique_ptr<Ser::SerializableObject> CreateDefaultData() const override {
        return CompletionWindowFile::Create();
    }

private:
    static const bool registered;
};

}  // namespace game
