/*
 * Reads, writes, validates and describes data-asset documents: XML whose root element names a
 * registered class and whose record elements hold one child element per field. Reading parses the
 * bytes into a ParsedDocument, takes the class from the root, streams the tree through NodeReader
 * and stores each text by the Conversion that Classify chose for the field. Writing, the schema
 * and validation build on the same Classify, so a new field kind has to be added to these paths
 * together. A malformed document still yields the records completed before its fault.
 */
#include "gamedata/DataAssetReader.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>
#include <sstream>
#include <system_error>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include <pugixml.hpp>

#include "app/DataMemberCategoryAttribute.h"
#include "app/IDataRecordInit.h"
#include "engine/Color.h"
#include "engine/Color32.h"
#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Rect.h"
#include "engine/ScriptableObject.h"
#include "engine/TextAsset.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"
#include "services/EnumUtils.h"
#include "services/TextKey.h"
#include "storage/DateTime.h"

namespace game {

using engine::FieldInfo;
using engine::FieldKind;
using engine::FieldType;
using engine::TypeInfo;
using engine::TypeRegistry;

// ---------------------------------------------------------------------------
// Parsed documents and the fault that cut one.

namespace data_asset_detail {

// Being the largest value, it compares as beyond any fault offset. A start tag that the source
// cuts off therefore counts as incomplete in IsEmitted without a separate test.
constexpr std::size_t kNoOffset = std::numeric_limits<std::size_t>::max();

// The position of the '>' that ends the start tag whose name begins at `offset`
// (quoted attribute values skipped), or kNoOffset when the source ends first.
std::size_t StartTagEnd(std::string_view source, std::size_t offset, bool& selfClosing) {
    selfClosing = false;
    char quote = 0;
    for (std::size_t i = offset; i < source.size(); ++i) {
        const char c = source[i];
        // Inside quotes only the matching quote character counts, so a '>' or '/' within an
        // attribute value does not end the tag.
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            // For "<A/>" the name begins at offset 1 and the '>' lies at 3; the '/' at 2 marks the
            // tag as self-closing and 3 is returned.
            selfClosing = i > offset && source[i - 1] == '/';
            return i;
        }
    }
    return kNoOffset;
}

std::size_t Offset(pugi::xml_node node) {
    // pugixml gives a negative offset for a node it cannot place in the parsed buffer. For an
    // element the offset is that of its name, one past the '<', which is where StartTagEnd expects
    // to begin.
    const std::ptrdiff_t offset = node.offset_debug();
    return offset < 0 ? kNoOffset : static_cast<std::size_t>(offset);
}

// One document parsed with pugixml over a copy of the source bytes; the source
// itself is kept to tell self-closing elements from empty ones, which the tree
// does not record. A malformed document keeps the tree parsed before the fault;
// the node stream then ends at the fault.
struct ParsedDocument {
    // A view, not a copy: the bytes must outlive the ParsedDocument, because self-closing tests,
    // the fault line and the text checks go back to them.
    std::string_view source;
    pugi::xml_document document;
    pugi::xml_parse_result result;
    bool faulted = false;
    // Meaningful only when faulted; counted in bytes from the start of the source.
    std::size_t faultOffset = kNoOffset;
    // Elements whose end tag the fault cut off, outermost first.
    std::vector<pugi::xml_node_struct*> open;
    // The root element when its start tag is complete.
    pugi::xml_node root;

    // The tree the record reader walks: a text that comes first in an element is
    // kept as the element's value (half the nodes), and CDATA sections, which
    // are never values, are left out.
    static constexpr unsigned int kReadingOptions = (pugi::parse_default | pugi::parse_embed_pcdata) & ~pugi::parse_cdata;
    // The full tree, for validation.
    static constexpr unsigned int kFullOptions = pugi::parse_default;

    explicit ParsedDocument(std::string_view bytes, unsigned int options = kReadingOptions) : source(bytes) {
        // load_buffer works on its own copy, so the source stays unchanged and offsets into the
        // tree match offsets into the source.
        result = document.load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_utf8);
        faulted = result.status != pugi::status_ok;
        if (faulted) {
            faultOffset = result.offset < 0 ? 0 : static_cast<std::size_t>(result.offset);
            // Elements left open at the end of the source are reported at its last
            // character, which has been read: the fault is the end itself.
            if (result.status == pugi::status_end_element_mismatch && faultOffset + 1 == bytes.size())
                faultOffset = bytes.size();
            // Runs after faultOffset is final, since both the test for complete start tags and the
            // scan for end tags stop there.
            FindOpenElements();
        }
        // Only the first element can become the root. If the fault cut its start tag, root stays
        // null and HeaderOf reports that the document is not XML.
        for (pugi::xml_node child = document.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (IsEmitted(child)) root = child;
            break;
        }
    }

    // Whether the element's start tag is complete before the fault.
    [[nodiscard]] bool IsEmitted(pugi::xml_node element) const {
        // A document without a fault needs no look at the source, so well-formed input skips the
        // scan of the start tag.
        if (!faulted) return true;
        bool selfClosing = false;
        const std::size_t offset = Offset(element);
        return offset != kNoOffset && StartTagEnd(source, offset, selfClosing) < faultOffset;
    }
    [[nodiscard]] bool IsOpen(pugi::xml_node element) const {
        // Handles are compared by their internal node pointer, the same pointer that
        // FindOpenElements stores.
        return faulted && std::find(open.begin(), open.end(), element.internal_object()) != open.end();
    }
    [[nodiscard]] bool IsSelfClosing(pugi::xml_node element) const {
        bool selfClosing = false;
        const std::size_t offset = Offset(element);
        // The tree holds "<A/>" and "<A></A>" alike, so the answer is read from the source text. A
        // node without an offset counts as not self-closing.
        if (offset != kNoOffset) (void)StartTagEnd(source, offset, selfClosing);
        return selfClosing;
    }
    [[nodiscard]] int FaultLine() const {
        const std::size_t end = std::min(faultOffset, source.size());
        // Lines count from 1: with two line feeds before the fault the result is 3. The offset is
        // capped at the source's size for a fault at or past the end.
        return 1 + static_cast<int>(std::count(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
    }

private:
    // The tree holds every element begun before the fault; those still open are
    // on the path of last children. Close tags between the last parsed node and
    // the fault close them from the innermost outwards.
    void FindOpenElements() {
        // Follows the last child at each level and pushes the elements met, then removes those
        // whose end tags lie before the fault. For "<a><b></b>" cut at the end, a and b are
        // pushed, the scan starts after "<b>", "</b>" removes b, and a alone remains open.
        pugi::xml_node node = document;
        std::size_t scanFrom = source.size();
        while (true) {
            pugi::xml_node last = node.last_child();
            if (!last) {
                if (node != document) {
                    bool selfClosing = false;
                    const std::size_t end = StartTagEnd(source, Offset(node), selfClosing);
                    // A self-closing element was pushed like the others but is already complete,
                    // and no end tag will come to remove it.
                    if (selfClosing) open.pop_back();
                    scanFrom = end == kNoOffset ? source.size() : end + 1;
                }
                break;
            }
            if (last.type() == pugi::node_element) {
                if (!IsEmitted(last)) {
                    // The fault lies inside this start tag, so no end tag can follow it; starting
                    // at the end of the source makes the scan below do nothing.
                    scanFrom = source.size();
                    break;
                }
                open.push_back(last.internal_object());
                node = last;
                continue;
            }
            const std::size_t offset = Offset(last);
            if (last.type() == pugi::node_cdata && offset != kNoOffset) {
                // CDATA may contain text that looks like an end tag, so the scan begins after its
                // terminator.
                const std::size_t end = source.find("]]>", offset);
                scanFrom = end == std::string_view::npos ? source.size() : end + 3;
            } else {
                // Starting at the text itself is enough: a '<' in character data must be written
                // as a reference, so the next raw one opens markup.
                scanFrom = offset == kNoOffset ? source.size() : offset;
            }
            break;
        }
        const std::size_t stop = std::min(faultOffset, source.size());
        // The scan stops at the fault, as an end tag from there on was not accepted by the parser.
        for (std::size_t i = scanFrom; i < stop && !open.empty(); ++i) {
            if (source[i] != '<') continue;
            const std::string_view rest = source.substr(i, stop - i);
            auto skipTo = [&](std::string_view terminator) {
                const std::size_t end = rest.find(terminator);
                // Lands on the terminator's last character, and the loop's own increment then
                // moves past it. A terminator missing before the fault ends the scan.
                i = end == std::string_view::npos ? stop : i + end + terminator.size() - 1;
            };
            if (rest.starts_with("<!--")) {
                skipTo("-->");
            } else if (rest.starts_with("<![CDATA[")) {
                skipTo("]]>");
            } else if (rest.starts_with("<?")) {
                skipTo("?>");
            } else if (rest.starts_with("</")) {
                const std::size_t end = rest.find('>');
                // An end tag without its '>' before the fault closes nothing, so its element stays
                // in the open list.
                if (end == std::string_view::npos) break;
                // End tags close the innermost element first, so the name needs no comparison.
                open.pop_back();
                i += end;
            }
        }
    }
};

// Raised by the node stream where a malformed document stops.
struct XmlFault {};

}  // namespace data_asset_detail

using data_asset_detail::ParsedDocument;
using data_asset_detail::XmlFault;

// ---------------------------------------------------------------------------
// The node stream: start tags, texts and end tags in document order, as a
// streaming reader reports them. A self-closing element gives a start tag and
// no end tag; whitespace-only texts, CDATA sections and comments give nothing.

namespace data_asset_detail {

// A node handle whose null test needs no call into the library (the handle's
// pointer is open to derived classes).
class NodeHandle : public pugi::xml_node {
public:
    NodeHandle() = default;
    // Slices nothing of importance: the handle is a single pointer to a node that the document
    // owns.
    NodeHandle(const pugi::xml_node& node) : pugi::xml_node(node) {}  // NOLINT: implicit by design
    [[nodiscard]] bool IsNull() const { return _root == nullptr; }
};

// Whether the NUL-terminated `name` equals `text`, without measuring `name` first.
inline bool NameEquals(const char* name, std::string_view text) {
    for (const char c : text)
        if (*name++ != c) return false;  // also stops at the end of a shorter name
    return *name == '\0';
}

}  // namespace data_asset_detail

using data_asset_detail::NameEquals;
using data_asset_detail::NodeHandle;

// Walks the tree without recursion. The cursor is the node to report next, leaving tells whether
// its end tag is due instead of its start tag, and ancestors holds the elements entered.
// "<R><A>5</A></R>" gives Start R, Start A, Text 5, End A, End R: A's text waits in pendingText
// and comes out before the cursor is looked at again. Names and values point into the parsed
// document, which must outlive the reader and the views taken from it.
class DataAssetReader::NodeReader {
public:
    enum class Kind { Start, Text, End };

    // Over a document parsed with the reading options.
    explicit NodeReader(const ParsedDocument& parsed_) : parsed(parsed_), cursor(parsed_.document.first_child()) {
        ancestors.reserve(16);
    }

