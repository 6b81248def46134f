/*
 * Turns amounts, times and progress into display text, switches cameras and music between menu and
 * gameplay, and places, fits and colours widgets and models. Lookups through GetText prefer
 * entries set with SetText over the main table; FormatTimeSpan and the megabyte part of the
 * download text ask TextLocale directly and so bypass those entries. Patterns are filled by
 * Format, which falls back to the raw pattern. The camera that ActivateAppRootCamera returns is
 * what DeactivateAppRootCamera takes to undo the switch, and both reach the gameplay cameras
 * through the same rig helper.
 */
#include "store/UiHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "app/AppRoot.h"
#include "content/ContentPath.h"
#include "content/ContentStore.h"
#include "core/CompositeFormat.h"
#include "core/MathUtil.h"
#include "core/ResourceUtils.h"
#include "core/TransformUtils.h"
#include "core/Utf8.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/LayerMask.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "gamedata/ItemDefinition.h"
#include "gamedata/GameDatabase.h"
#include "missions/MissionSession.h"
#include "screens/GameFlowScreen.h"
#include "screens/UiFrame.h"
#include "vromi/VromiActionDispatch.h"
#include "services/TextLocale.h"
#include "services/SceneObjectUtils.h"
#include "vromi/VromiFont.h"
#include "vromi/VromiRenderTarget.h"
#include "vromi/VromiText.h"
#include "weapons/ShooterRig.h"
#include "vromi/VromiWidget.h"

namespace game {

namespace {

constexpr std::int64_t kTicksPerHour = TimeSpan::kTicksPerMinute * 60;
constexpr std::int64_t kTicksPerDay = kTicksPerHour * 24;

std::unordered_map<std::string, std::string>& Texts() {
    static std::unordered_map<std::string, std::string> texts;
    return texts;
}

// A content pattern that does not format is shown as it is rather than failing the screen.
std::string Format(const std::string& pattern, std::initializer_list<FormatArg> args) {
    try {
        return CompositeFormat::Format(pattern, std::span<const FormatArg>(args.begin(), args.size()));
    } catch (const engine::FormatException&) {
        return pattern;
    }
}

// The division cuts toward zero, and the smaller parts below are remainders within the next larger
// unit: 26 hours give 1 day and 2 hours. A negative span yields negative parts, which is why
// SpanText splits the magnitude.
int Days(TimeSpan span) { return static_cast<int>(span.ticks / kTicksPerDay); }
int Hours(TimeSpan span) { return static_cast<int>(span.ticks / kTicksPerHour % 24); }
int Minutes(TimeSpan span) { return static_cast<int>(span.ticks / TimeSpan::kTicksPerMinute % 60); }
int Seconds(TimeSpan span) { return static_cast<int>(span.ticks / TimeSpan::kTicksPerSecond % 60); }
double TotalHours(TimeSpan span) { return static_cast<double>(span.ticks) / 3.6e10; }

// [-][d.]hh:mm:ss[.fffffff]
std::string SpanText(TimeSpan span) {
    // The sign is printed apart, so the parts are taken from the magnitude. Minus 90 minutes
    // becomes -01:30:00, and a day and half a second becomes 1.00:00:00.5000000.
    const std::int64_t ticks = std::llabs(span.ticks);
    const TimeSpan magnitude{ticks};
    char buffer[48];
    const int days = Days(magnitude);
    const long fraction = static_cast<long>(ticks % TimeSpan::kTicksPerSecond);
    int length = std::snprintf(buffer, sizeof buffer, "%s", span.ticks < 0 ? "-" : "");
    if (days != 0) length += std::snprintf(buffer + length, sizeof buffer - length, "%d.", days);
    length += std::snprintf(buffer + length, sizeof buffer - length, "%02d:%02d:%02d", Hours(magnitude),
                            Minutes(magnitude), Seconds(magnitude));
    if (fraction != 0) std::snprintf(buffer + length, sizeof buffer - length, ".%07ld", fraction);
    return buffer;
}

// The code points of UTF-8 text; a byte that starts no valid sequence stands for itself.
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many continuation bytes follow: 110 means one, 1110
        // two, 11110 three. ASCII gives 0 and other bytes -1, and both take the branch below that
        // passes the single byte on.
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        bool valid = extra > 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!valid) {
            points.push_back(lead);
            ++i;
            continue;
        }
        // Masks off the length bits of the lead. For the bytes C3 A9 the lead leaves 3; shifted by
        // six and joined with 29 hex it gives E9 hex, the letter é.
        char32_t point = lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return points;
}

