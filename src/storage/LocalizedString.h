#pragma once

#include <optional>
#include <string>
#include <utility>

namespace pugi {
class xml_node;
}

namespace game {

// A translatable text as data files carry it: a key, an optional context and a
// translator's comment. An empty text reads as none.
class LocalizedString {
public:
    // Attribute and element names of the XML form.
    static constexpr const char* kContextName = "context";
    static constexpr const char* kKeyName = "key";
    static constexpr const char* kCommentName = "comment";

    LocalizedString() = default;
    explicit LocalizedString(std::string key) { set_Key(std::move(key)); }
    LocalizedString(std::string context, std::string key) {
        set_Context(std::move(context));
        set_Key(std::move(key));
    }

    [[nodiscard]] const std::optional<std::string>& get_Key() const { return key; }
    void set_Key(std::string value) { key = NoneIfEmpty(std::move(value)); }
    [[nodiscard]] const std::optional<std::string>& get_Context() const { return context; }
    void set_Context(std::string value) { context = NoneIfEmpty(std::move(value)); }
    [[nodiscard]] const std::optional<std::string>& get_Comment() const { return comment; }
    void set_Comment(std::string value) { comment = NoneIfEmpty(std::move(value)); }

    // The language manager's translation of (context, key), or of the key alone
    // without a context; empty without a key.
    [[nodiscard]] std::string Translate() const;

    // XML form: the three values as attributes, each written only when set.
    void WriteXml(pugi::xml_node& element) const;
    // Replaces the values from the element: the first attribute of each name;
    // then the first child element of each name not given as an attribute
    // (other elements skipped), and the element's own text as the key when no
    // key was given.
    void ReadXml(const pugi::xml_node& element);
    // No schema.
    [[nodiscard]] static const void* GetSchema() { return nullptr; }

    bool operator==(const LocalizedString&) const = default;

private:
    static std::optional<std::string> NoneIfEmpty(std::string value) {
        return value.empty() ? std::nullopt : std::optional<std::string>(std::move(value));
    }

    std::optional<std::string> key;
    std::optional<std::string> context;
    std::optional<std::string> comment;
};

}  // namespace game