    // The next node; false at the end of the document. Throws XmlFault where a
    // malformed document stops.
    bool Read() {
        // An element's embedded text belongs between its start tag and its first child, so it is
        // handed out before the cursor is followed.
        if (pendingText != nullptr) {
            kind = Kind::Text;
            rawValue = pendingText;
            pendingText = nullptr;
            return true;
        }
        if (cursor.IsNull()) {
            // Running out of nodes in a malformed document is the fault, not a normal end;
            // returning false would hide the cut from ReadRecords.
            if (parsed.faulted) throw XmlFault{};
            return false;
        }
        const NodeHandle node = cursor;
        if (leaving) {
            // An element still open at the fault has no end tag to report. Throwing here stops
            // ReadRecords from keeping a half-read record as complete.
            if (parsed.IsOpen(node)) throw XmlFault{};
            // The name is taken before the pop, and the pop comes before Advance, which expects
            // the parent at the back of ancestors.
            rawName = ancestors.back().name;
            ancestors.pop_back();
            Advance(node);
            kind = Kind::End;
            return true;
        }
        // The reading tree holds elements and texts only (see ParsedDocument):
        // an element is a node with a name.
        const char* nodeName = node.name();
        if (*nodeName == '\0') {
            // A text at or beyond the fault may be cut short, so it is not delivered as a value.
            if (parsed.faulted && data_asset_detail::Offset(node) >= parsed.faultOffset) throw XmlFault{};
            Advance(node);
            kind = Kind::Text;
            rawValue = node.value();
            return true;
        }
        // A start tag cut by the fault still has a node in the tree, but its name may be
        // incomplete.
        if (!parsed.IsEmitted(node)) throw XmlFault{};
        kind = Kind::Start;
        rawName = nodeName;
        // An element's first text is its value (see ParsedDocument); it comes next.
        const char* embedded = node.value();
        if (*embedded != '\0') pendingText = embedded;
        const NodeHandle child = node.first_child();
        selfClosing = false;
        if (!child.IsNull()) {
            ancestors.push_back({node, rawName});
            // The source is looked at for a self-closing tag only when there is neither a child
            // nor a text. "<A/>" gives a single Start with selfClosing set and leaves the depth
            // unchanged; "<A></A>" takes the branch below and reports an End next.
            cursor = child;
        } else if (pendingText == nullptr && (selfClosing = parsed.IsSelfClosing(node))) {
            Advance(node);
        } else {
            ancestors.push_back({node, rawName});
            leaving = true;
        }
        return true;
    }

    // True once the cursor has moved past the last top-level node.
    [[nodiscard]] bool AtEnd() const { return cursor.IsNull(); }
    // Elements entered and not yet left (the root's start tag gives 1).
    [[nodiscard]] int Depth() const { return static_cast<int>(ancestors.size()); }

    // The current tag's name or text's value.
    [[nodiscard]] std::string_view Name() const { return rawName; }
    [[nodiscard]] bool NameIs(std::string_view text) const { return NameEquals(rawName, text); }
    [[nodiscard]] const char* RawName() const { return rawName; }
    [[nodiscard]] std::string_view Value() const { return rawValue; }

    // The kind of the node that Read delivered last; Name goes with Start and End, Value with
    // Text.
    Kind kind = Kind::Text;
    // Set anew at each start tag and left alone by texts and end tags, so it has to be read right
    // after a Start. When it is true, no End follows for the element.
    bool selfClosing = false;

private:
    // Moves past `node`: to its next sibling, else to the end tag of its parent.
    void Advance(const NodeHandle& node) {
        // Expects `node` itself to be gone from ancestors already, so that the back entry is its
        // parent. With no sibling left, the parent becomes the cursor again and its end tag is
        // due; with no parent either, the walk is over.
        const NodeHandle sibling = node.next_sibling();
        if (!sibling.IsNull()) {
            cursor = sibling;
            leaving = false;
        } else if (ancestors.empty()) {
            cursor = NodeHandle();
        } else {
            cursor = ancestors.back().node;
            leaving = true;
        }
    }

    // An element entered whose end tag is still to come.
    struct Open {
        // The node to return to when the children are done, with the name its end tag will report.
        NodeHandle node;
        const char* name;
    };

    const ParsedDocument& parsed;
    NodeHandle cursor;
    std::vector<Open> ancestors;
    // While true, the cursor's start tag has been reported and its end tag comes next.
    bool leaving = false;
    const char* rawName = "";
    const char* rawValue = "";
    // Null when no embedded text is waiting, which is the usual state between two elements.
    const char* pendingText = nullptr;
};

// Carries the XML element that WriteFields appends to. The node is a handle without ownership:
// copies refer to the same element, and the document being built must outlive them.
class DataAssetReader::ElementWriter {
public:
    explicit ElementWriter(pugi::xml_node node_) : node(node_) {}
    pugi::xml_node node;
};

// ---------------------------------------------------------------------------
// Value conversion.

namespace {

// How a field's text converts, decided once per field type.
enum class Conversion {
    String,
    // Read by member name through EnumUtils and written back by EnumText.
    Enum,
    // Stored as a key text; told apart from other structs by its C++ type in Classify.
    TextKey,
    Bool,
    Int8,
    Int16,
    Int32,
    Int64,
    UInt8,
    UInt16,
    UInt32,
    UInt64,
    Float,
    Double,
    Floats,    // Vector2/3/4, Quaternion, Color, Rect: float components
    Color32,   // byte components
    Converter, // a registered text form
    Nested,    // a registered class held by value
    List,      // read as a nested object without fields
    NoText,    // references, curves, unregistered classes: the default value
};

// What Classify found out about a field. Which pointer is set depends on the conversion: enumInfo
// for Enum, converter for Converter, nestedType for Nested; the others stay null. A category of -1
// means that the field carries no category mark. Entries that FieldMap or the validator builds
// also have their field filled in, while those for list items have none.
struct FieldEntry {
    const FieldInfo* field = nullptr;
    int category = -1;
    Conversion conversion = Conversion::NoText;
    int components = 0;
    const engine::EnumInfo* enumInfo = nullptr;
    const engine::TextConverter* converter = nullptr;
    const TypeInfo* nestedType = nullptr;
};

// Fills in what the type alone tells; the field and category are left for the caller. Struct types
// are tried in order as a TextKey, by a registered text converter and as a registered class, so a
// class with both a converter and registered fields is read as one text.
FieldEntry Classify(const FieldType& type) {
    FieldEntry entry;
    switch (type.kind) {
        case FieldKind::Bool: entry.conversion = Conversion::Bool; break;
        case FieldKind::Int8: entry.conversion = Conversion::Int8; break;
        case FieldKind::Int16: entry.conversion = Conversion::Int16; break;
        case FieldKind::Int32: entry.conversion = Conversion::Int32; break;
        case FieldKind::Int64: entry.conversion = Conversion::Int64; break;
        case FieldKind::UInt8: entry.conversion = Conversion::UInt8; break;
        case FieldKind::UInt16: entry.conversion = Conversion::UInt16; break;
        case FieldKind::UInt32: entry.conversion = Conversion::UInt32; break;
        case FieldKind::UInt64: entry.conversion = Conversion::UInt64; break;
        case FieldKind::Float: entry.conversion = Conversion::Float; break;
        case FieldKind::Double: entry.conversion = Conversion::Double; break;
        case FieldKind::String: entry.conversion = Conversion::String; break;
        case FieldKind::Enum:
            entry.conversion = Conversion::Enum;
            // May be null for an enum without registered members, which StoreFromText, EnumText
            // and CheckValue each handle.
            entry.enumInfo = type.Enum();
            break;
        case FieldKind::Vector2: entry.conversion = Conversion::Floats; entry.components = 2; break;
        case FieldKind::Vector3: entry.conversion = Conversion::Floats; entry.components = 3; break;
        case FieldKind::Vector4:
        case FieldKind::Quaternion:
        case FieldKind::Color:
        case FieldKind::Rect: entry.conversion = Conversion::Floats; entry.components = 4; break;
        case FieldKind::Color32: entry.conversion = Conversion::Color32; entry.components = 4; break;
        case FieldKind::AnimationCurve:
        case FieldKind::ObjectRef: entry.conversion = Conversion::NoText; break;
        case FieldKind::List: entry.conversion = Conversion::List; break;
        case FieldKind::Struct:
            // TextKey comes first, so its key text is used even if the registry knew another form
            // for it.
            if (type.cppType == std::type_index(typeid(TextKey))) {
                entry.conversion = Conversion::TextKey;
            } else if ((entry.converter = TypeRegistry::FindTextConverter(type.cppType)) != nullptr) {
                entry.conversion = Conversion::Converter;
            } else if ((entry.nestedType = type.Type()) != nullptr) {
                entry.conversion = Conversion::Nested;
            } else {
                // Text given for such a field is not stored; StoreFromText resets the field to its
                // type's default instead.
                entry.conversion = Conversion::NoText;
            }
            break;
    }
    return entry;
}

// A fixed ASCII set, independent of the locale, so that a document reads alike on each machine.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // The result is a part of the view passed in and lives no longer than that text; a text of
    // white space alone becomes empty.
    return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only; bytes of longer UTF-8 characters are compared as they are.
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        const char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

// Invariant number parsing: surrounding white space and a leading '+' allowed,
// nothing else around the number; false when it does not parse or fit, and
// for NaN and infinities. `value` is changed only by a successful parse.
template <class T>
bool FromChars(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    // Parses into a local first, so the caller's value stays untouched when the text turns out to
    // be unusable.
    T parsedValue{};
    std::from_chars_result parsed{};
    if constexpr (std::is_floating_point_v<T>)
        parsed = std::from_chars(text.data(), end, parsedValue, std::chars_format::general);
    else
        parsed = std::from_chars(text.data(), end, parsedValue);
    // Both tests are needed. "300" for an 8-bit field fails with an error code, while "12px"
    // parses as 12 without one and is refused because the parse stopped before the end.
    if (parsed.ec != std::errc() || parsed.ptr != end) return false;
    // from_chars accepts words such as "inf" and "nan" as floating-point values, so they have to
    // be turned away here.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(parsedValue)) return false;
    value = parsedValue;
    return true;
}

template <class T>
bool ParseNumber(std::string_view text, T& value) {
    // Bare numbers are tried first, so the trimming below costs time only for unusual forms.
    if (FromChars(text, value)) return true;  // the common, bare form
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Once the '+' is removed, from_chars would take "-5", so "+-5" has to be refused
        // explicitly. "++5" needs no test, as from_chars accepts no '+' at all.
        if (!text.empty() && text.front() == '-') return false;
    }
    return !text.empty() && FromChars(text, value);
}

// A text that does not parse leaves the field's value (its default) alone, and
// is logged: a mistyped number must not turn a step, factor or price into 0,
// which the records' readers divide or multiply by. An empty text (an element
// with no text) sets 0.
template <class T>
bool StoreNumber(void* storage, std::string_view text) {
    T& field = *static_cast<T*>(storage);
    if (ParseNumber(text, field)) return true;
    // An empty or blank text sets 0 but still returns false, so the caller logs it as well. With a
    // default of 1, "abc" leaves 1 and "" leaves 0.
    if (Trim(text).empty()) field = T{};
    return false;
}

// Anything other than "true", in whatever case, gives false; StoreFromText decides separately
// whether the text was a proper "false".
bool ParseBool(std::string_view text) { return EqualsIgnoreCase(Trim(text), "true"); }

// Splits at the reading separators, dropping empty parts; at most `count` parts
// parse into `values` (left 0 when they do not parse). Returns the number of parts.
constexpr std::string_view kSeparators = DataAssetReader::kVectorSeparators;
// IsVectorSeparator names the two positions by index, so another separator would need a change
// there too.
static_assert(kSeparators.size() == 2, "the vector parse splits at two characters");

bool IsVectorSeparator(char c) { return c == kSeparators[0] || c == kSeparators[1]; }

// Calls `visit` with each part of `text` between vector separators, empty parts dropped.
template <class Visit>
void ForEachComponent(std::string_view text, Visit&& visit) {
    // The loop runs one step past the last character so that the final part is closed like the
    // others. Two separators in a row between 1 and 2 still give two parts; an empty component
    // does not hold its place, and those after it move up.
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !IsVectorSeparator(text[i])) continue;
        if (i > start) visit(text.substr(start, i - start));
        start = i + 1;
    }
}

