/*
 * Shows a translation on a component of the same game object and renews it when the language
 * changes. A relay registered with the manager forwards each change to Refresh. The first Refresh
 * or Start runs Begin, which finds the target component and wraps it in a setter; from then on
 * Refresh looks up the text, formats it and hands it to that setter.
 */
#include "storage/LocalizedText.h"

#include "core/CompositeFormat.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

#include <typeindex>
#include "storage/LocalizationManager.h"
#include "storage/Localizer.h"
#include "vromi/VromiText.h"

namespace game {

// The manager holds listeners weakly: the relay lives exactly as long as the component.
class LocalizedText::Relay : public ILanguageListener {
public:
    explicit Relay(LocalizedText& owner) : owner(owner) {}
    void OnLanguageChanged(const std::string&) override { owner.Refresh(); }

private:
    LocalizedText& owner;
};

// The value itself carries no information: initialising it is what runs the registration, during
// static initialisation.
const bool LocalizedText::registered = [] {
    engine::TypeRegistry::Register<LocalizedText, engine::MonoBehaviour>("LocalizedText")
        .Field("context", &LocalizedText::context)
        .Field("key", &LocalizedText::key);
    return true;
}();

LocalizedText::LocalizedText() : relay(std::make_shared<Relay>(*this)) {}

// The relay is still alive in the destructor body, as Unregister needs in order to read its type.
LocalizedText::~LocalizedText() { LocalizationManager::Unregister(relay.get()); }

void LocalizedText::Follow(bool follow) {
    // With its own localizer the relay is already unregistered, by set_Localizer, and must stay so
    // through enabling and disabling.
    if (localizer) return;
    if (follow)
        LocalizationManager::Register(relay);
    else
        LocalizationManager::Unregister(relay.get());
}

void LocalizedText::Awake() { Follow(true); }
void LocalizedText::OnEnable() { Follow(true); }
void LocalizedText::OnDisable() { Follow(false); }
void LocalizedText::OnDestroy() { Follow(false); }

void LocalizedText::Start() {
    // A SetKey or a language change before Start may already have run Begin through Refresh.
    if (!started) Begin();
}

void LocalizedText::Begin() {
    // Must be set before the Refresh at the end, which would otherwise call Begin again without
    // end.
    started = true;
    if (!setter) {
        // The first component with a text property: a widget through its own
        // setter (which lays the text out again), any other class through its
        // registered string field of that name.
        for (engine::Component* component : get_gameObject()->GetComponents<engine::Component>()) {
            if (auto* text = dynamic_cast<VromiText*>(component)) {
                engine::Ref<VromiText> target(text);
                setter = [target](const std::string& value) {
                    if (VromiText* live = target.get()) live->set_Text(value);
                };
                // With neither field set, the text already shown serves as the key: a widget
                // reading "Play" shows the translation of "Play".
                if (key.empty() && context.empty()) key = text->get_Text();
                break;
            }
            const engine::TypeInfo* type = engine::TypeRegistry::Find(std::type_index(typeid(*component)));
            const engine::FieldInfo* field = type != nullptr ? type->FindField(kTextProperty) : nullptr;
            // Unregistered classes and text fields of another kind are passed over, and the search
            // goes on with the next component.
            if (field == nullptr || field->get_Kind() != engine::FieldKind::String) continue;
            engine::Ref<engine::Component> target(component);
            // The reference is checked at each write, so the setter does nothing once the
            // component is gone. The cast to void pointer yields the start of the complete object,
            // matching the type found from its dynamic class.
            setter = [target, type, field](const std::string& value) {
                if (engine::Component* live = target.get())
                    field->Set<std::string>(dynamic_cast<void*>(live), *type, value);
            };
            if (key.empty() && context.empty()) key = field->Get<std::string>(dynamic_cast<void*>(component), *type);
            break;
        }
    }
    Refresh();
}

void LocalizedText::Refresh() {
    if (!started) {
        // Begin ends with its own Refresh, so going on here would set the text twice.
        Begin();
        return;
    }
    if (!setter) return;
    // The default is fetched anew each time, so a replaced default localizer takes effect at the
    // next refresh.
    const std::shared_ptr<Localizer>& source = localizer ? localizer : LocalizationManager::get_Default();
    std::string text = !context.empty() ? source->GetText(&context, key) : source->GetText(key);
    // Even an empty argument list causes formatting; without a list, "{0}" stays in the text as it
    // is.
    if (arguments) text = CompositeFormat::Format(text, *arguments);
    setter(text);
}

void LocalizedText::SetKey(std::optional<std::string> newContext, const std::string& newKey,
                           std::optional<std::vector<FormatArg>> newArguments) {
    context = newContext.value_or(std::string());
    key = newKey;
    arguments = std::move(newArguments);
    Refresh();
}

void LocalizedText::set_Localizer(std::shared_ptr<Localizer> value) {
    // The relay is registered only while no specific localizer is set, hence one check before the
    // change and one after. Passing null returns the component to the default localizer and to
    // following the manager.
    if (!localizer) LocalizationManager::Unregister(relay.get());
    localizer = std::move(value);
    if (!localizer) LocalizationManager::Register(relay);
    Refresh();
}

}  // namespace game
