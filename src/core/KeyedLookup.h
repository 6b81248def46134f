#pragma once

#include <concepts>
#include <memory>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "core/DebugAssert.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"

namespace game {

// An item that knows the key it is looked up by.
template <class TKey>
class IKeyed {
public:
    virtual ~IKeyed() = default;
    [[nodiscard]] virtual TKey get_Key() const = 0;
};

// A dictionary built once from items that carry their own keys; lookups of a key
// that is absent (or of a lookup never filled) answer null. The items are not
// owned: they must outlive the lookup.
template <class TKey, class TItem>
    requires std::is_base_of_v<IKeyed<TKey>, TItem>
class KeyedLookup {
public:
    // filling
    // Meant to run once (a second fill is reported, then replaces the first). An
    // empty span leaves the lookup as it was. A null item throws
    // NullReferenceException. Of two items with one key the first is kept and the
    // second is reported as an error: silently shadowing a record hides bad data.
    void Init(std::span<TItem* const> source) {
        DebugAssert::Assert(items == nullptr);
        if (source.empty()) return;
        auto filled = std::make_unique<std::unordered_map<TKey, TItem*>>(source.size());
        for (TItem* item : source) {
            if (item == nullptr)
                throw engine::NullReferenceException("KeyedLookup.Init: the item list holds a null entry");
            TKey key = item->get_Key();
            if (!filled->emplace(key, item).second)
                engine::Debug::LogError("KeyedLookup.Init: two items share the key " + Describe(key) +
                                        "; the first is kept. Give every item its own key.");
        }
        items = std::move(filled);
    }

    // queries
    [[nodiscard]] TItem* Get(const TKey& key) const {
        if (items == nullptr) return nullptr;
        const auto found = items->find(key);
        return found != items->end() ? found->second : nullptr;
    }
    [[nodiscard]] bool get_IsFilled() const { return items != nullptr; }

private:
    static std::string Describe(const TKey& key) {
        if constexpr (requires(std::ostream& out) { out << key; }) {
            std::ostringstream text;
            text << '\'' << key << '\'';
            return text.str();
        } else {
            return "(unprintable key)";
        }
    }

    // Null until filled from a non-empty span.
    std::unique_ptr<std::unordered_map<TKey, TItem*>> items;
};

}  // namespace game
