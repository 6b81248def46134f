#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/ContentValueRecord.h"
#include "core/PersistentMonoSingleton.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace game {

// Value texts that replace a tuning record's three texts as a whole.
struct ContentValueOverride {
    std::string First;
    std::string Second;
    std::string Third;
};

// The game's tuning values: the records of the content store's tuning table,
// found by id regardless of letter case, with the overrides that tuning tools
// set at run time (they last for the run) applied. Listeners hear of every
// change through the kChangedMessage message, with the lower-case id.
//
// Typed reading (GetValue<T>) by the record's kind: Fixed converts the texts,
// Range draws from the first to the second (ints: the second excluded), Choice
// picks one of three. T is int, float, bool, string, Vector2 or Vector3 (ranges
// and choices: int and float only). Numbers are read in the invariant form
// ("1.5"), whatever the device's language, and a text that does not read logs
// a warning and gives the default rather than throwing a format error: a
// damaged tuning record is content, and must not stop the code that asked for
// the value. Main thread only.
class ContentValueOverrides : public PersistentMonoSingleton<ContentValueOverrides> {
public:
    static constexpr const char* kTable = "Tuning";
    static constexpr const char* kChangedMessage = "OnContentValueChanged";
    static constexpr const char* kIdSeparator = "\n";
    // An int's fixed text reads up to this text: "3.7" reads as 3.
    static constexpr const char* kIntegerCut = ".";

    void Awake() override;

    // records
    // The stored record, with any override written onto its texts; null before
    // the content store is ready or for an unknown id. Overrides stay for the run.
    [[nodiscard]] std::shared_ptr<ContentValueRecord> GetRecord(const std::string& id);
    // The texts in force; none for an unknown id.
    [[nodiscard]] std::optional<ContentValueOverride> GetEffective(const std::string& id);
    // Nothing for an id without a record.
    void SetOverride(const std::string& id, const std::string& first, const std::string& second,
                     const std::string& third);
    // The first record id starting with the prefix (any case); empty for none.
    [[nodiscard]] std::string FindId(const std::string& prefix) const;
    // Every record id, each followed by kIdSeparator, in table order.
    [[nodiscard]] std::string ListIds() const;

    // listeners
    void AddListener(engine::GameObject* listener);
    void RemoveListener(engine::GameObject* listener);

    // typed values
    template <class T>
    [[nodiscard]] T GetValue(const std::string& id, const T& defaultValue);
    template <class T>
    bool TryGetValue(const std::string& id, T& value);
    template <class T>
    static bool TryConvert(const ContentValueRecord& record, T& value);
    template <class T>
    static bool TryGetRandomInRange(const ContentValueRecord& record, T& value);
    template <class T>
    static bool TryGetRandomChoice(const ContentValueRecord& record, T& value);
    template <class T>
    static bool TryParseOne(const ContentValueRecord& record, T& value);
    template <class T>
    static bool TryParseRange(const ContentValueRecord& record, T& minimum, T& maximum);
    template <class T>
    static bool TryParseThree(const ContentValueRecord& record, T& first, T& second, T& third);

    // text readers: false (value untouched) for a text that is not wholly the number
    [[nodiscard]] static bool ParseInt(const std::string& text, std::int32_t& value);
    [[nodiscard]] static bool ParseFloat(const std::string& text, float& value);
    [[nodiscard]] static bool ParseBool(const std::string& text, bool& value);

private:
    static const bool registered;
    template <class T>
    static constexpr bool kNumber = std::is_same_v<T, std::int32_t> || std::is_same_v<T, float>;
    template <class T>
    static bool ParseNumber(const std::string& text, T& value) {
        if constexpr (std::is_same_v<T, std::int32_t>)
            return ParseInt(text, value);
        else
            return ParseFloat(text, value);
    }
    static void WarnUnreadable(const ContentValueRecord& record, const char* type);
    [[nodiscard]] std::vector<std::string> RecordIds() const;
    void Notify(const std::string& key);