template <class T>
std::size_t ParseComponents(std::string_view text, T* values, std::size_t count, bool* bad = nullptr) {
    std::size_t part = 0;
    ForEachComponent(text, [&](std::string_view piece) {
        if (part < count && !ParseNumber(piece, values[part])) {
            // ParseNumber leaves its target alone on failure, so the 0 is set here. Parts 1, x and
            // 3 give the values 1, 0 and 3, with `bad` set.
            values[part] = T{};
            if (bad != nullptr) *bad = true;
        }
        // Parts beyond `count` are counted but not parsed, so the result can be larger than the
        // number of values stored.
        ++part;
    });
    return part;
}

bool StoreFloats(const FieldType& type, void* storage, std::string_view text) {
    // Components the text does not give stay 0 and are not reported: two parts for a Vector3 leave
    // z at 0, and three for a Color leave its alpha at 0. Parts after the fourth are ignored.
    float c[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool bad = false;
    ParseComponents(text, c, 4, &bad);
    switch (type.kind) {
        case FieldKind::Vector2: *static_cast<engine::Vector2*>(storage) = engine::Vector2(c[0], c[1]); break;
        case FieldKind::Vector3: *static_cast<engine::Vector3*>(storage) = engine::Vector3(c[0], c[1], c[2]); break;
        case FieldKind::Vector4: *static_cast<engine::Vector4*>(storage) = engine::Vector4(c[0], c[1], c[2], c[3]); break;
        case FieldKind::Quaternion:
            *static_cast<engine::Quaternion*>(storage) = engine::Quaternion(c[0], c[1], c[2], c[3]);
            break;
        case FieldKind::Color: *static_cast<engine::Color*>(storage) = engine::Color(c[0], c[1], c[2], c[3]); break;
        case FieldKind::Rect: *static_cast<engine::Rect*>(storage) = engine::Rect(c[0], c[1], c[2], c[3]); break;
        default: break;
    }
    // The value has been stored even when this is false; the result only says that some component
    // was unreadable.
    return !bad;
}

template <class T>
std::string FormatNumber(T value) {
    // 64 characters hold the longest integer and the longest shortest-form double. For
    // floating-point values to_chars writes the fewest digits that parse back to the same number,
    // independent of the locale, so writing and reading again changes nothing.
    char buffer[64];
    std::to_chars_result written{};
    if constexpr (std::is_floating_point_v<T>)
        written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general);
    else
        written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

template <class T>
std::string JoinComponents(std::initializer_list<T> values) {
    std::string text;
    for (const T& value : values) {
        // An empty text marks the first component, which works because FormatNumber gives at least
        // one character.
        if (!text.empty()) text += DataAssetReader::kVectorSeparator;
        text += FormatNumber(value);
    }
    return text;
}

std::string EnumText(const engine::EnumInfo* info, std::int64_t value) {
    if (info == nullptr) return FormatNumber(value);
    // A member with exactly this value is preferred to a combination of flags.
    if (const std::string* name = info->NameOf(value)) return *name;
    if (info->get_IsFlags() && value != 0) {
        std::string text;
        std::int64_t covered = 0;
        for (const engine::EnumInfo::Member& member : info->get_Members()) {
            // A member of value 0 would match every value, so it is passed over; others must have
            // all their bits set in the value.
            if (member.value == 0 || (value & member.value) != member.value) continue;
            if (!text.empty()) text += ", ";
            text += member.name;
            covered |= member.value;
        }
        // The names are used only if they account for every bit. With members A = 1 and B = 2, the
        // value 3 becomes "A, B", while 9 covers just bit 1 and is written as the number "9".
        if (covered == value) return text;
    }
    return FormatNumber(value);
}

// False when the text does not read as a value of the field (the field then
// holds its type's default).
bool StoreFromText(const FieldEntry& entry, const FieldType& type, void* storage, std::string_view text) {
    // `entry` must come from Classify on this same `type`, and `storage` must hold a constructed
    // value of it, because the casts below are unchecked. A false result makes the callers log; a
    // number that does not parse keeps the value already in the field, as StoreNumber describes.
    switch (entry.conversion) {
        case Conversion::String: *static_cast<std::string*>(storage) = std::string(text); return true;
        case Conversion::Enum: {
            std::int64_t value = 0;
            // The `true` lets member names match in any case; CheckValue reports such a match as a
            // warning.
            const bool parsed = entry.enumInfo != nullptr && EnumUtils::TryParse(*entry.enumInfo, text, true, value);
            if (!parsed) value = 0;
            if (entry.enumInfo != nullptr)
                entry.enumInfo->Write(storage, value);
            else
                DataAssetReader::DefaultValueFor(type, storage);
            // Without enum information there is nothing to check the text against, so the reset to
            // the default is not reported as a failure.
            return parsed || entry.enumInfo == nullptr;
        }
        case Conversion::TextKey: *static_cast<TextKey*>(storage) = TextKey(std::string(text), false); return true;
        case Conversion::Bool:
            *static_cast<bool*>(storage) = ParseBool(text);
            // The field already holds the result; this only separates a written "false" from a
            // text that is no boolean.
            return ParseBool(text) || EqualsIgnoreCase(Trim(text), "false");
        case Conversion::Int8: return StoreNumber<std::int8_t>(storage, text);
        case Conversion::Int16: return StoreNumber<std::int16_t>(storage, text);
        case Conversion::Int32: return StoreNumber<std::int32_t>(storage, text);
        case Conversion::Int64: return StoreNumber<std::int64_t>(storage, text);
        case Conversion::UInt8: return StoreNumber<std::uint8_t>(storage, text);
        case Conversion::UInt16: return StoreNumber<std::uint16_t>(storage, text);
        case Conversion::UInt32: return StoreNumber<std::uint32_t>(storage, text);
        case Conversion::UInt64: return StoreNumber<std::uint64_t>(storage, text);
        case Conversion::Float: return StoreNumber<float>(storage, text);
        case Conversion::Double: return StoreNumber<double>(storage, text);
        case Conversion::Floats: return StoreFloats(type, storage, text);
        case Conversion::Color32: {
            std::uint8_t c[4] = {0, 0, 0, 0};
            bool bad = false;
            ParseComponents(text, c, 4, &bad);
            *static_cast<engine::Color32*>(storage) = engine::Color32(c[0], c[1], c[2], c[3]);
            return !bad;
        }
        case Conversion::Converter:
            if (entry.converter->fromText(text, storage)) return true;
            // A converter that fails may have changed the storage halfway, so the field is put
            // back to its type's default.
            DataAssetReader::DefaultValueFor(type, storage);
            return false;
        case Conversion::Nested:
        case Conversion::List:
        // These have no text of their own. Nested objects and lists are read element by element in
        // ReadObjectInto and ReadListInto.
        case Conversion::NoText: DataAssetReader::DefaultValueFor(type, storage); return true;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Field lookup: per class, every field name (own fields first, then each base)
// with its conversion, so that a lookup is one comparison with the field that
// came next last time, or else one hash probe.

class FieldMap {
public:
    // Takes the fields in the registry's order, own ones before inherited ones, and keeps the
    // first of each name. The index holds views of the names stored in the FieldInfo objects, so
    // these must live as long as the map.
    explicit FieldMap(const TypeInfo& type) {
        for (const FieldInfo* field : type.GetFields()) {
            FieldEntry entry = Classify(field->get_Type());
            entry.field = field;
            entry.category = DataAssetReader::CategoryOf(*field);
            // The nearest declaration of a name wins.
            if (index.emplace(std::string_view(field->get_Name()), static_cast<int>(entries.size())).second)
                entries.push_back(entry);
        }
        // One slot more than there are fields: the last belongs to the position before the first
        // field, so the first element of a record gets a guess as well.
        successors = std::make_unique<std::atomic<int>[]>(entries.size() + 1);
        for (std::size_t i = 0; i <= entries.size(); ++i) successors[i].store(kNone, std::memory_order_relaxed);
        offsets = std::make_unique<std::atomic<std::ptrdiff_t>[]>(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) offsets[i].store(kUnknownOffset, std::memory_order_relaxed);
    }

    // The entry's storage in `instance`, an object of the map's class. Registered
    // classes derive without virtual bases (the registry's upcasts are static
    // conversions), so a field lies at one offset from its class's start, learnt
    // from the first object.
    [[nodiscard]] void* Address(const FieldEntry& entry, void* instance, const TypeInfo& type) const {
        // The index is worked out from the entry's place in the vector, so `entry` must be a
        // reference into this map's own entries and not a copy.
        std::atomic<std::ptrdiff_t>& offset = offsets[static_cast<std::size_t>(&entry - entries.data())];
        std::ptrdiff_t known = offset.load(std::memory_order_relaxed);
        if (known == kUnknownOffset) {
            known = static_cast<char*>(entry.field->Address(instance, type)) - static_cast<char*>(instance);
            // Relaxed order is enough: threads that find the offset unknown at the same time
            // compute and store the same number, and no other data depends on it.
            offset.store(known, std::memory_order_relaxed);
        }
        return static_cast<char*>(instance) + known;
    }

    static constexpr int kNone = -1;
    // The position before an object's first field.
    [[nodiscard]] int Start() const { return static_cast<int>(entries.size()); }

    [[nodiscard]] const FieldEntry* Find(std::string_view name) const {
        const auto found = index.find(name);
        return found == index.end() ? nullptr : &entries[static_cast<std::size_t>(found->second)];
    }
    // The field named `name` (NUL-terminated); `previous` is the position of the
    // field found before it in the same object and becomes this one's. Documents
    // repeat one field order record after record, so the field that followed last
    // time is tried before the hash probe.
    [[nodiscard]] const FieldEntry* Find(const char* name, int& previous) const {
        // For records holding a, b, c in that order, the first record teaches start to a, a to b
        // and b to c through the hash index. From the second record on, each lookup is settled by
        // one name comparison.
        std::atomic<int>& successor = successors[static_cast<std::size_t>(previous)];
        const int guess = successor.load(std::memory_order_relaxed);
        if (guess != kNone && NameEquals(name, entries[static_cast<std::size_t>(guess)].field->get_Name())) {
            previous = guess;
            return &entries[static_cast<std::size_t>(guess)];
        }
        const auto found = index.find(std::string_view(name));
        // An unknown name leaves `previous` and the learnt successor as they were, so one foreign
        // element does not spoil the guesses for the fields after it.
        if (found == index.end()) return nullptr;
        successor.store(found->second, std::memory_order_relaxed);
        previous = found->second;
        return &entries[static_cast<std::size_t>(found->second)];
    }

private:
    std::vector<FieldEntry> entries;
    std::unordered_map<std::string_view, int> index;
    std::unique_ptr<std::atomic<int>[]> successors;  // per position: the field that followed it last
    // A value that no field offset takes; 0 would not do, since a field may lie right at the start
    // of its object.
    static constexpr std::ptrdiff_t kUnknownOffset = std::numeric_limits<std::ptrdiff_t>::min();
    std::unique_ptr<std::atomic<std::ptrdiff_t>[]> offsets;
};

// Gives the one FieldMap of a class, built on first request and then kept for the rest of the run.
// Types are told apart by address, so `type` must be the registry's own object.
const FieldMap& FieldsOf(const TypeInfo& type) {
    // A document asks for its record class and the classes of its nested
    // objects over and over: the last few answers come first.
    struct Recent {
        const TypeInfo* type = nullptr;
        const FieldMap* map = nullptr;
    };
    // Four slots per thread, searched without taking the lock and replaced in turn.
    thread_local Recent recent[4];
    thread_local std::size_t next = 0;
    for (const Recent& entry : recent)
        if (entry.type == &type) return *entry.map;
    static std::mutex mutex;
    static std::unordered_map<const TypeInfo*, std::unique_ptr<FieldMap>> maps;
    std::lock_guard lock(mutex);
    // The maps are held by pointer and none is removed, so the references handed out and the
    // pointers in the per-thread slots stay valid when this table grows.
    std::unique_ptr<FieldMap>& map = maps[&type];
    if (!map) map = std::make_unique<FieldMap>(type);
    recent[next] = {&type, map.get()};
    next = (next + 1) % std::size(recent);
    return *map;
}

// Shared by all readers. Fields of these categories keep their values when a document names them;
// the elements are still passed over in the stream.
std::vector<int> leftOutCategories;

bool IsLeftOutCategory(int category) {
    return std::find(leftOutCategories.begin(), leftOutCategories.end(), category) != leftOutCategories.end();
}

inline bool IsLeftOut(const FieldEntry& entry) {
    // An unmarked field has the category -1 and is not left out, whatever the list holds.
    return entry.category >= 0 && !leftOutCategories.empty() && IsLeftOutCategory(entry.category);
}

// The object's most derived storage and registered class (null when unregistered).
std::pair<void*, const TypeInfo*> Resolve(engine::Object& object) {
    // The cast to void* gives the start of the whole object, whatever base the reference names,
    // and typeid gives its actual class. The two have to be used together, since Upcast starts
    // from the storage of the actual class.
    return {dynamic_cast<void*>(&object), TypeRegistry::Find(std::type_index(typeid(object)))};
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

const std::string kLogPrefix = "DataAssetReader: ";

// Record classes derive from engine::Object but are neither components nor game objects. This
// keeps a document's root element from creating just any class the registry knows.
bool IsCreatableRecordClass(const TypeInfo& type) {
    static const TypeInfo& object = TypeRegistry::Get<engine::Object>();
    static const TypeInfo& component = TypeRegistry::Get<engine::Component>();
    static const TypeInfo& gameObject = TypeRegistry::Get<engine::GameObject>();
    return type.IsSubclassOf(object) && !type.IsSubclassOf(component) && !type.IsSubclassOf(gameObject);
}

// The header class of a parsed document; logs why there is none when `sourceName` is given.
const TypeInfo* HeaderOf(const ParsedDocument& parsed, std::string_view sourceName, bool log) {
    // Load asks for the message; ReadHeader, IsReadableFile and Validate pass false and probe
    // without logging.
    auto warn = [&](const std::string& why) {
        if (log) engine::Debug::LogWarning(kLogPrefix + std::string(sourceName) + ": " + why + "; nothing is read.");
    };
    // There is no root for an empty document, for text without an element, or when the fault cut
    // the root's start tag.
    if (!parsed.root) {
        if (parsed.source.empty())
            warn("the document is empty");
        else
            warn(std::string("the document is not XML (") + parsed.result.description() + ")");
        return nullptr;
    }
    const std::string_view name = parsed.root.name();
    const TypeInfo* type = TypeRegistry::Find(name);
    if (type == nullptr) {
        warn("the root element " + Quoted(name) + " names no registered record class");
        return nullptr;
    }
    if (!IsCreatableRecordClass(*type)) {
        warn("the root element " + Quoted(name) + " names a class that is not a data record");
        return nullptr;
    }
    return type;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    // Binary mode keeps the bytes exactly as stored, so carriage returns survive and offsets in
    // messages match the file. An empty file gives an empty string; none means that opening or
    // reading failed.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    // Opening truncates an existing file, so its old content is lost even if the write fails
    // afterwards.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw engine::IOException("cannot create " + path.string());
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the last test flushes the buffer, so that a failure to store the final bytes
    // is noticed and thrown.
    out.close();
    if (!out) throw engine::IOException("cannot write " + path.string());
}

void ReadRecords(const TypeInfo& type, const ParsedDocument& parsed, const DataInstanceFactory& factory,
                 RecordList& records, std::string_view sourceName);

// The document and record being read, for the messages about unreadable values.
struct ReadingContext {
    // A view of the name passed to ReadRecords, valid while that call runs.
    std::string_view sourceName;
    int record = 0;
};
// Set by ReadRecords for each record and used by LogUnreadableValue, which runs deep inside nested
// objects. One per thread keeps parallel loads from mixing up their messages.
thread_local ReadingContext reading;

// A new record from the factory (CreateInstance when there is none) with its
// storage seen as a `type`; InvalidCastException when the factory makes nothing
// or an object of another class.
std::pair<std::shared_ptr<engine::Object>, void*> MakeRecord(const TypeInfo& type, const DataInstanceFactory& factory) {
    if (!factory) {
        std::shared_ptr<engine::Object> record = DataAssetReader::CreateInstance(type);
        void* instance = dynamic_cast<void*>(record.get());  // CreateInstance makes exactly the class
        return {std::move(record), instance};
    }
    std::shared_ptr<engine::Object> record = factory(type);
    if (record) {
        const auto [instance, actual] = Resolve(*record);
        // The factory may make a subclass. Its storage is converted to the part that is a `type`,
        // because the field offsets in FieldMap are counted from there.
        if (actual != nullptr && actual->IsSubclassOf(type)) return {std::move(record), actual->Upcast(instance, type)};
    }
    throw engine::InvalidCastException("the instance factory made " +
                                       (record ? record->GetTypeName() : std::string("nothing")) + " for " +
                                       type.get_FullName());
}

// Why the document's text is not data text (bytes that are not UTF-8, or a
// character that an XML 1.0 document cannot hold, raw or as a character
// reference); none when it all is.
std::optional<std::string> FindUnreadableText(const ParsedDocument& parsed);

std::optional<RecordList> Load(std::string_view document, std::string_view sourceName,
                               const DataInstanceFactory& factory, const TypeInfo** header) {
    // Cleared first, so each early return below leaves the caller without a class.
    if (header != nullptr) *header = nullptr;
    const ParsedDocument parsed(document);
    const TypeInfo* type = HeaderOf(parsed, sourceName, true);
    if (type == nullptr) return std::nullopt;
    // Such a document is damaged, however well its elements close: none of it is read.
    if (const std::optional<std::string> fault = FindUnreadableText(parsed)) {
        engine::Debug::LogError(kLogPrefix + std::string(sourceName) + ": " + *fault + "; nothing is read.");
        return std::nullopt;
    }
    if (header != nullptr) *header = type;
    RecordList records;
    ReadRecords(*type, parsed, factory, records, sourceName);
    // Runs after the whole document is read, so a record's own completion step sees finished
    // fields.
    DataAssetReader::InitializeRecords(&records);
    return records;
}

}  // namespace

// ---------------------------------------------------------------------------
// Loading.

std::optional<RecordList> DataAssetReader::LoadFile(const std::filesystem::path& path,
                                                    const DataInstanceFactory& factory, const TypeInfo** header) {
    // Reset here too, because a file that cannot be read returns before Load would do it.
    if (header != nullptr) *header = nullptr;
    const std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes) {
        engine::Debug::LogWarning(kLogPrefix + path.string() + ": the file cannot be read; nothing is read.");
        return std::nullopt;
    }
    return Load(*bytes, path.string(), factory, header);
}

std::optional<RecordList> DataAssetReader::LoadTextAsset(const engine::TextAsset& asset,
                                                         const DataInstanceFactory& factory,
                                                         const TypeInfo** header) {
    const std::vector<std::uint8_t>& bytes = asset.get_bytes();
    // The view refers to the asset's bytes without a copy; the asset has to stay loaded until the
    // call returns.
    return Load(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), asset.get_name(), factory,
                header);
}

std::optional<RecordList> DataAssetReader::LoadText(std::string_view document, std::string_view sourceName,
                                                    const DataInstanceFactory& factory, const TypeInfo** header) {
    return Load(document, sourceName, factory, header);
}

void DataAssetReader::InitializeRecords(RecordList* records) {
    if (records == nullptr) return;
    for (std::size_t i = 0; i < records->size(); ++i) {
        // Casting a null element gives null, so empty slots are skipped together with records that
        // have no completion step.
        auto* init = dynamic_cast<IDataRecordInit*>((*records)[i].get());
        if (init == nullptr) continue;
        try {
            init->OnRecordLoaded();
        } catch (const std::exception& exception) {
            // The failure is logged and the loop goes on. The failing record stays in the list,
            // and its number in the message counts from 1.
            engine::Debug::LogError(kLogPrefix + "record " + std::to_string(i + 1) + " (" +
                                    (*records)[i]->GetTypeName() + ") failed to complete itself: " +
                                    engine::Debug::DescribeException(exception));
        }
    }
}

// ---------------------------------------------------------------------------
// Headers.

const TypeInfo* DataAssetReader::ReadHeaderFromFile(const std::filesystem::path& path) {
    if (path.empty()) return nullptr;
    const std::optional<std::string> bytes = ReadFileBytes(path);
    return bytes ? ReadHeader(*bytes) : nullptr;
}

const TypeInfo* DataAssetReader::ReadHeaderFromTextAsset(const engine::TextAsset& asset) {
    const std::vector<std::uint8_t>& bytes = asset.get_bytes();
    return ReadHeader(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

const TypeInfo* DataAssetReader::ReadHeader(std::string_view document) {
    const ParsedDocument parsed(document);
    // The whole document is parsed to learn its root. The class returned belongs to the registry,
    // so it outlives the parsed document.
    return HeaderOf(parsed, {}, false);
}

bool DataAssetReader::IsReadableFile(const std::filesystem::path& path) {
    if (path.empty()) return false;
    const std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes) return false;
    const ParsedDocument parsed(*bytes);
    // A malformed file whose root start tag is complete passes this test, in line with Load, which
    // keeps the records before the fault.
    if (HeaderOf(parsed, {}, false) == nullptr) return false;
    const std::optional<std::string> fault = FindUnreadableText(parsed);
    if (fault) engine::Debug::LogError(kLogPrefix + path.string() + ": " + *fault + "; the file is not used.");
    return !fault;
}

// ---------------------------------------------------------------------------
// Records.

void DataAssetReader::ReadObjects(const TypeInfo& type, std::string_view document, const DataInstanceFactory& factory,
                                  RecordList& records, std::string_view sourceName) {
    // Takes the class from the caller and does not compare it with the root element. Unlike Load,
    // it neither checks the text for unreadable characters nor calls InitializeRecords.
    const ParsedDocument parsed(document);
    ReadRecords(type, parsed, factory, records, sourceName);
}

namespace {

void ReadRecords(const TypeInfo& type, const ParsedDocument& parsed, const DataInstanceFactory& factory,
                 RecordList& records, std::string_view sourceName) {
    DataAssetReader::NodeReader reader(parsed);
    const std::string_view recordTag = DataAssetReader::kRecordTag;
    int index = 0;
    bool inRecord = false;
    try {
        // Consumes nodes up to and including the root's start tag, after which the depth is 1.
        while (reader.Read())
            if (reader.kind == DataAssetReader::NodeReader::Kind::Start) break;
        while (reader.Read()) {
            if (reader.kind == DataAssetReader::NodeReader::Kind::End) {
                if (reader.Depth() == 0) break;  // the root's end tag
                // The end tag of an element beside the records that is not one itself.
                continue;
            }
            // Elements of another name are passed over node by node.
            if (reader.kind != DataAssetReader::NodeReader::Kind::Start || !reader.NameIs(recordTag)) continue;
            ++index;
            inRecord = true;
            // Set before the record is made, so that messages about its values name it; numbers
            // count from 1.
            reading = {sourceName, index};
            // Saved now, since the flag belongs to the start tag just read and changes with the
            // next one.
            const bool empty = reader.selfClosing;
            try {
                std::shared_ptr<engine::Object> record;
                if (empty) {
                    // A record without fields: constructor values only.
                    record = MakeRecord(type, factory).first;
                    // ReadObject does this for records with content, so the short path has to do
                    // it as well.
                    record->OnAfterDeserialize();
                } else {
                    record = DataAssetReader::ReadObject(reader, type, recordTag, factory);
                }
                // Reached only after the record's end tag, so a record cut by the fault does not
                // enter the list.
                if (record) records.push_back(std::move(record));
            } catch (const XmlFault&) {
                // The fault ends the whole document, not just this record, so it is passed on to
                // the outer handler.
                throw;
            } catch (const std::exception& exception) {
                engine::Debug::LogError(kLogPrefix + std::string(sourceName) + ": record " + std::to_string(index) +
                                        " of " + type.get_FullName() + " is skipped: " +
                                        engine::Debug::DescribeException(exception));
                // Skips the rest of the failed record. Its start tag raised the depth to 2, so
                // reading on until 1 ends after its end tag, and the next record is read normally.
                // If the record was already consumed or was self-closing, the depth is 1 and
                // nothing is skipped.
                while (reader.Depth() > 1 && reader.Read()) {
                }
            }
            inRecord = false;
        }
    } catch (const XmlFault&) {
        // inRecord is still true when the fault came between a record's start tag and its
        // completion, which tells a dropped record from a cut after the last whole one.
        std::string where = inRecord ? "in record " + std::to_string(index) + ", which is dropped"
                                     : "after record " + std::to_string(index);
        engine::Debug::LogError(kLogPrefix + std::string(sourceName) + ": malformed XML (" +
                                parsed.result.description() + ") at line " + std::to_string(parsed.FaultLine()) +
                                ", offset " + std::to_string(parsed.faultOffset) + "; reading stopped " + where +
                                "; " + std::to_string(records.size()) + " records kept.");
    }
}

}  // namespace

std::shared_ptr<engine::Object> DataAssetReader::ReadObject(NodeReader& reader, const TypeInfo& type,
                                                            std::string_view endTag,
                                                            const DataInstanceFactory& factory) {
    // Nothing is left to read; ReadRecords adds no record for a null result.
    if (reader.AtEnd()) return nullptr;
    std::shared_ptr<engine::Object> record;
    void* instance = nullptr;
    try {
        std::tie(record, instance) = MakeRecord(type, factory);
    } catch (const engine::Exception&) {
        // Reading with a null instance passes over the nodes up to the end tag without storing
        // anything, so the stream is in order before the exception goes on.
        ReadObjectInto(reader, nullptr, nullptr, endTag);  // the record's nodes are still to be passed
        throw;
    }
    ReadObjectInto(reader, instance, &type, endTag);
    // Follows the last field, so the object can derive its state from what was read, and comes
    // before the record joins the list.
    record->OnAfterDeserialize();
    return record;
}

namespace {
std::string CheckValue(const FieldEntry& entry, std::string_view text, bool& warning);
void LogUnreadableValue(const FieldEntry& entry, const TypeInfo& type, std::string_view text);
}  // namespace

// Fills one object from the stream, starting after its start tag and returning at its end tag. A
// start tag chooses the current field, a text is remembered, and the end tag stores the text in
// the field. Nested objects recurse and consume their own end tags, so the loop sees just one
// level of fields. With a null type or instance nothing is looked up or stored, which serves to
// skip an element.
void DataAssetReader::ReadObjectInto(NodeReader& reader, void* instance, const TypeInfo* type,
                                     std::string_view endTag) {
    const FieldMap* fields = type != nullptr && instance != nullptr ? &FieldsOf(*type) : nullptr;
    const std::string_view typeName = type != nullptr ? std::string_view(type->get_FullName()) : std::string_view();
    int position = fields != nullptr ? fields->Start() : 0;
    // The current field: the class's field named by the last start tag, if it has one.
    const FieldEntry* field = nullptr;
    std::string_view text;
    while (reader.Read()) {
        switch (reader.kind) {
            case NodeReader::Kind::Start: {
                // `position` moves along with the fields found, which feeds the next-field guess
                // in FieldMap.
                field = fields != nullptr ? fields->Find(reader.RawName(), position) : nullptr;
                if (field == nullptr) break;
                // A value field waits for its end tag. A self-closing one gets none, so "<a/>"
                // leaves the field as the constructor set it, while "<a></a>" stores an empty
                // text.
                if (field->conversion != Conversion::Nested && field->conversion != Conversion::List) break;
                const FieldEntry* nested = field;
                field = nullptr;
                // A self-closing nested element has nothing to read and leaves the field as it is.
                if (reader.selfClosing) break;
                const std::string_view tag = reader.Name();  // stays valid: it points into the document
                // The contents still have to be consumed here; otherwise the inner elements would
                // be taken for fields of this object.
                if (IsLeftOut(*nested)) {
                    ReadObjectInto(reader, nullptr, nullptr, tag);
                    break;
                }
                void* storage = fields->Address(*nested, instance, *type);
                // ReadListInto appends to what it finds, and a nested object sets just the fields
                // it names, so values from the constructor have to be cleared first.
                DefaultValueFor(nested->field->get_Type(), storage);
                if (nested->conversion == Conversion::List)
                    ReadListInto(reader, storage, nested->field->get_Type());
                else
                    ReadObjectInto(reader, storage, nested->nestedType, tag);
                break;
            }
            // Kept until an end tag asks for it; a later text in the same element replaces an
            // earlier one.
            case NodeReader::Kind::Text: text = reader.Value(); break;
            case NodeReader::Kind::End:
                // The object's end is recognised by name, either the tag it was opened with or its
                // class's name, and not by depth.
                if (reader.NameIs(endTag) || (!typeName.empty() && reader.NameIs(typeName))) return;
                if (field != nullptr && !IsLeftOut(*field) &&
                    !StoreFromText(*field, field->field->get_Type(), fields->Address(*field, instance, *type), text))
                    LogUnreadableValue(*field, *type, text);
                field = nullptr;
                // Without this, "<a>5</a><b></b>" would store a's 5 in b as well.
                text = {};
                break;
        }
    }
}

// Appends one item per child element, whatever the element's name, and returns at the list's own
// end tag.
void DataAssetReader::ReadListInto(NodeReader& reader, void* list, const FieldType& listType) {
    const FieldType* elementType = listType.element.get();
    FieldEntry item = elementType != nullptr ? Classify(*elementType) : FieldEntry{};
    item.field = nullptr;
    // The depth counts the list element itself. If it is 3, an item's start tag makes it 4 and its
    // end tag 3 again, so just the list's end tag brings it below.
    const int listDepth = reader.Depth();
    while (reader.Read()) {
        if (reader.kind == NodeReader::Kind::End && reader.Depth() < listDepth) return;
        // Texts between the items are skipped; each child element is an item.
        if (reader.kind != NodeReader::Kind::Start) continue;
        const std::size_t index = listType.list.size(list);
        listType.list.resize(list, index + 1);
        // Fetched after the resize, which may have moved the items. The pointer serves this item
        // alone and is not kept across the next resize.
        void* storage = listType.list.at(list, index);
        if (reader.selfClosing) continue;  // an item with nothing in it keeps its default
        const std::string_view tag = reader.Name();
        switch (item.conversion) {
            case Conversion::Nested: ReadObjectInto(reader, storage, item.nestedType, tag); break;
            // A list of lists goes through the same function, with the element type as the new
            // list type.
            case Conversion::List: ReadListInto(reader, storage, *elementType); break;
            default: {
                // A value item: its text, up to its end tag.
                const int itemDepth = reader.Depth();
                std::string_view text;
                while (reader.Read() && !(reader.kind == NodeReader::Kind::End && reader.Depth() < itemDepth))
                    if (reader.kind == NodeReader::Kind::Text && reader.Depth() == itemDepth) text = reader.Value();
                if (elementType != nullptr && !StoreFromText(item, *elementType, storage, text))
                    engine::Debug::LogError(kLogPrefix + std::string("list item '") + std::string(text) +
                                            "' does not read; it keeps its default.");
                break;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Fields.

void DataAssetReader::SetFieldFromText(void* record, const TypeInfo& type, std::string_view name,
                                       std::string_view text) {
    const FieldEntry* entry = FieldsOf(type).Find(name);
    // An unknown or left-out name changes nothing and is not reported.
    if (entry == nullptr || IsLeftOut(*entry)) return;
    // The result is not used, so a text that does not read is not logged here, unlike during a
    // document load.
    StoreFromText(*entry, entry->field->get_Type(), entry->field->Address(record, type), text);
}

const FieldInfo* DataAssetReader::FindField(const TypeInfo& type, std::string_view name) {
    const FieldEntry* entry = FieldsOf(type).Find(name);
    return entry != nullptr ? entry->field : nullptr;
}

bool DataAssetReader::IsNestedObjectType(const FieldType& type) {
    // Lists count as nested because both are read from child elements instead of a text.
    const Conversion conversion = Classify(type).conversion;
    return conversion == Conversion::Nested || conversion == Conversion::List;
}

std::shared_ptr<engine::Object> DataAssetReader::CreateInstance(const TypeInfo& type) {
    static const TypeInfo& dataAsset = TypeRegistry::Get<engine::ScriptableObject>();
    // ScriptableObject classes go through their own creation function; other record classes are
    // made by the registry, and anything else is refused with an exception.
    if (type.IsSubclassOf(dataAsset)) return engine::ScriptableObject::CreateInstance(type);
    if (!IsCreatableRecordClass(type))
        throw engine::InvalidCastException(type.get_FullName() + " is not a data record class");
    // The shared pointer takes over the object that the registry made.
    return std::shared_ptr<engine::Object>(type.CreateAs<engine::Object>());
}

void DataAssetReader::DefaultValueFor(const FieldType& type, void* storage) {
    // A type without a reset function keeps the value it has.
    if (type.reset != nullptr) type.reset(storage);
}

int DataAssetReader::CategoryOf(const FieldInfo& field) {
    const std::vector<const DataMemberCategoryAttribute*> marks = field.GetCustomAttributes<DataMemberCategoryAttribute>();
    // If a field carries several marks, the first decides; -1 stands for none.
    return marks.empty() ? -1 : marks.front()->get_Category();
}

// Replaces the whole list. FieldMap keeps each field's category and not the decision, so the
// change applies to maps built earlier too.
void DataAssetReader::set_LeftOutCategories(std::vector<int> categories) { leftOutCategories = std::move(categories); }

const std::vector<int>& DataAssetReader::get_LeftOutCategories() { return leftOutCategories; }

// ---------------------------------------------------------------------------
// Writing.

std::vector<const FieldInfo*> DataAssetReader::GetDataFields(const TypeInfo& type, const std::vector<int>& groups) {
    // The result follows the registry's field order, not the order of `groups`; a caller that
    // wants the fields sorted by category asks for one group at a time. Unmarked fields do not
    // appear, so they are neither written nor part of the schema, although a document that names
    // one still sets it on reading.
    std::vector<const FieldInfo*> fields;
    for (const FieldInfo* field : type.GetFields()) {
        const int category = CategoryOf(*field);
        if (category >= 0 && std::find(groups.begin(), groups.end(), category) != groups.end())
            fields.push_back(field);
    }
    return fields;
}

// The inverse of StoreFromText: `storage` must hold a value of `type`. None means that the type
// has no text form, which differs from an empty string, and WriteFields writes the two
// differently.
std::optional<std::string> DataAssetReader::ValueText(const FieldType& type, const void* storage) {
    const FieldEntry entry = Classify(type);
    switch (entry.conversion) {
        case Conversion::String: return *static_cast<const std::string*>(storage);
        case Conversion::Enum:
            // Without enum information the value cannot be read, and the text becomes "0".
            return EnumText(entry.enumInfo, entry.enumInfo != nullptr ? entry.enumInfo->Read(storage) : 0);
        case Conversion::TextKey: return static_cast<const TextKey*>(storage)->get_Key();
        case Conversion::Bool: return std::string(*static_cast<const bool*>(storage) ? "true" : "false");
        case Conversion::Int8: return FormatNumber(*static_cast<const std::int8_t*>(storage));
        case Conversion::Int16: return FormatNumber(*static_cast<const std::int16_t*>(storage));
        case Conversion::Int32: return FormatNumber(*static_cast<const std::int32_t*>(storage));
        case Conversion::Int64: return FormatNumber(*static_cast<const std::int64_t*>(storage));
        case Conversion::UInt8: return FormatNumber(*static_cast<const std::uint8_t*>(storage));
        case Conversion::UInt16: return FormatNumber(*static_cast<const std::uint16_t*>(storage));
        case Conversion::UInt32: return FormatNumber(*static_cast<const std::uint32_t*>(storage));
        case Conversion::UInt64: return FormatNumber(*static_cast<const std::uint64_t*>(storage));
        case Conversion::Float: return FormatNumber(*static_cast<const float*>(storage));
        case Conversion::Double: return FormatNumber(*static_cast<const double*>(storage));
        case Conversion::Floats:
            switch (type.kind) {
                case FieldKind::Vector2: {
                    const auto& v = *static_cast<const engine::Vector2*>(storage);
                    return JoinComponents({v.x, v.y});
                }
                case FieldKind::Vector3: {
                    const auto& v = *static_cast<const engine::Vector3*>(storage);
                    return JoinComponents({v.x, v.y, v.z});
                }
                case FieldKind::Vector4: {
                    const auto& v = *static_cast<const engine::Vector4*>(storage);
                    return JoinComponents({v.x, v.y, v.z, v.w});
                }
                case FieldKind::Quaternion: {
                    const auto& q = *static_cast<const engine::Quaternion*>(storage);
                    return JoinComponents({q.x, q.y, q.z, q.w});
                }
                case FieldKind::Color: {
                    const auto& c = *static_cast<const engine::Color*>(storage);
                    return JoinComponents({c.r, c.g, c.b, c.a});
                }
                case FieldKind::Rect: {
                    const auto& r = *static_cast<const engine::Rect*>(storage);
                    return JoinComponents({r.x, r.y, r.width, r.height});
                }
                default: return std::nullopt;
            }
        case Conversion::Color32: {
            const auto& c = *static_cast<const engine::Color32*>(storage);
            // The bytes are widened to int and written as decimal numbers, for instance 255 for a
            // full channel.
            return JoinComponents<int>({c.r, c.g, c.b, c.a});
        }
        case Conversion::Converter: return entry.converter->toText(storage);
        case Conversion::Nested:
        case Conversion::List:
        case Conversion::NoText: return std::nullopt;
    }
    return std::nullopt;
}

namespace {

std::string HexDigits(std::uint32_t value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out(static_cast<std::size_t>(digits), '0');
    // Fills the digits from the right, four bits at a time: 0x1F in 4 digits gives "001F". Higher
    // digits that do not fit are dropped; the characters reported by the callers fit in 4.
    for (int i = digits - 1; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    return out;
}

// One character of UTF-8 text: its code point and how many bytes it takes.
struct Utf8Character {
    std::uint32_t code = 0;
    std::size_t length = 0;
};

// The character that starts at byte `i` of `text`; none where the bytes are not
// UTF-8 (a stray continuation byte, a cut or overlong sequence, a surrogate).
std::optional<Utf8Character> DecodeUtf8(std::string_view text, std::size_t i) {
    // Requires i to be inside the text. The lead byte gives the length and its top bits, and each
    // following byte adds six more. E2 82 AC starts with 2, becomes 0x82 and then 0x20AC.
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    std::uint32_t least = 0;  // the smallest code the length may carry (no overlong forms)
    // Lead bytes 0x80 to 0xC1 and from 0xF5 up match no branch, so their length stays 0 and they
    // are refused below.
    if (lead < 0x80) {
        length = 1;
        code = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
        least = 0x10000;
    }
    // Checked before the loop, so that a sequence cut off by the end of the text is not read past
    // it.
    bool valid = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        valid = (next & 0xC0) == 0x80;
        code = (code << 6) | (next & 0x3Fu);
    }
    // Three cases pass the byte patterns and are stopped here: E0 80 80 gives 0, an overlong form;
    // ED A0 80 gives 0xD800, a surrogate; F4 90 80 80 gives 0x110000, beyond the last code point.
    if (!valid || code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    return Utf8Character{code, length};
}

// The byte offset of the first bytes of `text` that are not UTF-8; none when it all is.
std::optional<std::size_t> FindNonUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<Utf8Character> character = DecodeUtf8(text, i);
        if (!character) return i;
        // Moves by whole characters, so the offset returned is that of a lead byte or a stray one,
        // not the middle of a good character.
        i += character->length;
    }
    return std::nullopt;
}

// Where the first character of `text` lies that an XML 1.0 document cannot
// hold (a control character other than tab, line feed and carriage return,
// U+FFFE, U+FFFF, or bytes that are not UTF-8), described; none when every
// character is allowed.
std::optional<std::string> FindCharacterXmlCannotHold(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<Utf8Character> character = DecodeUtf8(text, i);
        if (!character)
            return "the byte 0x" + HexDigits(static_cast<unsigned char>(text[i]), 2) + " at byte " + std::to_string(i) +
                   ", which is not UTF-8,";
        const std::uint32_t code = character->code;
        // Surrogates lie inside the second range but cannot arrive here, because DecodeUtf8 has
        // refused them.
        const bool allowed = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xFFFD) ||
                             code >= 0x10000;
        if (!allowed) return "the character U+" + HexDigits(code, 4) + " at byte " + std::to_string(i);
        i += character->length;
    }
    return std::nullopt;
}

// "record <n> of <class>, field <a.b>" for a field element inside a record
// element of a document.
std::string DescribeFieldElement(pugi::xml_node element) {
    // Climbs from the element to its record and puts each enclosing field's name in front. For b
    // inside a inside a record, the path grows from "b" to "a.b" and stops there, since the
    // record's parent is the root, whose own parent is the document.
    std::string path = element.name();
    pugi::xml_node record = element.parent();
    // pugixml answers a null node for the parent of a null node.
    while (record.parent().parent() && record.parent().parent().type() != pugi::node_document) {
        path = std::string(record.name()) + "." + path;
        record = record.parent();
    }
    const pugi::xml_node root = record.parent();
    // An element that does not lie inside a record has no record number, so just its path is
    // given.
    if (!root || root.parent().type() != pugi::node_document) return "field " + path;
    // Counts the elements before the record, starting at 1, which matches the numbers used in the
    // reading messages when the root holds records only.
    int index = 1;
    for (pugi::xml_node before = record.previous_sibling(); before; before = before.previous_sibling())
        if (before.type() == pugi::node_element) ++index;
    return "record " + std::to_string(index) + " of " + root.name() + ", field " + path;
}

// The first bytes of a document that are not UTF-8, where they are, described.
std::string DescribeNonUtf8(std::string_view document, std::size_t at) {
    // `at` must be a valid offset into the document. The line is 1 plus the line feeds before it,
    // as in FaultLine.
    const auto line = 1 + std::count(document.begin(), document.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    return "the byte 0x" + HexDigits(static_cast<unsigned char>(document[at]), 2) + " at line " + std::to_string(line) +
           ", offset " + std::to_string(at) + " is not UTF-8 (a data document is UTF-8 text)";
}

std::optional<std::string> FindUnreadableText(const ParsedDocument& parsed) {
    const std::string_view source = parsed.source;
    // The raw bytes are tested before the tree, because the later checks describe characters and
    // need decodable text for that.
    if (const std::optional<std::size_t> at = FindNonUtf8(source)) return DescribeNonUtf8(source, *at);
    if (const std::optional<std::string> fault = FindCharacterXmlCannotHold(source))
        return "the document holds " + *fault + ", which an XML 1.0 document cannot hold";
    // Character references are decoded in the tree's texts (an element's first
    // text is embedded in the element).
    std::optional<std::string> found;
    // "&#1;" passes the scan of the source as four ordinary characters; the control character
    // exists only after pugixml has decoded the reference, so the tree's texts are checked as
    // well.
    const auto check = [&found](pugi::xml_node element, const char* text) {
        if (const std::optional<std::string> fault = FindCharacterXmlCannotHold(text))
            found = DescribeFieldElement(element) + ": the value holds " + *fault +
                    " (a character reference), which an XML 1.0 document cannot hold";
    };
    // An explicit stack replaces recursion, so deep nesting does not use up the call stack. The
    // walk is not strictly in document order, and the fault reported is the first one met.
    std::vector<pugi::xml_node> pending{parsed.document};
    while (!pending.empty() && !found) {
        const pugi::xml_node node = pending.back();
        pending.pop_back();
        for (pugi::xml_node child = node.first_child(); child && !found; child = child.next_sibling()) {
            if (child.type() == pugi::node_pcdata) {
                // A separate text node is described by the element holding it; an embedded text,
                // below, by the element itself.
                check(node, child.value());
            } else if (child.type() == pugi::node_element) {
                check(child, child.value());
                pending.push_back(child);
            }
        }
    }
    return found;
}

// Collects the saved document, writing each carriage return (which pugixml
// leaves raw, and a reader turns into a line feed) as a character reference.
// The document has no attributes, comments or instructions and the writer's own
// line breaks are line feeds, so every carriage return here lies in a text.
class CarriageReturnEscapingWriter : public pugi::xml_writer {
public:
    // pugixml delivers the document in pieces. Each character is handled alone, so it does not
    // matter where a piece ends.
    void write(const void* data, std::size_t size) override {
        const std::string_view bytes(static_cast<const char*>(data), size);
        for (char c : bytes) {
            if (c == '\r')
                text += "&#13;";
            else
                text += c;
        }
    }
    std::string text;
};

}  // namespace

namespace {

// The element name of a list item that is a value.
constexpr const char* kListItemName = "Item";

// One child element per item: a record's fields, a list's items or a value's text.
void WriteListItems(pugi::xml_node& element, const void* list, const FieldType& listType) {
    const FieldType* elementType = listType.element.get();
    // A list whose element type is unknown gets no items.
    if (elementType == nullptr) return;
    const FieldEntry item = Classify(*elementType);
    // Nested items are named after their class and the rest share one name. ReadListInto accepts
    // either, as it goes by position and not by name.
    const std::string itemName =
        item.conversion == Conversion::Nested ? item.nestedType->get_FullName() : std::string(kListItemName);
    for (std::size_t i = 0, count = listType.list.size(list); i < count; ++i) {
        pugi::xml_node child = element.append_child(itemName.c_str());
        // The registry's accessor takes a non-const list; the item is only read from here.
        const void* storage = listType.list.at(const_cast<void*>(list), i);
        if (item.conversion == Conversion::Nested) {
            DataAssetReader::ElementWriter nested(child);
            // Covers the three written categories in one call, so a nested object's fields follow
            // the registry's order.
            DataAssetReader::WriteFields({0, 1, 2}, &nested, storage, *item.nestedType);
        } else if (item.conversion == Conversion::List) {
            WriteListItems(child, storage, *elementType);
        } else if (const std::optional<std::string> text = DataAssetReader::ValueText(*elementType, storage)) {
            // The item is already part of the tree, which lets the message name its record and
            // field. The check also refuses U+0000, at which c_str() would end the text early.
            if (const std::optional<std::string> fault = FindCharacterXmlCannotHold(*text))
                throw engine::ArgumentException(DescribeFieldElement(child) + ": " + *fault +
                                                " cannot be written in an XML 1.0 document");
            child.append_child(pugi::node_pcdata).set_value(text->c_str());
            continue;
        }
        // The empty text node forces a start and an end tag. A self-closing item would be skipped
        // by ReadListInto and keep the default.
        if (!child.first_child()) child.append_child(pugi::node_pcdata);
    }
}

}  // namespace

void DataAssetReader::WriteFields(const std::vector<int>& groups, ElementWriter* writer, const void* record,
                                  const TypeInfo& type) {
    if (writer == nullptr) return;
    for (const FieldInfo* field : GetDataFields(type, groups)) {
        // Appended before the value is known, so that the error message below can describe the
        // element's place in the document.
        pugi::xml_node element = writer->node.append_child(field->get_Name().c_str());
        const void* storage = field->Address(record, type);
        const FieldEntry entry = Classify(field->get_Type());
        if (entry.conversion == Conversion::Nested || entry.conversion == Conversion::List) {
            if (entry.conversion == Conversion::Nested) {
                ElementWriter nested(element);
                WriteFields({0, 1, 2}, &nested, storage, *entry.nestedType);
            } else {
                WriteListItems(element, storage, field->get_Type());
            }
            // Nested objects always take a start and an end tag.
            if (!element.first_child()) element.append_child(pugi::node_pcdata);
            continue;
        }
        // A value without text is written self-closing, which reads back as the
        // constructor's value; an empty string takes start and end tags.
        if (const std::optional<std::string> text = ValueText(field->get_Type(), storage)) {
            // Throwing ends the whole write; a value that a reader would refuse does not get into
            // a document.
            if (const std::optional<std::string> fault = FindCharacterXmlCannotHold(*text))
                throw engine::ArgumentException(DescribeFieldElement(element) + ": " + *fault +
                                                " cannot be written in an XML 1.0 document");
            element.append_child(pugi::node_pcdata).set_value(text->c_str());
        }
    }
}

// Builds the complete document in memory: a declaration, a root named after the class and one
// element per record. A null record or one of another class throws, and no text is returned.
std::string DataAssetReader::WriteText(const TypeInfo& type, const RecordList& records) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    declaration.append_attribute("standalone") = "yes";
    pugi::xml_node root = document.append_child(type.get_FullName().c_str());
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i])
            throw engine::ArgumentNullException("record " + std::to_string(i + 1) + " of " + type.get_FullName() +
                                                " is null");
        const auto [instance, actual] = Resolve(*records[i]);
        if (actual == nullptr || !actual->IsSubclassOf(type))
            throw engine::ArgumentException("record " + std::to_string(i + 1) + " (" + records[i]->GetTypeName() +
                                            ") is not a " + type.get_FullName());
        // Subclass records are allowed, but just the fields of `type` are written, and reading the
        // document back creates a `type`.
        const void* record = actual->Upcast(instance, type);
        ElementWriter element(root.append_child(kRecordTag));
        // One call per category sorts the fields: a in category 1, b in 0 and c in 1 come out as
        // b, a, c.
        for (int group = 0; group <= 2; ++group) WriteFields({group}, &element, record, type);
        // A record without data fields still gets a start and an end tag, so it is read through
        // ReadObject like the others.
        if (!element.node.first_child()) element.node.append_child(pugi::node_pcdata);
    }
    CarriageReturnEscapingWriter out;
    document.save(out, kIndentText, pugi::format_default, pugi::encoding_utf8);
    // A member of a local is not moved implicitly on return, so the move avoids copying the whole
    // document.
    return std::move(out.text);
}

