#include "storage/MessageCatalogue.h"

#include <cstdlib>
#include <fstream>

namespace game {

namespace {

constexpr const char* kNoneText = "(none)";

// ASCII letters only: '_' and the other signs stand for themselves.
bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// Appends the text, joining an existing one with a line feed.
void Append(CatalogueEntry::Text& target, const std::string& text) {
    target = target ? *target + "\n" + text : text;
}

// The pieces of a text, each ending after its line feed; a trailing piece
// without one counts.
std::vector<std::string> Pieces(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, end + 1 - start));
        start = end + 1;
    }
    return pieces;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

}  // namespace

// Entries.

bool CatalogueEntry::IsValid() const { return key && value && (!key->empty() || !context); }

bool CatalogueEntry::IsHeader() const { return IsValid() && key->empty() && !context; }

std::string CatalogueEntry::ToString() const {
    return "[" + context.value_or(kNoneText) + "] " + key.value_or(kNoneText) + " = " + value.value_or(kNoneText);
}

// Lexer.

CatalogueLexer::CatalogueLexer(std::istream* stream) : stream(stream) {
    if (stream == nullptr) throw engine::ArgumentNullException("stream");
    Read();
}

void CatalogueLexer::Read() {
    const int c = stream->get();
    current = c == std::char_traits<char>::eof() ? -1 : c;
    // Columns count characters: UTF-8 continuation bytes add none.
    if (current >= 0 && (current & 0xC0) != 0x80) ++column;
}

std::int32_t CatalogueLexer::ReadString() {
    builder.clear();
    Read();
    for (;;) {
        if (current == -1) {
            value = "String not closed at the end of the file: " + builder;
            return kError;
        }
        if (current == '\n' || current == '\r') {
            value = "String not closed at the end of the line: " + builder;
            return kError;
        }
        if (current == '"') {
            Read();
            value = builder;
            return kString;
        }
        if (current == '\\') {
            Read();
            switch (current) {
                case 'n': builder += '\n'; break;
                case 't': builder += '\t'; break;
                case 'r': builder += '\r'; break;
                case '\n':
                case '\r':
                    // A line break after a backslash joins the lines. The line
                    // feed still counts as a line, so that later errors name
                    // the line they are on in the file.
                    line += current == '\n' ? 1 : 0;
                    column = 0;
                    break;
                case -1:
                    continue;
                default: builder += static_cast<char>(current); break;
            }
            Read();
            continue;
        }
        builder += static_cast<char>(current);
        Read();
    }
}

std::int32_t CatalogueLexer::NextToken() {
    while (current == ' ' || current == '\t') Read();
    if (current == -1) return kEndOfFile;
    if (current == '\n' || current == '\r') {
        const int first = current;
        Read();
        if ((current == '\n' || current == '\r') && current != first) Read();
        ++line;
        column = current >= 0 ? 1 : 0;
        return kEndOfLine;
    }
    if (current == '#') {
        builder.clear();
        Read();
        while (current != -1 && current != '\n' && current != '\r') {
            builder += static_cast<char>(current);
            Read();
        }
        value = builder;
        return kComment;
    }
    if (current == '"') return ReadString();
    if (IsDigit(current)) {
        builder.clear();
        bool malformed = false;
        while (IsDigit(current) || IsLetter(current) || current == '.') {
            if (!IsDigit(current)) malformed = true;
            builder += static_cast<char>(current);
            Read();
        }
        if (malformed) {
            value = "Not a number: " + builder;
            return kError;
        }
        number = static_cast<std::int32_t>(std::strtol(builder.c_str(), nullptr, 10));
        return kNumber;
    }
    if (IsLetter(current)) {
        builder.clear();
        while (IsLetter(current) || IsDigit(current)) {
            builder += static_cast<char>(current);
            Read();
        }
        if (builder == kContextText) return kContextKeyword;
        if (builder == kKeyText) return kKeyKeyword;
        if (builder == kValueText) return kValueKeyword;
        value = builder;
        return kIdentifier;
    }
    if (current >= 128) return kError;
    return current;
}

// Parser.

CatalogueParser::CatalogueParser(std::istream* stream) : lexer(stream) { Next(); }

std::string CatalogueParser::TokenName(std::int32_t code) const {
    const std::optional<std::string>& value = lexer.get_Value();
    switch (code) {
        case CatalogueLexer::kError: return value.value_or("a lexical error");
        case CatalogueLexer::kEndOfFile: return "the end of the file";
        case CatalogueLexer::kEndOfLine: return "the end of the line";
        case CatalogueLexer::kContextKeyword: return CatalogueLexer::kContextText;
        case CatalogueLexer::kKeyKeyword: return CatalogueLexer::kKeyText;
        case CatalogueLexer::kValueKeyword: return CatalogueLexer::kValueText;
        case CatalogueLexer::kIdentifier: return value ? "identifier '" + *value + "'" : "an identifier";
        case CatalogueLexer::kNumber: return "number " + std::to_string(lexer.get_Number());
        case CatalogueLexer::kString: return value ? "string \"" + *value + "\"" : "a string";
        default: return "character " + std::to_string(code);
    }
}

void CatalogueParser::Require(std::int32_t expected) {
    if (token == expected) return;
    // Names the expected token as the lexer names it, not by its current value.
    std::string expectedName;
    switch (expected) {
        case CatalogueLexer::kString: expectedName = "a string"; break;
        default: expectedName = TokenName(expected); break;
    }
    throw CatalogueParseException("Expected " + expectedName + " but found " + TokenName(token) + " at line " +
                                  std::to_string(lexer.get_Line()));
}

