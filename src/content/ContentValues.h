#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "core/ContentValueOverrides.h"
#include "core/ContentValueRecord.h"
#include "engine/Exceptions.h"
#include "engine/Object.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace game {

// Typed values of the tuning records, read through the store's own parsers:
// a single value (a text that does not read raises a format error), a random
// number between two bounds, or one of three; and the content asset named by
// an item and a suffix.
class ContentValues {
public:
    // "<item name><suffix>" below the items' content folder.
    static constexpr const char* kItemPathFormat = "Items/";

    ContentValues() = delete;

    template <class T>
    static bool TryGet(ContentValueOverrides* store, const std::string& key, T& value);
    template <class T>
    [[nodiscard]] static T GetOrDefault(ContentValueOverrides* store, const std::string& key, const T& fallback) {
        T value{};
        return TryGet(store, key, value) ? value : fallback;
    }
    // A single value; FormatException for a text that does not read as T.
    template <class T>
    static bool TryParse(const ContentValueRecord& record, T& value);
    template <class T>
    static bool TryParseRange(const ContentValueRecord& record, T& minimum, T& maximum) {
        return ContentValueOverrides::TryParseRange(record, minimum, maximum);
    }
    template <class T>
    static bool TryParseThree(const ContentValueRecord& record, T& first, T& second, T& third) {
        return ContentValueOverrides::TryParseThree(record, first, second, third);
    }
    // Ints exclude the maximum, floats include both ends.
    template <class T>
    static bool TryGetInRange(ContentValueOverrides* store, const std::string& key, T& value);
    template <class T>
    static bool TryGetOneOfThree(ContentValueOverrides* store, const std::string& key, T& value);

    // The item's asset of that suffix as T, when its content is ready; null otherwise.
    template <class T>
    [[nodiscard]] static T* LoadFor(const engine::Object& item, const std::string& suffix) {
        return dynamic_cast<T*>(LoadPath(item.get_name() + suffix, engine::TypeRegistry::Find<T>()));
    }
    [[nodiscard]] static engine::Object* LoadPath(const std::string& name, const engine::TypeInfo* type);

private:
    [[nodiscard]] static std::shared_ptr<ContentValueRecord> Find(ContentValueOverrides* store, const std::string& key) {
        return store != nullptr ? store->GetRecord(key) : nullptr;
    }
    [[noreturn]] static void ThrowUnreadable(const ContentValueRecord& record, const char* type);
};

template <class T>
bool ContentValues::TryGet(ContentValueOverrides* store, const std::string& key, T& value) {
    value = T{};
    const std::shared_ptr<ContentValueRecord> record = Find(store, key);
    if (record == nullptr) return false;
    bool read = false;
    switch (record->Kind) {
        case ContentValueKind::Fixed: read = TryParse(*record, value); break;
        case ContentValueKind::Range: read = ContentValueOverrides::TryGetRandomInRange(*record, value); break;
        case ContentValueKind::Choice: read = ContentValueOverrides::TryGetRandomChoice(*record, value); break;
    }
    if (!read) value = T{};
    return read;
}

template <class T>
bool ContentValues::TryParse(const ContentValueRecord& record, T& value) {
    using Reader = ContentValueOverrides;
    value = T{};
    if constexpr (std::is_same_v<T, std::string>) {
        value = record.First;
        return true;
    } else if constexpr (std::is_same_v<T, engine::Vector2>) {
        if (!Reader::ParseFloat(record.First, value.x) || !Reader::ParseFloat(record.Second, value.y))
            ThrowUnreadable(record, "Vector2");
        return true;
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
        if (!Reader::ParseFloat(record.First, value.x) || !Reader::ParseFloat(record.Second, value.y) ||
            !Reader::ParseFloat(record.Third, value.z))
            ThrowUnreadable(record, "Vector3");
        return true;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        const std::size_t cut = record.First.find(Reader::kIntegerCut);
        if (!Reader::ParseInt(cut == std::string::npos ? record.First : record.First.substr(0, cut), value))
            ThrowUnreadable(record, "int");
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        if (!Reader::ParseFloat(record.First, value)) ThrowUnreadable(record, "float");
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!Reader::ParseBool(record.First, value)) ThrowUnreadable(record, "bool");
        return true;
    } else {
        return false;
    }
}

template <class T>
bool ContentValues::TryGetInRange(ContentValueOverrides* store, const std::string& key, T& value) {
    value = T{};
    const std::shared_ptr<ContentValueRecord> record = Find(store, key);
    return record != nullptr && ContentValueOverrides::TryGetRandomInRange(*record, value);
}

template <class T>
bool ContentValues::TryGetOneOfThree(ContentValueOverrides* store, const std::string& key, T& value) {
    value = T{};
    const std::shared_ptr<ContentValueRecord> record = Find(store, key);
    return record != nullptr && ContentValueOverrides::TryGetRandomChoice(*record, value);
}

}  // namespace game
