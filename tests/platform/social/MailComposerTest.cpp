/*
 * Checks how a mail request becomes a program's argument list and how its outcome is reported,
 * with a recording launcher in place of a real mail program. A recipient that fails the address
 * check yields an empty command and a FAILED result. Results arrive through the main thread's
 * queue, so the test has to run that queue before it reads them.
 */
#include "platform/social/MailComposer.h"

#include "platform/runtime/MainThread.h"

#include <gtest/gtest.h>

using platform::runtime::MainThread;
using platform::social::MailComposer;

namespace {

constexpr const char* SUBJECT = "Velloran Feedback/Support";
constexpr const char* BODY = "[maker, LNX 2,26,5,0, SDL 2.26.5, Linux 6.1] \n----- Please type below this line -----\n";

} // namespace

TEST(MailComposerTest, TheComposerGetsSubjectBodyAndRecipientAsArgumentsOrAsAMailtoAddress) {
    EXPECT_EQ(MailComposer::command(SUBJECT, "support@velloran.test", BODY, true),
              (std::vector<std::string>{"xdg-email", "--utf8", "--subject", SUBJECT, "--body", BODY,
                                        "support@velloran.test"}));
    // The & in the body becomes %26, so it cannot begin another field of the address, and the line
    // feed becomes %0D%0A.
    const auto open = MailComposer::command(SUBJECT, "support@velloran.test", "a & b?\n=c", false);
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0], "xdg-open");
    EXPECT_EQ(open[1], "mailto:support@velloran.test?subject=Velloran%20Feedback%2FSupport&body=a%20%26%20b%3F%0D%0A%3Dc");
}

TEST(MailComposerTest, ARecipientThatIsNotAPlainAddressOpensNothing) {
    // Each of these could change the command's meaning: "--help@x" reads as an option, ? and & add
    // fields, a comma adds a recipient.
    for (const char* refused : {"", "support", "@velloran.test", "support@", "--help@x", "a@b@c", "a b@c",
                                "a@b?cc=x@y", "a@b,c@d", "a@b\nBcc: x@y", "a@b&body=x", "<a@b>", "mailto:a@b"}) {
        EXPECT_FALSE(MailComposer::isPlainAddress(refused)) << refused;
        EXPECT_TRUE(MailComposer::command(SUBJECT, refused, BODY, true).empty()) << refused;
    }
    EXPECT_TRUE(MailComposer::isPlainAddress("support+games@velloran.example.test"));

    std::vector<std::vector<std::string>> launched;
    // The launcher holds a reference to the local list, so it must be replaced before the test
    // returns.
    MailComposer::setLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    std::vector<MailComposer::Result> results;
    MailComposer::compose(SUBJECT, "not an address", BODY, false, [&](MailComposer::Result r) { results.push_back(r); });
    MailComposer::compose(SUBJECT, "support@velloran.test", BODY, false, [&](MailComposer::Result r) { results.push_back(r); });
    EXPECT_TRUE(results.empty()) << "never inside the call";
    MainThread::runUntil([&] { return results.size() == 2; });
    MailComposer::setLauncher({});
    EXPECT_EQ(results, (std::vector<MailComposer::Result>{MailComposer::Result::FAILED, MailComposer::Result::HANDED_OVER}));
    // One launch for two requests: the refused recipient never reached the launcher.
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].back(), "support@velloran.test");
}
