// Imports arbitrary bytes as a translators' spreadsheet: no crash, no sanitizer report, a refused
// sheet leaves the table exactly as it was, and an accepted one exports and imports again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "reskin/QorStringsCsv.h"

namespace {

std::vector<landmark::QorString> Table() {
    landmark::QorString a("SORRY", "SORRY", "抱歉", "عذرًا", "LEIDER", "DESCULPE", "LO SIENTO",
                          "misc");
    landmark::QorString b("YES", "misc");
    return {a, b};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<landmark::QorString> original = Table();
    std::vector<landmark::QorString> table = original;
    const std::string_view csv(reinterpret_cast<const char*>(data), size);
    const landmark::QorStringsCsv::ImportResult r = landmark::QorStringsCsv::Import(csv, table);
    if (!r.ok) {
        if (!(table == original) || r.problems.empty()) std::abort();
        return 0;
    }
    std::vector<landmark::QorString> again = table;
    const landmark::QorStringsCsv::ImportResult back =
        landmark::QorStringsCsv::Import(landmark::QorStringsCsv::Export(table), again);
    if (!back.ok || !(again == table)) std::abort();
    return 0;
}
