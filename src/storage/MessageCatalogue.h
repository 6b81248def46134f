#pragma once

#include <cstdint>
#include <cstddef>
#include <istream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Exceptions.h"

namespace game {

// One message of a catalogue: comments, an optional context, the key (the
// source text) and its translation. Absent texts are none.
struct CatalogueEntry {
    using Text = std::optional<std::string>;
    Text translatorComment;
    Text extractedComment;
    Text reference;
    Text context;
    Text key;
    Text value;

    // Key and value present, and a non-empty key unless there is no context.
    [[nodiscard]] bool IsValid() const;
    // The empty key without a context: the file's header.
    [[nodiscard]] bool IsHeader() const;
    [[nodiscard]] CatalogueEntry Clone() const { return *this; }
    // "[context] key = value", "(none)" for an absent text.
    [[nodiscard]] std::string ToString() const;
};

class CatalogueParseException : public engine::FormatException {
public:
    explicit CatalogueParseException(const std::string& message) : engine::FormatException(message) {}
    [[nodiscard]] const char* Kind() const noexcept override { return "CatalogueParseException"; }
};

// Splits a catalogue file (UTF-8) into tokens.
class CatalogueLexer {
public:
    static constexpr std::int32_t kEndOfFile = -1;
    static constexpr std::int32_t kError = -2;
    static constexpr std::int32_t kEndOfLine = 10;
    static constexpr std::int32_t kIdentifier = 256;
    static constexpr std::int32_t kNumber = 257;
    static constexpr std::int32_t kString = 258;
    static constexpr std::int32_t kContextKeyword = 259;
    static constexpr std::int32_t kKeyKeyword = 260;
    static constexpr std::int32_t kValueKeyword = 261;
    static constexpr std::int32_t kComment = 262;
    static constexpr const char* kContextText = "msgctxt";
    static constexpr const char* kKeyText = "msgid";
    static constexpr const char* kValueText = "msgstr";

    // engine::ArgumentNullException for a null stream.
    explicit CatalogueLexer(std::istream* stream);

    std::int32_t NextToken();
    [[nodiscard]] int get_Line() const { return line; }
    [[nodiscard]] int get_Column() const { return column; }
    [[nodiscard]] const std::optional<std::string>& get_Value() const { return value; }
    [[nodiscard]] std::int32_t get_Number() const { return number; }

private:
    void Read();
    std::int32_t ReadString();

    std::istream* stream;
    int current = -1;
    int line = 1;
    int column = 0;
    std::optional<std::string> value;
    std::int32_t number = 0;
    std::string builder;
};

// Reads entries one by one.
class CatalogueParser {
public:
    // engine::ArgumentNullException for a null stream.
    explicit CatalogueParser(std::istream* stream);
    // None at the end of the file; CatalogueParseException on a syntax error.
    std::optional<CatalogueEntry> ReadEntry();

private:
    void Next() { token = lexer.NextToken(); }
    void Require(std::int32_t expected);
    std::string ReadStrings();
    void AddComment(CatalogueEntry& entry, const std::string& text) const;
    [[nodiscard]] std::string TokenName(std::int32_t code) const;

    CatalogueLexer lexer;
    std::int32_t token = CatalogueLexer::kEndOfFile;
};

// The entries of a catalogue but the header, in file order, read as they are
// asked for: the parser is made at the first step, and a syntax error raises
// CatalogueParseException at the step that meets it. One pass; it cannot be
// restarted. The stream must outlive the sequence.
class CatalogueEntrySequence {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = CatalogueEntry;
        using difference_type = std::ptrdiff_t;
        using pointer = const CatalogueEntry*;
        using reference = const CatalogueEntry&;

        Iterator() = default;
        reference operator*() const { return *sequence->current; }
        pointer operator->() const { return &*sequence->current; }
        Iterator& operator++() {
            sequence->Step();
            return *this;
        }
        void operator++(int) { sequence->Step(); }
        // Equal to the end once the sequence is exhausted.
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.AtEnd() == b.AtEnd(); }

    private:
        friend class CatalogueEntrySequence;
        explicit Iterator(CatalogueEntrySequence* sequence) : sequence(sequence) {}
        [[nodiscard]] bool AtEnd() const { return sequence == nullptr || !sequence->current; }
        CatalogueEntrySequence* sequence = nullptr;
    };

    explicit CatalogueEntrySequence(std::istream* stream) : stream(stream) {}
    // The first call takes the first entry; engine::InvalidOperationException
    // for a second call, since the sequence cannot be reset.
    Iterator begin();
    Iterator end() { return Iterator(); }
    // The rest of the entries as a list.
    [[nodiscard]] std::vector<CatalogueEntry> ToList();

private:
    void Step();

    std::istream* stream;
    std::unique_ptr<CatalogueParser> parser;
    std::optional<CatalogueEntry> current;
    bool begun = false;
};

class CatalogueReader {
public:
    // engine::ArgumentNullException for a null stream, at the first step.
    [[nodiscard]] static CatalogueEntrySequence ReadEntries(std::istream* stream) {
        return CatalogueEntrySequence(stream);
    }
    CatalogueReader() = delete;
};

// Writes a catalogue the parser reads back, starting with the header entry.
class CatalogueWriter {
public:
    static constexpr const char* kHeaderText = "Content-Type: text/plain; charset=UTF-8\n";

    // engine::ArgumentNullException for a null stream.
    explicit CatalogueWriter(std::ostream* stream);
    // True when written (a header entry counts as written); an invalid entry
    // raises engine::ArgumentException.
    bool Write(const CatalogueEntry& entry);
    void WriteAll(const std::vector<CatalogueEntry>& entries);
    // Writing and flushing after Close raise engine::InvalidOperationException.
    void Flush();
    // Flushes, and closes the stream when it is a file stream; the writer is
    // done then. A second Close does nothing. Dispose is Close.
    void Close();
    void Dispose() { Close(); }
    [[nodiscard]] bool get_IsClosed() const { return closed; }

    [[nodiscard]] static std::string Quote(const std::string& text);

private:
    void WriteEntry(const CatalogueEntry& entry);
    void WriteText(const char* keyword, const std::string& text);
    void RequireOpen() const;

    std::ostream* stream;
    bool closed = false;
};

// Entries as a list; only valid entries are kept (copied).
class CatalogueEntryList {
public:
    bool Add(const CatalogueEntry* entry);
    [[nodiscard]] const std::vector<CatalogueEntry>& get_Items() const { return items; }

private:
    std::vector<CatalogueEntry> items;
};

}  // namespace game
