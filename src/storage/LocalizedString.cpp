/*
 * Holds a key with an optional context and comment, translates it through LocalizationManager, and
 * moves it to and from XML. Writing uses attributes; reading also takes child elements and, for
 * the key, plain text.
 */
#include "storage/LocalizedString.h"

#include <cstring>

#include <pugixml.hpp>

#include "storage/LocalizationManager.h"

namespace game {

std::string LocalizedString::Translate() const {
    if (!key) return {};
    return context ? LocalizationManager::Translate(*context, *key) : LocalizationManager::Translate(*key);
}

void LocalizedString::WriteXml(pugi::xml_node& element) const {
    if (context) element.append_attribute(kContextName).set_value(context->c_str());
    if (key) element.append_attribute(kKeyName).set_value(key->c_str());
    if (comment) element.append_attribute(kCommentName).set_value(comment->c_str());
}

void LocalizedString::ReadXml(const pugi::xml_node& element) {
    key.reset();
    context.reset();
    comment.reset();
    // Gives the member that an XML name stands for, or null for an unknown name, which take then
    // ignores.
    const auto slotOf = [this](const char* name) -> std::optional<std::string>* {
        if (std::strcmp(name, kContextName) == 0) return &context;
        if (std::strcmp(name, kKeyName) == 0) return &key;
        if (std::strcmp(name, kCommentName) == 0) return &comment;
        return nullptr;
    };
    // The first occurrence of each name wins, attributes before the content.
    bool seen[3] = {false, false, false};
    const auto take = [&](const char* name, std::string value) {
        std::optional<std::string>* slot = slotOf(name);
        if (slot == nullptr) return;
        bool& taken = seen[slot == &context ? 0 : slot == &key ? 1 : 2];
        if (taken) return;
        // Marked even when the value is empty: an empty key attribute blocks a later key element,
        // though the element's own text can still supply the key.
        taken = true;
        *slot = NoneIfEmpty(std::move(value));
    };
    for (const pugi::xml_attribute& attribute : element.attributes()) take(attribute.name(), attribute.value());
    std::string text;
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_element)
            take(child.name(), child.text().get());
        else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    }
    // Text pieces around child elements were joined: "ab", a comment element and "cd" give the key
    // "abcd".
    if (!key && !text.empty()) key = std::move(text);
}

}  // namespace game
