#include "platform/storage/LocalStore.h"

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>
#include <mutex>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace platform::storage {

namespace {

// Type tags stored beside each value.
enum Tag : int { TAG_BOOLEAN = 1, TAG_INT = 2, TAG_STRING = 3, TAG_DATE = 4, TAG_BYTES = 5 };

// Marks a database as ours ("VLRN"); files made before the mark are recognised by their table.
constexpr int APPLICATION_ID = 0x564c524e;
constexpr int LOCK_WAIT_MS = 2000;

std::mutex& dirMutex() {
    static std::mutex m;
    return m;
}

std::filesystem::path& overrideDir() {
    static std::filesystem::path dir;
    return dir;
}

LocalStore::Reporter& reporter() {
    static LocalStore::Reporter r;
    return r;
}

std::atomic<std::uint64_t> flushes{0};

const char* SCHEMA = "CREATE TABLE IF NOT EXISTS entries ("
                     " store TEXT NOT NULL, key TEXT NOT NULL, tag INTEGER NOT NULL, value BLOB,"
                     " PRIMARY KEY (store, key))";

void report(LocalStore::Report::Kind kind, const std::string& store, const std::string& message,
            const std::filesystem::path& keptAs = {}) {
    // Standard error in every build: a lost save must never pass in silence.
    std::fprintf(stderr, "velloran: %s\n", message.c_str());
    LocalStore::Reporter listener;
    {
        std::lock_guard lock(dirMutex());
        listener = reporter();
    }
    if (listener) {
        listener(LocalStore::Report{kind, store, message, keptAs});
    }
}

// Why a database file cannot be used as ours; the text goes into the name it is kept under.
enum class Unreadable { NONE, NOT_A_DATABASE, DAMAGED, FOREIGN };

const char* unreadableName(Unreadable why) {
    switch (why) {
    case Unreadable::NOT_A_DATABASE:
        return "not-a-database";
    case Unreadable::DAMAGED:
        return "damaged";
    case Unreadable::FOREIGN:
        return "foreign";
    case Unreadable::NONE:
        break;
    }
    return "unreadable";
}

Unreadable fromCode(int code) {
    switch (code & 0xff) {
    case SQLITE_NOTADB:
        return Unreadable::NOT_A_DATABASE;
    case SQLITE_CORRUPT:
        return Unreadable::DAMAGED;
    default:
        return Unreadable::NONE;
    }
}

// Runs a statement and hands each row's first column, as text, to `row`. The answer is
// SQLite's result code.
int query(sqlite3* db, const char* sql, const std::function<void(const std::string&, sqlite3_stmt*)>& row) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return rc;
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        row(text ? text : "", stmt);
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%SZ", &utc);
    return text;
}

// How a file looks from outside: which file it is, its size and its times.
struct FileLook {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified = 0;
    std::int64_t changed = 0;
    bool operator==(const FileLook&) const = default;
};

FileLook lookOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return {};
    }
    const auto nanos = [](const timespec& t) { return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return {true, info.st_dev, info.st_ino, info.st_size, nanos(info.st_mtim), nanos(info.st_ctim)};
}

// The check at open is what finds a database file damaged or changed by anything else (a
// crash of the machine, a failing disk, another program); what this process writes through
// SQLite needs no new check. So each file is remembered as it looked, with its write-ahead
// journal, after its last check or after this process's last write to it, and an open that
// finds it looking so still reads it without checking it again. A file that looks otherwise,
// or whose write failed, is checked again.
class CheckedFiles {
public:
    // Never destroyed: stores may close during the process's end.
    static CheckedFiles& instance() {
        static CheckedFiles* files = new CheckedFiles;
        return *files;
    }

    // Held around every write of this process to a database file and every look at one, so that
    // no write falls between a look and what it stands for.
    std::mutex mutex;