void DataAssetReader::WriteFile(const TypeInfo& type, const RecordList& records, const std::filesystem::path& path) {
    // The text is finished before the file is opened, so a record that cannot be written leaves an
    // existing file as it was.
    WriteFileBytes(path, WriteText(type, records));
}

// ---------------------------------------------------------------------------
// Schema.

std::string DataAssetReader::SchemaTypeNameFor(const FieldType& type) {
    // An empty result means that the schema leaves the element's type open. Enums are plain
    // strings there, so the schema does not check member names; Validate does.
    switch (type.kind) {
        case FieldKind::String:
        case FieldKind::Enum: return "string";
        case FieldKind::Bool: return "boolean";
        case FieldKind::Int8: return "byte";
        case FieldKind::Int16: return "short";
        case FieldKind::Int32: return "int";
        case FieldKind::Int64: return "long";
        case FieldKind::UInt8: return "unsignedByte";
        case FieldKind::UInt16: return "unsignedShort";
        case FieldKind::UInt32: return "unsignedInt";
        case FieldKind::UInt64: return "unsignedLong";
        case FieldKind::Float: return "float";
        case FieldKind::Double: return "double";
        case FieldKind::Vector3: return kVectorSchemaTypeName;
        case FieldKind::Struct:
            if (type.cppType == std::type_index(typeid(TextKey))) return "string";
            // The one type name defined by the schema itself; AddSchemaFields and BuildSchema
            // treat it separately for that reason.
            if (type.cppType == std::type_index(typeid(DateTime))) return kDateSchemaTypeName;
            return {};
        default: return {};
    }
}

