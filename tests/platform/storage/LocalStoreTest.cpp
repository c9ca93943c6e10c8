#include "platform/storage/LocalStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using platform::storage::ByteArray;
using platform::storage::DateTime;
using platform::storage::LocalStore;

namespace {

class LocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() /
               ("velloran-store-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dir);
        LocalStore::setDataDirectory(_dir);
    }
    void TearDown() override {
        LocalStore::setDataDirectory({});
        std::filesystem::remove_all(_dir);
    }
    std::filesystem::path _dir;
};

} // namespace

TEST_F(LocalStoreTest, TypedValuesSurviveAFlushAndReopen) {
    const DateTime when{std::chrono::milliseconds(1766846090123)};
    ByteArray bytes;
    bytes.writeInt(42);
    bytes.writeUTF("save");
    {
        auto store = LocalStore::open("velloran_");
        store->setBoolean("flag", true);
        store->setInt("count", -7);
        store->setString("name", "Åsa");
        store->setDate("installDate", when);
        store->setBytes("saveGameBytes", bytes);
        store->setBytes("empty", ByteArray());
        ASSERT_TRUE(store->flush()) << store->lastError();
    }
    auto store = LocalStore::open("velloran_");
    EXPECT_EQ(store->getBoolean("flag"), true);
    EXPECT_EQ(store->getInt("count"), -7);
    EXPECT_EQ(store->getString("name"), "Åsa");
    EXPECT_EQ(store->getDate("installDate"), when);
    ASSERT_TRUE(store->getBytes("saveGameBytes").has_value());
    EXPECT_EQ(store->getBytes("saveGameBytes")->bytes(), bytes.bytes());
    EXPECT_EQ(store->getBytes("empty")->length(), 0u);
}

TEST_F(LocalStoreTest, AbsentKeysAndValuesOfAnotherTypeAreNone) {
    auto store = LocalStore::open("prefs");
    store->setInt("n", 1);
    EXPECT_FALSE(store->has("missing"));
    EXPECT_FALSE(store->getInt("missing").has_value());
    EXPECT_FALSE(store->getString("n").has_value());
    EXPECT_FALSE(store->getBoolean("n").has_value());
    EXPECT_TRUE(store->has("n"));
}

TEST_F(LocalStoreTest, UnflushedChangesAreNotOnDiskAndStoresAreSeparate) {
    {
        auto a = LocalStore::open("a");
        a->setInt("k", 1);
        ASSERT_TRUE(a->flush());
        a->setInt("k", 2);
        auto b = LocalStore::open("b");
        b->setInt("k", 3);
        ASSERT_TRUE(b->flush());
    }
    EXPECT_EQ(LocalStore::open("a")->getInt("k"), 1);
    EXPECT_EQ(LocalStore::open("b")->getInt("k"), 3);
}

TEST_F(LocalStoreTest, ClearAndRemoveTakeKeysAwayOnDisk) {
    {
        auto s = LocalStore::open("s");
        s->setInt("x", 1);
        s->setInt("y", 2);
        ASSERT_TRUE(s->flush());
        s->remove("x");
        ASSERT_TRUE(s->flush());
    }
    {
        auto s = LocalStore::open("s");
        EXPECT_FALSE(s->has("x"));
        EXPECT_TRUE(s->has("y"));
        ASSERT_TRUE(s->clear());
    }
    EXPECT_TRUE(LocalStore::open("s")->keys().empty());
}

TEST_F(LocalStoreTest, FlushReportsFailureWhenTheDirectoryIsUnusable) {
    // A regular file where the data directory should be makes the database impossible to open.
    std::filesystem::create_directories(_dir.parent_path());
    { FILE* f = std::fopen(_dir.c_str(), "w"); ASSERT_NE(f, nullptr); std::fclose(f); }
    auto s = LocalStore::open("s");
    s->setInt("x", 1);
    EXPECT_FALSE(s->flush());
    EXPECT_FALSE(s->lastError().empty());
    std::filesystem::remove(_dir);
}

TEST_F(LocalStoreTest, AProcessKilledDuringFlushesLeavesAWholeGeneration) {
    // The child flushes generation after generation of 400 keys until it is killed; whatever
    // moment the kill lands on, every key must carry the same generation afterwards.
    constexpr int KEYS = 400;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto s = LocalStore::open("crash");
        for (int gen = 1;; ++gen) {
            for (int k = 0; k < KEYS; ++k) {
                s->setInt("k" + std::to_string(k), gen);
            }
            s->flush();
        }
    }
    ::usleep(300 * 1000);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    auto s = LocalStore::open("crash");
    const auto keys = s->keys();
    if (keys.empty()) {
        GTEST_SKIP() << "the child was killed before its first flush";
    }
    ASSERT_EQ(keys.size(), static_cast<std::size_t>(KEYS));
    const auto gen = s->getInt("k0");
    for (int k = 0; k < KEYS; ++k) {
        EXPECT_EQ(s->getInt("k" + std::to_string(k)), gen) << k;
    }
}
