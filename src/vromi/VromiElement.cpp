/*
 * Turns one loosely typed data item into visible changes on the objects of a UI prefab. An element
 * passes its item to the ApplyItem of its data, which casts the std::any to the kind it
 * understands and writes the result through the static helpers of VromiListItemData. The
 * enable-by-value data instead sorts its objects into an on and an off list, applies the off list
 * first, and then has its trigger redraw elements on and around them, which can set off further
 * switches. The type and field registrations run during static initialisation, base type first.
 */
#include "vromi/VromiElement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/ContentPath.h"
#include "core/CompositeFormat.h"
#include "engine/Debug.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "services/TextLocale.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiButtonContainer.h"
#include "vromi/VromiFlipbook.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiPersistentDataCache.h"
#include "vromi/VromiSprite.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace game {
namespace {

// Registers an element type under the name with its two shared fields. The field "binding" is the
// key string inside the reference, not the reference object itself.
template <class E>
void RegisterElement(const char* name) {
    // The unary plus turns each captureless lambda into a plain function pointer. The accessors
    // return references, so access through them reaches the element's own members and not copies.
    engine::TypeRegistry::Register<E, VromiElementBase>(name)
        .Field("data", +[](E& e) -> decltype(e.data)& { return e.data; })
        .Field("binding", +[](E& e) -> std::string& { return e.binding.key; });
}

// Folds a null object and a missing component into one null result, so the helpers below need a
// single check before they act.
template <class T>
T* Own(engine::GameObject* target) {
    return target == nullptr ? nullptr : target->GetComponent<T>();
}

// The item as a text: a string, or a number written out; nothing for other kinds.
std::optional<std::string> ItemText(const std::any& item) {
    // any_cast matches the exact stored type and converts nothing: an int32 of 7 gives "7", while
    // a double, a bool or an unsigned number falls through to nullopt. A null const char* becomes
    // an empty text, because building a std::string from null is undefined.
    if (const auto* text = std::any_cast<std::string>(&item)) return *text;
    if (const auto* text = std::any_cast<const char*>(&item)) return *text == nullptr ? std::string() : *text;
    if (const auto* n = std::any_cast<std::int32_t>(&item)) return std::to_string(*n);
    if (const auto* n = std::any_cast<std::int64_t>(&item)) return std::to_string(*n);
    if (const auto* f = std::any_cast<float>(&item)) return TextLocale::FormatFloat(*f);
    return std::nullopt;
}

// The pointer refers into the item and is valid only while the item lives. An item holding a const
// char* gives null here, although ItemText accepts it, so the switches treat it as not being text.
const std::string* AsString(const std::any& item) {
    return std::any_cast<std::string>(&item);
}

// The first case, in order, with the value among its keys; null when none has it.
template <class Case>
const Case* FirstCaseWithKey(const std::vector<Case>& cases, const std::string& value) {
    // The loop must go by reference: the address of the vector's own entry is returned, and Switch
    // compares it with the addresses of its cases.
    for (const Case& c : cases)
        if (std::find(c.keys.begin(), c.keys.end(), value) != c.keys.end()) return &c;
    return nullptr;
}

// Returns void so that a caller can log and leave in one return statement.
void LogInvalidCast(const std::string& what) {
    engine::Debug::LogError("VromiMeterData: InvalidCastException: " + what);
}

}  // namespace