void DataAssetReader::AddSchemaFields(const std::vector<int>& groups, pugi::xml_node& particle, const TypeInfo& type) {
    const std::string prefix = std::string(kSchemaPrefix) + ":";
    // Uses the same field selection as the writer, so the schema describes the fields that
    // WriteFields produces.
    for (const FieldInfo* field : GetDataFields(type, groups)) {
        pugi::xml_node element = particle.append_child((prefix + "element").c_str());
        element.append_attribute("name") = field->get_Name().c_str();
        const std::string typeName = SchemaTypeNameFor(field->get_Type());
        const bool date = field->get_Type().cppType == std::type_index(typeid(DateTime));
        // Built-in types take the schema prefix, while the date type is defined in the document
        // and is named without it. A field with no type name gets no type attribute.
        if (!typeName.empty()) element.append_attribute("type") = (date ? typeName : prefix + typeName).c_str();
        // A field may be missing from a record, in which case it keeps its constructor's value on
        // reading.
        element.append_attribute("minOccurs") = "0";
    }
}

std::string DataAssetReader::BuildSchema(const TypeInfo& type) {
    const std::string prefix = std::string(kSchemaPrefix) + ":";
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node schema = document.append_child((prefix + "schema").c_str());
    // Binds the prefix used in the element names; the two have to agree for the document to be a
    // schema.
    schema.append_attribute(("xmlns:" + std::string(kSchemaPrefix)).c_str()) = kSchemaNamespace;
    pugi::xml_node root = schema.append_child((prefix + "element").c_str());
    root.append_attribute("name") = type.get_FullName().c_str();
    pugi::xml_node sequence =
        root.append_child((prefix + "complexType").c_str()).append_child((prefix + "sequence").c_str());
    pugi::xml_node record = sequence.append_child((prefix + "element").c_str());
    record.append_attribute("name") = kRecordTag;
    record.append_attribute("minOccurs") = "0";
    record.append_attribute("maxOccurs") = "unbounded";
    // Field elements may come in any order, each at most once.
    pugi::xml_node all = record.append_child((prefix + "complexType").c_str()).append_child((prefix + "all").c_str());
    for (int group = 0; group <= 2; ++group) AddSchemaFields({group}, all, type);
    const std::vector<const FieldInfo*> fields = GetDataFields(type, {0, 1, 2});
    // Looks at the record's own fields only, just as AddSchemaFields does not describe the inside
    // of nested objects. The date type is therefore defined exactly when some element refers to
    // it.
    const bool datesUsed = std::any_of(fields.begin(), fields.end(), [](const FieldInfo* field) {
        return field->get_Type().cppType == std::type_index(typeid(DateTime));
    });
    if (datesUsed) {
        pugi::xml_node date = schema.append_child((prefix + "simpleType").c_str());
        date.append_attribute("name") = kDateSchemaTypeName;
        pugi::xml_node restriction = date.append_child((prefix + "restriction").c_str());
        restriction.append_attribute("base") = (prefix + "string").c_str();
        // The pattern restricts a string, so a date is checked by its written form.
        restriction.append_child((prefix + "pattern").c_str()).append_attribute("value") = kDateSchemaPattern;
    }
    CarriageReturnEscapingWriter out;
    document.save(out, kIndentText, pugi::format_default, pugi::encoding_utf8);
    return std::move(out.text);
}

