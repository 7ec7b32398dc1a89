/*
 * Checks the spreadsheet form of the string table. Export() writes a header and a row per entry,
 * and Import() merges a sheet into an existing table by key, changing only the columns the sheet
 * has. An import is all or nothing: it reports how many rows were updated and added, or one error
 * with its line and an unchanged table.
 */
#include "reskin/QorStringsCsv.h"

#include <gtest/gtest.h>

namespace landmark {
namespace {

std::vector<QorString> Table() {
    QorString a("SORRY", "SORRY", "抱歉", "عذرًا", "LEIDER", "DESCULPE", "LO SIENTO", "messages");
    a.isFinal = true;
    // Brings together what forces quoting: a comma, quotes, a line break and a leading space.
    QorString b("SAY \"HI\", PLEASE", "QUOTED, \"AND\"\nTWO LINES", "", "", " lead", "", "",
                "misc");
    return {a, b};
}

TEST(QorStringsCsv, ExportThenImportIsTheIdentityAndQuotesWhatNeedsIt) {
    const std::vector<QorString> table = Table();
    const std::string csv = QorStringsCsv::Export(table);
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "key,category,english,portuguese,german,chinese,spanish,arabic");
    EXPECT_NE(csv.find("\"SAY \"\"HI\"\", PLEASE\""), std::string::npos);
    EXPECT_NE(csv.find("\" lead\""), std::string::npos);
    // The import goes into a copy with the same keys, so both rows count as updated and none as
    // added.
    std::vector<QorString> back = table;
    const QorStringsCsv::ImportResult r = QorStringsCsv::Import(csv, back);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(back, table);  // isFinal is not in the sheet and stays
    EXPECT_EQ(r.updated, 2u);
    EXPECT_EQ(r.added, 0u);
}

TEST(QorStringsCsv, ASheetWithSomeColumnsUpdatesThoseAndAddsNewKeys) {
    std::vector<QorString> table = Table();
    // Starts with a UTF-8 byte order mark, has the key in the second column, ends its lines with
    // CR LF and closes with a blank line, which must not count as a row. NEW KEY gets its category
    // from the default, as the sheet has no such column.
    const std::string csv =
        "\xEF\xBB\xBFgerman,key\r\nENTSCHULDIGUNG,SORRY\r\n\"NEU, UND\",NEW KEY\r\n\r\n";
    const QorStringsCsv::ImportResult r = QorStringsCsv::Import(csv, table);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].german, "ENTSCHULDIGUNG");
    EXPECT_EQ(table[0].chinese, "抱歉");
    EXPECT_EQ(table[2].actualString, "NEW KEY");
    EXPECT_EQ(table[2].german, "NEU, UND");
    EXPECT_EQ(table[2].category, "misc");
}

// Any problem refuses the whole sheet, names its line, and leaves the table as it was.
TEST(QorStringsCsv, ABadSheetIsRefusedWholeWithItsLine) {
    struct Case {
        const char* csv;
        const char* error;
    } cases[] = {
        {"key,german,klingon\nSORRY,A,B\n", "line 1: unknown column \"klingon\""},
        {"key,german,german\nSORRY,A,B\n", "line 1: the column \"german\" appears twice"},
        {"german\nA\n", "line 1: no \"key\" column"},
        {"key,german\nSORRY,A\nYES,B\nSORRY,C\n",
         "line 4: the key \"SORRY\" appears twice (first on line 2)"},
        {"key,german\nSORRY,\"open\nYES,B\n", "line 2: a quoted field is never closed"},
        {"key,german\nSORRY,\"a\"b\n", "line 2: text after the closing quote"},
        {"key,german\nSORRY,a\"b\n", "line 2: a \" inside a field that is not quoted"},
        {"key,german\n\"multi\nline\",x\nYES\n", "line 4: the row has 1 fields, the header 2"},
        {"key,german\n,x\n", "line 2: the key is empty"},
        {"key,german\nSORRY,\xC3\x28\n", "line 2: the text is not UTF-8"},
        {"", "line 1: the file is empty"},
    };
    for (const Case& c : cases) {
        std::vector<QorString> table = Table();
        const QorStringsCsv::ImportResult r = QorStringsCsv::Import(c.csv, table);
        EXPECT_FALSE(r.ok) << c.csv;
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << "got: " << r.error;
        // Some sheets have a good row for SORRY before the bad one, so rows must not be applied as
        // they are read.
        EXPECT_EQ(table, Table()) << c.csv;
    }
}

}  // namespace
}  // namespace landmark
