/*
 * Stores key and value pairs in a vector, which gives the enumeration order, beside a hash map
 * from each key to its index, which gives quick lookup. Every change has to keep the two in step.
 * WriteXml and ReadXml pass each key and value through SerializableXml, which supplies the element
 * name and the text conversion for four classes. Another class can still be used as key or value
 * as long as neither XML method is called, because the general template has no definition.
 */
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Exceptions.h"

namespace game {

// How a key or value class is written inside the dictionary's key and value
// elements: one element named after the class holding its text.
template <class T>
struct SerializableXml;

// The text is the value itself, so reading cannot fail on its content and an empty element gives
// an empty string.
template <>
struct SerializableXml<std::string> {
    static constexpr const char* ElementName = "string";
    static std::string ToText(const std::string& value) { return value; }
    static std::string FromText(std::string_view text) { return std::string(text); }
};

template <>
struct SerializableXml<std::int32_t> {
    static constexpr const char* ElementName = "int";
    static std::string ToText(std::int32_t value) { return std::to_string(value); }
    static std::int32_t FromText(std::string_view text) {
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be consumed: "12a" stops at the letter and is refused, as are a
        // leading space or plus sign. "2147483648" is one past the range and is refused through
        // the error code.
        if (error != std::errc() || end != text.data() + text.size() || text.empty())
            throw engine::FormatException("'" + std::string(text) + "' is not an int");
        return value;
    }
};

template <>
struct SerializableXml<float> {
    static constexpr const char* ElementName = "float";
    static std::string ToText(float value) {
        char buffer[32];
        // Without a precision this gives the shortest text that reads back as the same float, such
        // as "0.1" for 0.1f, which fits the buffer easily. No terminating null is written, so the
        // end comes from the result pointer.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    }
    static float FromText(std::string_view text) {
        float value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The same full-match rule as for integers: "1.5f" is refused because the suffix is left
        // over.
        if (error != std::errc() || end != text.data() + text.size() || text.empty())
            throw engine::FormatException("'" + std::string(text) + "' is not a float");
        return value;
    }
};

template <>
struct SerializableXml<bool> {
    static constexpr const char* ElementName = "boolean";
    static std::string ToText(bool value) { return value ? "true" : "false"; }
    // Reads four spellings though ToText writes only two; the match is case-sensitive, so "True"
    // throws.
    static bool FromText(std::string_view text) {
        if (text == "true" || text == "1") return true;
        if (text == "false" || text == "0") return false;
        throw engine::FormatException("'" + std::string(text) + "' is not a boolean");
    }
};

// A dictionary that enumerates in insertion order and has an XML form:
//   <(own element)>
//     <item><key><string>k</string></key><value><string>v</string></value></item>...
//   </(own element)>
// The own element is named by whoever holds the dictionary ("SerializableDictionary"
// as a document root); WriteXml and ReadXml work on its content only.
template <class K, class V>
class SerializableDictionary {
public:
    static constexpr const char* ItemElement = "item";
    static constexpr const char* KeyElement = "key";
    static constexpr const char* ValueElement = "value";
    static constexpr const char* RootElement = "SerializableDictionary";
    using Entry = std::pair<K, V>;

    SerializableDictionary() = default;
    // Room for `capacity` entries up front.
    explicit SerializableDictionary(std::size_t capacity) {
        entries.reserve(capacity);
        positions.reserve(capacity);
    }

    // The XML form has no schema of its own.
    [[nodiscard]] static const char* GetSchema() { return nullptr; }

