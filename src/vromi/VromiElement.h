#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"
#include "vromi/VromiComponent.h"
#include "vromi/VromiList.h"
#include "vromi/VromiPersistentDataRef.h"

namespace game {

class VromiText;

// The root of the data-bound elements: a component that shows one data item
// on the objects of a UI prefab. Triggers and screens reach elements through it.
// Named with "Base" because the generic element VromiElement<T> takes the plain
// name, and a class and a class template cannot share one.
class VromiElementBase : public VromiComponent {
public:
    // Shows the item again (and, for a bound element that is enabled, binds it).
    virtual void Redraw() {}
    virtual void SetItem(const std::any& /*item*/) {}

private:
    static const bool registered;
};

// The minimal item receiver: SetItem hands the item to OnSetItem.
class VromiItemReceiver : public engine::MonoBehaviour, public IVromiItemReceiver {
public:
    void SetItem(const std::any& item) override { OnSetItem(item); }

protected:
    virtual void OnSetItem(const std::any& /*item*/) {}

private:
    static const bool registered;
};

// The base of item data: the element's settings, which turn an item into
// changes on the objects; and the helpers that item data fills objects with.
// Every helper does nothing (null where it returns something) for a null
// object or one without the component it needs on itself (a subclass counts).
class VromiListItemData {
public:
    virtual ~VromiListItemData() = default;
    // The item (never empty: an empty item is Clear).
    virtual void ApplyItem(const std::any& /*item*/) {}
    virtual void Clear() {}

    // The localised text of the key, or the text itself when the lookup gives nothing.
    [[nodiscard]] static std::string Localize(const std::string& textOrKey);
    static VromiText* SetText(engine::GameObject* target, const std::optional<std::string>& textOrKey);
    static VromiText* SetChildText(const std::string& childName, engine::GameObject* parent,
                                   const std::optional<std::string>& textOrKey);
    // SetText, then the text component enabled and tinted.
    static VromiText* SetText(engine::GameObject* target, const std::optional<std::string>& textOrKey,
                              const engine::Color& color);
    // The text of the object's own localisation key, formatted with the arguments ({0}, {1}, ...).
    static void SetTextFormat(engine::GameObject* target, const std::vector<std::string>& args);
    static void SetWidgetActive(engine::GameObject* target, bool active);
    static void SetTag(engine::GameObject* target, const std::string& tag);
    static void SetMeterValue(engine::GameObject* target, float value);
    static void SetSpriteTexture(engine::GameObject* target, engine::Texture2D* texture);
    static void ClearSpriteTexture(engine::GameObject* target);
    // Every widget on the object: hidden and inactive.
    static void HideWidgets(engine::GameObject* target);
    static void HideWidgets(const std::vector<engine::Ref<engine::GameObject>>& targets);
    static void SetFlipbookFrames(engine::GameObject* target, const std::vector<engine::Ref<engine::Texture2D>>& frames);
    static void SetFlipbookTexture(engine::GameObject* target, engine::Texture2D* texture);
    // SetItem on every item receiver component of the object, data-bound
    // elements among them.
    static void SetItemOnReceivers(engine::GameObject* target, const std::any& item);
    static void SetListItems(engine::GameObject* target, const std::vector<std::any>& items);
    static void SetButtonState(engine::GameObject* target, std::optional<bool> disabled, std::optional<bool> selected);
    static void SetButtonClickActions(engine::GameObject* target, std::vector<std::string> actions);
};

// An element over its item data T: items from a list or a screen go to
// T::ApplyItem (an empty item to T::Clear); with a binding key the element
// follows that key of the persistent data cache while it is enabled, and each
// change of the key reaches SetItem once.
template <class T>
class VromiElement : public VromiElementBase, public IVromiItemReceiver {
public:
    T data;
    VromiPersistentDataRef binding;

    void SetItem(const std::any& item) override {
        if (item.has_value())
            data.ApplyItem(item);
        else
            data.Clear();
    }
    // Binds only while the element is enabled: a disabled element never follows the cache.
    void Redraw() override {
        VromiElementBase::Redraw();
        if (binding.key.empty() || !get_isActiveAndEnabled()) return;
        binding.Listen([this](const VromiPersistentDataRef::Value& value) { OnBindingChanged(value); });
        OnBindingChanged(binding.GetValue());
    }
    void OnBindingChanged(const VromiPersistentDataRef::Value& value) {
        SetItem(value != nullptr ? *value : std::any());
    }
    [[nodiscard]] T& get_Data() { return data; }

