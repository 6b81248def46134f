#include "storage/Localizer.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "storage/LocalizationSettings.h"
#include "storage/MessageCatalogue.h"

namespace game {

// Listeners.

void WeakListenerList::Add(const std::shared_ptr<ILanguageListener>& listener) {
    if (listener == nullptr) return;
    for (const std::weak_ptr<ILanguageListener>& held : listeners)
        if (held.lock() == listener) return;
    listeners.push_back(listener);
}

void WeakListenerList::Remove(const ILanguageListener* listener) {
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                   [listener](const std::weak_ptr<ILanguageListener>& held) {
                                       const std::shared_ptr<ILanguageListener> live = held.lock();
                                       return live == nullptr || live.get() == listener;
                                   }),
                    listeners.end());
}

void WeakListenerList::Notify(const std::string& code) {
    for (std::size_t index = listeners.size(); index-- > 0;) {
        if (index >= listeners.size()) continue;  // a listener removed others
        if (std::shared_ptr<ILanguageListener> live = listeners[index].lock())
            live->OnLanguageChanged(code);
        else
            listeners.erase(listeners.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void WeakListenerList::Purge() {
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                   [](const std::weak_ptr<ILanguageListener>& held) { return held.expired(); }),
                    listeners.end());
}

// Catalogue.

std::size_t ContextKeyHash::operator()(const ContextKey& value) const {
    const std::hash<std::string> hash;
    return (value.context ? hash(*value.context) : 0) ^ (value.key ? hash(*value.key) : 0);
}

bool LocalizationCatalogue::Load(std::istream& stream, const std::string& fileName) {
    std::vector<CatalogueEntry> entries;
    try {
        entries = CatalogueReader::ReadEntries(&stream).ToList();
    } catch (const CatalogueParseException& error) {
        engine::Debug::LogError("Message catalogue '" + fileName + "' is not read: " + error.what() +
                                "; the texts loaded before stay.");
        return false;
    }
    std::unordered_map<std::string, std::string> newPlain;
    std::unordered_map<ContextKey, std::string, ContextKeyHash> newContextual;
    for (CatalogueEntry& entry : entries) {
        if (!entry.key || !entry.value) continue;
        if (entry.context)
            newContextual[ContextKey{entry.context, entry.key}] = std::move(*entry.value);
        else
            newPlain[*entry.key] = std::move(*entry.value);
    }
    plain = std::move(newPlain);
    contextual = std::move(newContextual);
    return true;
}

const std::string* LocalizationCatalogue::GetText(const std::string* key) const {
    if (key == nullptr) return nullptr;
    const auto found = plain.find(*key);
    return found != plain.end() ? &found->second : nullptr;
}

const std::string* LocalizationCatalogue::GetText(const std::string* context, const std::string* key) const {
    if (context == nullptr) return GetText(key);
    if (key == nullptr) return nullptr;
    const auto found = contextual.find(ContextKey{*context, *key});
    return found != contextual.end() ? &found->second : nullptr;
}

void LocalizationCatalogue::Clear() {
    plain.clear();
    contextual.clear();
}

// Localizer.

bool Localizer::TryLoad(const std::string& code) {
    if (source == nullptr) throw engine::InvalidOperationException("The localizer has no text source");
    std::unique_ptr<std::istream> stream = source->Open(FileNameFor(code));
    return stream != nullptr && catalogue.Load(*stream, FileNameFor(code));
}

bool Localizer::SetLanguage(const std::string& requested) {
    const std::string code = requested == kAliasCode ? std::string(kAliasTarget) : requested;
    if (!TryLoad(code) && (code == kFallbackCode || !TryLoad(kFallbackCode))) return false;
    language = code;
    return true;
}

std::string Localizer::GetText(const std::string* context, const std::string& key) const {
    const std::string* found = catalogue.GetText(context, &key);
    std::string text = found != nullptr ? *found : missing ? missing(context, key) : key;
    return transform ? transform(context, key, text) : text;
}

void Localizer::Clear() {
    catalogue.Clear();
    language.clear();
}

}  // namespace game