void SetMenuCamera(engine::Camera& camera, bool on) {
    camera.set_enabled(on);
    if (engine::GameObject* child = TransformUtils::FindByName(camera.get_gameObject(), UiHelpers::kMenuCameraChild))
        child->SetActive(on);
}

// The rig's own camera (when it has one) and its world camera.
void SetRigCameras(bool on) {
    if (!ShooterRig::get_Exists()) return;
    ShooterRig* rig = ShooterRig::get_Instance();
    if (engine::Camera* camera = rig->get_Camera()) camera->set_enabled(on);
    if (engine::Camera* world = rig->get_WorldCamera()) world->set_enabled(on);
}

}  // namespace

// ---- texts

std::string UiHelpers::Localize(const std::string& key) {
    if (key.empty()) return key;
    std::string text = GetText(key);
    // An unknown key comes out in the missing-text pattern, which makes it visible on screen; so
    // does a key whose set text is empty.
    return text.empty() ? Format(kMissingTextPattern, {key}) : text;
}

std::string UiHelpers::LocalizeVariant(const std::string& key) {
    if (key.empty()) return key;
    std::string variant = GetText(key + kPluralSuffix);
    return variant.empty() ? Localize(key) : variant;
}

// Spans below an hour use the minutes pattern, whole hours the hours pattern, and the rest both
// numbers: 30 minutes gives 30, 2 hours gives 2, and 90 minutes gives 1 and 30. Seconds are cut
// off but still count against a whole hour, so 2 hours and 30 seconds gives 2 and 0. A missing
// pattern falls back to the clock form of SpanText.
std::string UiHelpers::FormatDuration(TimeSpan span) {
    const double totalHours = TotalHours(span);
    if (totalHours < 1.0) {
        const std::string pattern = GetText(kMinutesKey);
        if (pattern.empty()) return SpanText(span);
        return Format(pattern, {static_cast<int>(static_cast<double>(span.ticks) / 6e8)});
    }
    const int wholeHours = static_cast<int>(totalHours);
    if (static_cast<double>(wholeHours) != totalHours) {
        const std::string pattern = GetText(kHoursMinutesKey);
        if (pattern.empty()) return SpanText(span);
        return Format(pattern, {wholeHours, Minutes(span)});
    }
    const std::string pattern = GetText(kHoursKey);
    if (pattern.empty()) return SpanText(span);
    return Format(pattern, {wholeHours});
}

std::string UiHelpers::FormatTimeSpan(TimeSpan span, const std::string& label) {
    // From one day on the long pattern takes over, and the hours are what is left of the day: 26
    // hours, 3 minutes and 4 seconds fill in 1, 2, 3 and 4 after the label.
    if (Days(span) < 1)
        return Format(TextLocale::GetText(kMainTable, kShortTimeSpanKey), {label, Hours(span), Minutes(span), Seconds(span)});
    return Format(TextLocale::GetText(kMainTable, kLongTimeSpanKey),
                  {label, Days(span), Hours(span), Minutes(span), Seconds(span)});
}

std::string UiHelpers::FormatPrice(std::int64_t amount, const ItemDefinition* currency) {
    if (currency == nullptr) return {};
    return FormatAmount(amount, currency->GetId());
}

std::string UiHelpers::FormatAmount(std::int64_t amount, const std::string& currencyId) {
    if (currencyId.empty()) return {};
    return Format(kPricePattern, {FormatArg(amount).ToText(kAmountFormat), currencyId});
}

std::string UiHelpers::FormatNumber(float value) {
    std::string text = FormatArg(value).ToText();
    if (text.find('.') != std::string::npos) text = FormatArg(value).ToText(kNumberFormat);
    return text;
}

// A zero bonus gives the bare value without colour. Otherwise value and bonus are joined before
// the stat pattern and the whole is coloured. The bonus pattern is applied to a positive bonus
// alone, as a negative number brings its own minus sign: 10 with -2 becomes 10-2.
std::string UiHelpers::FormatStatWithBonus(float value, float bonus, const engine::Color& positive,
                                           const engine::Color& negative) {
    if (bonus == 0.0f) return Format(kStatPattern, {FormatNumber(value)});
    std::string bonusText = FormatNumber(bonus);
    engine::Color colour = negative;
    if (bonus > 0.0f) {
        bonusText = Format(kBonusPattern, {bonusText});
        colour = positive;
    }
    return ColorizeText(Format(kStatPattern, {FormatNumber(value) + bonusText}), engine::Color32(colour));
}

