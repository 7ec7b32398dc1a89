// Case mapping for the interface's scripts: title case lowers the rest of every word and
// capitalises its first letter (a theme word configured in capitals reads as a word), in Latin,
// Greek and Cyrillic; other scripts and broken bytes pass through.
#include <gtest/gtest.h>

#include "platform/TextCase.h"

namespace lm {
namespace {

TEST(TextCase, TitleLowerAndUpperForTheInterfaceScripts) {
    const struct {
        const char* text;
        const char* lower;
        const char* title;
    } cases[] = {
        {"STATUES", "statues", "Statues"},
        {"monument crates", "monument crates", "Monument Crates"},
        {"mOnUmEnT-cRaTeS (gOlD)", "monument-crates (gold)", "Monument-Crates (Gold)"},
        {"ÉCLAIRS ÀÇÕ", "éclairs àçõ", "Éclairs Àçõ"},
        {"ŁÓDŹ", "łódź", "Łódź"},
        {"ΜΝΗΜΕΙΑ", "μνημεια", "Μνημεια"},
        {"МОНУМЕНТЫ ЁЖ", "монументы ёж", "Монументы Ёж"},
        {"纪念碑 آثار", "纪念碑 آثار", "纪念碑 آثار"},
        {"", "", ""},
        {"A\xff"
         "B",
         "a\xff"
         "b",
         "A\xff"
         "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextCase::ToLower(c.text), c.lower);
        EXPECT_EQ(TextCase::ToTitle(TextCase::ToLower(c.text)), c.title);
        EXPECT_EQ(TextCase::ToLower(TextCase::ToUpper(c.lower)), c.lower);
    }
}

}  // namespace
}  // namespace lm
