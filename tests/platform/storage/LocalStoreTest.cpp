/*
 * Tests LocalStore against real SQLite files in a directory of the test's own. A store reads its
 * rows into memory when opened, changes stay there until a flush, and several stores share one
 * database file; most tests therefore flush through one store and look through another. The
 * helpers play the outside world: raw SQL, overwritten files, and a second connection that holds
 * locks. Reports from the stores are collected in the fixture, where tests count them to show that
 * a fault was reported and that nothing else was.
 */
#include "platform/storage/LocalStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

using platform::storage::ByteArray;
using platform::storage::DateTime;
using platform::storage::LocalStore;

namespace {

// Members are public because the preparation lambdas in one test reach them through a
// LocalStoreTest&. A test body belongs to a derived class, which may not use protected members
// through a reference to its base.
class LocalStoreTest : public ::testing::Test {
public:
    void SetUp() override {
        // Process id and test name together keep the directory apart from those of other tests and
        // of test programs running at the same time. It is removed but not created here, so
        // opening a store must cope with its absence.
        _dir = std::filesystem::temp_directory_path() /
               ("velloran-store-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dir);
        LocalStore::setDataDirectory(_dir);
    }
    void TearDown() override {
        // The reporter holds a pointer to this fixture, so it has to be taken out before the
        // fixture is destroyed.
        LocalStore::setReporter({});
        LocalStore::setDataDirectory({});
        std::filesystem::remove_all(_dir);
    }

    // Keeps every report the stores make while the test runs.
    void listen() {
        LocalStore::setReporter([this](const LocalStore::Report& r) { _reports.push_back(r); });
    }

    std::filesystem::path database() const { return _dir / LocalStore::DATABASE_FILE; }

    // Runs SQL on the database file through a connection of its own, as another program would.
    void sql(const std::string& statements) {
        sqlite3* db = nullptr;
        // SQLite creates a missing file but not a missing directory, so the data directory must
        // exist before this is called.
        ASSERT_EQ(sqlite3_open(database().c_str(), &db), SQLITE_OK);
        char* msg = nullptr;
        EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "");
        // On success the message is still null, which sqlite3_free accepts; on failure SQLite
        // allocated it and the caller must free it.
        sqlite3_free(msg);
        sqlite3_close(db);
    }