std::string UiHelpers::FormatStatWithBonus(const engine::Vector2& value, const engine::Vector2& bonus,
                                           const engine::Color& positive, const engine::Color& negative) {
    return FormatStatWithBonus(value.y, bonus.y, positive, negative);
}

std::string UiHelpers::ColorizeText(const std::string& text, const engine::Color32& colour) {
    return Format(kColourPattern, {FormatArg(static_cast<int>(colour.r)).ToText(kByteFormat),
                                   FormatArg(static_cast<int>(colour.g)).ToText(kByteFormat),
                                   FormatArg(static_cast<int>(colour.b)).ToText(kByteFormat), text});
}

// The text lives in one static string, so a returned reference shows the new text after the next
// call; copy it to keep it.
const std::string& UiHelpers::FormatDownloadProgress(std::int64_t totalBytes, float fraction) {
    static std::string builder;
    builder.clear();
    const std::string pattern = TextLocale::GetTextByCompositeKey(ContentPath(kDownloadProgressPath));
    // The factor is one over 1048576, so 52428800 bytes are 50 megabytes, and a fraction of 0.5
    // fills in 25 and 50.
    const float megabytes = static_cast<float>(totalBytes) * 9.536743e-7f;
    builder += Format(pattern, {megabytes * fraction, megabytes});
    return builder;
}

const std::string& UiHelpers::FormatDownloadProgress(std::int64_t totalBytes, float fraction, float secondsRemaining) {
    static std::string full;
    full = FormatDownloadProgress(totalBytes, fraction);
    const std::string percentPattern = GetText(kDownloadPercentKey);
    if (!percentPattern.empty()) {
        // Cut down, so a download shows 100 only once it is complete.
        const float clamped = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
        full += ' ';
        full += Format(percentPattern, {static_cast<int>(clamped * 100.0f)});
    }
    if (secondsRemaining > 0.0f) {
        full += ' ';
        full += FormatDuration(TimeSpan::FromSeconds(secondsRemaining));
    }
    return full;
}

engine::Color UiHelpers::WithAlpha(engine::Color colour, float alpha) {
    colour.a = alpha;
    return colour;
}

std::string UiHelpers::FilterToCharacterMap(const char* text, const VromiFont* map) {
    if (text == nullptr) return {};
    if (map == nullptr) return text;
    std::string filtered;
    // Glyph keys have 16 bits, so a code point above FFFF is dropped first; the cast would
    // otherwise fold it onto another character's key.
    for (char32_t point : CodePoints(text))
        if (point <= 0xFFFF && map->glyphs.contains(static_cast<std::uint16_t>(point))) AppendUtf8(filtered, point);
    return filtered;
}

// ---- null-safe switches

void UiHelpers::SetDisplayMode(VromiWidget* widget, int mode) {
    if (widget != nullptr) widget->set_DisplayMode(mode);
}

void UiHelpers::SetActiveSafe(engine::GameObject* object, bool active) { ResourceUtils::SetActiveSafe(object, active); }

void UiHelpers::PlayParticles(engine::GameObject* object, bool restart) {
    if (object == nullptr) return;
    for (engine::ParticleSystem* particles : object->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        if (restart) particles->Stop();
        particles->Play();
    }
}

bool UiHelpers::IsBehaviourLive(const engine::Behaviour* behaviour) {
    return behaviour != nullptr && behaviour->IsAlive() && behaviour->get_enabled() &&
           behaviour->get_gameObject()->get_activeInHierarchy();
}

// ---- views

engine::Camera* UiHelpers::ActivateAppRootCamera() {
    AppRoot* root = AppRoot::get_Exists() ? AppRoot::get_Instance() : nullptr;
    engine::Camera* camera = root != nullptr ? root->get_Camera() : nullptr;
    // Without a root or its camera nothing is switched and the rig's cameras stay as they are;
    // DeactivateAppRootCamera accepts the null returned here.
    if (camera == nullptr) return nullptr;
    SetMenuCamera(*camera, true);
    SetRigCameras(false);
    return camera;
}

void UiHelpers::DeactivateAppRootCamera(engine::Camera* camera) {
    if (camera == nullptr) return;
    SetMenuCamera(*camera, false);
    // The rig's cameras return only when the root's flag asks for it; otherwise they keep the
    // state they had.
    if (AppRoot::get_Exists() && AppRoot::get_Instance()->get_RestoreShooterView()) SetRigCameras(true);
}

