/*
 * Turns the markup in a widget's UTF-16 text into a list of tags and answers what applies at a
 * given index. ParseTags drops the old tags, walks the text once and tries each opener at each
 * index, so the list stays ordered by start, and ColorAt and ScaleAt use that order to stop early.
 * A closer is paired with the newest span still open. An image tag also holds a scene object and
 * sometimes a cached resource, which has to be given back when the tags are cleared or the widget
 * is destroyed.
 */
#include <charconv>
#include <string>

#include "content/ContentStore.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "presentation/DeviceResourceCache.h"
#include "services/SceneObjectUtils.h"
#include "vromi/VromiAssetSlot.h"
#include "vromi/VromiText.h"

namespace game {
namespace {

// The value of one hexadecimal digit in either case, so both 'b' and 'B' give 11. Anything else
// gives -1, which ParseColor tests for before it uses the number.
int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// The number in `units` (ASCII only), read whole; false for anything else. Read
// with '.' as the decimal point in every language: the ',' between the two numbers
// of a scale tag leaves a culture's decimal comma no room, and the same text must
// scale alike on every device.
bool ReadFloat(std::u16string_view units, float& value) {
    std::string ascii;
    for (char16_t c : units) {
        if (c > 0x7F) return false;
        ascii.push_back(static_cast<char>(c));
    }
    if (ascii.empty()) return false;
    const char* first = ascii.data();
    const char* last = first + ascii.size();
    if (*first == '+') ++first;
    const auto result = std::from_chars(first, last, value);
    // A number followed by other characters, such as "1.5x", stops short of last and is refused.
    return result.ec == std::errc() && result.ptr == last;
}

std::string ToUtf8(std::u16string_view units) {
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t code = units[i];
        // A high surrogate followed by a low one is joined into one code point, and ++i uses up
        // the second unit: D83D DE00 gives 10000 + F400 + 200 = 1F600 in hexadecimal. The check of
        // i + 1 keeps a text that ends in a high surrogate from being read past its end.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

int Size(std::u16string_view text) {
    return static_cast<int>(text.size());
}

}  // namespace

// ---------------------------------------------------------------------------
// tags

bool VromiTextTag::ParseColor(std::u16string_view text, int s) {
    // The colour is eight hexadecimal digits straight after the opener, then '>'. The caller has
    // matched the opener at s. Testing close against the length first also covers the digit reads,
    // since they all lie before close.
    const int digits = s + Size(VromiText::kColorOpener);
    const int close = digits + 8;
    if (close >= Size(text) || text[static_cast<std::size_t>(close)] != u'>') return false;
    float channels[4];
    for (int pair = 0; pair < 4; ++pair) {
        const int high = HexDigit(text[static_cast<std::size_t>(digits + pair * 2)]);
        const int low = HexDigit(text[static_cast<std::size_t>(digits + pair * 2 + 1)]);
        if (high < 0 || low < 0) return false;
        // Pairs come in the order red, green, blue, alpha; "80" is 8 * 16 + 0 = 128, about 0.502.
        channels[pair] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    // The tag is written only once every digit has passed, so a failed parse leaves it as it was.
    kind = ColorSpan;
    start = s;
    end = close;
    color = engine::Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

bool VromiTextTag::ParseScale(std::u16string_view text, int s) {
    const std::size_t close = text.find(u'>', static_cast<std::size_t>(s));
    if (close == std::u16string_view::npos || close == static_cast<std::size_t>(s)) return false;
    const std::size_t from = static_cast<std::size_t>(s) + VromiText::kScaleOpener.size();
    if (close < from) return false;
    const std::u16string_view numbers = text.substr(from, close - from);
    const std::size_t comma = numbers.find(u',');
    // Exactly one comma is allowed: "1.5,2" gives x 1.5 and y 2, while "2" and "1,2,3" are no tag.
    // An empty half fails in ReadFloat.
    if (comma == std::u16string_view::npos || numbers.find(u',', comma + 1) != std::u16string_view::npos) return false;
    scale = engine::Vector2(1.0f, 1.0f);
    float x = 0.0f;
    float y = 0.0f;
    if (!ReadFloat(numbers.substr(0, comma), x) || !ReadFloat(numbers.substr(comma + 1), y)) return false;
    scale = engine::Vector2(x, y);
    kind = ScaleSpan;
    start = s;
    end = static_cast<int>(close);
    return true;
}

bool VromiTextTag::ParseImage(std::u16string_view text, int s) {
    if (ContentStore::get_Instance() == nullptr) return false;
    const std::size_t from = static_cast<std::size_t>(s) + VromiText::kImageOpener.size();
    const std::size_t close = text.find(u'>', from);
    if (close == std::u16string_view::npos || close == from) return false;
    const std::string name = ToUtf8(text.substr(from, close - from));
    const std::shared_ptr<VromiAssetSlot> slot =
        ContentStore::LoadRecord<VromiAssetSlot>(VromiText::kImageFolder, name);
    if (slot == nullptr) return false;
    // A slot without a valid texture path (folder and name) shows its own asset, held
    // in the device resource cache.
    const bool fromCache = ContentPath::IsInvalid(slot->path);
    engine::Texture2D* texture = nullptr;
    std::string held;
    if (fromCache) {
        const std::string folder(VromiText::kImageFolder);
        (void)slot->Load(folder);
        held = slot->ResourceName(folder);
        // From here on the entry is held. The early return gives it back itself; otherwise the
        // name goes into resourceName and the release is left to ClearTags or OnDestroy.
        const DeviceResourceEntry* entry = DeviceResourceCache::Acquire(held);
        if (entry == nullptr || entry->get_Asset() == nullptr) {
            if (entry != nullptr) DeviceResourceCache::Release(held);
            return false;
        }
        texture = dynamic_cast<engine::Texture2D*>(entry->get_Asset());
    }
    kind = Image;
    start = s;
    end = static_cast<int>(close);
    resourceName = held;
    // The object is created after the last check that can fail, so a refused tag leaves nothing in
    // the scene.
    engine::GameObject* object = engine::GameObject::Create(std::string(VromiText::kImageObjectPrefix) + slot->key);
    object->AddComponent<engine::MeshFilter>();
    object->AddComponent<engine::MeshRenderer>();
    auto* widget = object->AddComponent<VromiWidget>();
    if (fromCache)
        widget->set_Texture(texture);
    else
        widget->SetTexture(slot->path.ToString());
    image = object;
    return true;
}

// ---------------------------------------------------------------------------
// parsing and queries

bool VromiText::MatchAt(std::u16string_view value, int index, std::u16string_view token) {
    if (token.empty()) return true;
    if (index < 0 || static_cast<std::size_t>(index) + token.size() > value.size()) return false;
    return value.substr(static_cast<std::size_t>(index), token.size()) == token;
}

bool VromiText::IsWhiteSpace(char16_t c) {
    if ((c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0x20 || c == 0xA0 || c == 0x1680) return true;
    if (c >= 0x2000 && c <= 0x200A) return true;
    return c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

void VromiText::ClearTags() {
    for (VromiTextTag& tag : tags) {
        // The image object may be gone already, so it is looked up before it is destroyed. The
        // cached resource is released by name, whether or not the object still exists.
        if (engine::GameObject* object = tag.image.get()) SceneObjectUtils::SafeDestroy(object);
        if (!tag.resourceName.empty()) DeviceResourceCache::Release(tag.resourceName);
    }
    tags.clear();
}

void VromiText::OnDestroy() {
    // The image objects go with the widget; the resources they showed are given back.
    for (VromiTextTag& tag : tags) {
        if (!tag.resourceName.empty()) DeviceResourceCache::Release(tag.resourceName);
        // An emptied name keeps a later ClearTags from releasing the same resource twice.
        tag.resourceName.clear();
    }
    VromiWidget::OnDestroy();
}

void VromiText::ParseTags(std::u16string_view value) {
    ClearTags();
    const int length = Size(value);
    for (int i = 0; i < length; ++i) {
        if (MatchAt(value, i, kLineBreakMarker)) {
            VromiTextTag tag;
            tag.kind = VromiTextTag::LineBreak;
            tag.start = i;
            // Tag ends are inclusive. The marker covers i to i + 2, and whitespace after it joins
            // the tag: a marker at 5 followed by two spaces ends at 9.
            tag.end = i + 2;
            while (tag.end + 1 < length && IsWhiteSpace(value[static_cast<std::size_t>(tag.end + 1)])) ++tag.end;
            tags.push_back(tag);
        }
        if (MatchAt(value, i, kColorOpener)) {
            VromiTextTag tag;
            if (tag.ParseColor(value, i)) {
                tag.openIndex = i;
                tags.push_back(tag);
            }
        }
        if (MatchAt(value, i, kImageOpener)) {
            VromiTextTag tag;
            if (tag.ParseImage(value, i)) {
                engine::Transform* transform = tag.image->get_transform();
                transform->SetParent(get_transform(), false);
                transform->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
                transform->set_localRotation(engine::Quaternion::identity);
                tags.push_back(tag);
            }
        }
        if (MatchAt(value, i, kScaleOpener)) {
            VromiTextTag tag;
            if (tag.ParseScale(value, i)) {
                tag.openIndex = i;
                tags.push_back(tag);
            }
        }
        // A closer that comes before any tag makes no tag and stays ordinary text. Later ones are
        // recorded even when no span is open.
        if (MatchAt(value, i, kCloser) && !tags.empty()) {
            VromiTextTag tag;
            tag.kind = VromiTextTag::Closer;
            tag.start = i;
            tag.end = i + Size(kCloser) - 1;
            // Searching backwards closes the innermost span first. With a colour at 0, a scale at
            // 10 and closers at 30 and 40, the scale ends at 30 and the colour at 40; closeIndex
            // -1 marks a span still open.
            for (auto open = tags.rbegin(); open != tags.rend(); ++open) {
                const bool span = open->kind == VromiTextTag::ColorSpan || open->kind == VromiTextTag::ScaleSpan;
                if (span && open->closeIndex == -1) {
                    open->closeIndex = i;
                    break;
                }
            }
            tags.push_back(tag);
        }
    }
}

// The pointer leads into tags and is good only until the next ParseTags or ClearTags. Null means
// plain text.
const VromiTextTag* VromiText::FindTagAt(int index) const {
    for (const VromiTextTag& tag : tags)
        if (tag.start <= index && index <= tag.end) return &tag;
    return nullptr;
}

engine::Color VromiText::ColorAt(int index) const {
    for (const VromiTextTag& tag : tags) {
        // Tags are ordered by start, so none from here on can cover index. A span that was never
        // closed keeps closeIndex -1 and covers nothing.
        if (tag.start > index) break;
        if (tag.kind == VromiTextTag::ColorSpan && tag.openIndex <= index && index <= tag.closeIndex) return tag.color;
    }
    return get_Color();
}

engine::Vector2 VromiText::ScaleAt(int index) const {
    for (const VromiTextTag& tag : tags) {
        if (tag.start > index) break;
        if (tag.kind == VromiTextTag::ScaleSpan && tag.openIndex <= index && index <= tag.closeIndex) return tag.scale;
    }
    return {1.0f, 1.0f};
}

void VromiText::SetImagesVisible(bool value) {
    for (const VromiTextTag& tag : tags) {
        if (tag.kind != VromiTextTag::Image) continue;
        if (engine::GameObject* object = tag.image.get())
            if (auto* widget = object->GetComponent<VromiWidget>()) widget->set_Visible(value);
    }
}

}  // namespace game