    // `database`, when given, is set to how the database file looks now.
    bool unchanged(const std::string& path, FileLook* database = nullptr) const {
        const auto found = _looks.find(path);
        if (found == _looks.end() && database == nullptr) {
            return false;
        }
        const Look now = look(path);
        if (database != nullptr) {
            *database = now.database;
        }
        return found != _looks.end() && found->second == now;
    }
    void remember(const std::string& path) { _looks[path] = look(path); }
    void forget(const std::string& path) { _looks.erase(path); }

private:
    struct Look {
        FileLook database;
        FileLook journal;
        bool operator==(const Look&) const = default;
    };
    static Look look(const std::string& path) { return {lookOf(path), lookOf(path + "-wal")}; }

    std::map<std::string, Look> _looks;
};

} // namespace

struct LocalStore::Db {
    sqlite3* handle = nullptr;
    // The statements every load and commit run, prepared once a connection: preparing them
    // again each time was most of a small store's read or write.
    enum Statement { SELECT_STORE, DELETE_STORE, INSERT_ENTRY, BEGIN, COMMIT, ROLLBACK, STATEMENTS };
    std::array<sqlite3_stmt*, STATEMENTS> statements{};
    // The statement ready to bind and step, or none when it cannot be prepared (the reason is
    // then the connection's error message), for whoever holds `use`.
    sqlite3_stmt* statement(Statement which) {
        static constexpr std::array<const char*, STATEMENTS> SQL = {
            "SELECT key, tag, value FROM entries WHERE store = ?1",
            "DELETE FROM entries WHERE store = ?1",
            "INSERT INTO entries (store, key, tag, value) VALUES (?1, ?2, ?3, ?4)",
            "BEGIN IMMEDIATE",
            "COMMIT",
            "ROLLBACK",
        };
        sqlite3_stmt*& stmt = statements[which];
        if (stmt == nullptr &&
            sqlite3_prepare_v3(handle, SQL[which], -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            stmt = nullptr;
        }
        return stmt;
    }
    // Held around every use of the connection: the stores of the process share it, and the
    // writer thread commits on it.
    std::mutex use;
    // The process that opened it: a connection never crosses a fork.
    pid_t process = ::getpid();
    // The file, once checked: its writes keep it known as checked.
    std::string file;
    // Which file the connection has open, as a file moved aside leaves its name to another.
    dev_t device = 0;
    ino_t inode = 0;
    void setFile(const std::string& path) {
        const FileLook look = lookOf(path);
        file = path;
        device = look.device;
        inode = look.inode;
    }
    // Whether the file at `path`, which looks so, is the one the connection has open.
    bool stillAt(const std::string& path, const FileLook& look) const {
        return file == path && look.exists && look.device == device && look.inode == inode && process == ::getpid();
    }
    ~Db() {
        if (handle == nullptr) {
            return;
        }
        // Closing the last connection folds the journal into the file: a write of ours too.
        CheckedFiles& files = CheckedFiles::instance();
        std::lock_guard lock(files.mutex);
        const bool known = !file.empty() && files.unchanged(file);
        for (sqlite3_stmt* stmt : statements) {
            sqlite3_finalize(stmt);
        }
        sqlite3_close(handle);
        if (known) {
            files.remember(file);
        }
    }
};

namespace {

// The open connection of each database file, shared by every store of the process that uses
// the file: a connection's page cache stays good across the transactions of all of them,
// where one connection each had to read the pages again after every commit of another.
class Connections {
public:
    static Connections& instance() {
        static Connections* connections = new Connections;
        return *connections;
    }
    // The connection to the file at `path`, which looks so, when one is open to that very file.
    std::shared_ptr<LocalStore::Db> find(const std::string& path, const FileLook& look) {
        std::lock_guard lock(_mutex);
        const auto found = _open.find(path);
        if (found == _open.end()) {
            return nullptr;
        }
        auto db = found->second.lock();
        return db && db->stillAt(path, look) ? db : nullptr;
    }
    void add(const std::string& path, const std::shared_ptr<LocalStore::Db>& db) {
        std::lock_guard lock(_mutex);
        _open[path] = db;
    }
    // No store opened later is given this connection.
    void drop(const LocalStore::Db& db) {
        std::lock_guard lock(_mutex);
        const auto found = _open.find(db.file);
        if (found != _open.end() && found->second.lock().get() == &db) {
            _open.erase(found);
        }
    }

private:
    std::mutex _mutex;
    std::map<std::string, std::weak_ptr<LocalStore::Db>> _open;
};

// A prepared statement for one use: reset, its bindings cleared, when the use ends, so that it
// holds no read or write of the file between uses. What is bound to it outlives every step of
// the use, so SQLite is never asked to copy it (SQLITE_STATIC).
class Use {
public:
    Use(LocalStore::Db& db, LocalStore::Db::Statement which) : _stmt(db.statement(which)) {}
    ~Use() {
        if (_stmt != nullptr) {
            sqlite3_reset(_stmt);
            sqlite3_clear_bindings(_stmt);
        }
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    sqlite3_stmt* get() const { return _stmt; }
    explicit operator bool() const { return _stmt != nullptr; }

private:
    sqlite3_stmt* _stmt;
};

// Opens the database file and checks that it is whole and ours. On failure the answer is none,
// `error` says why and `why` tells a file to set aside from one that is only out of reach
// (locked, read-only, missing directory), which stays where it is.
std::shared_ptr<LocalStore::Db> openDatabase(const std::filesystem::path& file, std::string& error, Unreadable& why) {
    why = Unreadable::NONE;
    const std::string path = file.string();
    CheckedFiles& files = CheckedFiles::instance();
    {
        std::lock_guard lock(files.mutex);
        FileLook look;
        if (files.unchanged(path, &look)) {
            if (auto shared = Connections::instance().find(path, look)) {
                return shared;
            }
        }
    }
    auto db = std::make_shared<LocalStore::Db>();
    const int rc = sqlite3_open_v2(path.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = "cannot open " + path + ": " + (db->handle ? sqlite3_errmsg(db->handle) : "out of memory");
        why = fromCode(rc);
        return nullptr;
    }
    sqlite3_busy_timeout(db->handle, LOCK_WAIT_MS);
    {
        std::lock_guard lock(files.mutex);
        if (files.unchanged(path)) {
            db->setFile(path);
            Connections::instance().add(path, db);
            return db;
        }
    }
    const auto fail = [&](const std::string& what, int code) -> std::shared_ptr<LocalStore::Db> {
        error = what + " " + path + ": " + sqlite3_errmsg(db->handle);
        why = fromCode(code);
        return nullptr;
    };

    std::string check;
    int code = query(db->handle, "PRAGMA quick_check", [&check](const std::string& text, sqlite3_stmt*) {
        if (check.empty()) {
            check = text;
        }
    });
    if (code != SQLITE_OK) {
        return fail("cannot read", code);
    }
    if (check != "ok") {
        error = "damaged database " + path + ": " + check;
        why = Unreadable::DAMAGED;
        return nullptr;
    }

    int applicationId = 0;
    code = query(db->handle, "PRAGMA application_id",
                 [&applicationId](const std::string&, sqlite3_stmt* s) { applicationId = sqlite3_column_int(s, 0); });
    if (code != SQLITE_OK) {
        return fail("cannot read", code);
    }
    std::set<std::string> tables;
    code = query(db->handle, "SELECT name FROM sqlite_master WHERE type = 'table'",
                 [&tables](const std::string& name, sqlite3_stmt*) { tables.insert(name); });
    if (code != SQLITE_OK) {
        return fail("cannot read", code);
    }
    std::set<std::string> columns;
    code = query(db->handle, "PRAGMA table_info(entries)",
                 [&columns](const std::string&, sqlite3_stmt* s) {
                     const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
                     columns.insert(name ? name : "");
                 });
    if (code != SQLITE_OK) {
        return fail("cannot read", code);
    }
    const bool hasEntries = tables.count("entries") != 0;
    const bool entriesFit = columns.count("store") && columns.count("key") && columns.count("tag") && columns.count("value");
    // Our mark with our table, or no mark on an empty file or on one that holds our table alone
    // (made before the mark); anything else is another program's database.
    const bool ours = applicationId == APPLICATION_ID
                          ? (!hasEntries || entriesFit)
                          : applicationId == 0 && (tables.empty() || (tables.size() == 1 && hasEntries && entriesFit));
    if (!ours) {
        error = "database " + path + " belongs to another program";
        why = Unreadable::FOREIGN;
        return nullptr;
    }
    // A write-ahead journal: a commit appends to it and never rewrites the file's pages, and a
    // process killed in the middle of one leaves every earlier commit whole. Set first, so that
    // a new file gets its table and its mark in one commit, with one wait for the disk.
    sqlite3_exec(db->handle, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    if (!hasEntries) {
        const std::string setUp = std::string("BEGIN IMMEDIATE; ") + SCHEMA + "; PRAGMA application_id = " +
                                  std::to_string(APPLICATION_ID) + "; COMMIT";
        char* msg = nullptr;
        if (sqlite3_exec(db->handle, setUp.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
            error = std::string("cannot prepare ") + path + ": " + (msg ? msg : "unknown error");
            sqlite3_free(msg);
            sqlite3_exec(db->handle, "ROLLBACK", nullptr, nullptr, nullptr);
            return nullptr;
        }
    } else if (applicationId == 0) {
        // A read-only file keeps no mark; it is read all the same.
        const std::string mark = "PRAGMA application_id = " + std::to_string(APPLICATION_ID);
        sqlite3_exec(db->handle, mark.c_str(), nullptr, nullptr, nullptr);
    }
    std::lock_guard lock(files.mutex);
    files.remember(path);
    db->setFile(path);
    Connections::instance().add(path, db);
    return db;
}

// SQLite deletes a leftover journal that it cannot use while it reads the file; a second link
// keeps the journal's bytes in case the file turns out unreadable and is set aside.
std::filesystem::path keepJournal(const std::filesystem::path& file) {
    const std::filesystem::path journal = file.string() + "-journal";
    const std::filesystem::path link = file.string() + "-journal.reading";
    std::error_code ec;
    std::filesystem::remove(link, ec);
    if (!std::filesystem::exists(journal, ec)) {
        return {};
    }
    std::filesystem::create_hard_link(journal, link, ec);
    return ec ? std::filesystem::path() : link;
}

// Moves the database and its journals to names that say why and when; the answer is the new
// name of the database, or empty when it could not be moved.
std::filesystem::path setAside(const std::filesystem::path& file, const std::filesystem::path& keptJournal,
                               Unreadable why, std::string& error) {
    const std::string base = file.string() + "." + unreadableName(why) + "-" + timeStamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec) || std::filesystem::exists(target + "-journal", ec); ++n) {
        target = base + "-" + std::to_string(n);
    }
    std::filesystem::rename(file, target, ec);
    if (ec) {
        error += "; it could not be moved aside: " + ec.message();
        return {};
    }
    // The journals travel with it: left behind, SQLite would apply them to the fresh file.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const std::filesystem::path journal = file.string() + suffix;
        if (std::filesystem::exists(journal, ec)) {
            std::filesystem::rename(journal, target + suffix, ec);
        }
    }
    if (!keptJournal.empty() && !std::filesystem::exists(target + "-journal", ec)) {
        std::filesystem::rename(keptJournal, target + "-journal", ec);
    }
    return target;
}

} // namespace

void LocalStore::setReporter(Reporter r) {
    std::lock_guard lock(dirMutex());
    reporter() = std::move(r);
}

std::uint64_t LocalStore::flushCount() { return flushes.load(); }

void LocalStore::setDataDirectory(const std::filesystem::path& dir) {
    std::lock_guard lock(dirMutex());
    overrideDir() = dir;
}

std::filesystem::path LocalStore::dataDirectory() {
    {
        std::lock_guard lock(dirMutex());
        if (!overrideDir().empty()) {
            return overrideDir();
        }
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "velloran";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "velloran";
    }
    return std::filesystem::current_path() / "velloran-data";
}

namespace {

// Held while a database file is checked, set aside or made, so that a check ahead and an open
// never do it at once.
std::mutex& checkMutex() {
    static std::mutex m;
    return m;
}

} // namespace

void LocalStore::checkAhead() {
    const std::lock_guard lock(checkMutex());
    const std::filesystem::path dir = dataDirectory();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = dir / DATABASE_FILE;
    // A leftover rollback journal is for an open to keep with the file should it be set aside.
    if (std::filesystem::exists(file.string() + "-journal", ec)) {
        return;
    }
    std::string error;
    Unreadable why = Unreadable::NONE;
    // A file that is not whole stays as it is: the next open sets it aside and says so.
    openDatabase(file, error, why);
}

std::unique_ptr<LocalStore> LocalStore::open(const std::string& name) {
    finishWrites();
    const std::lock_guard checking(checkMutex());
    const std::filesystem::path dir = dataDirectory();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = dir / DATABASE_FILE;
    std::string error;
    Unreadable why = Unreadable::NONE;
    const std::filesystem::path keptJournal = keepJournal(file);
    auto db = openDatabase(file, error, why);
    if (!db && why != Unreadable::NONE) {
        const std::filesystem::path kept = setAside(file, keptJournal, why, error);
        if (!kept.empty()) {
            report(Report::FILE_SET_ASIDE, name,
                   "the store file could not be read (" + error + ") and was kept as " + kept.string(), kept);
            error.clear();
            db = openDatabase(file, error, why);
        }
    }
    if (!keptJournal.empty()) {
        std::filesystem::remove(keptJournal, ec);
    }
    std::unique_ptr<LocalStore> store(new LocalStore(name, std::move(db), std::move(error)));
    store->load();
    return store;
}

void LocalStore::reload() {
    finishWrites();
    _unloaded = false;
    const std::string file = (dataDirectory() / DATABASE_FILE).string();
    if (_db) {
        CheckedFiles& files = CheckedFiles::instance();
        std::unique_lock lock(files.mutex);
        FileLook look;
        if (files.unchanged(file, &look) && _db->stillAt(file, look)) {
            lock.unlock();
            _values.clear();
            _lastError.clear();
            load();
            return;
        }
    }
    // As a new open: the old connection goes first, so that a file set aside has none left.
    _db.reset();
    auto fresh = open(_name);
    _db = std::move(fresh->_db);
    _values = std::move(fresh->_values);
    _lastError = std::move(fresh->_lastError);
    _openError = std::move(fresh->_openError);
}

void LocalStore::unload() {
    _values.clear();
    _unloaded = true;
}

LocalStore::LocalStore(std::string name, std::shared_ptr<Db> db, std::string error)
    : _name(std::move(name)), _db(std::move(db)), _lastError(error), _openError(std::move(error)) {}

LocalStore::~LocalStore() = default;

namespace {

// The value of the row `stmt` stands on (columns key, tag, value).
LocalStore::Value rowValue(sqlite3_stmt* stmt) {
    const int tag = sqlite3_column_int(stmt, 1);
    switch (tag) {
    case TAG_BOOLEAN:
        return sqlite3_column_int(stmt, 2) != 0;
    case TAG_INT:
        return static_cast<std::int32_t>(sqlite3_column_int(stmt, 2));
    case TAG_STRING: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)));
    }
    case TAG_DATE:
        return DateTime(std::chrono::milliseconds(sqlite3_column_int64(stmt, 2)));
    case TAG_BYTES: {
        const auto* blob = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, 2));
        const auto n = static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2));
        return ByteArray(std::vector<std::uint8_t>(blob, blob + n));
    }
    default:
        break;
    }
    // A value of a kind this build does not know is kept as it is, not guessed at, so that the
    // next flush writes it back.
    ForeignValue foreign;
    foreign.tag = tag;
    switch (sqlite3_column_type(stmt, 2)) {
    case SQLITE_INTEGER:
        foreign.kind = ForeignValue::INTEGER;
        foreign.integer = sqlite3_column_int64(stmt, 2);
        break;
    case SQLITE_FLOAT:
        foreign.kind = ForeignValue::REAL;
        foreign.real = sqlite3_column_double(stmt, 2);
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        foreign.kind = sqlite3_column_type(stmt, 2) == SQLITE_TEXT ? ForeignValue::TEXT : ForeignValue::BLOB;
        const auto* blob = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, 2));
        const auto n = static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2));
        if (blob != nullptr) {
            foreign.data.assign(blob, blob + n);
        }
        break;
    }
    default:
        foreign.kind = ForeignValue::NUL;
        break;
    }
    return foreign;
}

} // namespace

