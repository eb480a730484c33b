// Opening addresses: only http and https, and never through a shell.
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/log.hpp"

#include "tests/platform/platform_fixture.hpp"

namespace sb {
namespace {

// Checks which addresses the Platform hands on and how an opener passes one to a program. The
// openAddress tests work with a recording opener, so no browser starts, while SpawnAddressOpener
// is run directly against a small script in the fixture's temporary folder. The share sheet test
// at the end needs no World, because a ClipboardShareSheet is built from a callback alone.
class OpenAddressTest : public test::PlatformTest {};

TEST_F(OpenAddressTest, OnlyWellFormedWebAddressesAreHandedOn) {
    const std::vector<std::string> accepted = {
        "https://play.google.com/store/apps/details?id=com.streetbrawl.game",
        "http://127.0.0.1:8080/more_games.html",
        "HTTPS://EXAMPLE.ORG",
        "https://example.org/a;b&c=$HOME'(x)'!*+,",  // harmless without a shell
        "https://user@example.org/path#top",
        "https://example.org/%20encoded",
    };
    // The second text of each pair is a fragment of the expected reason. http:/example.org has a
    // single slash, so it counts as a scheme fault and not as a missing host. For $(rm -rf ~) the
    // reported character is the space, because $ and ( are themselves allowed.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"file:///etc/passwd", "only http and https"},
        {"javascript:alert(1)", "only http and https"},
        {"ftp://example.org/x", "only http and https"},
        {"market://details?id=com.x", "only http and https"},
        {"-https://example.org", "only http and https"},
        {"", "only http and https"},
        {"http:/example.org", "only http and https"},
        {"https://", "names no host"},
        {"https://:80/x", "names no host"},
        {"https://example.org/$(rm -rf ~)", "character ' '"},
        {"https://example.org/`reboot`", "character '`'"},
        {"https://example.org/a|b", "character '|'"},
        {"https://example.org/a\"b", "character '\"'"},
        {"https://example.org/a>out", "character '>'"},
        {"https://example.org/${IFS}", "character '{'"},
        {"https://example.org/a\\b", "character '\\'"},
        {"https://example.org/\nrm", "character 0x0A"},
        {"https://example.org/caf\xc3\xa9", "character 0xC3"},
    };
    Platform& platform = world().system<Platform>();
    auto recording = std::make_unique<RecordingAddressOpener>();
    // The reference is taken before the move, since the pointer is empty afterwards. It stays
    // usable as long as the platform keeps this opener.
    RecordingAddressOpener& opener = *recording;
    platform.useAddressOpener(std::move(recording));

    for (const std::string& a : accepted) EXPECT_TRUE(platform.openAddress(a)) << a;
    EXPECT_EQ(opener.opened, accepted);
    for (const auto& [address, why] : refused) {
        SCOPED_TRACE(address);
        LogCapture log;
        EXPECT_FALSE(platform.openAddress(address));
        EXPECT_NE(whyAddressIsRefused(address).find(why), std::string::npos) << whyAddressIsRefused(address);
        EXPECT_TRUE(log.containsFragment("not opening"));
    }
    // The count has not grown since the accepted addresses, so none of the refused ones reached
    // the opener.
    EXPECT_EQ(opener.opened.size(), accepted.size());
}

TEST_F(OpenAddressTest, TheOpenerGetsTheAddressAsOneUninterpretedArgument) {
    // A stand-in for xdg-open that writes its arguments, one per line, into a file.
    const std::string opener = userDir().file("opener");
    const std::string seen = userDir().file("seen.txt");
    // "$@" in quotes keeps each argument whole. The temporary stream closes at the end of the
    // statement, so the script is complete and no longer open for writing when it is started.
    std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << seen
                          << "'\n";
    ::chmod(opener.c_str(), 0755);
    SpawnAddressOpener spawn(opener);
    // openAddress would refuse the braces, so the opener is called directly here. A shell would
    // split this text at the semicolon and expand ${HOME} and $(id).
    const std::string address = "https://127.0.0.1/a;touch${HOME}&b=$(id)";
    ASSERT_TRUE(spawn.open(address));
    // The script has to finish before its output is read, or the file could still be missing or
    // empty.
    spawn.waitForAll();
    // One line holding the unchanged address means one argument; a split address would give
    // several lines.
    EXPECT_EQ(test::readFile(seen), address + "\n");

    LogCapture log;
    SpawnAddressOpener missing(userDir().file("no-such-opener"));
    EXPECT_FALSE(missing.open("https://127.0.0.1/"));
    EXPECT_TRUE(log.containsFragment("cannot start"));
}

TEST_F(OpenAddressTest, AHeadlessRunRecordsInsteadOfStartingPrograms) {
    Platform& platform = world().system<Platform>();
    EXPECT_EQ(platform.kind(), PlatformKind::Headless);
    ASSERT_TRUE(platform.openAddress("https://127.0.0.1/store"));
    // The cast gives null for any other kind of opener, and the assertion below stops the test
    // before the pointer is used.
    auto* recording = dynamic_cast<RecordingAddressOpener*>(&platform.addressOpener());
    ASSERT_NE(recording, nullptr);
    EXPECT_EQ(recording->opened, std::vector<std::string>{"https://127.0.0.1/store"});

    ShareMessage message{"Street Brawl", "Play with me", "https://127.0.0.1/store"};
    platform.shareSheet().share(message);
    auto* shared = dynamic_cast<RecordingShareSheet*>(&platform.shareSheet());
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->shared, std::vector<ShareMessage>{message});
}

TEST(ClipboardShareSheet, CopiesTheTextWhenAWindowExistsAndLogsEitherWay) {
    std::string clipboard;
    ClipboardShareSheet withWindow([&](const std::string& text) { clipboard = text; });
    ClipboardShareSheet withoutWindow(nullptr);
    LogCapture log;
    withWindow.share({"Street Brawl", "Play", "come and fight"});
    withoutWindow.share({"Street Brawl", "Play", "no window here"});
    EXPECT_EQ(clipboard, "come and fight");
    // The third field of the message is the text that is copied and logged; the other two do not
    // reach the clipboard.
    EXPECT_TRUE(log.containsFragment("copied to the clipboard): come and fight"));
    EXPECT_TRUE(log.containsFragment("nothing copied): no window here"));
}

}  // namespace
}  // namespace sb
