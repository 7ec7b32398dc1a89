#pragma once
// The string table as a spreadsheet for translators: UTF-8 CSV with standard quoting (fields
// with a comma, a double quote, a line break or surrounding spaces are quoted, quotes doubled),
// one row per entry and one column per language:
//
//   key,category,english,portuguese,german,chinese,spanish,arabic,english_short,...,arabic_short
//
// The six "_short" columns hold each language's shorter form of the text (for a label where the
// full text does not fit); empty where there is none. Older sheets without them still import.
//
// An import updates the entries whose key it names (a column it lacks leaves that text as it
// was) and appends entries for keys the table does not have yet. An import that has any
// problem (broken quoting, a row with another number of fields, an unknown or repeated column,
// no "key" column, a repeated or empty key, text that is not UTF-8 or that the project
// description cannot store) is refused whole: the table is left exactly as it was. Every
// problem is named as the translator finds it in the sheet: its row (the header is row 1), its
// key and its column.
#include <string>
#include <string_view>
#include <vector>

#include "reskin/QorString.h"

namespace landmark {

class QorStringsCsv {
  public:
    static std::string Export(const std::vector<QorString>& table);

    struct ImportResult {
        bool ok = false;
        // When refused, every problem: "row 4, key \"SORRY\", german: ..."
        std::vector<std::string> problems;
        size_t updated = 0, added = 0;
        std::string ErrorText() const;  // the problems, one per line
    };
    static ImportResult Import(std::string_view csv, std::vector<QorString>& table);

    // Why a cell's text cannot go into the table ("" when it can): not UTF-8, or a text the
    // project description cannot store (a "<", a "-" at the end).
    static std::string CellProblem(std::string_view text);

    // One CSV field, quoted when it must be.
    static std::string Quote(std::string_view field);
};

}  // namespace landmark