// Dynamic initialisation within one source file follows the order of definition, so the base type
// is registered before the elements below that name it as their base.
const bool VromiElementBase::registered = [] {
    engine::TypeRegistry::Register<VromiElementBase, VromiComponent>("VromiElementBase");
    engine::TypeRegistry::Register<VromiItemReceiver, engine::MonoBehaviour>("VromiItemReceiver");
    engine::TypeRegistry::Register<VromiComponentTrigger>("VromiComponentTrigger")
        .Field("kinds", &VromiComponentTrigger::kinds)
        .Field("extraTargets", &VromiComponentTrigger::extraTargets);
    engine::TypeRegistry::Register<VromiEnableByValueCase>("VromiEnableByValueCase")
        .Field("keys", &VromiEnableByValueCase::keys)
        .Field("objects", &VromiEnableByValueCase::objects);
    engine::TypeRegistry::Register<VromiEnableByValueData>("VromiEnableByValueData")
        .Field("cases", &VromiEnableByValueData::cases)
        .Field("emptyObjects", &VromiEnableByValueData::emptyObjects)
        .Field("valueObjects", &VromiEnableByValueData::valueObjects)
        .Field("noMatchObjects", &VromiEnableByValueData::noMatchObjects)
        .Field("includeChildren", &VromiEnableByValueData::includeChildren)
        .Field("target", &VromiEnableByValueData::target)
        .Field("trigger", &VromiEnableByValueData::trigger);
    engine::TypeRegistry::Register<VromiMeterData>("VromiMeterData")
        .Field("target", &VromiMeterData::target)
        .Field("valueIsRatio", &VromiMeterData::valueIsRatio)
        .Field("maxKey", &VromiMeterData::maxKey)
        .Field("maxValue", &VromiMeterData::maxValue);
    engine::TypeRegistry::Register<VromiStringData>("VromiStringData").Field("target", &VromiStringData::target);
    engine::TypeRegistry::Register<VromiTextSwitchCase>("VromiTextSwitchCase")
        .Field("keys", &VromiTextSwitchCase::keys)
        .Field("text", &VromiTextSwitchCase::text);
    engine::TypeRegistry::Register<VromiTextSwitchData>("VromiTextSwitchData")
        .Field("target", &VromiTextSwitchData::target)
        .Field("cases", &VromiTextSwitchData::cases)
        .Field("emptyText", &VromiTextSwitchData::emptyText)
        .Field("otherText", &VromiTextSwitchData::otherText);
    return true;
}();

// RegisterElement returns nothing; the comma operator runs it and then yields the true that the
// flag is initialised with.
const bool VromiElementEnableByValue::registered =
    (RegisterElement<VromiElementEnableByValue>("VromiElementEnableByValue"), true);
const bool VromiElementMeter::registered = (RegisterElement<VromiElementMeter>("VromiElementMeter"), true);
const bool VromiElementString::registered = (RegisterElement<VromiElementString>("VromiElementString"), true);
const bool VromiElementTextSwitch::registered =
    (RegisterElement<VromiElementTextSwitch>("VromiElementTextSwitch"), true);

// ---------------------------------------------------------------------------
// helpers

std::string VromiListItemData::Localize(const std::string& textOrKey) {
    // An empty lookup result counts as not found, so plain text passes through unchanged, and a
    // key whose text is empty shows the key itself.
    std::string found = TextLocale::GetTextByCompositeKey(ContentPath(textOrKey));
    return found.empty() ? textOrKey : found;
}

// Without a value the shown text stays as it is and the component is still returned. An empty
// string is a value and is set.
VromiText* VromiListItemData::SetText(engine::GameObject* target, const std::optional<std::string>& textOrKey) {
    VromiText* text = Own<VromiText>(target);
    if (text == nullptr) return nullptr;
    if (textOrKey.has_value()) text->set_Text(Localize(*textOrKey));
    return text;
}

VromiText* VromiListItemData::SetChildText(const std::string& childName, engine::GameObject* parent,
                                           const std::optional<std::string>& textOrKey) {
    if (parent == nullptr) return nullptr;
    engine::Transform* child = parent->get_transform()->Find(childName);
    return child == nullptr ? nullptr : SetText(child->get_gameObject(), textOrKey);
}

// The component is enabled and tinted even when no text is given, so this can also be used to
// recolour a text without changing it.
VromiText* VromiListItemData::SetText(engine::GameObject* target, const std::optional<std::string>& textOrKey,
                                      const engine::Color& color) {
    VromiText* text = SetText(target, textOrKey);
    if (text == nullptr) return nullptr;
    text->set_enabled(true);
    text->set_Color(color);
    return text;
}