void DataAssetReader::WriteSchemaFile(const TypeInfo& type, const std::filesystem::path& path) {
    WriteFileBytes(path, BuildSchema(type));
}

// ---------------------------------------------------------------------------
// Validation.

namespace {

// The problem with a simple value's text, or empty when it reads as written.
// `warning` is set for texts the reader accepts that the writer would not write.
std::string CheckValue(const FieldEntry& entry, std::string_view text, bool& warning) {
    // Judges a text without storing it, using the same parsers as StoreFromText. An empty result
    // means no problem. `warning` is cleared on each call, so a caller can reuse the variable.
    warning = false;
    auto number = [&](auto sample, const char* name) -> std::string {
        // The sample serves only to pass the number type into the lambda; the parsed value is
        // thrown away.
        decltype(sample) value{};
        return ParseNumber(text, value) ? std::string() : Quoted(text) + " is not a valid " + name;
    };
    switch (entry.conversion) {
        case Conversion::String:
        case Conversion::TextKey: return {};
        case Conversion::Enum: {
            if (entry.enumInfo == nullptr) return {};
            std::int64_t value = 0;
            // Tried with exact case first; just a text that needs the looser match reaches the
            // second attempt and its warning.
            if (EnumUtils::TryParse(*entry.enumInfo, text, false, value)) return {};
            if (EnumUtils::TryParse(*entry.enumInfo, text, true, value)) {
                warning = true;
                return Quoted(text) + " matches a member of " + entry.enumInfo->get_FullName() + " only ignoring case";
            }
            return Quoted(text) + " names no member of " + entry.enumInfo->get_FullName();
        }
        case Conversion::Bool: {
            const std::string_view trimmed = Trim(text);
            // The lower-case forms are those ValueText writes, so they pass without remark; other
            // spellings still read but give a warning.
            if (trimmed == "true" || trimmed == "false") return {};
            if (EqualsIgnoreCase(trimmed, "true") || EqualsIgnoreCase(trimmed, "false")) {
                warning = true;
                return Quoted(text) + " is read ignoring case; write true or false";
            }
            return Quoted(text) + " is not a boolean (true or false); it reads as false";
        }
        case Conversion::Int8: return number(std::int8_t{}, "byte");
        case Conversion::Int16: return number(std::int16_t{}, "short");
        case Conversion::Int32: return number(std::int32_t{}, "int");
        case Conversion::Int64: return number(std::int64_t{}, "long");
        case Conversion::UInt8: return number(std::uint8_t{}, "unsignedByte");
        case Conversion::UInt16: return number(std::uint16_t{}, "unsignedShort");
        case Conversion::UInt32: return number(std::uint32_t{}, "unsignedInt");
        case Conversion::UInt64: return number(std::uint64_t{}, "unsignedLong");
        case Conversion::Float: return number(float{}, "float");
        case Conversion::Double: return number(double{}, "double");
        case Conversion::Floats:
        case Conversion::Color32: {
            std::size_t parts = 0;
            bool bad = false;
            ForEachComponent(text, [&](std::string_view piece) {
                ++parts;
                float f = 0;
                std::uint8_t b = 0;
                // Float components and colour bytes have different limits: 300 is fine in a vector
                // but fails as a byte of a Color32.
                bad |= entry.conversion == Conversion::Floats ? !ParseNumber(piece, f) : !ParseNumber(piece, b);
            });
            if (bad) return Quoted(text) + " has a component that is not a number";
            // Too few components are accepted, since the reader fills the rest with 0. Additional
            // ones would be ignored, so they are reported.
            if (parts > static_cast<std::size_t>(entry.components))
                return Quoted(text) + " has more than " + std::to_string(entry.components) + " components";
            return {};
        }
        case Conversion::Converter: return {};  // checked against real storage by the validator
        case Conversion::NoText:
            // An empty element does no harm here; other text is only a warning, because the reader
            // ignores it.
            if (Trim(text).empty()) return {};
            warning = true;
            return "the field has no text form; " + Quoted(text) + " is ignored";
        case Conversion::Nested:
        case Conversion::List: return {};
    }
    return {};
}

// What StoreFromText left in a field whose text it could not read.
std::string UnreadableOutcome(const FieldEntry& entry, std::string_view text) {
    // Has to follow what StoreFromText does for each conversion; a change there needs the matching
    // words here.
    switch (entry.conversion) {
        case Conversion::Bool: return {};  // the problem says it reads as false
        case Conversion::Enum: return "; the field reads as 0";
        case Conversion::Floats:
        case Conversion::Color32: return "; such a component reads as 0";
        case Conversion::Converter: return "; the field reads as its type's default";
        default: return Trim(text).empty() ? "; the field reads as 0" : "; the field keeps its default";
    }
}

void LogUnreadableValue(const FieldEntry& entry, const TypeInfo& type, std::string_view text) {
    bool warning = false;
    std::string problem = CheckValue(entry, text, warning);
    // CheckValue has nothing to say about registered converters, so their failures get this
    // general wording.
    if (problem.empty()) problem = Quoted(text) + " does not read as a value of the field";
    // The record number and source come from the per-thread reading context that ReadRecords sets.
    engine::Debug::LogError(kLogPrefix + std::string(reading.sourceName) + ": record " + std::to_string(reading.record) +
                            " of " + type.get_FullName() + ", field '" + entry.field->get_Name() + "': " + problem +
                            UnreadableOutcome(entry, text));
}

// Walks the full tree of a document and collects messages instead of stopping at the first. Fields
// checks an object's children and ListItems those of a list; they call each other for nested data
// and pass along a growing path such as "a.b[0].c". Both name and problem list belong to the
// caller.
struct Validator {
    Validator(std::string_view source_, std::vector<std::string>& problems_) : source(source_), problems(problems_) {}

