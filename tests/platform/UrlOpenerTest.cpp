/*
 * Checks which addresses may be opened, how one reaches the opener program, and the identifier
 * kept for an installation. The address rule is tried on a table and through the recorder. The
 * system opener is then run on a real process that writes its arguments to a file, which the test
 * waits for and compares. The identifier is read through a new opener each time, so it can only
 * stay the same by way of the directory given.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "platform/headless/UrlRecorder.h"
#include "platform/posix/SystemUrlOpener.h"
#include "support/TempDirectory.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

TEST(UrlOpener, OnlyAddressesWithASchemeAndNoSpacesAreOpenable) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.com/privacy?x=1&y=2", true},
        {"market://details?id=com.example.game", true},
        {"amzn://apps/android?p=com.example.game", true},
        {"mailto:someone@example.com", true},
        {"", false},
        {"--help", false},
        {"-https://x", false},
        {"example.com", false},
        {"/etc/passwd", false},
        {"https:", false},
        {"https://x y", false},
        {"https://x\n--version", false},
        {"1http://x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlOpener::IsOpenableUrl(c.url), c.openable) << c.url;
    UrlRecorder recorder;
    EXPECT_TRUE(recorder.OpenUrl("https://a"));
    EXPECT_FALSE(recorder.OpenUrl("--help"));
    // The recorder notes a refused address as well, so a test can see what was asked for.
    EXPECT_EQ(recorder.Opened(), (std::vector<std::string>{"https://a", "--help"}));
}

// The opener program is replaced by a script that writes down its arguments.
TEST(SystemUrlOpener, PassesTheAddressAsOneArgumentWithoutAShell) {
    test::TempDirectory dir;
    const fs::path script = dir.Path() / "fake-open";
    const fs::path record = dir.Path() / "args";
    {
        std::ofstream out(script);
        // Prints the number of arguments and then each one, followed by a bar. The record is
        // written under another name and moved into place, so once it exists it is complete.
        out << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << record.string() << ".tmp' && mv '"
            << record.string() << ".tmp' '" << record.string() << "'\n";
    }
    fs::permissions(script, fs::perms::owner_all);
    SystemUrlOpener opener(dir.Path(), script.string());

    // If a shell read this address, touch would create a file named pwned. ${IFS} stands where a
    // space would be, since an address with a space is refused.
    const std::string url = "https://example.com/?q=$(touch${IFS}pwned);echo`id`&x='1'|cat";
    ASSERT_TRUE(opener.OpenUrl(url));
    // OpenUrl does not wait for the program to finish, so the test looks for the record for at
    // least 2 seconds.
    for (int i = 0; i < 200 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The leading 1 shows that the address arrived as a single argument, unchanged.
    EXPECT_EQ(args, "1|" + url + "|");
    EXPECT_FALSE(fs::exists(dir.Path() / "pwned"));
    // The program's working directory could also be that of the test, so both places are checked.
    EXPECT_FALSE(fs::exists("pwned"));

    test::LogCapture log;
    EXPECT_FALSE(opener.OpenUrl("--help"));
    EXPECT_TRUE(log.HasError("Refused to open"));
    SystemUrlOpener missing(dir.Path(), (dir.Path() / "no-such-program").string());
    // A program that cannot be started must show in the return value and not only in the log.
    EXPECT_FALSE(missing.OpenUrl("https://example.com"));
    EXPECT_TRUE(log.HasError("Cannot start"));
}

TEST(SystemUrlOpener, DeviceIdentifierIsARandomUuidStableAcrossRuns) {
    // The form of a random UUID: the third group starts with the version 4, the fourth with the
    // variant digit 8, 9, a or b.
    const std::regex uuid4("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    test::TempDirectory dir;
    const std::string id = SystemUrlOpener(dir.Path()).DeviceIdentifier();
    EXPECT_TRUE(std::regex_match(id, uuid4)) << id;
    EXPECT_EQ(SystemUrlOpener(dir.Path()).DeviceIdentifier(), id);
    test::TempDirectory other;
    EXPECT_NE(SystemUrlOpener(other.Path()).DeviceIdentifier(), id);

    { std::ofstream(dir.Path() / "device-id") << "not an id"; }
    // Unusable content gives way to a new identifier, which must be stored in turn: the next
    // opener has to return the same one.
    const std::string replaced = SystemUrlOpener(dir.Path()).DeviceIdentifier();
    EXPECT_TRUE(std::regex_match(replaced, uuid4)) << replaced;
    EXPECT_EQ(SystemUrlOpener(dir.Path()).DeviceIdentifier(), replaced);

    // The 32 hex digits an earlier version stored stay this installation's identifier.
    { std::ofstream(dir.Path() / "device-id") << "0123456789abcdef0123456789abcdef\n"; }
    // The line break in the file is not part of the identifier, and the digits come back without
    // dashes.
    EXPECT_EQ(SystemUrlOpener(dir.Path()).DeviceIdentifier(), "0123456789abcdef0123456789abcdef");
}

}  // namespace
}  // namespace lm
