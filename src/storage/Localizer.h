#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace game {

class ITextSource;

// Told of each change of the current language.
class ILanguageListener {
public:
    virtual ~ILanguageListener() = default;
    virtual void OnLanguageChanged(const std::string& code) = 0;
};

// Listeners held weakly: one that has gone drops out at the next walk.
class WeakListenerList {
public:
    // Ignored when null or already present.
    void Add(const std::shared_ptr<ILanguageListener>& listener);
    void Remove(const ILanguageListener* listener);
    // From the last listener to the first.
    void Notify(const std::string& code);
    void Purge();
    [[nodiscard]] std::size_t get_Count() const { return listeners.size(); }

private:
    std::vector<std::weak_ptr<ILanguageListener>> listeners;
};

// A context and a key; null texts are the empty optional.
struct ContextKey {
    std::optional<std::string> context;
    std::optional<std::string> key;
    friend bool operator==(const ContextKey&, const ContextKey&) = default;
};

struct ContextKeyHash {
    std::size_t operator()(const ContextKey& value) const;
};

// One language's translations: by key for entries without a context, by
// context and key for the others. Replaced as a whole by each load.
class LocalizationCatalogue {
public:
    // False, keeping the tables, when the file does not parse; the error is
    // logged naming `fileName`.
    bool Load(std::istream& stream, const std::string& fileName = "catalogue");
    [[nodiscard]] const std::string* GetText(const std::string* key) const;
    [[nodiscard]] const std::string* GetText(const std::string* context, const std::string* key) const;
    void Clear();
    [[nodiscard]] std::size_t get_Count() const { return plain.size() + contextual.size(); }

private:
    std::unordered_map<std::string, std::string> plain;
    std::unordered_map<ContextKey, std::string, ContextKeyHash> contextual;
};

// Translates keys through one language's catalogue file of a text source,
// falling back to English when the language has no readable file.
class Localizer : public ILanguageListener {
public:
    using Transform = std::function<std::string(const std::string* context, const std::string& key, const std::string& text)>;
    using Missing = std::function<std::string(const std::string* context, const std::string& key)>;

    static constexpr const char* kFallbackCode = "en";
    static constexpr const char* kAliasCode = "zh-HK";
    static constexpr const char* kAliasTarget = "zh-Hant";

    Localizer() = default;
    explicit Localizer(std::shared_ptr<ITextSource> source) : source(std::move(source)) {}

    // Loads the language's file (the fallback's when it has none); on success the
    // requested code (after the alias) becomes the language.
    bool SetLanguage(const std::string& code);
    [[nodiscard]] std::string GetText(const std::string& key) const { return GetText(nullptr, key); }
    [[nodiscard]] std::string GetText(const std::string* context, const std::string& key) const;
    void Clear();
    void OnLanguageChanged(const std::string& code) override { (void)SetLanguage(code); }
    [[nodiscard]] static std::string FileNameFor(const std::string& code) { return code + ".po"; }

    [[nodiscard]] const std::string& get_Language() const { return language; }
    void set_Source(std::shared_ptr<ITextSource> value) { source = std::move(value); }
    // Null restores the default (the text unchanged / the key).
    void set_Transform(Transform value) { transform = std::move(value); }
    void set_Missing(Missing value) { missing = std::move(value); }
    [[nodiscard]] const LocalizationCatalogue& get_Catalogue() const { return catalogue; }

private:
    bool TryLoad(const std::string& code);

    LocalizationCatalogue catalogue;
    Transform transform;
    Missing missing;
    std::shared_ptr<ITextSource> source;
    std::string language;
};

}  // namespace game