    std::string_view source;
    std::vector<std::string>& problems;
    // Cleared by Validate before the records are checked.
    bool documentIsUtf8 = true;

    void Report(bool warning, const std::string& where, const std::string& message) {
        // Gives lines of the form "Error: name: record 2, field 'a': problem", so the severity can
        // be read from the first word.
        problems.push_back(std::string(warning ? "Warning" : "Error") + ": " + std::string(source) + ": " + where +
                           message);
    }

    // Whether the writer could write the value back; else reports the character an XML 1.0
    // document cannot hold, written as it is or as a character reference ("&#1;"). Bytes of a
    // document that are not UTF-8 are reported once, for the whole document.
    bool CharactersWritable(const std::string& at, const std::string& text) {
        // The document's bad bytes are already in the list, so a value made of them is not
        // reported again.
        if (!documentIsUtf8 && FindNonUtf8(text)) return true;
        const std::optional<std::string> fault = FindCharacterXmlCannotHold(text);
        if (!fault) return true;
        Report(false, at, ": the value holds " + *fault + ", which an XML 1.0 document cannot hold");
        return false;
    }

    // The text of an element (its text children joined), and whether it holds elements.
    static std::string TextOf(pugi::xml_node element, bool& hasElements) {
        std::string text;
        hasElements = false;
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
            // CDATA is joined in here, although the record reader's tree leaves it out.
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
            if (child.type() == pugi::node_element) hasElements = true;
        }
        return text;
    }

