/*
 * Follows a tap on customer support through to the mail composer's argument list and the events
 * the player's side sees. One test goes through four situations in turn: a composer that starts,
 * one that fails, none on the machine, and an unusable support address. A launcher callback
 * replaces the real program start, and the journal records alerts, errors and the lock state. The
 * launcher, PATH, the clock and the settings are global, so each is put back.
 */
#include "controller/EmailController.h"

#include "controller/ControllerHub.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "lib/LockLib.h"
#include "lib/Settings.h"
#include "model/Model.h"
#include "platform/runtime/DeviceInfo.h"
#include "platform/runtime/MainThread.h"
#include "platform/social/MailComposer.h"
#include "platform/storage/LocalStore.h"
#include "platform/tween/Clock.h"
#include "support/HubJournal.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

using controller::EmailController;
using events::CoreEvent;
using platform::social::MailComposer;

TEST(EmailControllerTest, TheSupportMailNamesTheDeviceAndUnlocksWhateverHappens) {
    platform::storage::LocalStore::setDataDirectory(testsupport::freshTestDir("mail"));
    lib::Settings::SUPPORT_EMAIL = "support@velloran.example.test";
    model::Model model;
    controller::ControllerHub hub(model);
    testsupport::HubJournal journal(hub, model, {CoreEvent::HIDE_ALERTS, events::GameEvent::REFRESH_CONTROLS,
                                                 CoreEvent::GENERAL_ERROR});
    platform::runtime::DeviceInfo device;
    device.manufacturer = "Framework";
    device.version = "LNX 2,26,5,0";
    device.runtimeVersion = "SDL 2.26.5";
    device.operatingSystem = "Linux 6.1.0";
    // The four device fields are joined with commas in this order and the commas inside the
    // version are left as they are, so the text cannot be split back into fields.
    EXPECT_EQ(EmailController::body(device),
              "[Framework, LNX 2,26,5,0, SDL 2.26.5, Linux 6.1.0] \n----- Please type below this line -----\n");

    std::vector<std::vector<std::string>> composed;
    bool composerThere = true;
    // The result tells whether the composer started; it is captured by reference so that the test
    // can make a later start fail.
    MailComposer::setLauncher([&](const std::vector<std::string>& argv) {
        composed.push_back(argv);
        return composerThere;
    });
    model.setLockDown(lib::LockLib::LOCKED);
    hub.emailController().emailCSClicked();
    EXPECT_EQ(journal.seen, (std::vector<std::string>{"hide alerts", "lock 1"}));
    ASSERT_EQ(composed.size(), 1u);
    // The checks rely on positions in the argument list: the subject at 3, the body at 5 and the
    // recipient last.
    EXPECT_EQ(composed[0][3], "Velloran Feedback/Support");
    EXPECT_EQ(composed[0][5], EmailController::body(platform::runtime::DeviceInfo::detect(0)));
    EXPECT_EQ(composed[0].back(), "support@velloran.example.test");
    // A composer that fails says nothing.
    composerThere = false;
    hub.emailController().emailCSClicked();
    // The predicate stays false, so the main thread's queue is served for the full 50 ms; the
    // clock then moves on 0.2 s. A late error report would surface here, but the journal holds
    // just two entries from each of the two clicks.
    platform::runtime::MainThread::runUntil([] { return false; }, std::chrono::milliseconds(50));
    platform::tween::Clock::main().advance(0.2);
    EXPECT_EQ(journal.seen.size(), 4u);

    // Without a composer on the machine the player is told; input is unlocked all the same.
    MailComposer::setLauncher({});
    // PATH is copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // With no launcher set, the composer is looked for on the machine, and a PATH without programs
    // makes that search fail.
    setenv("PATH", "/nonexistent", 1);
    model.setLockDown(lib::LockLib::LOCKED);
    journal.clear();
    hub.emailController().emailCSClicked();
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(journal.seen, (std::vector<std::string>{"hide alerts", "lock 1",
                                                      "general error: E-Mail client not available on this device."}));

    // Nor is a mail begun without a support address to send it to.
    for (const char* recipient : {"", "support@velloran.example.test --attach=/etc/passwd"}) {
        // This launcher would succeed, so an empty list proves that the address was refused before
        // any start. An address followed by a space and a further option is refused just like an
        // empty one.
        MailComposer::setLauncher([&](const std::vector<std::string>& argv) {
            composed.push_back(argv);
            return true;
        });
        lib::Settings::SUPPORT_EMAIL = recipient;
        composed.clear();
        journal.clear();
        hub.emailController().emailCSClicked();
        EXPECT_TRUE(composed.empty()) << recipient;
        EXPECT_EQ(journal.seen.back(), "general error: E-Mail client not available on this device.") << recipient;
    }
    // The launcher refers to this test's local variables, so it must be gone before they are.
    MailComposer::setLauncher({});
    platform::tween::Clock::main().clear();
    lib::Settings::restoreDefaults();
}
