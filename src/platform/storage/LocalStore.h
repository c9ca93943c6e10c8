#pragma once

#include "platform/storage/ByteArray.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::storage {

using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

// A value stored by a build that knows a type this one does not. It is kept exactly as read,
// so that a flush writes it back unchanged; no typed getter answers it.
struct ForeignValue {
    enum Kind { NUL, INTEGER, REAL, TEXT, BLOB };
    std::int32_t tag = 0;
    Kind kind = NUL;
    std::int64_t integer = 0;
    double real = 0;
    std::vector<std::uint8_t> data;
};

// A persistent key-value store, opened by name. Values are typed; a getter of the wrong
// type answers none, exactly as for an absent key. Changes stay in memory until `flush`,
// which writes the whole store in one SQLite transaction, so a process killed in the
// middle of a flush leaves the previous contents whole.
//
// All stores live in one database file, "stores.db", in the data directory:
// $XDG_DATA_HOME/velloran (or ~/.local/share/velloran) unless `setDataDirectory` chose
// another, as tests and the headless driver do. The stores of a process share one connection
// to the file, never one made before a fork. A database file that cannot be read as ours
// (not a database, damaged, or another program's) is moved aside with its journal under a
// name that says why and when, and a fresh one takes its place. A file is checked again only
// when something other than this process's stores may have written it since its last check.
class LocalStore {
public:
    using Value = std::variant<bool, std::int32_t, std::string, DateTime, ByteArray, ForeignValue>;

    static constexpr const char* DATABASE_FILE = "stores.db";

    // What went wrong with a store, for whoever tells the player. Every report is also written
    // to standard error.
    struct Report {
        enum Kind {
            // A flush (or clear) did not reach the disk; the disk keeps the previous flush.
            WRITE_FAILED,
            // The database file could not be read and was moved to `keptAs`.
            FILE_SET_ASIDE,
        };
        Kind kind = WRITE_FAILED;
        std::string store;
        std::string message;
        std::filesystem::path keptAs;
    };
    using Reporter = std::function<void(const Report&)>;
    // One reporter for the process; an empty function removes it. It is called on the thread
    // that opened or flushed the store, before that call returns, and for a flush in the
    // background on the writer thread.
    static void setReporter(Reporter reporter);

    // Opens the named store, reading what was flushed before. Never throws: a database that
    // cannot be opened gives an empty store whose flush reports failure and never writes.
    static std::unique_ptr<LocalStore> open(const std::string& name);
    // Checks the database file (making it the first time) ahead of the first open, which then
    // needs no check of its own; for a thread that has the time, as during the start-up's fixed
    // wait. A file that is not whole is left to that open, which sets it aside and reports it.
    static void checkAhead();
    // Reads the store again from the disk, dropping what was not flushed, exactly as a new open
    // would; on the store's own connection when nothing but this process has written the file
    // since it was last checked, which is much quicker.
    void reload();
    // Lets go of what the store holds in memory, flushed or not, and keeps its connection: the
    // store reads as empty and refuses to flush (which would empty the disk) until `reload`
    // reads it again or `clear` empties it on purpose.
    void unload();

    static void setDataDirectory(const std::filesystem::path& dir);
    static std::filesystem::path dataDirectory();
    // Successful flushes, and flushes handed to the writer thread, of any store in this
    // process, for tests that count saves.
    static std::uint64_t flushCount();

    ~LocalStore();
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    const std::string& name() const { return _name; }

    // True also for a key whose value is of a type this build does not know.
    bool has(const std::string& key) const;
    std::vector<std::string> keys() const;

    std::optional<bool> getBoolean(const std::string& key) const;
    std::optional<std::int32_t> getInt(const std::string& key) const;
    std::optional<std::string> getString(const std::string& key) const;
    std::optional<DateTime> getDate(const std::string& key) const;
    std::optional<ByteArray> getBytes(const std::string& key) const;

    void setBoolean(const std::string& key, bool value);
    void setInt(const std::string& key, std::int32_t value);
    void setString(const std::string& key, std::string value);
    void setDate(const std::string& key, DateTime value);
    void setBytes(const std::string& key, ByteArray value);
    void remove(const std::string& key);
    // Any value as it is held, foreign ones included, so that it can move to another key.
    std::optional<Value> value(const std::string& key) const;
    void setValue(const std::string& key, Value value);

    // Writes the store to disk. False when it could not; `lastError` then says why and the
    // contents on disk are those of the previous successful flush.
    bool flush();
    // Writes the store to disk on the writer thread and returns at once: what the store holds
    // now is committed there after every flush asked for before it, so the caller never waits
    // for the disk. A failure is reported (see setReporter) from the writer thread, and the
    // disk keeps the previous commit. False at once only when the store is not open. A flush
    // asked for again before the last one of the same store has started takes its place.
    bool flushInBackground();
    // Waits until every flush handed to the writer thread has ended. Opening a store waits
    // too, so that it reads what was saved before.
    static void finishWrites();
    // How long the last commit on the writer thread took, for the benchmarks.
    static std::chrono::microseconds lastBackgroundCommit();
    // Removes every key, in memory and on disk at once.
    bool clear();

    const std::string& lastError() const { return _lastError; }
    // False when the database could not be opened: the store is empty and never written.
    bool isOpen() const;

    // The open database; its inside lives in the source alone.
    struct Db;

private:
    LocalStore(std::string name, std::shared_ptr<Db> db, std::string error);
    void load();
    template <typename T>
    std::optional<T> get(const std::string& key) const;
    bool failWrite(std::string error);
    void unreadable(const std::string& error);

    std::string _name;
    // Shared with the writer thread while a commit of this store is queued or under way.
    std::shared_ptr<Db> _db;
    std::map<std::string, Value> _values;
    std::string _lastError;
    // Why the database could not be opened; empty once it is open.
    std::string _openError;
    // Unloaded: its memory is not what the disk holds, so it must not be written.
    bool _unloaded = false;
};

} // namespace platform::storage
