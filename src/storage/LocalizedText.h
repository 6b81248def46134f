#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/FormatArg.h"
#include "engine/MonoBehaviour.h"

namespace game {

class Localizer;

// Keeps a text of its game object translated: the first component of the
// object with a text property (or a given setter) shows the translation of
// its key, again at each language change. A specific localizer replaces the default one (and then
// the component does not follow the manager's language).
class LocalizedText : public engine::MonoBehaviour {
public:
    using Setter = std::function<void(const std::string& text)>;
    // The property whose component shows the translation when no setter is given.
    static constexpr const char* kTextProperty = "text";

    LocalizedText();
    ~LocalizedText() override;

    void SetKey(const std::string& key) { SetKey(std::nullopt, key, std::nullopt); }
    void SetKey(const std::string& key, std::vector<FormatArg> arguments) { SetKey(std::nullopt, key, std::move(arguments)); }
    void SetKey(const std::string& context, const std::string& key) { SetKey(std::optional<std::string>(context), key, std::nullopt); }
    void SetKey(std::optional<std::string> context, const std::string& key,
                std::optional<std::vector<FormatArg>> arguments);
    void set_Localizer(std::shared_ptr<Localizer> value);
    void set_Setter(Setter value) { setter = std::move(value); }
    [[nodiscard]] const std::string& get_Key() const { return key; }
    // None for an empty context.
    [[nodiscard]] std::optional<std::string> get_Context() const {
        return context.empty() ? std::nullopt : std::optional<std::string>(context);
    }
    [[nodiscard]] const std::optional<std::vector<FormatArg>>& get_Arguments() const { return arguments; }

    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    class Relay;
    static const bool registered;

    void Begin();
    void Follow(bool follow);

    // Scene fields "context" and "key"; an empty context is none.
    std::string context;
    std::string key;
    std::shared_ptr<Localizer> localizer;
    Setter setter;
    std::optional<std::vector<FormatArg>> arguments;
    bool started = false;
    std::shared_ptr<Relay> relay;
};

}  // namespace game