void UiHelpers::SetGameplayViewEnabled(bool on) {
    SetRigCameras(on);
    if (!AppRoot::get_Exists()) return;
    AppRoot* root = AppRoot::get_Instance();
    const MissionSession* session = root->get_MissionSession();
    // A mission that is set up keeps its current music; only the cameras change then.
    if (session != nullptr && session->get_IsMissionSetUp()) return;
    if (on) root->PlayMissionMusic();
    else AppRoot::PlayMusicTrack2();
}

void UiHelpers::CaptureToRenderTarget(VromiRenderTarget* widget, const std::vector<engine::GameObject*>& objects) {
    if (widget == nullptr) return;
    // The layer is remembered here and put back last, after the widget is inactive again, so the
    // capture layer holds just for the render.
    const int layer = widget->get_Layer();
    widget->set_Layer(engine::LayerMask::NameToLayer(kCaptureLayerName));
    widget->set_Visible(true);
    widget->set_Active(true);
    // Hidden so they stay out of the picture. They are switched on again afterwards regardless of
    // their earlier state, so pass objects that are meant to be active.
    for (engine::GameObject* object : objects) ResourceUtils::SetActiveSafe(object, false);
    std::vector<engine::Camera*> cameras;
    cameras.reserve(4);
    // The list keeps this order: the rig's world camera, the rig's own, the root's camera, the
    // root's view camera. With none added the render is skipped, but the objects and the layer are
    // still restored.
    if (ShooterRig::get_Exists()) {
        const ShooterRig* rig = ShooterRig::get_Instance();
        (void)AddIfLive(rig->get_WorldCamera(), cameras);
        (void)AddIfLive(rig->get_Camera(), cameras);
    }
    if (AppRoot::get_Exists()) {
        const AppRoot* root = AppRoot::get_Instance();
        (void)AddIfLive(root->get_Camera(), cameras);
        (void)AddIfLive(root->get_ViewCamera(), cameras);
    }
    if (!cameras.empty()) widget->RenderCameras(cameras);
    widget->set_Active(false);
    for (engine::GameObject* object : objects) ResourceUtils::SetActiveSafe(object, true);
    widget->set_Layer(layer);
}

void UiHelpers::GoToLocation(const std::string& sceneName, const std::optional<std::string>& subLocationName) {
    if (UiFrame::get_Exists()) UiFrame::SetPanelVisible(true);
    // An unknown scene name changes no selection; the close action at the end is sent all the
    // same.
    if (GameDatabase::get_Instance().FindLocation(sceneName) != nullptr) {
        if (GameFlowScreen::get_Exists()) {
            GameFlowScreen::get_Instance()->SelectLocation(sceneName, subLocationName.value_or(std::string()));
        } else if (MissionSession* session = AppRoot::FindMissionSession()) {
            session->SetLocationSceneName(sceneName);
            session->set_SubLocationName(subLocationName);
            GameFlowScreen::SendScreenAction(nullptr);
        }
    }
    (void)VromiActionDispatch::SendAction(kCloseAction, nullptr, {});
}

float UiHelpers::RemapToViewAngle(float value) { return MathUtil::RemapClamped(value, 0.5f, 0.8f, 35.0f, 55.0f); }

// ---- layout

float UiHelpers::GetLeftEdgeX(const VromiWidget* widget) {
    return widget->get_transform()->get_position().x - widget->get_Size().x / 2.0f;
}

void UiHelpers::PlaceAfterEntry(const VromiText* anchor, int index, VromiWidget* widget, float gap) {
    if (anchor == nullptr) return;
    float x = GetLeftEdgeX(anchor);
    if (index >= 0 && static_cast<std::size_t>(index) < anchor->lines.size())
        x += anchor->lines[static_cast<std::size_t>(index)].width + gap;
    if (widget == nullptr) return;
    engine::Transform* transform = widget->get_transform();
    const engine::Vector3 position = transform->get_position();
    transform->set_position({x + widget->get_Size().x / 2.0f, position.y, position.z});
}

