#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "content/ContentValue.h"
#include "core/OrderedMap.h"

namespace game {

// A key of the content index: four 16-bit string-table indices packed as bit
// fields, class name (bits 48 to 63), folder (32 to 47), name (16 to 31) and
// field key (0 to 15); 0 stands for an empty text.
using ContentKey = std::int64_t;

// The key index of the content index: values by packed 64-bit key, and a few
// values under text keys (the version entry). Enumerates in insertion order,
// so that a written file is the same for the same build.
class ContentIndexKeys {
public:
    // False (and no change) when the key is present already.
    bool TryAdd(ContentKey key, ContentValue value) { return values.TryAdd(key, std::move(value)); }
    bool TryAddText(std::string key, ContentValue value) { return texts.TryAdd(std::move(key), std::move(value)); }
    void SetText(std::string key, ContentValue value) { texts.Set(std::move(key), std::move(value)); }

    // Null when absent.
    [[nodiscard]] const ContentValue* Find(ContentKey key) const { return values.Find(key); }
    [[nodiscard]] const ContentValue* FindText(std::string_view key) const { return texts.Find(key); }

    [[nodiscard]] const OrderedMap<ContentKey, ContentValue>& get_Values() const { return values; }
    [[nodiscard]] const OrderedMap<std::string, ContentValue>& get_Texts() const { return texts; }
    [[nodiscard]] std::size_t get_Count() const { return values.size() + texts.size(); }

private:
    OrderedMap<ContentKey, ContentValue> values;
    OrderedMap<std::string, ContentValue> texts;
};

}  // namespace game
