#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/DataInstanceFactory.h"
#include "engine/Object.h"
#include "engine/TypeRegistry.h"
#include "gamedata/RecordList.h"

namespace engine {
class TextAsset;
}

namespace pugi {
class xml_node;
}

namespace game {

// Reads and writes data assets: XML documents holding the records of one
// registered class. The root element names the class, each record element holds
// one child element per field it sets, and a field's text converts by the field's
// type. Unknown fields are skipped and fields a document leaves out keep their
// constructor values. Main thread only (records are engine objects).
class DataAssetReader {
public:
    DataAssetReader() = delete;

    // content strings
    static constexpr const char* kRecordTag = "Record";
    static constexpr const char* kIndentText = "  ";
    static constexpr const char* kVectorSeparator = ",";
    static constexpr const char* kVectorSeparators = ", ";  // split points when reading
    static constexpr const char* kSchemaNamespace = "http://www.w3.org/2001/XMLSchema";
    static constexpr const char* kSchemaPrefix = "xs";
    static constexpr const char* kVectorSchemaTypeName = "string";
    // Dates are the schema's own type of that name (no prefix): the texts the
    // reader takes, "yyyy-MM-dd HH:mm:ss" or with a 'T', an optional fraction of
    // a second and an optional 'Z' or offset.
    static constexpr const char* kDateSchemaTypeName = "dateTime";
    static constexpr const char* kDateSchemaPattern =
        "[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])[T ]([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]"
        "(\\.[0-9]+)?(Z|[+\\-](0[0-9]|1[0-4]):[0-5][0-9])?";

    // loading: none when the document has no header (not XML, or a root that names
    // no registered engine-object class); `header`, when given, receives the class.
    // Every record gets OnAfterDeserialize once its fields are read, then the list
    // goes through InitializeRecords.
    [[nodiscard]] static std::optional<RecordList> LoadFile(const std::filesystem::path& path,
                                                            const DataInstanceFactory& factory = {},
                                                            const engine::TypeInfo** header = nullptr);
    [[nodiscard]] static std::optional<RecordList> LoadTextAsset(const engine::TextAsset& asset,
                                                                 const DataInstanceFactory& factory = {},
                                                                 const engine::TypeInfo** header = nullptr);
    // The same from document bytes; sourceName names the document in log lines.
    [[nodiscard]] static std::optional<RecordList> LoadText(std::string_view document, std::string_view sourceName,
                                                            const DataInstanceFactory& factory = {},
                                                            const engine::TypeInfo** header = nullptr);
    // The post-load step: IDataRecordInit::OnRecordLoaded on every record that has
    // it, in list order. Null does nothing.
    static void InitializeRecords(RecordList* records);

    // headers: the record class a document names, or null
    [[nodiscard]] static const engine::TypeInfo* ReadHeaderFromFile(const std::filesystem::path& path);
    [[nodiscard]] static const engine::TypeInfo* ReadHeaderFromTextAsset(const engine::TextAsset& asset);
    [[nodiscard]] static const engine::TypeInfo* ReadHeader(std::string_view document);
    // A file the load would read: it has a header and no text the load refuses
    // (bytes that are not UTF-8, characters XML 1.0 cannot hold); refused text
    // is logged as an error naming the file.
    [[nodiscard]] static bool IsReadableFile(const std::filesystem::path& path);

    // record reading
    // The node stream a record is read from (defined with the reader).
    class NodeReader;
    // Appends every record of `document` (of class `type`) to `records`. A
    // malformed document ends the walk: the records closed before the fault stay,
    // the one it cut is dropped, and the fault is logged with the record index.
    // Does not run the post-load step.
    static void ReadObjects(const engine::TypeInfo& type, std::string_view document,
                            const DataInstanceFactory& factory, RecordList& records,
                            std::string_view sourceName = "document");
    // Reads one record up to the end tag `endTag` (or one named by the class),
    // starting after the record's start tag. Null at the end of the stream or when
    // the factory makes nothing usable.
    [[nodiscard]] static std::shared_ptr<engine::Object> ReadObject(NodeReader& reader, const engine::TypeInfo& type,
                                                                    std::string_view endTag,
                                                                    const DataInstanceFactory& factory);
    // Reads fields into an existing object of class `type` up to the end tag
    // `endTag`; with no instance (or class) the nodes are consumed and nothing is set.
    static void ReadObjectInto(NodeReader& reader, void* instance, const engine::TypeInfo* type,
                               std::string_view endTag);
    // Reads the items of a list field, one child element each (whatever its
    // name), up to the list element's end; the list was emptied before.
    static void ReadListInto(NodeReader& reader, void* list, const engine::FieldType& listType);