void LocalStore::load() {
    if (!_db) {
        return;
    }
    // The rows, or why they could not be read; a store that could not be read lets go of its
    // connection only once the statement is done with it.
    const auto read = [this]() -> std::optional<std::string> {
        const std::lock_guard using_(_db->use);
        const Use select(*_db, Db::SELECT_STORE);
        if (!select) {
            return sqlite3_errmsg(_db->handle);
        }
        sqlite3_stmt* stmt = select.get();
        sqlite3_bind_text(stmt, 1, _name.c_str(), -1, SQLITE_STATIC);
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            _values[key ? key : ""] = rowValue(stmt);
        }
        if (rc != SQLITE_DONE) {
            return sqlite3_errmsg(_db->handle);
        }
        return std::nullopt;
    };
    if (const auto failure = read()) {
        unreadable(*failure);
    }
}

void LocalStore::unreadable(const std::string& error) {
    {
        // What could not be read is checked again at the next open.
        CheckedFiles& files = CheckedFiles::instance();
        std::lock_guard lock(files.mutex);
        files.forget(_db->file);
    }
    Connections::instance().drop(*_db);
    // A store read only in part must never be flushed: the flush would drop the rest.
    _values.clear();
    _openError = "cannot read " + _name + ": " + error;
    _lastError = _openError;
    _db.reset();
}