// The pattern is looked up through the component's text key on each call rather than read from the
// shown text, where an earlier call has already replaced the placeholders. A pattern "{0}/{1}"
// with the arguments 3 and 10 shows "3/10".
void VromiListItemData::SetTextFormat(engine::GameObject* target, const std::vector<std::string>& args) {
    VromiText* text = Own<VromiText>(target);
    if (text == nullptr) return;
    std::vector<FormatArg> values(args.begin(), args.end());
    text->set_Text(CompositeFormat::Format(Localize(text->get_TextKey()), values));
}

void VromiListItemData::SetWidgetActive(engine::GameObject* target, bool active) {
    if (VromiWidget* widget = Own<VromiWidget>(target)) widget->set_Active(active);
}

// An empty tag means no change; it does not reset the tag.
void VromiListItemData::SetTag(engine::GameObject* target, const std::string& tag) {
    if (target != nullptr && !tag.empty()) target->set_tag(tag);
}

void VromiListItemData::SetMeterValue(engine::GameObject* target, float value) {
    if (VromiMeter* meter = Own<VromiMeter>(target)) meter->set_Value(value);
}

void VromiListItemData::SetSpriteTexture(engine::GameObject* target, engine::Texture2D* texture) {
    VromiSprite* sprite = Own<VromiSprite>(target);
    if (sprite == nullptr) return;
    sprite->set_Texture(texture);
    // Must follow set_Texture, so that the forced update works with the new texture.
    sprite->ForceUpdateMaterial();
}

void VromiListItemData::ClearSpriteTexture(engine::GameObject* target) {
    if (VromiSprite* sprite = Own<VromiSprite>(target)) sprite->set_Texture(nullptr);
}

// Goes through every widget component on the object, whereas SetWidgetActive changes just the one
// that GetComponent returns.
void VromiListItemData::HideWidgets(engine::GameObject* target) {
    if (target == nullptr) return;
    for (VromiWidget* widget : target->GetComponents<VromiWidget>()) {
        widget->set_Visible(false);
        widget->set_Active(false);
    }
}

void VromiListItemData::HideWidgets(const std::vector<engine::Ref<engine::GameObject>>& targets) {
    for (const auto& target : targets) HideWidgets(target.get());
}

void VromiListItemData::SetFlipbookFrames(engine::GameObject* target,
                                          const std::vector<engine::Ref<engine::Texture2D>>& frames) {
    if (VromiFlipbook* flipbook = Own<VromiFlipbook>(target)) flipbook->SetFrameTextures(frames);
}

void VromiListItemData::SetFlipbookTexture(engine::GameObject* target, engine::Texture2D* texture) {
    if (VromiFlipbook* flipbook = Own<VromiFlipbook>(target)) flipbook->SetFrameTexture(texture);
}

// The receiver interface is not a component type, so each component is tested with a dynamic_cast.
// An empty item is passed on as well, and a data-bound element answers it with Clear.
void VromiListItemData::SetItemOnReceivers(engine::GameObject* target, const std::any& item) {
    if (target == nullptr) return;
    // Plain receivers and data-bound elements alike, in component order.
    for (int i = 0; i < target->get_componentCount(); ++i)
        if (auto* receiver = dynamic_cast<IVromiItemReceiver*>(target->GetComponentAtIndex(i))) receiver->SetItem(item);
}

void VromiListItemData::SetListItems(engine::GameObject* target, const std::vector<std::any>& items) {
    if (VromiList* list = Own<VromiList>(target)) list->SetItems(items);
}

// A state passed without a value is left as it is, so one of the two can change without knowledge
// of the other.
void VromiListItemData::SetButtonState(engine::GameObject* target, std::optional<bool> disabled,
                                       std::optional<bool> selected) {
    VromiButton* button = Own<VromiButton>(target);
    if (button == nullptr) return;
    if (disabled.has_value()) button->set_Disabled(*disabled);
    if (selected.has_value()) button->set_Selected(*selected);
}

void VromiListItemData::SetButtonClickActions(engine::GameObject* target, std::vector<std::string> actions) {
    if (VromiButton* button = Own<VromiButton>(target)) button->clickActions = std::move(actions);
}