std::string CatalogueParser::ReadStrings() {
    Require(CatalogueLexer::kString);
    std::string text;
    while (token == CatalogueLexer::kString) {
        while (token == CatalogueLexer::kString) {
            text += lexer.get_Value().value_or("");
            Next();
        }
        if (token == CatalogueLexer::kEndOfFile) break;
        Require(CatalogueLexer::kEndOfLine);
        Next();
    }
    return text;
}

void CatalogueParser::AddComment(CatalogueEntry& entry, const std::string& text) const {
    if (text.empty()) {
        Append(entry.translatorComment, text);
        return;
    }
    const char marker = text[0];
    std::string rest = text.substr(1);
    if (marker != ' ' && !rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    switch (marker) {
        case ':': Append(entry.reference, rest); break;
        case '.': Append(entry.extractedComment, rest); break;
        case ' ': Append(entry.translatorComment, rest); break;
        default: break;
    }
}

std::optional<CatalogueEntry> CatalogueParser::ReadEntry() {
    for (;;) {
        while (token == CatalogueLexer::kEndOfLine) Next();
        if (token == CatalogueLexer::kEndOfFile) return std::nullopt;
        CatalogueEntry entry;
        bool restart = false;
        while (token == CatalogueLexer::kComment) {
            const std::string text = lexer.get_Value().value_or("");
            // An obsolete entry's lines ('~') are passed over; the comments
            // gathered before them stay with the entry that follows.
            if (text.empty() || text[0] != '~') AddComment(entry, text);
            Next();
            if (token == CatalogueLexer::kEndOfLine) Next();
            if (token == CatalogueLexer::kEndOfLine || token == CatalogueLexer::kEndOfFile) {
                restart = true;  // a blank line: the comments belong to no entry
                break;
            }
        }
        if (restart) continue;
        if (token == CatalogueLexer::kContextKeyword) {
            Next();
            entry.context = ReadStrings();
        }
        Require(CatalogueLexer::kKeyKeyword);
        Next();
        entry.key = ReadStrings();
        Require(CatalogueLexer::kValueKeyword);
        Next();
        entry.value = ReadStrings();
        return entry;
    }
}

CatalogueEntrySequence::Iterator CatalogueEntrySequence::begin() {
    if (begun) throw engine::InvalidOperationException("a catalogue entry sequence cannot be restarted");
    begun = true;
    Step();
    return Iterator(this);
}

void CatalogueEntrySequence::Step() {
    if (!parser) parser = std::make_unique<CatalogueParser>(stream);
    do {
        current = parser->ReadEntry();
    } while (current && current->IsHeader());
}

std::vector<CatalogueEntry> CatalogueEntrySequence::ToList() {
    std::vector<CatalogueEntry> entries;
    for (Iterator it = begun ? Iterator(this) : begin(); it != end(); ++it) entries.push_back(*it);
    return entries;
}

// Writer.

CatalogueWriter::CatalogueWriter(std::ostream* stream) : stream(stream) {
    if (stream == nullptr) throw engine::ArgumentNullException("stream");
    CatalogueEntry header;
    header.key = "";
    header.value = kHeaderText;
    WriteEntry(header);
}

std::string CatalogueWriter::Quote(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '\t': quoted += "\\t"; break;
            case '\n': quoted += "\\n"; break;
            case '\r': quoted += "\\r"; break;
            case '"': quoted += "\\\""; break;
            case '\\': quoted += "\\\\"; break;
            default: quoted += c; break;
        }
    }
    return quoted + "\"";
}

void CatalogueWriter::WriteText(const char* keyword, const std::string& text) {
    const std::vector<std::string> pieces = Pieces(text);
    *stream << keyword << ' ';
    if (pieces.size() == 1) {
        *stream << Quote(pieces.front()) << '\n';
        return;
    }
    *stream << "\"\"\n";
    for (const std::string& piece : pieces) *stream << Quote(piece) << '\n';
}

void CatalogueWriter::WriteEntry(const CatalogueEntry& entry) {
    if (entry.translatorComment)
        for (const std::string& line : Lines(*entry.translatorComment)) *stream << "# " << line << '\n';
    if (entry.extractedComment)
        for (const std::string& line : Lines(*entry.extractedComment)) *stream << "#. " << line << '\n';
    if (entry.reference)
        for (const std::string& line : Lines(*entry.reference)) *stream << "#: " << line << '\n';
    if (entry.context) WriteText(CatalogueLexer::kContextText, *entry.context);
    if (entry.key) WriteText(CatalogueLexer::kKeyText, *entry.key);
    if (entry.value) WriteText(CatalogueLexer::kValueText, *entry.value);
    *stream << '\n';
}

void CatalogueWriter::RequireOpen() const {
    if (closed) throw engine::InvalidOperationException("the catalogue writer is closed");
}

void CatalogueWriter::Flush() {
    RequireOpen();
    stream->flush();
}

void CatalogueWriter::Close() {
    if (closed) return;
    closed = true;
    stream->flush();
    if (auto* file = dynamic_cast<std::ofstream*>(stream)) {
        file->close();
    } else if (auto* both = dynamic_cast<std::fstream*>(stream)) {
        both->close();
    }
}

bool CatalogueWriter::Write(const CatalogueEntry& entry) {
    RequireOpen();
    if (entry.IsHeader()) return true;
    if (!entry.IsValid()) throw engine::ArgumentException("Not a valid catalogue entry: " + entry.ToString());
    WriteEntry(entry);
    return true;
}

void CatalogueWriter::WriteAll(const std::vector<CatalogueEntry>& entries) {
    RequireOpen();
    for (const CatalogueEntry& entry : entries) Write(entry);
}

bool CatalogueEntryList::Add(const CatalogueEntry* entry) {
    if (entry == nullptr || !entry->IsValid()) return false;
    items.push_back(entry->Clone());
    return true;
}

}  // namespace game