    // Checks the children of `element` against the marked fields of `type` (none
    // for a list); `where` names the record and the enclosing fields.
    // Each child element of a list is an item: a record's fields, a list's items or a value.
    void ListItems(pugi::xml_node element, const FieldType& listType, const std::string& where,
                   const std::string& path) {
        const FieldType* elementType = listType.element.get();
        if (elementType == nullptr) return;
        // Classified once for the whole list, since the items share one type.
        const FieldEntry item = Classify(*elementType);
        int index = 0;
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            // Items are numbered from 0 in the path, while records count from 1.
            const std::string itemPath = path + "[" + std::to_string(index++) + "]";
            if (item.conversion == Conversion::Nested) {
                Fields(child, item.nestedType, where, itemPath);
                continue;
            }
            if (item.conversion == Conversion::List) {
                ListItems(child, *elementType, where, itemPath);
                continue;
            }
            const std::string at = where + ", field " + Quoted(itemPath);
            bool hasElements = false;
            const std::string text = TextOf(child, hasElements);
            if (hasElements) {
                Report(false, at, ": holds elements where a value is expected");
                continue;
            }
            if (!CharactersWritable(at, text)) continue;
            // Without a field entry there is no scratch storage to convert into.
            if (item.conversion == Conversion::Converter) continue;  // checked when read
            bool warning = false;
            if (const std::string problem = CheckValue(item, text, warning); !problem.empty())
                Report(warning, at, ": " + problem);
        }
    }

    void Fields(pugi::xml_node element, const TypeInfo* type, const std::string& where, const std::string& path) {
        // The keys are views of the names held by the FieldInfo objects. As in FieldMap, the first
        // field of a name is the nearest declaration and wins.
        std::unordered_map<std::string_view, const FieldInfo*> fields;
        if (type != nullptr)
            for (const FieldInfo* field : DataAssetReader::GetDataFields(*type, {0, 1, 2}))
                fields.emplace(field->get_Name(), field);
        std::unordered_set<std::string_view> seen;
        const std::string owner = type != nullptr ? type->get_FullName() : std::string("a list");
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
            // The full parsing options keep texts as nodes of their own, so text lying between the
            // field elements can be found here.
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                Report(false, where + (path.empty() ? "" : ", field " + Quoted(path)),
                       ": text " + Quoted(Trim(child.value())) + " outside a field element");
                continue;
            }
            if (child.type() != pugi::node_element) continue;
            const std::string_view name = child.name();
            const std::string fieldPath = path.empty() ? std::string(name) : path + "." + std::string(name);
            const std::string at = where + ", field " + Quoted(fieldPath);
            const auto found = fields.find(name);
            // Covers unmarked fields too, as only fields with a data category are in the table.
            if (found == fields.end()) {
                Report(false, at, ": not a data field of " + owner);
                continue;
            }
            // The repeat is reported and its content is not checked further.
            if (!seen.insert(name).second) {
                Report(false, at, ": occurs more than once (the last one wins)");
                continue;
            }
            FieldEntry entry = Classify(found->second->get_Type());
            entry.field = found->second;
            if (entry.conversion == Conversion::List) {
                ListItems(child, entry.field->get_Type(), where, fieldPath);
                continue;
            }
            if (entry.conversion == Conversion::Nested) {
                Fields(child, entry.nestedType, where, fieldPath);
                continue;
            }
            bool hasElements = false;
            const std::string text = TextOf(child, hasElements);
            if (hasElements) {
                Report(false, at, ": holds elements where a value is expected");
                continue;
            }
            if (!CharactersWritable(at, text)) continue;
            bool warning = false;
            // `type` is not null at this point, because a field was found and the table is filled
            // from the type alone.
            const std::string problem = entry.conversion == Conversion::Converter
                                            ? ConverterProblem(entry, *type, text)
                                            : CheckValue(entry, text, warning);
            if (!problem.empty()) Report(warning, at, ": " + problem);
        }
    }

    // A registered text form converts into real storage: a scratch instance of
    // the field's class, made once per class.
    std::string ConverterProblem(const FieldEntry& entry, const TypeInfo& type, const std::string& text) {
        void* instance = Scratch(type);
        // No instance could be made, so the text goes unjudged instead of being called wrong.
        if (instance == nullptr) return {};
        // Overwrites the scratch field each time; just the converter's answer is of interest.
        if (entry.converter->fromText(text, entry.field->Address(instance, type))) return {};
        return Quoted(text) + " is not a valid " + SchemaName(entry);
    }
    static std::string SchemaName(const FieldEntry& entry) {
        // Uses the schema's word for the type where there is one, so that messages and schema
        // agree.
        const std::string name = DataAssetReader::SchemaTypeNameFor(entry.field->get_Type());
        return name.empty() ? std::string("value") : name;
    }
    void* Scratch(const TypeInfo& type) {
        auto found = scratch.find(&type);
        // A stored null is returned as well, so a class that cannot be created is tried once per
        // validator.
        if (found != scratch.end()) return found->second.get();
        std::shared_ptr<void> instance;
        try {
            if (type.IsSubclassOf(TypeRegistry::Get<engine::Object>())) {
                std::shared_ptr<engine::Object> object = DataAssetReader::CreateInstance(type);
                const auto [raw, actual] = Resolve(*object);
                // Shares ownership of the whole object while pointing at its `type` part, which is
                // the address the field accessors expect.
                instance = std::shared_ptr<void>(object, actual->Upcast(raw, type));
            } else {
                // A class outside the Object hierarchy is made raw, so it needs the registry's own
                // Destroy as its deleter.
                instance = std::shared_ptr<void>(type.CreateRaw(), [&type](void* raw) { type.Destroy(raw); });
            }
        } catch (const engine::Exception&) {
            instance = nullptr;  // abstract: nothing to convert into
        }
        return scratch.emplace(&type, std::move(instance)).first->second.get();
    }

    std::unordered_map<const TypeInfo*, std::shared_ptr<void>> scratch;
};

}  // namespace

std::vector<std::string> DataAssetReader::Validate(std::string_view document, std::string_view sourceName) {
    std::vector<std::string> problems;
    Validator validator(sourceName, problems);
    if (const std::optional<std::size_t> at = FindNonUtf8(document)) {
        // Checking continues after the bad bytes, and this flag keeps the values containing them
        // from repeating the message.
        validator.documentIsUtf8 = false;
        validator.Report(false, "", DescribeNonUtf8(document, *at));
    }
    // The full tree is needed: the reading options embed an element's first text and drop CDATA,
    // which would hide stray text from the checks.
    const ParsedDocument parsed(document, ParsedDocument::kFullOptions);
    if (parsed.faulted) {
        validator.Report(false, "", std::string("malformed XML (") + parsed.result.description() + ") at line " +
                                        std::to_string(parsed.FaultLine()) + ", offset " +
                                        std::to_string(parsed.faultOffset));
        // With a root the records parsed before the fault are still checked, so one pass can
        // report more than the malformed place.
        if (!parsed.root) return problems;
    }
    const TypeInfo* type = HeaderOf(parsed, {}, false);
    if (type == nullptr) {
        if (parsed.root)
            validator.Report(false, "", "the root element " + Quoted(parsed.root.name()) +
                                            " names no registered record class");
        else if (!parsed.faulted)
            validator.Report(false, "", "the document has no root element");
        return problems;
    }
    int index = 0;
    for (pugi::xml_node child = parsed.root.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            validator.Report(false, "", "text " + Quoted(Trim(child.value())) + " outside a record");
            continue;
        }
        if (child.type() != pugi::node_element) continue;
        // Counts elements of a wrong name too, so the number is the element's position below the
        // root.
        ++index;
        const std::string where = "record " + std::to_string(index);
        // Such an element is reported and its content left unchecked, since no fields can be
        // matched to it.
        if (std::string_view(child.name()) != kRecordTag) {
            validator.Report(false, where, ": element " + Quoted(child.name()) + " is not a " + kRecordTag + " element");
            continue;
        }
        validator.Fields(child, type, where, {});
    }
    return problems;
}

void DataAssetReader::ValidateOrThrow(std::string_view document, std::string_view sourceName) {
    // Warnings are in the same list as errors, so a document with a single warning throws as well.
    // Just the first message is passed on.
    const std::vector<std::string> problems = Validate(document, sourceName);
    if (!problems.empty()) OnSchemaValidation(problems.front());
}

// Turns a problem into a FormatException and does not return.
void DataAssetReader::OnSchemaValidation(const std::string& problem) { throw engine::FormatException(problem); }

std::vector<const TypeInfo*> DataAssetReader::RecordClasses() {
    std::vector<const TypeInfo*> classes;
    const TypeInfo& root = TypeRegistry::Get<engine::ScriptableObject>();
    // Lists the concrete ScriptableObject classes, without the base itself. Other classes derived
    // from Object can still head a document, since IsCreatableRecordClass is wider than this list.
    for (const TypeInfo* type : TypeRegistry::AllTypes())
        if (type != &root && type->IsSubclassOf(root) && !type->get_IsAbstract()) classes.push_back(type);
    return classes;
}

}  // namespace game