    std::filesystem::path _dir;
    std::vector<LocalStore::Report> _reports;
};

std::vector<char> contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const std::filesystem::path& file, const std::vector<char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Holds a write lock on the database from another connection for as long as it lives.
class OtherWriter {
public:
    // The file keeps a write-ahead journal: another program writing to it holds off writers,
    // while readers read on. Taking the file for itself (`owner`, possible only while nobody
    // else has it open) shuts readers out as well.
    explicit OtherWriter(const std::filesystem::path& file, bool owner = false) {
        sqlite3_open(file.c_str(), &_db);
        // It waits for the locks it takes, as our stores do, so that a store just closed (and
        // checkpointing its journal) does not leave it without them.
        sqlite3_busy_timeout(_db, 5000);
        if (owner) sqlite3_exec(_db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
        // BEGIN IMMEDIATE takes the write lock at once instead of at the first write. The update
        // gives each row the tag it already has, so it is a real write that alters no value.
        sqlite3_exec(_db, "BEGIN IMMEDIATE; UPDATE entries SET tag = tag", nullptr, nullptr, nullptr);
    }
    ~OtherWriter() {
        // Ends the transaction, and with it the lock, without keeping the update; closing comes
        // after, so no transaction is open by then.
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(_db);
    }
    // A copy would hold the same connection and close it a second time.
    OtherWriter(const OtherWriter&) = delete;
    OtherWriter& operator=(const OtherWriter&) = delete;

private:
    sqlite3* _db = nullptr;
};

} // namespace

TEST_F(LocalStoreTest, TypedValuesSurviveAFlushAndReopen) {
    // The time ends in 123 ms, so a store that kept whole seconds would fail the comparison below.
    const DateTime when{std::chrono::milliseconds(1766846090123)};
    ByteArray bytes;
    bytes.writeInt(42);
    bytes.writeUTF("save");
    {
        // The inner scope destroys this store before the next one opens, so the values checked
        // afterwards come from the file and not from this store's memory.
        auto store = LocalStore::open("velloran_");
        store->setBoolean("flag", true);
        store->setInt("count", -7);
        store->setString("name", "Åsa");
        store->setDate("installDate", when);
        store->setBytes("saveGameBytes", bytes);
        // An empty array is a value of its own: it must come back with length 0, not as an absent
        // key.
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
    // The key exists but holds an integer. Getters do not convert: another type gives none, and
    // only has() tells this apart from a missing key.
    EXPECT_FALSE(store->getString("n").has_value());
    EXPECT_FALSE(store->getBoolean("n").has_value());
    EXPECT_TRUE(store->has("n"));
}

TEST_F(LocalStoreTest, UnflushedChangesAreNotOnDiskAndStoresAreSeparate) {
    {
        auto a = LocalStore::open("a");
        a->setInt("k", 1);
        ASSERT_TRUE(a->flush());
        // This 2 is never flushed, and closing the store must not flush it either. Store b then
        // flushes the same key into the same file, which must neither carry the 2 along nor touch
        // a's row.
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
        // remove changes memory and needs the flush after it to reach the disk. clear, further
        // down, writes by itself: no flush follows it, yet the next open finds nothing.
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
    listen();
    // Opening does not raise when the database cannot be opened. The caller gets a store that
    // holds values in memory and says through isOpen and flush that they are not being saved.
    auto s = LocalStore::open("s");
    EXPECT_FALSE(s->isOpen());
    s->setInt("x", 1);
    EXPECT_FALSE(s->flush());
    EXPECT_FALSE(s->lastError().empty());
    ASSERT_EQ(_reports.size(), 1u) << "an unusable directory is no damaged file: nothing is moved";
    EXPECT_EQ(_reports[0].kind, LocalStore::Report::WRITE_FAILED);
    EXPECT_EQ(_reports[0].store, "s");
    std::filesystem::remove(_dir);
}

TEST_F(LocalStoreTest, AnUnreadableFileIsSetAsideWithItsJournalAndAFreshStoreTakesItsPlace) {
    // make lays down the file a case starts from, and reason is the word expected in the name it
    // is kept under, which tells damage apart from a file that belongs to another program.
    struct Case {
        const char* name;
        const char* reason; // in the name the file is kept under
        std::function<void(LocalStoreTest&)> make;
    };
    const std::vector<Case> cases = {
        {"random bytes", "not-a-database",
         [](LocalStoreTest& t) {
             std::vector<char> noise(5000);
             for (std::size_t i = 0; i < noise.size(); ++i) {
                 // A fixed formula gives the same bytes on every run. The first is 13 % 251 = 13,
                 // whereas an SQLite file begins with the letter S.
                 noise[i] = static_cast<char>((i * 7919 + 13) % 251);
             }
             write(t.database(), noise);
             write(t.database().string() + "-journal", {'j', 'o', 'u', 'r', 'n', 'a', 'l'});
         }},
        {"a truncated store", "damaged",
         [](LocalStoreTest& t) {
             {
                 auto s = LocalStore::open("s");
                 // 200 values of 1000 bytes spread the store over many pages. Cutting the file in
                 // half then keeps its header but loses pages, so it is still recognised as a
                 // database and counts as damaged.
                 for (int k = 0; k < 200; ++k) {
                     s->setBytes("k" + std::to_string(k), ByteArray(std::vector<std::uint8_t>(1000, 7)));
                 }
                 ASSERT_TRUE(s->flush());
             }
             // Read after the store has closed, because until a checkpoint the newest pages may be
             // in the write-ahead journal and not in this file.
             auto bytes = contents(t.database());
             bytes.resize(bytes.size() / 2);
             write(t.database(), bytes);
         }},
        {"another program's database", "foreign",
         [](LocalStoreTest& t) { t.sql("CREATE TABLE contacts (name TEXT, phone TEXT); INSERT INTO contacts VALUES ('a', '1');"); }},
        {"a table of our name with other columns", "foreign",
         [](LocalStoreTest& t) { t.sql("CREATE TABLE entries (id INTEGER, body TEXT); INSERT INTO entries VALUES (1, 'x');"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        c.make(*this);
        const auto original = contents(database());
        // Preparing a case may itself open a store while the reporter from the previous case is
        // installed, so the list is emptied after make and before the open under test.
        _reports.clear();
        listen();

        auto s = LocalStore::open("s");
        EXPECT_TRUE(s->isOpen()) << s->lastError();
        EXPECT_TRUE(s->keys().empty());
        ASSERT_EQ(_reports.size(), 1u);
        const auto& r = _reports[0];
        EXPECT_EQ(r.kind, LocalStore::Report::FILE_SET_ASIDE);
        EXPECT_EQ(r.keptAs.parent_path(), _dir);
        EXPECT_NE(r.keptAs.filename().string().find(std::string("stores.db.") + c.reason + "-20"), std::string::npos)
            << r.keptAs;
        EXPECT_NE(r.message.find(r.keptAs.string()), std::string::npos) << r.message;
        EXPECT_EQ(contents(r.keptAs), original) << "kept byte for byte";
        if (std::string(c.name) == "random bytes") {
            EXPECT_TRUE(std::filesystem::exists(r.keptAs.string() + "-journal")) << "the journal goes with it";
            EXPECT_FALSE(std::filesystem::exists(database().string() + "-journal"));
        }

        s->setInt("fresh", 1);
        EXPECT_TRUE(s->flush()) << s->lastError();
        // Closed first, so that the value read next has to come from the fresh file.
        s.reset();
        EXPECT_EQ(LocalStore::open("s")->getInt("fresh"), 1);
        EXPECT_EQ(_reports.size(), 1u) << "the fresh file is ours: nothing more is moved";
    }
}

// A store read again sees what is on disk now, as a new open would: what other stores flushed,
// not its own unflushed changes, and another program's writes, which have the file checked
// again (here marking it as another program's database, which is set aside).
TEST_F(LocalStoreTest, AStoreReadAgainSeesTheDiskAndAFileChangedFromOutsideIsCheckedAgain) {
    listen();
    auto kept = LocalStore::open("s");
    kept->setInt("n", 1);
    ASSERT_TRUE(kept->flush());
    {
        auto other = LocalStore::open("s");
        other->setInt("n", 2);
        ASSERT_TRUE(other->flush());
    }
    // This change exists in memory alone, so reload must drop it while picking up the 2 that the
    // other store flushed.
    kept->setInt("unflushed", 3);
    kept->reload();
    EXPECT_EQ(kept->getInt("n"), 2);
    EXPECT_FALSE(kept->has("unflushed"));

    sql("UPDATE entries SET value = 5 WHERE key = 'n'");
    kept->reload();
    EXPECT_EQ(kept->getInt("n"), 5) << "another program's write is read";
    EXPECT_TRUE(_reports.empty());

    // Both ways of reading the file have to notice the change. The second round runs on the fresh
    // file that the first one left behind.
    for (const bool reopen : {false, true}) {
        SCOPED_TRACE(reopen ? "a new open" : "a store read again");
        _reports.clear();
        // Puts a row into the file again, so that finding no keys afterwards proves that a fresh
        // file is in use. It also shows that the kept store can still write after its file was set
        // aside.
        kept->setInt("n", 6);
        ASSERT_TRUE(kept->flush());
        // The application id is a number in the SQLite file header. Changing it leaves the rows
        // intact but makes the file count as another program's.
        sql("PRAGMA application_id = 7");
        std::unique_ptr<LocalStore> opened;
        if (reopen) {
            opened = LocalStore::open("s");
        } else {
            kept->reload();
        }
        LocalStore& s = reopen ? *opened : *kept;
        ASSERT_EQ(_reports.size(), 1u);
        EXPECT_EQ(_reports[0].kind, LocalStore::Report::FILE_SET_ASIDE);
        EXPECT_NE(_reports[0].keptAs.filename().string().find("foreign"), std::string::npos) << _reports[0].keptAs;
        EXPECT_TRUE(s.isOpen()) << s.lastError();
        EXPECT_TRUE(s.keys().empty());
        opened.reset();
        kept->reload();
        EXPECT_EQ(_reports.size(), 1u) << "the fresh file is ours";
    }
}

// The stores of one file share its connection: each still reads and writes its own rows, also
// when stores on two threads flush and read at once.
TEST_F(LocalStoreTest, StoresOnTwoThreadsKeepToTheirOwnRowsThroughTheSharedConnection) {
    listen();
    constexpr int ROUNDS = 60;
    // Each thread counts into an integer of its own, and the counts are read after the join, so
    // they need no lock.
    const auto work = [](const std::string& name, int& failures) {
        auto writer = LocalStore::open(name);
        // The writer flushes round i and the reader must see exactly i at once. A key count other
        // than 2 would mean that rows were lost or that the other name's rows came in.
        auto reader = LocalStore::open(name);
        for (int i = 1; i <= ROUNDS; ++i) {
            writer->setInt("n", i);
            writer->setString("name", name);
            if (!writer->flush()) {
                ++failures;
            }
            reader->reload();
            if (reader->getInt("n") != i || reader->getString("name") != name || reader->keys().size() != 2) {
                ++failures;
            }
        }
    };
    int otherFailures = 0;
    int failures = 0;
    // std::thread copies its arguments, so std::ref is needed for the count to reach the variable
    // outside.
    std::thread other(work, "other", std::ref(otherFailures));
    work("mine", failures);
    other.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(otherFailures, 0);
    EXPECT_TRUE(_reports.empty());
    EXPECT_EQ(LocalStore::open("other")->getInt("n"), ROUNDS);
}

// An unloaded store lets go of its memory: it reads as empty, and until it reads the disk
// again it writes nothing, since its empty memory would replace what the disk holds.
TEST_F(LocalStoreTest, AnUnloadedStoreHoldsNothingAndWritesNothingUntilReadAgain) {
    listen();
    auto kept = LocalStore::open("s");
    kept->setInt("n", 1);
    ASSERT_TRUE(kept->flush());
    kept->setInt("unflushed", 2);
    kept->unload();
    EXPECT_FALSE(kept->has("n"));
    EXPECT_TRUE(kept->keys().empty());
    EXPECT_TRUE(kept->isOpen());

    // The count belongs to the class, not to one store. Comparing it after finishWrites shows that
    // neither refused flush was written, the background one included.
    const auto flushes = LocalStore::flushCount();
    EXPECT_FALSE(kept->flush());
    EXPECT_NE(kept->lastError().find("unloaded"), std::string::npos) << kept->lastError();
    // Memory now holds m and nothing else. Writing it as the whole store would delete n from the
    // disk, which is why a new value does not lift the refusal.
    kept->setInt("m", 3);
    EXPECT_FALSE(kept->flushInBackground()) << "a value set after the unload changes nothing";
    LocalStore::finishWrites();
    EXPECT_EQ(LocalStore::flushCount(), flushes);
    EXPECT_EQ(_reports.size(), 2u) << "each refused flush is reported";
    EXPECT_EQ(LocalStore::open("s")->keys(), std::vector<std::string>{"n"}) << "the disk is as flushed";

    kept->reload();
    EXPECT_EQ(kept->getInt("n"), 1);
    EXPECT_FALSE(kept->has("m"));
    // The earlier m was dropped by the reload, so it is set again; this time the flush knows what
    // the disk holds and is allowed.
    kept->setInt("m", 3);
    EXPECT_TRUE(kept->flush()) << kept->lastError();
    EXPECT_EQ(LocalStore::open("s")->getInt("m"), 3);

    // Emptying it on purpose needs nothing read first.
    kept->unload();
    EXPECT_TRUE(kept->clear()) << kept->lastError();
    EXPECT_TRUE(LocalStore::open("s")->keys().empty());
    // No reload comes between: after clear, the empty memory matches the disk, so the store may
    // write again.
    kept->setInt("n", 4);
    EXPECT_TRUE(kept->flush()) << kept->lastError();
    EXPECT_EQ(LocalStore::open("s")->getInt("n"), 4);
}

// A check ahead makes a first run's file, ready for the stores; a file that is not whole it
// leaves untouched, for the open that follows to set aside and report.
TEST_F(LocalStoreTest, ACheckAheadMakesTheFileAndLeavesADamagedOneToTheOpen) {
    listen();
    LocalStore::checkAhead();
    ASSERT_TRUE(std::filesystem::exists(database()));
    {
        auto s = LocalStore::open("s");
        EXPECT_TRUE(s->isOpen()) << s->lastError();
        s->setInt("n", 1);
        EXPECT_TRUE(s->flush()) << s->lastError();
    }
    EXPECT_EQ(LocalStore::open("s")->getInt("n"), 1);
    EXPECT_TRUE(_reports.empty());

    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
    const std::vector<char> noise(4096, '\x5a');
    // The file is replaced from outside the store, and the check ahead must neither move it nor
    // report it. Only the open that follows does both, which keeps it to a single report.
    write(database(), noise);
    LocalStore::checkAhead();
    EXPECT_EQ(contents(database()), noise);
    EXPECT_TRUE(_reports.empty());
    auto s = LocalStore::open("s");
    ASSERT_EQ(_reports.size(), 1u);
    EXPECT_EQ(_reports[0].kind, LocalStore::Report::FILE_SET_ASIDE);
    EXPECT_EQ(contents(_reports[0].keptAs), noise);
    EXPECT_TRUE(s->isOpen()) << s->lastError();
}

TEST_F(LocalStoreTest, ValuesOfATypeThisBuildDoesNotKnowAreKeptThroughFlushes) {
    {
        auto s = LocalStore::open("s");
        s->setInt("known", 1);
        ASSERT_TRUE(s->flush());
    }
    // Tags 9 and 12 are ones the store has no type for. One value is a blob and the other a
    // floating-point number, so both kinds of SQLite data have to survive.
    sql("INSERT INTO entries VALUES ('s', 'newer', 9, x'0102ff'); INSERT INTO entries VALUES ('s', 'later', 12, 2.5);");
    {
        auto s = LocalStore::open("s");
        EXPECT_TRUE(s->has("newer"));
        EXPECT_FALSE(s->getBytes("newer") || s->getString("newer") || s->getInt("newer"));
        // Changing a known key makes the flush write the store, which must carry the two unknown
        // rows along.
        s->setInt("known", 2);
        ASSERT_TRUE(s->flush());
        // A value can move to another key whatever its type.
        s->setValue("moved", *s->value("later"));
        // Removed after its value was copied to the new key, so one flush carries out the whole
        // move.
        s->remove("later");
        ASSERT_TRUE(s->flush());
    }
    auto s = LocalStore::open("s");
    EXPECT_EQ(s->getInt("known"), 2);
    const auto newer = s->value("newer");
    ASSERT_TRUE(newer);
    // get_if gives null when the value is held as another type, so the pointer is checked before
    // it is used.
    const auto* foreign = std::get_if<platform::storage::ForeignValue>(&*newer);
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(foreign->tag, 9);
    EXPECT_EQ(foreign->data, (std::vector<std::uint8_t>{1, 2, 0xff}));
    const auto moved = s->value("moved");
    ASSERT_TRUE(moved);
    const auto* real = std::get_if<platform::storage::ForeignValue>(&*moved);
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(real->tag, 12);
    // 2.5 has an exact binary form, so comparing for equality is sound.
    EXPECT_EQ(real->real, 2.5);
    EXPECT_FALSE(s->has("later"));
}

TEST_F(LocalStoreTest, AStoreLockedPastItsWaitIsReportedAndTheNextFlushTriesAgain) {
    {
        auto s = LocalStore::open("s");
        s->setInt("k", 1);
        ASSERT_TRUE(s->flush());
    }
    listen();
    // Opened before the other connection takes its lock, so the store has read its rows and it is
    // the flush that meets the lock.
    auto s = LocalStore::open("s");
    s->setInt("k", 2);
    {
        const OtherWriter other(database());
        EXPECT_FALSE(s->flush());
        ASSERT_EQ(_reports.size(), 1u);
        EXPECT_EQ(_reports[0].kind, LocalStore::Report::WRITE_FAILED);
        EXPECT_NE(_reports[0].message.find("locked"), std::string::npos) << _reports[0].message;
    }
    // The failed flush kept the 2 in memory, so it is written now without being set again.
    EXPECT_TRUE(s->flush()) << "the next flush tries again";
    EXPECT_EQ(LocalStore::open("s")->getInt("k"), 2);
    // The next writer wants the file for itself, which it can have only when no store still has it
    // open.
    s.reset();

    // A store that could not be read while another held it never writes its empty memory over
    // what is stored.
    std::unique_ptr<LocalStore> unread;
    {
        const OtherWriter other(database(), true);
        unread = LocalStore::open("s");
    }
    EXPECT_FALSE(unread->isOpen());
    // The lock is gone by now, but this store never read its rows, so its flush stays refused;
    // otherwise its empty memory would replace the stored 2.
    EXPECT_FALSE(unread->flush());
    EXPECT_EQ(LocalStore::open("s")->getInt("k"), 2);
    EXPECT_TRUE(std::filesystem::exists(database())) << "a locked file is not damaged: it stays";
}

TEST_F(LocalStoreTest, FlushesInTheBackgroundAreCommittedInTheirOrderOffTheCallersThread) {
    auto a = LocalStore::open("a");
    auto b = LocalStore::open("b");
    for (int n = 1; n <= 50; ++n) {
        a->setInt("n", n);
        ASSERT_TRUE(a->flushInBackground());
        // Store b counts from 101 while a counts from 1, so a value written to the wrong store
        // would show: the last round leaves 50 in a and 150 in b.
        b->setInt("n", 100 + n);
        ASSERT_TRUE(b->flushInBackground());
    }
    a->setString("last", "yes");
    ASSERT_TRUE(a->flushInBackground());
    // Opening waits for the commits before it, so it reads the newest of each store.
    EXPECT_EQ(LocalStore::open("a")->getInt("n"), 50);
    EXPECT_EQ(LocalStore::open("a")->getString("last"), "yes");
    EXPECT_EQ(LocalStore::open("b")->getInt("n"), 150);
    EXPECT_GT(LocalStore::lastBackgroundCommit().count(), 0);

    // The file keeps a write-ahead journal.
    sqlite3* db = nullptr;
    // Write-ahead mode is recorded in the file itself, so a plain connection that sets nothing
    // still sees it.
    ASSERT_EQ(sqlite3_open(database().c_str(), &db), SQLITE_OK);
    std::string mode;
    sqlite3_exec(
        db, "PRAGMA journal_mode",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "";
            // Zero tells sqlite3_exec to go on; another value would abort the query.
            return 0;
        },
        &mode, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(mode, "wal");
}

TEST_F(LocalStoreTest, AFailedBackgroundFlushIsReportedFromTheWriterAndTheDiskKeepsThePreviousSave) {
    {
        auto s = LocalStore::open("s");
        s->setInt("k", 1);
        ASSERT_TRUE(s->flush());
    }
    std::vector<std::thread::id> reportedOn;
    // Replaces the usual collector in order to note the reporting thread as well, which the check
    // below compares with this one.
    LocalStore::setReporter([&](const LocalStore::Report& r) {
        _reports.push_back(r);
        reportedOn.push_back(std::this_thread::get_id());
    });
    auto s = LocalStore::open("s");
    s->setInt("k", 2);
    {
        const OtherWriter other(database());
        EXPECT_TRUE(s->flushInBackground()) << "handed over, not yet written";
        // Called while the other writer still holds its lock, so the commit is tried and fails
        // under it. Returning also means that the writer thread has finished with the two lists,
        // which are read next.
        LocalStore::finishWrites();
    }
    ASSERT_EQ(_reports.size(), 1u);
    EXPECT_EQ(_reports[0].kind, LocalStore::Report::WRITE_FAILED);
    EXPECT_EQ(_reports[0].store, "s");
    EXPECT_NE(reportedOn[0], std::this_thread::get_id());
    EXPECT_EQ(LocalStore::open("s")->getInt("k"), 1);
    // Store s still holds the 2 in memory, so flushing again without a new change is enough. The
    // open on the next line waits for that commit.
    ASSERT_TRUE(s->flushInBackground()) << "the next flush tries again";
    EXPECT_EQ(LocalStore::open("s")->getInt("k"), 2);

    // A store that could not be opened writes nothing, in the background too.
    s.reset();
    std::unique_ptr<LocalStore> unread;
    {
        const OtherWriter other(database(), true);
        unread = LocalStore::open("s");
    }
    ASSERT_FALSE(unread->isOpen());
    EXPECT_FALSE(unread->flushInBackground());
}

TEST_F(LocalStoreTest, AProcessKilledDuringFlushesLeavesAWholeGeneration) {
    // The child flushes generation after generation of 400 keys until it is killed; whatever
    // moment the kill lands on, every key must carry the same generation afterwards.
    constexpr int KEYS = 400;
    // This test opens no store before the fork, because an SQLite connection must not be carried
    // from a parent into its child.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto s = LocalStore::open("crash");
        // The loop has no end, so the child never gets back to the test framework, where its
        // TearDown would delete the directory the parent is about to read.
        for (int gen = 1;; ++gen) {
            for (int k = 0; k < KEYS; ++k) {
                s->setInt("k" + std::to_string(k), gen);
            }
            s->flush();
        }
    }
    ::usleep(300 * 1000);
    ::kill(child, SIGKILL);
    // Waiting for the child makes sure that it is gone, along with its file locks, before the
    // store is opened here.
    int status = 0;
    ::waitpid(child, &status, 0);

    auto s = LocalStore::open("crash");
    const auto keys = s->keys();
    // No keys means that the kill came before the first commit. That leaves nothing to compare, so
    // the test is skipped, not failed.
    if (keys.empty()) {
        GTEST_SKIP() << "the child was killed before its first flush";
    }
    ASSERT_EQ(keys.size(), static_cast<std::size_t>(KEYS));
    // The first key sets the generation the others must match. If k0 held 7 and k399 held 6, part
    // of a flush would have reached the disk without the rest.
    const auto gen = s->getInt("k0");
    for (int k = 0; k < KEYS; ++k) {
        EXPECT_EQ(s->getInt("k" + std::to_string(k)), gen) << k;
    }
}