bool LocalStore::has(const std::string& key) const { return _values.count(key) != 0; }

std::vector<std::string> LocalStore::keys() const {
    std::vector<std::string> out;
    out.reserve(_values.size());
    for (const auto& [key, value] : _values) {
        out.push_back(key);
    }
    return out;
}

template <typename T>
std::optional<T> LocalStore::get(const std::string& key) const {
    const auto it = _values.find(key);
    if (it == _values.end()) {
        return std::nullopt;
    }
    if (const T* v = std::get_if<T>(&it->second)) {
        return *v;
    }
    return std::nullopt;
}

std::optional<bool> LocalStore::getBoolean(const std::string& key) const { return get<bool>(key); }
std::optional<std::int32_t> LocalStore::getInt(const std::string& key) const { return get<std::int32_t>(key); }
std::optional<std::string> LocalStore::getString(const std::string& key) const { return get<std::string>(key); }
std::optional<DateTime> LocalStore::getDate(const std::string& key) const { return get<DateTime>(key); }
std::optional<ByteArray> LocalStore::getBytes(const std::string& key) const {
    auto bytes = get<ByteArray>(key);
    if (bytes) {
        bytes->setPosition(0);
    }
    return bytes;
}

void LocalStore::setBoolean(const std::string& key, bool value) { _values[key] = value; }
void LocalStore::setInt(const std::string& key, std::int32_t value) { _values[key] = value; }
void LocalStore::setString(const std::string& key, std::string value) { _values[key] = std::move(value); }
void LocalStore::setDate(const std::string& key, DateTime value) { _values[key] = value; }
void LocalStore::setBytes(const std::string& key, ByteArray value) { _values[key] = std::move(value); }
void LocalStore::remove(const std::string& key) { _values.erase(key); }

