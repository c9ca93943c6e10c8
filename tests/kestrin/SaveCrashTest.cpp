#include "kestrin/GameState.h"
#include "kestrin/TestStore.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Shop.h"
#include "platform/storage/LocalStore.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kestrin {
namespace {

using platform::storage::LocalStore;

constexpr const char* CHILD_ENV = "VELLORAN_SAVE_CRASH_CHILD";
constexpr const char* PARTNER = "crashtest";

// Started again as the saving child, this program buys in the shop and saves until it is
// killed, and never reaches the tests. Each purchase is a durable item on a shelf of its own,
// so every save is longer than the one before and saves of many sizes are cut off.
[[maybe_unused]] const bool childRan = [] {
    const char* dir = std::getenv(CHILD_ENV);
    if (dir == nullptr) {
        return false;
    }
    LocalStore::setDataDirectory(dir);
    GameState& game = GameState::instance();
    game.init(PARTNER);
    for (;;) {
        game.player().purse().incDiamonds(1);
        game.shop().purchaseItem("Rulebook_0");
        game.writeSaveGame();
    }
}();

std::string slotName() { return GameState::SAVE_SLOT_PREFIX + std::string(PARTNER); }

pid_t startChild() {
    return testsupport::startSelf(std::string(CHILD_ENV) + "=" + testing::TestStore::directory().string());
}

std::size_t savedLength() {
    const auto bytes = LocalStore::open(slotName())->getBytes(GameState::KEY_SAVE_GAME_BYTES);
    return bytes ? bytes->length() : 0;
}

TEST(SaveCrashTest, AKilledSaverAlwaysLeavesAWholeSavedGame) {
    testing::TestStore::clear(slotName());
    std::mt19937 rng(20261227);
    int items = 0;
    for (int round = 0; round < 10; ++round) {
        const std::size_t before = savedLength();
        const pid_t child = startChild();
        ASSERT_GT(child, 0);
        // Once the child has saved in this round, let it go on for a random while.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (savedLength() == before && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 60)(rng)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself in round " << round;

        GameState& game = GameState::instance();
        game.init(PARTNER);
        EXPECT_EQ(game.lastLoadError(), "") << round;
        const int loaded = game.player().home().countItems();
        EXPECT_GT(loaded, items) << "round " << round << " saved nothing new";
        EXPECT_EQ(game.player().purse().diamonds(), 10) << "each diamond was spent on its item";
        items = loaded;
    }
}

} // namespace
} // namespace kestrin