    // fields
    // Assigns the field `name` of `record` (an object of `type`) from `text`;
    // nothing when the class has no such field or its category is left out.
    static void SetFieldFromText(void* record, const engine::TypeInfo& type, std::string_view name,
                                 std::string_view text);
    // The field in the class, or its nearest base that has it; null when none.
    [[nodiscard]] static const engine::FieldInfo* FindField(const engine::TypeInfo& type, std::string_view name);
    // A field whose element holds child elements instead of text: a registered
    // class held by value (other than TextKey and types with a text form) or a list.
    [[nodiscard]] static bool IsNestedObjectType(const engine::FieldType& type);
    // A new record: data-asset classes through ScriptableObject::CreateInstance,
    // other engine objects through their constructor. Throws InvalidCastException
    // for a class that is not an engine object.
    [[nodiscard]] static std::shared_ptr<engine::Object> CreateInstance(const engine::TypeInfo& type);
    // Stores the type's default value (default-constructed, zero for numbers) in
    // `storage`.
    static void DefaultValueFor(const engine::FieldType& type, void* storage);
    // The field's first category mark, or -1 when unmarked.
    [[nodiscard]] static int CategoryOf(const engine::FieldInfo& field);

    // member filtering: fields whose first category mark is in the set are not read
    // (default: none left out)
    static void set_LeftOutCategories(std::vector<int> categories);
    [[nodiscard]] static const std::vector<int>& get_LeftOutCategories();

    // writing (tools)
    // Marked fields whose category is in `groups`: own fields in declaration
    // order, then those of each base.
    [[nodiscard]] static std::vector<const engine::FieldInfo*> GetDataFields(const engine::TypeInfo& type,
                                                                             const std::vector<int>& groups);
    // The document for `records`, all of class `type` (or derived from it).
    [[nodiscard]] static std::string WriteText(const engine::TypeInfo& type, const RecordList& records);
    // Creates or overwrites the file; IOException when it cannot be written.
    static void WriteFile(const engine::TypeInfo& type, const RecordList& records, const std::filesystem::path& path);
    template <class T>
    static void Write(const std::vector<std::shared_ptr<T>>& records, const std::filesystem::path& path) {
        RecordList list(records.begin(), records.end());
        WriteFile(engine::TypeRegistry::Get<T>(), list, path);
    }
    // The element a record's fields are written into (defined with the writer).
    class ElementWriter;
    // Writes the marked fields of `groups` of `record` (an object of `type`) as
    // child elements; nothing without a writer.
    static void WriteFields(const std::vector<int>& groups, ElementWriter* writer, const void* record,
                            const engine::TypeInfo& type);
    // The text a field's value is written as; none for a value without text (a
    // text key without key, nested objects, references, curves).
    [[nodiscard]] static std::optional<std::string> ValueText(const engine::FieldType& type, const void* storage);

    // schema (tools)
    // An XML schema (text) for documents of the class.
    [[nodiscard]] static std::string BuildSchema(const engine::TypeInfo& type);
    // Appends to `particle` one schema element per marked field of `groups` (the
    // order of GetDataFields), typed by SchemaTypeNameFor and optional.
    static void AddSchemaFields(const std::vector<int>& groups, pugi::xml_node& particle, const engine::TypeInfo& type);
    static void WriteSchemaFile(const engine::TypeInfo& type, const std::filesystem::path& path);
    template <class T>
    static void WriteSchema(const std::filesystem::path& path) {
        WriteSchemaFile(engine::TypeRegistry::Get<T>(), path);
    }
    // The schema type (without prefix) for a field type, or empty for none; a
    // date's is the schema's own, the others the XML Schema types.
    [[nodiscard]] static std::string SchemaTypeNameFor(const engine::FieldType& type);

    // validation (tools)
    // There is no XML Schema validator here, so no validating reader: the tools
    // check a document against its class's fields by the schema's own rules.
    // Every problem of the document against its class's fields, one line each as
    // "<severity>: <message>" naming the record index and field; empty when valid.
    [[nodiscard]] static std::vector<std::string> Validate(std::string_view document, std::string_view sourceName);
    // Validates and raises the first problem through OnSchemaValidation.
    static void ValidateOrThrow(std::string_view document, std::string_view sourceName);
    // Raises a validation problem as an XML error (FormatException).
    [[noreturn]] static void OnSchemaValidation(const std::string& problem);

    // Registered data-asset classes (engine objects that can be created), in
    // registration order.
    [[nodiscard]] static std::vector<const engine::TypeInfo*> RecordClasses();
};

}  // namespace game