// ---------------------------------------------------------------------------
// trigger

void VromiComponentTrigger::Trigger(engine::GameObject* object, bool includeInactive) const {
    if (object == nullptr) return;
    // The active check comes right before each Redraw, not when the elements are gathered:
    // redrawing one element may switch objects off, and elements on those are then skipped.
    const auto redraw = [](auto&& found) {
        for (VromiElementBase* element : found)
            if (element->get_gameObject()->get_activeInHierarchy()) element->Redraw();
    };
    // Kinds run in the order listed and unknown numbers are ignored. Listing both 0 and 1 redraws
    // an enable-by-value element twice, since it is also an element.
    for (const int kind : kinds) {
        if (kind == static_cast<int>(VromiTriggerKind::EnableByValueElements)) {
            std::vector<VromiElementBase*> found;
            for (auto* e : object->GetComponentsInChildren<VromiElementEnableByValue>(includeInactive)) found.push_back(e);
            redraw(found);
        } else if (kind == static_cast<int>(VromiTriggerKind::Elements)) {
            redraw(object->GetComponentsInChildren<VromiElementBase>(includeInactive));
        }
    }
}

// The extra targets are searched without inactive objects, whatever the switch asked for on its
// own objects.
void VromiComponentTrigger::TriggerAll() const {
    for (const auto& object : extraTargets) Trigger(object.get(), false);
}

// ---------------------------------------------------------------------------
// enable by value

const VromiEnableByValueCase* VromiEnableByValueData::FindCase(const std::string& value) const {
    return FirstCaseWithKey(cases, value);
}

void VromiEnableByValueData::ApplyItem(const std::any& item) {
    VromiListItemData::ApplyItem(item);
    if (const std::string* value = AsString(item)) {
        // An empty text has the same effect as Clear, so an empty string among a case's keys is
        // never looked up.
        if (!value->empty())
            Switch(FindCase(*value), false);
        else
            Switch(nullptr, true);
        return;
    }
    // An item that is not text, such as an int 3, counts as a value that no case matches, not as
    // an empty one.
    Switch(nullptr, false);
}

void VromiEnableByValueData::Apply(engine::GameObject* object, bool state) const {
    const auto widgetSet = [this, state](VromiWidget* widget) {
        switch (static_cast<VromiEnableTarget>(target)) {
            case VromiEnableTarget::WidgetActive:
                widget->set_Active(state);
                break;
            case VromiEnableTarget::WidgetTouchable:
                widget->set_Touchable(state);
                break;
            case VromiEnableTarget::ButtonSelected:
                // The button container is looked up on the widget's object, so an object with a
                // container but no widget is not reached.
                if (auto* button = widget->get_gameObject()->GetComponent<VromiButtonContainer>())
                    button->set_Selected(state);
                break;
            default:
                break;
        }
    };
    // Activation acts on the object alone; includeChildren has no part in it, because inactivity
    // already extends to everything below.
    if (target == static_cast<int>(VromiEnableTarget::GameObjectActive)) {
        object->SetActive(state);
        return;
    }
    // Numbers outside the enum leave the object untouched, before any widget is searched for.
    if (target < 1 || target > 3) return;
    if (!includeChildren) {
        if (VromiWidget* widget = object->GetComponent<VromiWidget>()) widgetSet(widget);
        return;
    }
    // The search includes inactive children, so their widgets already have the right state when
    // they are activated later.
    for (VromiWidget* widget : object->GetComponentsInChildren<VromiWidget>(true)) widgetSet(widget);
}

