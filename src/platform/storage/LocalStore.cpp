#include "platform/storage/LocalStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace platform::storage {

namespace {

// Type tags stored beside each value.
enum Tag : int { TAG_BOOLEAN = 1, TAG_INT = 2, TAG_STRING = 3, TAG_DATE = 4, TAG_BYTES = 5 };

std::mutex& dirMutex() {
    static std::mutex m;
    return m;
}

std::filesystem::path& overrideDir() {
    static std::filesystem::path dir;
    return dir;
}

const char* SCHEMA = "CREATE TABLE IF NOT EXISTS entries ("
                     " store TEXT NOT NULL, key TEXT NOT NULL, tag INTEGER NOT NULL, value BLOB,"
                     " PRIMARY KEY (store, key))";

} // namespace

struct LocalStore::Db {
    sqlite3* handle = nullptr;
    ~Db() {
        if (handle != nullptr) {
            sqlite3_close(handle);
        }
    }
};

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

std::unique_ptr<LocalStore> LocalStore::open(const std::string& name) {
    const std::filesystem::path dir = dataDirectory();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    auto db = std::make_unique<Db>();
    std::string error;
    const std::string file = (dir / DATABASE_FILE).string();
    if (sqlite3_open_v2(file.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = "cannot open " + file + ": " + (db->handle ? sqlite3_errmsg(db->handle) : "out of memory");
        db.reset();
    } else {
        sqlite3_busy_timeout(db->handle, 2000);
        char* msg = nullptr;
        if (sqlite3_exec(db->handle, SCHEMA, nullptr, nullptr, &msg) != SQLITE_OK) {
            error = std::string("cannot prepare ") + file + ": " + (msg ? msg : "unknown error");
            sqlite3_free(msg);
            db.reset();
        }
    }
    std::unique_ptr<LocalStore> store(new LocalStore(name, std::move(db), std::move(error)));
    store->load();
    return store;
}

LocalStore::LocalStore(std::string name, std::unique_ptr<Db> db, std::string error)
    : _name(std::move(name)), _db(std::move(db)), _lastError(std::move(error)) {}

LocalStore::~LocalStore() = default;

void LocalStore::load() {
    if (!_db) {
        return;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(_db->handle, "SELECT key, tag, value FROM entries WHERE store = ?1", -1, &stmt, nullptr) !=
        SQLITE_OK) {
        _lastError = sqlite3_errmsg(_db->handle);
        return;
    }
    sqlite3_bind_text(stmt, 1, _name.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key = keyText ? keyText : "";
        const int tag = sqlite3_column_int(stmt, 1);
        switch (tag) {
        case TAG_BOOLEAN:
            _values[key] = sqlite3_column_int(stmt, 2) != 0;
            break;
        case TAG_INT:
            _values[key] = static_cast<std::int32_t>(sqlite3_column_int(stmt, 2));
            break;
        case TAG_STRING: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            _values[key] = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)));
            break;
        }
        case TAG_DATE:
            _values[key] = DateTime(std::chrono::milliseconds(sqlite3_column_int64(stmt, 2)));
            break;
        case TAG_BYTES: {
            const auto* blob = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, 2));
            const auto n = static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2));
            _values[key] = ByteArray(std::vector<std::uint8_t>(blob, blob + n));
            break;
        }
        default:
            // A value of a kind this build does not know is skipped, not guessed at.
            break;
        }
    }
    sqlite3_finalize(stmt);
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

namespace {

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        error = msg ? msg : sqlite3_errmsg(db);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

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
            return sqlite3_bind_text(s, 4, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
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
            return sqlite3_bind_blob(s, 4, data, static_cast<int>(v.length()), SQLITE_TRANSIENT);
        }
    };
    return std::visit(Binder{stmt}, value) == SQLITE_OK;
}

} // namespace

bool LocalStore::flush() {
    if (!_db) {
        if (_lastError.empty()) {
            _lastError = "store is not open";
        }
        return false;
    }
    sqlite3* db = _db->handle;
    std::string error;
    if (!exec(db, "BEGIN IMMEDIATE", error)) {
        _lastError = "flush of " + _name + " failed: " + error;
        return false;
    }
    bool ok = true;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* ins = nullptr;
    ok = sqlite3_prepare_v2(db, "DELETE FROM entries WHERE store = ?1", -1, &del, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db, "INSERT INTO entries (store, key, tag, value) VALUES (?1, ?2, ?3, ?4)", -1, &ins,
                            nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_bind_text(del, 1, _name.c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(del) == SQLITE_DONE;
    }
    for (auto it = _values.begin(); ok && it != _values.end(); ++it) {
        sqlite3_reset(ins);
        sqlite3_clear_bindings(ins);
        ok = sqlite3_bind_text(ins, 1, _name.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
             sqlite3_bind_text(ins, 2, it->first.c_str(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT) ==
                 SQLITE_OK &&
             bindValue(ins, it->second) && sqlite3_step(ins) == SQLITE_DONE;
    }
    if (!ok) {
        error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(del);
    sqlite3_finalize(ins);
    if (ok && exec(db, "COMMIT", error)) {
        _lastError.clear();
        return true;
    }
    std::string ignored;
    exec(db, "ROLLBACK", ignored);
    _lastError = "flush of " + _name + " failed: " + error;
    return false;
}

bool LocalStore::clear() {
    _values.clear();
    return flush();
}

} // namespace platform::storage