    void OnEnable() override { Redraw(); }
    void OnDisable() override { binding.StopListening(); }
};

// A member of an element's item data as a registered field of the element:
// .Field("name", &VromiDataField<Element, &Data::member>).
template <class E, auto Member>
auto& VromiDataField(E& element) {
    return element.data.*Member;
}

// ---------------------------------------------------------------------------
// the framework's element kinds

// What showing and hiding an object means to an enable-by-value element.
enum class VromiEnableTarget : int { GameObjectActive = 0, WidgetActive = 1, WidgetTouchable = 2, ButtonSelected = 3 };

// Which components a trigger redraws: 0 the enable-by-value elements, 1 every element.
enum class VromiTriggerKind : int { EnableByValueElements = 0, Elements = 1 };

// Redraws the elements on objects (and below them) after a switch.
class VromiComponentTrigger {
public:
    std::vector<int> kinds;
    std::vector<engine::Ref<engine::GameObject>> extraTargets;

    // The elements of each kind on the object and below it (inactive ones
    // searched too when asked) whose objects are active in the hierarchy.
    void Trigger(engine::GameObject* object, bool includeInactive) const;
    void TriggerAll() const;
};

class VromiEnableByValueCase {
public:
    std::vector<std::string> keys;
    std::vector<engine::Ref<engine::GameObject>> objects;
};

// Shows the objects of the case whose key is the value (a text), hides the others.
class VromiEnableByValueData : public VromiListItemData {
public:
    std::vector<VromiEnableByValueCase> cases;
    std::vector<engine::Ref<engine::GameObject>> emptyObjects;
    std::vector<engine::Ref<engine::GameObject>> valueObjects;
    std::vector<engine::Ref<engine::GameObject>> noMatchObjects;
    bool includeChildren = true;
    int target = static_cast<int>(VromiEnableTarget::GameObjectActive);
    VromiComponentTrigger trigger;

    void ApplyItem(const std::any& item) override;
    void Clear() override { Switch(nullptr, true); }
    // The first case with the value among its keys, or null.
    [[nodiscard]] const VromiEnableByValueCase* FindCase(const std::string& value) const;
    // Hides what is not shown, then shows; an object listed on both sides stays shown.
    void Switch(const VromiEnableByValueCase* selected, bool isEmpty);

private:
    void Apply(engine::GameObject* object, bool state) const;
};

// A meter filled from an item: a ratio (a float), or a count (an int) over a
// maximum (given, or an int under a persistent key).
class VromiMeterData : public VromiListItemData {
public:
    engine::Ref<engine::GameObject> target;
    bool valueIsRatio = false;
    std::string maxKey;
    std::int32_t maxValue = 0;

    // A value of the wrong type is logged as an invalid cast and changes nothing.
    void ApplyItem(const std::any& item) override;
};

// A text from an item: its own text, or the localised text it names.
class VromiStringData : public VromiListItemData {
public:
    engine::Ref<engine::GameObject> target;

    void ApplyItem(const std::any& item) override;
};

class VromiTextSwitchCase {
public:
    std::vector<std::string> keys;
    std::string text;
};

// The text key of the case whose key is the value (a text).
class VromiTextSwitchData : public VromiListItemData {
public:
    engine::Ref<engine::GameObject> target;
    std::vector<VromiTextSwitchCase> cases;
    std::string emptyText;
    std::string otherText;

    void ApplyItem(const std::any& item) override;
    void Clear() override { SetText(target.get(), emptyText); }
    [[nodiscard]] const VromiTextSwitchCase* FindCase(const std::string& value) const;
};

class VromiElementEnableByValue : public VromiElement<VromiEnableByValueData> {
public:
    static constexpr const char* kMenuPath = "Vromi Data/VromiElement EnableByValue";

private:
    static const bool registered;
};
class VromiElementMeter : public VromiElement<VromiMeterData> {
public:
    static constexpr const char* kMenuPath = "Vromi Data/VromiElement Meter";

private:
    static const bool registered;
};
class VromiElementString : public VromiElement<VromiStringData> {
public:
    static constexpr const char* kMenuPath = "Vromi Data/VromiElement String";

private:
    static const bool registered;
};
class VromiElementTextSwitch : public VromiElement<VromiTextSwitchData> {
public:
    static constexpr const char* kMenuPath = "Vromi Data/VromiElement TextSwitch";

private:
    static const bool registered;
};

}  // namespace game
