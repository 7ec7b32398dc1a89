/*
 * Writes the string table as CSV text and reads an edited sheet back into it. Import works in
 * stages: ParseRows splits the text, the header is checked, then each row is checked and applied
 * to a copy of the table. The copy replaces the caller's table only when no problem was recorded.
 * Header names are mapped to fields of an entry by Column, so the sheet's columns may stand in any
 * order. Broken quoting stops the import at once, while problems in the rows are collected so that
 * one run reports them together.
 */
#include "reskin/QorStringsCsv.h"

#include <map>
#include <optional>

#include "platform/Log.h"
#include "platform/Utf8.h"

namespace landmark {
namespace {

constexpr std::string_view kKey = "key";
constexpr std::string_view kCategory = "category";
constexpr std::string_view kShortSuffix = "_short";

// The language of a short-form column ("german_short" -> "german"); empty for any other name.
std::string_view ShortColumnLanguage(std::string_view column) {
    // A bare "_short" has no language before it and is refused here; the length test also keeps
    // the subtraction below from wrapping around.
    if (column.size() <= kShortSuffix.size() ||
        column.substr(column.size() - kShortSuffix.size()) != kShortSuffix)
        return {};
    const std::string_view language = column.substr(0, column.size() - kShortSuffix.size());
    // The result is a view into `column` and lives only as long as that text.
    return QorString::IsLanguage(language) ? language : std::string_view{};
}

struct Row {
    int number = 0;  // the row as a spreadsheet counts it, the header being row 1
    int line = 0;    // the file's line it starts on (a quoted line break makes them differ)
    std::vector<std::string> fields;
};

// "row 4", with the file's line when a quoted line break above made it another.
std::string RowName(int number, int line) {
    std::string name = "row " + std::to_string(number);
    if (line != number) name += " (line " + std::to_string(line) + ")";
    return name;
}

// Splits RFC 4180 CSV into rows. Line ends may be LF or CRLF; quoted fields may hold commas,
// quotes (doubled) and line breaks. On broken quoting, `error` names the row.
std::vector<Row> ParseRows(std::string_view text, std::string& error) {
    std::vector<Row> rows;
    size_t i = 0;
    int line = 1;
    while (i < text.size()) {
        Row row;
        // Blank lines become rows as well, so the numbers keep step with the spreadsheet.
        row.number = static_cast<int>(rows.size()) + 1;
        row.line = line;
        const std::string where = RowName(row.number, row.line);
        std::string field;
        bool rowDone = false;
        while (!rowDone) {
            field.clear();
            if (i < text.size() && text[i] == '"') {
                ++i;
                bool closed = false;
                while (i < text.size()) {
                    const char c = text[i++];
                    if (c == '"') {
                        // A doubled quote stands for one quote character: "a""b" is read as a"b. A
                        // single one closes the field.
                        if (i < text.size() && text[i] == '"') {
                            field += '"';
                            ++i;
                        } else {
                            closed = true;
                            break;
                        }
                    } else {
                        // Counting only the line feed makes a quoted CRLF one line; the carriage
                        // return stays in the field.
                        if (c == '\n') ++line;
                        field += c;
                    }
                }
                if (!closed) {
                    error = where + ", field " + std::to_string(row.fields.size() + 1) +
                            ": a quoted field is never closed (a \" is missing)";
                    return {};
                }
                // After the closing quote only a comma, a line end or the end of the text may
                // follow. A carriage return without a line feed is not a line end.
                if (i < text.size() && text[i] != ',' && text[i] != '\n' &&
                    !(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
                    error = where + ", field " + std::to_string(row.fields.size() + 1) +
                            ": text after the closing quote of a field (quotes inside a quoted "
                            "field are written twice: \"\")";
                    return {};
                }
            } else {
                // A lone carriage return is taken as ordinary text, by the same rule as after a
                // quoted field.
                while (i < text.size() && text[i] != ',' && text[i] != '\n' &&
                       !(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
                    if (text[i] == '"') {
                        error = where + ", field " + std::to_string(row.fields.size() + 1) +
                                ": a \" inside a field that is not quoted (quote the whole field "
                                "and write the quote twice)";
                        return {};
                    }
                    field += text[i++];
                }
            }
            row.fields.push_back(field);
            // The last row needs no line end. Text ending in "a," still gives two fields, the
            // second empty, because the comma starts another turn of the loop.
            if (i >= text.size()) {
                rowDone = true;
            } else if (text[i] == ',') {
                ++i;
            } else {
                // A carriage return can only be reached here with a line feed behind it, so
                // skipping two characters stays within the text.
                i += text[i] == '\r' ? 2 : 1;
                ++line;
                rowDone = true;
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

bool IsUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const size_t n = lm::DecodeUtf8(text, i, c);
        // A length of zero marks a broken sequence; going on with it would never advance `i`.
        if (n == 0) return false;
        i += n;
    }
    return true;
}

bool IsBlank(const Row& row) {
    // An empty line parses to one empty field, which tells it apart from a row of empty cells such
    // as ",,".
    return row.fields.size() == 1 && row.fields[0].empty();
}

// The text of `column` in an entry: the category or a language.
std::string* Column(QorString& entry, std::string_view column) {
    // The result is null for "key" and for unknown names. Import skips the key column and has
    // refused unknown names by the time it dereferences this.
    if (column == kCategory) return &entry.category;
    if (const std::string_view language = ShortColumnLanguage(column); !language.empty())
        return entry.ShortFor(language);
    return entry.TextFor(column);
}

}  // namespace

std::string QorStringsCsv::Quote(std::string_view field) {
    // Spaces and tabs need quotes only at either end of a field; inside it they are written as
    // they are.
    const bool needs = field.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!field.empty() && (field.front() == ' ' || field.back() == ' ' ||
                                           field.front() == '\t' || field.back() == '\t'));
    if (!needs) return std::string(field);
    std::string out = "\"";
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

std::string QorStringsCsv::Export(const std::vector<QorString>& table) {
    std::string out;
    out.append(kKey).append(",").append(kCategory);
    // The header and the rows below walk kLanguages in the same order, full texts first and short
    // forms second; a change to one must be made to the other.
    for (std::string_view language : QorString::kLanguages) out.append(",").append(language);
    for (std::string_view language : QorString::kLanguages)
        out.append(",").append(language).append(kShortSuffix);
    out += '\n';
    for (const QorString& entry : table) {
        out += Quote(entry.actualString);
        out += ',';
        out += Quote(entry.category);
        for (std::string_view language : QorString::kLanguages) {
            out += ',';
            // The pointer needs no check, since each name in kLanguages has a column in
            // QorString's table.
            out += Quote(*entry.TextFor(language));
        }
        for (std::string_view language : QorString::kLanguages) {
            out += ',';
            out += Quote(*entry.ShortFor(language));
        }
        out += '\n';
    }
    return out;
}

std::string QorStringsCsv::CellProblem(std::string_view text) {
    // Only the first problem of a cell is returned, and the encoding is tested before the content.
    if (!IsUtf8(text)) return "the text is not UTF-8 (save the spreadsheet as UTF-8 CSV)";
    // The project description writes its texts as they are (docs/reskin.md).
    if (text.find('<') != std::string_view::npos)
        return "a \"<\" cannot be stored in the project description; write the text without it";
    if (!text.empty() && text.back() == '-')
        return "a text cannot end in \"-\" in the project description; end it otherwise";
    return {};
}

std::string QorStringsCsv::ImportResult::ErrorText() const {
    std::string text;
    // The line break goes before each problem but the first, so the text does not end in one.
    for (const std::string& p : problems) text += (text.empty() ? "" : "\n") + p;
    return text;
}

QorStringsCsv::ImportResult QorStringsCsv::Import(std::string_view csv,
                                                  std::vector<QorString>& table) {
    ImportResult result;
    // Left in place, these bytes would become part of the first column's name, and "key" would be
    // reported as unknown.
    if (csv.substr(0, 3) == "\xEF\xBB\xBF") csv.remove_prefix(3);  // a spreadsheet's BOM
    std::string error;
    std::vector<Row> rows = ParseRows(csv, error);
    if (!error.empty()) {
        result.problems.push_back(error);
        return result;
    }
    while (!rows.empty() && IsBlank(rows.back())) rows.pop_back();
    // Trailing blank rows are already gone, so a file of nothing but line ends counts as empty
    // too.
    if (rows.empty()) {
        result.problems.push_back("row 1: the file is empty (the first row names the columns)");
        return result;
    }

    const Row& header = rows.front();
    const std::string headerName = RowName(header.number, header.line) + " (the header)";
    // Optional rather than a plain index, because 0 is a valid position for the key column.
    std::optional<size_t> keyColumn;
    std::map<std::string, size_t, std::less<>> seen;
    for (size_t c = 0; c < header.fields.size(); ++c) {
        const std::string& name = header.fields[c];
        const bool known = name == kKey || name == kCategory || QorString::IsLanguage(name) ||
                           !ShortColumnLanguage(name).empty();
        if (!known) {
            std::string list = std::string(kKey) + ", " + std::string(kCategory);
            for (std::string_view l : QorString::kLanguages) list += ", " + std::string(l);
            for (std::string_view l : QorString::kLanguages)
                list += ", " + std::string(l) + std::string(kShortSuffix);
            result.problems.push_back(headerName + ": unknown column \"" +
                                      lm::Log::Printable(name) + "\" (known: " + list + ")");
        } else if (!seen.emplace(name, c).second) {
            result.problems.push_back(headerName + ": the column \"" + name + "\" appears twice");
        }
        if (name == kKey) keyColumn = c;
    }
    if (!keyColumn) result.problems.push_back(headerName + ": no \"key\" column");
    // Header problems are all gathered first, then end the import, since the cells cannot be
    // assigned without a sound set of columns.
    if (!result.problems.empty()) return result;

    // All changes go into this copy, so a refusal at any later row leaves the caller's table
    // untouched.
    std::vector<QorString> updated = table;
    std::map<std::string, size_t, std::less<>> index;
    // Keys are compared exactly here, unlike in QorStrings::Find: a row "Sorry" does not update an
    // entry "SORRY" but is appended. Where the table repeats a key, its first entry is the one
    // updated.
    for (size_t e = 0; e < updated.size(); ++e) index.emplace(updated[e].actualString, e);
    std::map<std::string, int, std::less<>> keysInFile;
    for (size_t r = 1; r < rows.size(); ++r) {
        const Row& row = rows[r];
        // Blank rows between entries are skipped but still counted in the row numbers.
        if (IsBlank(row)) continue;
        std::string where = RowName(row.number, row.line);
        if (row.fields.size() != header.fields.size()) {
            result.problems.push_back(where + ": the row has " + std::to_string(row.fields.size()) +
                                      " fields, the header " +
                                      std::to_string(header.fields.size()));
            continue;
        }
        const std::string& key = row.fields[*keyColumn];
        if (key.empty()) {
            result.problems.push_back(where + ": the key is empty");
            continue;
        }
        where += ", key \"" + lm::Log::Printable(key) + "\"";
        // The key is recorded before its cells are checked, so a repeat is reported even when the
        // first row had a bad cell.
        if (auto [at, fresh] = keysInFile.emplace(key, row.number); !fresh) {
            result.problems.push_back(where + ": the key appears twice (first in row " +
                                      std::to_string(at->second) + ")");
            continue;
        }
        bool rowOk = true;
        for (size_t c = 0; c < header.fields.size(); ++c) {
            // The key's own cell is checked along with the others.
            const std::string problem = CellProblem(row.fields[c]);
            if (problem.empty()) continue;
            result.problems.push_back(where + ", " + header.fields[c] + ": " + problem);
            rowOk = false;
        }
        // After the first problem nothing more is applied, as the copy will be thrown away; later
        // rows are still checked for the report.
        if (!rowOk || !result.problems.empty()) continue;
        QorString* entry = nullptr;
        if (auto found = index.find(key); found != index.end()) {
            entry = &updated[found->second];
            ++result.updated;
        } else {
            // "misc" remains only when the sheet has no category column; otherwise the cell
            // replaces it below, even with an empty text.
            updated.emplace_back(key, "misc");
            index.emplace(key, updated.size() - 1);
            // Taken after the append, which may move the entries. The index holds positions
            // instead of pointers for the same reason.
            entry = &updated.back();
            ++result.added;
        }
        // An empty cell is written like any other and clears the text; only a column absent from
        // the header leaves its text alone.
        for (size_t c = 0; c < header.fields.size(); ++c)
            if (c != *keyColumn) *Column(*entry, header.fields[c]) = row.fields[c];
    }
    if (!result.problems.empty()) {
        // Rows before the first problem were already counted, but a refused import changes
        // nothing.
        result.updated = result.added = 0;
        return result;
    }
    // The table gets new storage here, so pointers to its earlier entries are no longer valid.
    table = std::move(updated);
    result.ok = true;
    return result;
}

}  // namespace landmark
