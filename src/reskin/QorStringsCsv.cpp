/*
 * Converts the string table to CSV text and merges such text back into a table. Import runs in
 * stages, each of which can refuse the input: the encoding, the splitting into rows by ParseRows,
 * the header, then the rows one by one. The header decides which member a cell goes to, through
 * Column, so the columns may come in any order. Rows are applied to a copy that replaces the
 * caller's table after the last one has passed.
 */
#include "reskin/QorStringsCsv.h"

#include <map>
#include <optional>

#include "platform/Utf8.h"

namespace landmark {
namespace {

constexpr std::string_view kKey = "key";
constexpr std::string_view kCategory = "category";

struct Row {
    int line = 0;  // where the row starts
    std::vector<std::string> fields;
};

// Splits RFC 4180 CSV into rows. Line ends may be LF or CRLF; quoted fields may hold commas,
// quotes (doubled) and line breaks. On broken quoting, `error` names the line.
std::vector<Row> ParseRows(std::string_view text, std::string& error) {
    std::vector<Row> rows;
    size_t i = 0;
    // Counts line breaks inside quoted fields as well as between rows, so a row that follows a
    // field of several lines still gets its true line number.
    int line = 1;
    while (i < text.size()) {
        Row row;
        row.line = line;
        std::string field;
        bool rowDone = false;
        while (!rowDone) {
            field.clear();
            if (i < text.size() && text[i] == '"') {
                // The scan for a missing closing quote runs to the end of the text, so the line of
                // the opening quote is kept for the message.
                const int opened = line;
                ++i;
                bool closed = false;
                while (i < text.size()) {
                    const char c = text[i++];
                    if (c == '"') {
                        // Two quotes in a row stand for one in the value: "a""b" in the file gives
                        // a"b. A single quote closes the field.
                        if (i < text.size() && text[i] == '"') {
                            field += '"';
                            ++i;
                        } else {
                            closed = true;
                            break;
                        }
                    } else {
                        if (c == '\n') ++line;
                        field += c;
                    }
                }
                if (!closed) {
                    error = "line " + std::to_string(opened) +
                            ": a quoted field is never closed (a \" is missing)";
                    // An empty result alone does not mean failure, since an empty text gives no
                    // rows too; callers must look at `error`.
                    return {};
                }
                // After the closing quote a comma, a line end or the end of the text may follow. A
                // carriage return without a line feed is not a line end.
                if (i < text.size() && text[i] != ',' && text[i] != '\n' &&
                    !(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
                    error = "line " + std::to_string(line) +
                            ": text after the closing quote of a field (quotes inside a quoted "
                            "field are written twice: \"\")";
                    return {};
                }
            } else {
                while (i < text.size() && text[i] != ',' && text[i] != '\n' &&
                       !(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
                    if (text[i] == '"') {
                        error = "line " + std::to_string(line) +
                                ": a \" inside a field that is not quoted (quote the whole field "
                                "and write the quote twice)";
                        return {};
                    }
                    field += text[i++];
                }
            }
            row.fields.push_back(field);
            // The end is tested after the field is stored, so a comma at the very end still yields
            // a last empty field: "a,b," gives three. A final line break ends its row and adds no
            // further one.
            if (i >= text.size()) {
                rowDone = true;
            } else if (text[i] == ',') {
                ++i;
            } else {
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
        // A length of zero marks bytes that do not decode; it must end the walk, as `i` would not
        // move on.
        const size_t n = lm::DecodeUtf8(text, i, c);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

bool IsBlank(const Row& row) {
    // An empty line parses as one empty field. A line of commas has several fields and is
    // therefore not blank.
    return row.fields.size() == 1 && row.fields[0].empty();
}

// The text of `column` in an entry: the category or a language.
std::string* Column(QorString& entry, std::string_view column) {
    // The key column has no member here: TextFor gives nullptr for "key", so callers must leave
    // that column out.
    if (column == kCategory) return &entry.category;
    return entry.TextFor(column);
}

}  // namespace

std::string QorStringsCsv::Quote(std::string_view field) {
    // Spaces and tabs at either end are quoted so that a program that trims plain fields keeps
    // them. An inner quote is doubled: say "hi" becomes "say ""hi""".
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
    for (std::string_view language : QorString::kLanguages) out.append(",").append(language);
    out += '\n';
    for (const QorString& entry : table) {
        out += Quote(entry.actualString);
        out += ',';
        out += Quote(entry.category);
        for (std::string_view language : QorString::kLanguages) {
            out += ',';
            // Each name in kLanguages has a branch in TextFor, so the pointer is never null; a
            // language added to the list needs a branch there as well.
            out += Quote(*entry.TextFor(language));
        }
        out += '\n';
    }
    return out;
}

QorStringsCsv::ImportResult QorStringsCsv::Import(std::string_view csv,
                                                  std::vector<QorString>& table) {
    ImportResult result;
    // Returns a copy of the result with `ok` still false. The counters may already include rows
    // before the bad one, so they mean something only after success.
    const auto fail = [&](int line, const std::string& what) {
        result.error = "line " + std::to_string(line) + ": " + what;
        return result;
    };
    // Left in place, these bytes would become part of the first column's name, and the header
    // would be refused.
    if (csv.substr(0, 3) == "\xEF\xBB\xBF") csv.remove_prefix(3);  // a spreadsheet's BOM
    if (!IsUtf8(csv)) {
        // Name the line of the first byte that is not UTF-8.
        int line = 1;
        for (size_t i = 0; i < csv.size();) {
            char32_t c = 0;
            const size_t n = lm::DecodeUtf8(csv, i, c);
            if (n == 0) break;
            if (c == '\n') ++line;
            i += n;
        }
        return fail(line, "the text is not UTF-8 (save the spreadsheet as UTF-8 CSV)");
    }
    std::string error;
    std::vector<Row> rows = ParseRows(csv, error);
    if (!error.empty()) {
        result.error = error;
        return result;
    }
    while (!rows.empty() && IsBlank(rows.back())) rows.pop_back();
    if (rows.empty()) return fail(1, "the file is empty (the first line names the columns)");

    const Row& header = rows.front();
    std::optional<size_t> keyColumn;
    std::map<std::string, size_t, std::less<>> seen;
    for (size_t c = 0; c < header.fields.size(); ++c) {
        const std::string& name = header.fields[c];
        // Names must match exactly: "Key" or " key" is an unknown column.
        const bool known = name == kKey || name == kCategory || QorString::IsLanguage(name);
        if (!known) {
            std::string list = std::string(kKey) + ", " + std::string(kCategory);
            for (std::string_view l : QorString::kLanguages) list += ", " + std::string(l);
            return fail(header.line, "unknown column \"" + name + "\" (known: " + list + ")");
        }
        if (!seen.emplace(name, c).second)
            return fail(header.line, "the column \"" + name + "\" appears twice");
        if (name == kKey) keyColumn = c;
    }
    if (!keyColumn) return fail(header.line, "no \"key\" column");

    // Rows before a bad one have already been applied when it is found, hence the copy.
    std::vector<QorString> updated = table;
    std::map<std::string, size_t, std::less<>> index;
    // Holds positions, not pointers, because the vector can move its entries when it grows. For a
    // key that the table has twice, emplace keeps the first position, so the first entry is the
    // one updated.
    for (size_t e = 0; e < updated.size(); ++e) index.emplace(updated[e].actualString, e);
    std::map<std::string, int, std::less<>> keysInFile;
    for (size_t r = 1; r < rows.size(); ++r) {
        const Row& row = rows[r];
        if (IsBlank(row)) continue;
        if (row.fields.size() != header.fields.size())
            return fail(row.line, "the row has " + std::to_string(row.fields.size()) +
                                      " fields, the header " +
                                      std::to_string(header.fields.size()));
        const std::string& key = row.fields[*keyColumn];
        if (key.empty()) return fail(row.line, "the key is empty");
        if (auto [at, fresh] = keysInFile.emplace(key, row.line); !fresh)
            return fail(row.line, "the key \"" + key + "\" appears twice (first on line " +
                                      std::to_string(at->second) + ")");
        QorString* entry = nullptr;
        if (auto found = index.find(key); found != index.end()) {
            entry = &updated[found->second];
            ++result.updated;
        } else {
            // "misc" stays as the category when the file has no such column; otherwise the row's
            // cell replaces it, even an empty one.
            updated.emplace_back(key, "misc");
            index.emplace(key, updated.size() - 1);
            // Taken after the append, which may have moved the entries, and used for this row
            // alone.
            entry = &updated.back();
            ++result.added;
        }
        // The header check has admitted known names only, so Column finds a member for every
        // column but the key. An empty cell clears the text it stands for.
        for (size_t c = 0; c < header.fields.size(); ++c)
            if (c != *keyColumn) *Column(*entry, header.fields[c]) = row.fields[c];
    }
    table = std::move(updated);
    result.ok = true;
    return result;
}

}  // namespace landmark