    // dictionary
    [[nodiscard]] std::size_t get_Count() const { return entries.size(); }
    [[nodiscard]] bool ContainsKey(const K& key) const { return positions.count(key) != 0; }
    // Null when absent.
    [[nodiscard]] const V* Find(const K& key) const {
        const auto it = positions.find(key);
        // The pointer leads into the vector, so it must not be kept across an Add, Remove or
        // Clear.
        return it == positions.end() ? nullptr : &entries[it->second].second;
    }
    // KeyNotFoundException when absent.
    [[nodiscard]] const V& At(const K& key) const {
        if (const V* value = Find(key)) return *value;
        throw engine::KeyNotFoundException("the key is not present in the dictionary");
    }
    // ArgumentException when the key is present already.
    void Add(K key, V value) {
        // Tested before either container is touched, so a refused key leaves the dictionary as it
        // was.
        if (ContainsKey(key)) throw engine::ArgumentException("an item with the same key has already been added");
        // The size before the append is the new entry's index: with two entries present, the third
        // gets 2. The key is copied here and must not be moved until the next line.
        positions.emplace(key, entries.size());
        entries.emplace_back(std::move(key), std::move(value));
    }
    // Adds or overwrites.
    void Set(K key, V value) {
        if (const auto it = positions.find(key); it != positions.end()) {
            // Only the value changes; the entry keeps its place in the enumeration order.
            entries[it->second].second = std::move(value);
            return;
        }
        Add(std::move(key), std::move(value));
    }
    // Takes time proportional to the number of entries, since later ones shift down and the index
    // is rebuilt. False when the key is absent.
    bool Remove(const K& key) {
        const auto it = positions.find(key);
        if (it == positions.end()) return false;
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(it->second));
        // Erasing moves each later entry down by one, which makes the stored indexes stale: after
        // removing b from a, b, c, the entry c sits at 1 instead of 2.
        positions.clear();
        for (std::size_t i = 0; i < entries.size(); ++i) positions.emplace(entries[i].first, i);
        return true;
    }
    void Clear() {
        entries.clear();
        positions.clear();
    }
    // Iteration is read-only, so a caller cannot change a key behind the index's back.
    [[nodiscard]] auto begin() const { return entries.begin(); }
    [[nodiscard]] auto end() const { return entries.end(); }

    // XML form
    // Appends one item element per entry, in enumeration order, to `element`.
    void WriteXml(pugi::xml_node element) const {
        for (const auto& [key, value] : entries) {
            pugi::xml_node item = element.append_child(ItemElement);
            item.append_child(KeyElement)
                .append_child(SerializableXml<K>::ElementName)
                .text()
                .set(SerializableXml<K>::ToText(key).c_str());
            item.append_child(ValueElement)
                .append_child(SerializableXml<V>::ElementName)
                .text()
                .set(SerializableXml<V>::ToText(value).c_str());
        }
    }
    // Adds the items of `element` in document order. FormatException for an
    // element of another name or order; ArgumentException for a duplicate key
    // (the pairs read before it stay).
    void ReadXml(pugi::xml_node element) {
        // Existing entries are not cleared first, so a key already held counts as a duplicate too.
        for (pugi::xml_node item = FirstElement(element); item; item = NextElement(item)) {
            Expect(item, ItemElement);
            pugi::xml_node keyNode = FirstElement(item);
            Expect(keyNode, KeyElement);
            pugi::xml_node valueNode = NextElement(keyNode);
            Expect(valueNode, ValueElement);
            // No parsed element can bear this name, so a third element in the item always throws,
            // and the text tells the reader what was expected.
            if (NextElement(valueNode)) Expect(NextElement(valueNode), "(end of item)");
            // Both texts are converted before Add, so an item with a bad value leaves no half
            // entry behind.
            K key = SerializableXml<K>::FromText(Single(keyNode, SerializableXml<K>::ElementName));
            V value = SerializableXml<V>::FromText(Single(valueNode, SerializableXml<V>::ElementName));
            Add(std::move(key), std::move(value));
        }
    }

private:
    // Skips text and comments between elements. A null node gives a null result, which Expect then
    // reports as a missing element.
    static pugi::xml_node FirstElement(pugi::xml_node node) {
        pugi::xml_node child = node.first_child();
        while (child && child.type() != pugi::node_element) child = child.next_sibling();
        return child;
    }
    static pugi::xml_node NextElement(pugi::xml_node node) {
        pugi::xml_node next = node.next_sibling();
        while (next && next.type() != pugi::node_element) next = next.next_sibling();
        return next;
    }
    static void Expect(pugi::xml_node node, std::string_view name) {
        if (!node) throw engine::FormatException("the dictionary's XML lacks a <" + std::string(name) + "> element");
        if (name != node.name())
            throw engine::FormatException("the dictionary's XML has <" + std::string(node.name()) + "> where <" +
                                          std::string(name) + "> belongs");
    }
    // Returns the text of the holder's one inner element, which must bear the class's name. An
    // inner element without text yields an empty string: valid for a string, refused by the number
    // and boolean conversions.
    static std::string Single(pugi::xml_node holder, const char* name) {
        pugi::xml_node inner = FirstElement(holder);
        Expect(inner, name);
        if (NextElement(inner)) Expect(NextElement(inner), "(end of " + std::string(holder.name()) + ")");
        return inner.text().as_string();
    }

    std::vector<Entry> entries;
    // Holds one index per entry, with entries[positions[key]].first equal to key.
    std::unordered_map<K, std::size_t> positions;
};

}  // namespace game