std::optional<LocalStore::Value> LocalStore::value(const std::string& key) const {
    const auto it = _values.find(key);
    if (it == _values.end()) {
        return std::nullopt;
    }
    return it->second;
}

void LocalStore::setValue(const std::string& key, Value value) { _values[key] = std::move(value); }

bool LocalStore::isOpen() const { return _db != nullptr; }

namespace {

bool bindValue(sqlite3_stmt* stmt, const LocalStore::Value& value) {
    struct Binder {
        sqlite3_stmt* s;
        int operator()(bool v) const {
            sqlite3_bind_int(s, 3, TAG_BOOLEAN);
            return sqlite3_bind_int(s, 4, v ? 1 : 0);
        }
        int operator()(std::int32_t v) const {
            sqlite3_bind_int(s, 3, TAG_INT);
            return sqlite3_bind_int(s, 4, v);
        }
        int operator()(const std::string& v) const {
            sqlite3_bind_int(s, 3, TAG_STRING);
            return sqlite3_bind_text(s, 4, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
        }
        int operator()(const DateTime& v) const {
            sqlite3_bind_int(s, 3, TAG_DATE);
            return sqlite3_bind_int64(s, 4, v.time_since_epoch().count());
        }
        int operator()(const ByteArray& v) const {
            sqlite3_bind_int(s, 3, TAG_BYTES);
            // A zero-length blob must still be a blob, not NULL.
            static const std::uint8_t none = 0;
            const void* data = v.length() ? v.bytes().data() : &none;
            return sqlite3_bind_blob(s, 4, data, static_cast<int>(v.length()), SQLITE_STATIC);
        }
        int operator()(const ForeignValue& v) const {
            sqlite3_bind_int(s, 3, v.tag);
            static const std::uint8_t none = 0;
            const void* data = v.data.empty() ? &none : v.data.data();
            switch (v.kind) {
            case ForeignValue::INTEGER:
                return sqlite3_bind_int64(s, 4, v.integer);
            case ForeignValue::REAL:
                return sqlite3_bind_double(s, 4, v.real);
            case ForeignValue::TEXT:
                return sqlite3_bind_text(s, 4, static_cast<const char*>(data), static_cast<int>(v.data.size()),
                                         SQLITE_STATIC);
            case ForeignValue::BLOB:
                return sqlite3_bind_blob(s, 4, data, static_cast<int>(v.data.size()), SQLITE_STATIC);
            case ForeignValue::NUL:
                break;
            }
            return sqlite3_bind_null(s, 4);
        }
    };
    return std::visit(Binder{stmt}, value) == SQLITE_OK;
}

} // namespace

bool LocalStore::failWrite(std::string error) {
    _lastError = std::move(error);
    report(Report::WRITE_FAILED, _name, "could not save " + _name + ": " + _lastError);
    return false;
}

namespace {

// Steps a statement without rows (a transaction's start or end); false with `error` set.
bool run(LocalStore::Db& db, LocalStore::Db::Statement which, std::string& error) {
    const Use use(db, which);
    if (!use || sqlite3_step(use.get()) != SQLITE_DONE) {
        error = sqlite3_errmsg(db.handle);
        return false;
    }
    return true;
}

// Replaces what the database holds of one store by `values` in one transaction; false with
// `error` set when it could not, the database then keeping its previous contents.
bool commitValues(LocalStore::Db& db, const std::string& name, const std::map<std::string, LocalStore::Value>& values,
                  std::string& error) {
    if (!run(db, LocalStore::Db::BEGIN, error)) {
        return false;
    }
    bool ok = true;
    {
        const Use del(db, LocalStore::Db::DELETE_STORE);
        const Use ins(db, LocalStore::Db::INSERT_ENTRY);
        ok = del && ins;
        if (ok) {
            sqlite3_bind_text(del.get(), 1, name.c_str(), -1, SQLITE_STATIC);
            ok = sqlite3_step(del.get()) == SQLITE_DONE;
        }
        for (auto it = values.begin(); ok && it != values.end(); ++it) {
            sqlite3_reset(ins.get());
            sqlite3_clear_bindings(ins.get());
            ok = sqlite3_bind_text(ins.get(), 1, name.c_str(), -1, SQLITE_STATIC) == SQLITE_OK &&
                 sqlite3_bind_text(ins.get(), 2, it->first.c_str(), static_cast<int>(it->first.size()),
                                   SQLITE_STATIC) == SQLITE_OK &&
                 bindValue(ins.get(), it->second) && sqlite3_step(ins.get()) == SQLITE_DONE;
        }
        if (!ok) {
            error = sqlite3_errmsg(db.handle);
        }
    }
    if (ok && run(db, LocalStore::Db::COMMIT, error)) {
        return true;
    }
    std::string ignored;
    run(db, LocalStore::Db::ROLLBACK, ignored);
    return false;
}

// A commit that keeps the file known as checked when it was before; a failed one has it
// checked again at the next open.
bool commit(LocalStore::Db& db, const std::string& name, const std::map<std::string, LocalStore::Value>& values,
            std::string& error) {
    CheckedFiles& files = CheckedFiles::instance();
    std::lock_guard lock(files.mutex);
    const std::lock_guard using_(db.use);
    const bool known = files.unchanged(db.file);
    const bool ok = commitValues(db, name, values, error);
    if (ok && known) {
        files.remember(db.file);
    } else {
        files.forget(db.file);
    }
    return ok;
}

// The one thread that commits the flushes asked for in the background, in the order asked.
class Writer {
public:
    struct Job {
        std::shared_ptr<LocalStore::Db> db;
        std::string name;
        std::map<std::string, LocalStore::Value> values;
    };