// Three outcomes: a matched value turns on its case and valueObjects; an unmatched value turns on
// valueObjects and noMatchObjects; an empty one turns on emptyObjects alone. Everything else goes
// to the off list.
void VromiEnableByValueData::Switch(const VromiEnableByValueCase* selected, bool isEmpty) {
    std::vector<engine::GameObject*> on, off;
    const auto add = [](std::vector<engine::GameObject*>& list, const std::vector<engine::Ref<engine::GameObject>>& objects) {
        for (const auto& object : objects) list.push_back(object.get());
    };
    // Cases are told apart by address, so the selected case must be an entry of this vector; a
    // copy with equal keys would turn nothing on.
    for (const VromiEnableByValueCase& c : cases) add(&c == selected ? on : off, c.objects);
    const bool shown = selected != nullptr || !isEmpty;
    add(shown ? off : on, emptyObjects);
    add(shown ? on : off, valueObjects);
    add(selected != nullptr || isEmpty ? off : on, noMatchObjects);
    // Off goes before on because, with includeChildren, switching off a parent also switches off
    // widgets of a child that should be shown, and the second pass restores them. An object on
    // both lists is skipped here, so it is not turned off and on again.
    for (engine::GameObject* object : off) {
        if (object == nullptr || std::find(on.begin(), on.end(), object) != on.end()) continue;
        Apply(object, false);
        trigger.Trigger(object, includeChildren);
    }
    for (engine::GameObject* object : on) {
        if (object == nullptr) continue;
        Apply(object, true);
        trigger.Trigger(object, includeChildren);
    }
    // Runs last, so the extra targets redraw once all listed objects have their final state.
    trigger.TriggerAll();
}

// ---------------------------------------------------------------------------
// meter, string, text switch

void VromiMeterData::ApplyItem(const std::any& item) {
    VromiListItemData::ApplyItem(item);
    if (valueIsRatio) {
        // The cast is exact, so an int 1 is logged as a wrong type and not taken as a full meter.
        const auto* ratio = std::any_cast<float>(&item);
        if (ratio == nullptr) return LogInvalidCast("the meter's ratio is not a float");
        SetMeterValue(target.get(), *ratio);
        return;
    }
    const auto* count = std::any_cast<std::int32_t>(&item);
    if (count == nullptr) return LogInvalidCast("the meter's value is not an int");
    std::int32_t maximum = maxValue;
    // A key takes precedence over maxValue. The maximum is read when an item is applied and is not
    // listened to, so a later change under the key shows with the next item.
    if (!maxKey.empty()) {
        VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance();
        const VromiPersistentDataCache::Value stored = cache != nullptr ? cache->GetValue(maxKey) : nullptr;
        // A missing cache, a missing value and a value of another type all end as null here and
        // share the log message below.
        const auto* typed = stored != nullptr ? std::any_cast<std::int32_t>(stored.get()) : nullptr;
        if (typed == nullptr) return LogInvalidCast("the maximum under '" + maxKey + "' is not an int");
        maximum = *typed;
    }
    // Both sides become floats before the division: 3 of 4 gives 0.75, where integers would give
    // 0, and a maximum of 0 gives infinity or NaN instead of an integer division by zero.
    const float ratio = static_cast<float>(*count) / static_cast<float>(maximum);
    // 0 over 0 is no fill (a count over 0 is full, as the meter clamps infinity).
    SetMeterValue(target.get(), std::isnan(ratio) ? 0.0f : ratio);
}

void VromiStringData::ApplyItem(const std::any& item) {
    VromiListItemData::ApplyItem(item);
    const std::optional<std::string> text = ItemText(item);
    // An item of an unsupported kind leaves the previous text standing. So does an empty item, as
    // this data does not override Clear.
    if (!text.has_value()) return;
    SetText(target.get(), Localize(*text));
}

const VromiTextSwitchCase* VromiTextSwitchData::FindCase(const std::string& value) const {
    return FirstCaseWithKey(cases, value);
}

void VromiTextSwitchData::ApplyItem(const std::any& item) {
    VromiListItemData::ApplyItem(item);
    const std::string* value = AsString(item);
    // otherText is for items that are not text at all, for example a number.
    if (value == nullptr) {
        SetText(target.get(), otherText);
        return;
    }
    if (value->empty()) {
        SetText(target.get(), emptyText);
        return;
    }
    // A text that no case lists leaves the shown text unchanged.
    if (const VromiTextSwitchCase* found = FindCase(*value)) SetText(target.get(), found->text);
}

}  // namespace game
