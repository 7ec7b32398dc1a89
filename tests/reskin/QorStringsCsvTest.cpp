/*
 * Checks the exchange of the string table with translators as a CSV sheet. Export turns a table
 * into text; Import parses such text and changes the table it is given in place, matching rows by
 * key. The tests cover the full round trip, a partial sheet from a spreadsheet program, and bad
 * sheets, for which the result lists the problems and the table must stay untouched.
 */
#include "reskin/QorStringsCsv.h"

#include <gtest/gtest.h>

namespace landmark {
namespace {

std::vector<QorString> Table() {
    QorString a("SORRY", "SORRY", "抱歉", "عذرًا", "LEIDER", "DESCULPE", "LO SIENTO", "messages");
    a.isFinal = true;
    a.shortPortuguese = "DESC.";
    // This entry holds what forces a field into quotes: quote marks, commas, a line break and a
    // leading space. Its empty texts check that blanks survive too.
    QorString b("SAY \"HI\", PLEASE", "QUOTED, \"AND\"\nTWO LINES", "", "", " lead", "", "",
                "misc");
    return {a, b};
}

TEST(QorStringsCsv, ExportThenImportIsTheIdentityAndQuotesWhatNeedsIt) {
    const std::vector<QorString> table = Table();
    const std::string csv = QorStringsCsv::Export(table);
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "key,category,english,portuguese,german,chinese,spanish,arabic,english_short,"
              "portuguese_short,german_short,chinese_short,spanish_short,arabic_short");
    // A plain text is written without quotes.
    EXPECT_NE(csv.find(",DESC.,"), std::string::npos);
    // Quotes inside a quoted field are doubled, so SAY "HI", PLEASE becomes "SAY ""HI"", PLEASE".
    EXPECT_NE(csv.find("\"SAY \"\"HI\"\", PLEASE\""), std::string::npos);
    EXPECT_NE(csv.find("\" lead\""), std::string::npos);
    // Import needs a table to work on, so it gets a copy and the original stays available for the
    // comparison.
    std::vector<QorString> back = table;
    const QorStringsCsv::ImportResult r = QorStringsCsv::Import(csv, back);
    ASSERT_TRUE(r.ok) << r.ErrorText();
    EXPECT_EQ(back, table);  // isFinal is not in the sheet and stays
    // Counts the rows whose key was found, even though no text differs here.
    EXPECT_EQ(r.updated, 2u);
    EXPECT_EQ(r.added, 0u);
}

TEST(QorStringsCsv, ASheetWithSomeColumnsUpdatesThoseAndAddsNewKeys) {
    std::vector<QorString> table = Table();
    // Like a spreadsheet's own file: a UTF-8 byte order mark, CRLF line ends, columns in another
    // order and a blank last line. The mark can sit directly before "german" because g is not a
    // hex digit; a name starting with a to f would be taken into the \xBF escape.
    const std::string csv =
        "\xEF\xBB\xBFgerman,key,german_short\r\nENTSCHULDIGUNG,SORRY,ENTSCHULD.\r\n"
        "\"NEU, UND\",NEW KEY,\r\n\r\n";
    const QorStringsCsv::ImportResult r = QorStringsCsv::Import(csv, table);
    ASSERT_TRUE(r.ok) << r.ErrorText();
    // The new key is appended after the existing entries, and the blank line adds nothing.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].german, "ENTSCHULDIGUNG");
    EXPECT_EQ(table[0].chinese, "抱歉");
    EXPECT_EQ(table[0].shortGerman, "ENTSCHULD.");
    EXPECT_EQ(table[0].shortPortuguese, "DESC.");  // a column the sheet lacks stays as it was
    EXPECT_EQ(table[2].actualString, "NEW KEY");
    EXPECT_EQ(table[2].german, "NEU, UND");
    // The sheet has no category column, so a new key gets this default.
    EXPECT_EQ(table[2].category, "misc");
}

// Any problem refuses the whole sheet and leaves the table as it was. Each is named as the
// translator finds it: the sheet's row (the file's line as well when a quoted line break makes
// them differ), the key and the column.
TEST(QorStringsCsv, ABadSheetIsRefusedWholeNamingRowKeyAndColumn) {
    struct Case {
        const char* csv;
        std::vector<std::string> problems;
    } cases[] = {
        {"key,german,klingon_short\nSORRY,A,B\n",
         {"row 1 (the header): unknown column \"klingon_short\" (known: key, category, english, "
          "portuguese, german, chinese, spanish, arabic, english_short, portuguese_short, "
          "german_short, chinese_short, spanish_short, arabic_short)"}},
        {"key,german,german\nSORRY,A,B\n",
         {"row 1 (the header): the column \"german\" appears twice"}},
        {"key,german_short,german_short\nSORRY,A,B\n",
         {"row 1 (the header): the column \"german_short\" appears twice"}},
        {"german\nA\n", {"row 1 (the header): no \"key\" column"}},
        {"key,german\nSORRY,A\nYES,B\nSORRY,C\n",
         {"row 4, key \"SORRY\": the key appears twice (first in row 2)"}},
        {"key,german\nSORRY,\"open\nYES,B\n",
         {"row 2, field 2: a quoted field is never closed (a \" is missing)"}},
        {"key,german\nSORRY,\"a\"b\n",
         {"row 2, field 2: text after the closing quote of a field (quotes inside a quoted field "
          "are written twice: \"\")"}},
        {"key,german\nSORRY,a\"b\n",
         {"row 2, field 2: a \" inside a field that is not quoted (quote the whole field and write "
          "the quote twice)"}},
        {"key,german\n\"multi\nline\",x\nYES\n",
         {"row 3 (line 4): the row has 1 fields, the header 2"}},
        {"key,german\n,x\n", {"row 2: the key is empty"}},
        {"", {"row 1: the file is empty (the first row names the columns)"}},
        // Every problem of the sheet at once, each with its row, key and column.
        {"key,english,german\nSORRY,fine,\xC3\x28\n\"TWO\nLINES\",<b>BOLD</b>,ok\nYES,JA-,ja<\n",
         {"row 2, key \"SORRY\", german: the text is not UTF-8 (save the spreadsheet as UTF-8 CSV)",
          "row 3, key \"TWO\\x0aLINES\", english: a \"<\" cannot be stored in the project "
          "description; write the text without it",
          "row 4 (line 5), key \"YES\", english: a text cannot end in \"-\" in the project "
          "description; end it otherwise",
          "row 4 (line 5), key \"YES\", german: a \"<\" cannot be stored in the project "
          "description; write the text without it"}},
    };
    for (const Case& c : cases) {
        std::vector<QorString> table = Table();
        const QorStringsCsv::ImportResult r = QorStringsCsv::Import(c.csv, table);
        EXPECT_FALSE(r.ok) << c.csv;
        // The whole list is compared, so an extra problem, another order or a changed word fails
        // here.
        EXPECT_EQ(r.problems, c.problems) << c.csv;
        // Holds even when the sheet also has good cells, such as "fine" in the last case: nothing
        // is applied unless everything is accepted.
        EXPECT_EQ(table, Table()) << c.csv;
    }
}

}  // namespace
}  // namespace landmark