    static Writer& instance() {
        // What a commit reports through is made first, so that it outlives the writer, whose
        // end waits for the last commit.
        reporter();
        dirMutex();
        static Writer writer;
        return writer;
    }

    void add(Job job) {
        {
            std::lock_guard lock(_mutex);
            // The newest save of a store replaces one still waiting at the end of the queue;
            // anywhere else it would overtake a save of another store made before it.
            if (!_queue.empty() && _queue.back().db == job.db && _queue.back().name == job.name) {
                _queue.back().values = std::move(job.values);
            } else {
                _queue.push_back(std::move(job));
            }
        }
        _wake.notify_one();
    }

    void finish() {
        std::unique_lock lock(_mutex);
        _idle.wait(lock, [this] { return _queue.empty() && !_busy; });
    }

    std::chrono::microseconds lastCommit() const { return std::chrono::microseconds(_lastCommitMicros.load()); }

private:
    Writer() : _thread([this] { run(); }) {}
    ~Writer() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        _thread.join();
    }

    void run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
                if (_queue.empty()) {
                    return;
                }
                job = std::move(_queue.front());
                _queue.pop_front();
                _busy = true;
            }
            const auto started = std::chrono::steady_clock::now();
            std::string error;
            if (!commit(*job.db, job.name, job.values, error)) {
                report(LocalStore::Report::WRITE_FAILED, job.name,
                       "could not save " + job.name + ": flush of " + job.name + " failed: " + error);
            }
            _lastCommitMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                                    std::chrono::steady_clock::now() - started)
                                    .count();
            // Let go of the job's values before saying so: whoever waits for the writes then
            // finds them freed too.
            job = Job{};
            {
                std::lock_guard lock(_mutex);
                _busy = false;
            }
            _idle.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Job> _queue;
    bool _busy = false;
    bool _stopping = false;
    std::atomic<std::int64_t> _lastCommitMicros{0};
    std::thread _thread;
};

} // namespace

bool LocalStore::flush() {
    if (!_db) {
        // What was stored could not be read, so writing this store's memory would replace it.
        return failWrite(_openError.empty() ? std::string("store is not open") : _openError);
    }
    if (_unloaded) {
        return failWrite("store " + _name + " was unloaded and not read again");
    }
    // A commit of this store still on the writer thread uses the same connection.
    finishWrites();
    std::string error;
    if (commit(*_db, _name, _values, error)) {
        _lastError.clear();
        ++flushes;
        return true;
    }
    return failWrite("flush of " + _name + " failed: " + error);
}

bool LocalStore::flushInBackground() {
    if (!_db) {
        return failWrite(_openError.empty() ? std::string("store is not open") : _openError);
    }
    if (_unloaded) {
        return failWrite("store " + _name + " was unloaded and not read again");
    }
    Writer::instance().add({_db, _name, _values});
    ++flushes;
    return true;
}

void LocalStore::finishWrites() { Writer::instance().finish(); }

std::chrono::microseconds LocalStore::lastBackgroundCommit() { return Writer::instance().lastCommit(); }

bool LocalStore::clear() {
    _values.clear();
    _unloaded = false;
    return flush();
}

} // namespace platform::storage