    std::map<std::string, ContentValueOverride> overrides;  // by lower-case id
    std::vector<engine::Ref<engine::GameObject>> listeners;
};

// ---------------------------------------------------------------------------

template <class T>
T ContentValueOverrides::GetValue(const std::string& id, const T& defaultValue) {
    T value{};
    return TryGetValue(id, value) ? value : defaultValue;
}

template <class T>
bool ContentValueOverrides::TryGetValue(const std::string& id, T& value) {
    value = T{};
    const std::shared_ptr<ContentValueRecord> record = GetRecord(id);
    if (record == nullptr) return false;
    bool read = false;
    switch (record->Kind) {
        case ContentValueKind::Fixed: read = TryConvert(*record, value); break;
        case ContentValueKind::Range: read = TryGetRandomInRange(*record, value); break;
        case ContentValueKind::Choice: read = TryGetRandomChoice(*record, value); break;
    }
    if (!read) value = T{};
    return read;
}

template <class T>
bool ContentValueOverrides::TryConvert(const ContentValueRecord& record, T& value) {
    value = T{};
    bool read = true;
    if constexpr (std::is_same_v<T, engine::Vector2>) {
        read = ParseFloat(record.First, value.x) && ParseFloat(record.Second, value.y);
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
        read = ParseFloat(record.First, value.x) && ParseFloat(record.Second, value.y) &&
               ParseFloat(record.Third, value.z);
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = record.First;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        const std::size_t cut = record.First.find(kIntegerCut);
        read = ParseInt(cut == std::string::npos ? record.First : record.First.substr(0, cut), value);
    } else if constexpr (std::is_same_v<T, float>) {
        read = ParseFloat(record.First, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        read = ParseBool(record.First, value);
    } else {
        return false;
    }
    if (!read) {
        WarnUnreadable(record, "value");
        value = T{};
    }
    return read;
}

template <class T>
bool ContentValueOverrides::TryParseOne(const ContentValueRecord& record, T& value) {
    value = T{};
    if constexpr (kNumber<T>)
        return ParseNumber(record.First, value);
    else
        return false;
}

template <class T>
bool ContentValueOverrides::TryParseRange(const ContentValueRecord& record, T& minimum, T& maximum) {
    minimum = T{};
    maximum = T{};
    if constexpr (kNumber<T>) {
        const bool first = ParseNumber(record.First, minimum);
        const bool second = ParseNumber(record.Second, maximum);
        return first && second;
    } else {
        return false;
    }
}

template <class T>
bool ContentValueOverrides::TryParseThree(const ContentValueRecord& record, T& first, T& second, T& third) {
    first = T{};
    second = T{};
    third = T{};
    if constexpr (kNumber<T>) {
        const bool a = ParseNumber(record.First, first);
        const bool b = ParseNumber(record.Second, second);
        const bool c = ParseNumber(record.Third, third);
        return a && b && c;
    } else {
        return false;
    }
}

template <class T>
bool ContentValueOverrides::TryGetRandomInRange(const ContentValueRecord& record, T& value) {
    value = T{};
    if constexpr (kNumber<T>) {
        T minimum{}, maximum{};
        if (!TryParseRange(record, minimum, maximum)) {
            WarnUnreadable(record, "range");
            return false;
        }
        value = engine::Random::Range(minimum, maximum);
        return true;
    } else {
        return false;
    }
}

template <class T>
bool ContentValueOverrides::TryGetRandomChoice(const ContentValueRecord& record, T& value) {
    value = T{};
    if constexpr (kNumber<T>) {
        T values[3] = {};
        if (!TryParseThree(record, values[0], values[1], values[2])) {
            WarnUnreadable(record, "choice");
            return false;
        }
        value = values[engine::Random::Range(0, 3)];
        return true;
    } else {
        return false;
    }
}

}  // namespace game