// Scales the model to the box's width and height, lines it up with the box, then adds a black copy
// under the same pivot, shifted by the offset. Without a box the model keeps unit scale and the
// pivot its place, and the copy is still made.
void UiHelpers::FitCloneInCollider(const engine::Vector3& offset, engine::GameObject* model, engine::Transform* pivot,
                                   engine::BoxCollider* box) {
    if (model == nullptr || pivot == nullptr) return;
    engine::Transform* boxTransform = box != nullptr ? box->get_transform() : nullptr;
    if (boxTransform != nullptr) pivot->set_position(boxTransform->get_position());
    engine::Transform* modelTransform = model->get_transform();
    modelTransform->set_parent(pivot);
    modelTransform->set_localPosition(engine::Vector3::zero);
    modelTransform->set_localScale(engine::Vector3::one);
    modelTransform->set_localRotation(engine::Quaternion::identity);
    engine::Bounds bounds = SceneObjectUtils::GetWorldMeshBounds(model);
    if (boxTransform != nullptr) {
        const engine::Vector3 boxSize = box->get_size();
        const engine::Vector3 modelSize = bounds.get_size();
        // A flat or empty model has no size to fit by along that axis.
        float scale = 0.0f;
        // The smaller ratio wins so that neither width nor height overflows; depth is ignored. A
        // model 4 by 4 in a box 2 by 3 gives 0.5 and 0.75, so the scale is 0.5.
        if (modelSize.x > 0.0f) scale = boxSize.x / modelSize.x;
        if (modelSize.y > 0.0f) scale = scale > 0.0f ? std::min(scale, boxSize.y / modelSize.y) : boxSize.y / modelSize.y;
        if (scale > 0.0f) {
            modelTransform->set_localScale(modelTransform->get_localScale() * scale);
            bounds = SceneObjectUtils::GetWorldMeshBounds(model);
        }
        const engine::Vector3 p = boxTransform->TransformPoint(
            box->get_center() - engine::Vector3(boxSize.x / 2.0f, 0.0f, boxSize.z / 2.0f));
        const engine::Vector3 q =
            bounds.get_center() - engine::Vector3(bounds.get_size().x / 2.0f, 0.0f, bounds.get_size().z / 2.0f);
        // The model sits at the pivot's origin, so its position is also the pivot's, and moving
        // the pivot carries it along. The second line reads the position the first one left, so
        // the x and y shifts add up; z is not shifted.
        pivot->set_position(modelTransform->get_position() + engine::Vector3(p.x - q.x, 0.0f, 0.0f));
        pivot->set_position(modelTransform->get_position() + engine::Vector3(0.0f, p.y - q.y, 0.0f));
    }
    // An earlier copy is removed first, so repeated calls do not pile up copies.
    if (engine::Transform* old = pivot->Find(kCloneName)) engine::Object::DestroyImmediate(old->get_gameObject());
    auto* clone = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(model));
    if (clone == nullptr) return;
    clone->set_name(kCloneName);
    engine::Transform* cloneTransform = clone->get_transform();
    cloneTransform->set_parent(pivot);
    cloneTransform->set_localPosition(modelTransform->get_localPosition() + offset);
    cloneTransform->set_localScale(modelTransform->get_localScale());
    cloneTransform->set_localRotation(modelTransform->get_localRotation());
    engine::Shader* shader = engine::Shader::Find(kCloneShaderName);
    for (engine::Renderer* renderer : clone->GetComponentsInChildren<engine::Renderer>(true)) {
        engine::Material* material = renderer->get_material();
        if (material == nullptr) continue;
        if (shader != nullptr) material->set_shader(shader);
        material->set_color(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    }
}

// Paints the object and its descendants depth first and returns the former colour of the first
// widget met, so an object's own widget comes before its children's. The walk goes on after that
// colour is found, and the result is empty when there is no widget.
std::optional<engine::Color> UiHelpers::SetColorRecursive(engine::GameObject* object, const engine::Color& colour) {
    std::optional<engine::Color> first;
    if (object == nullptr) return first;
    if (auto* widget = object->GetComponent<VromiWidget>()) {
        first = widget->get_Color();
        widget->set_Color(colour);
    }
    engine::Transform* transform = object->get_transform();
    for (int i = 0; i < transform->get_childCount(); ++i) {
        std::optional<engine::Color> child = SetColorRecursive(transform->GetChild(i)->get_gameObject(), colour);
        if (!first) first = child;
    }
    return first;
}

// ---- main string table

void UiHelpers::SetText(const std::string& key, std::string text) { Texts()[key] = std::move(text); }

void UiHelpers::ClearTexts() { Texts().clear(); }

std::string UiHelpers::GetText(const std::string& key) {
    if (key.empty()) return {};
    // Entries set at run time come before the table; one set to an empty string is returned empty,
    // which Localize treats as missing.
    if (const auto found = Texts().find(key); found != Texts().end()) return found->second;
    std::string text = TextLocale::GetText(kMainTable, key);
    // Before the content store, the bundle answers a key it lacks with the key itself.
    if (ContentStore::get_Instance() == nullptr && text == key) return {};
    return text;
}

}  // namespace game
