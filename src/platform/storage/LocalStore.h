#pragma once

#include "platform/storage/ByteArray.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::storage {

using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

// A persistent key-value store, opened by name. Values are typed; a getter of the wrong
// type answers none, exactly as for an absent key. Changes stay in memory until `flush`,
// which writes the whole store in one SQLite transaction, so a process killed in the
// middle of a flush leaves the previous contents whole.
//
// All stores live in one database file, "stores.db", in the data directory:
// $XDG_DATA_HOME/velloran (or ~/.local/share/velloran) unless `setDataDirectory` chose
// another, as tests and the headless driver do.
class LocalStore {
public:
    using Value = std::variant<bool, std::int32_t, std::string, DateTime, ByteArray>;

    static constexpr const char* DATABASE_FILE = "stores.db";

    // Opens the named store, reading what was flushed before. Never throws: a database that
    // cannot be opened gives an empty store whose flush reports failure.
    static std::unique_ptr<LocalStore> open(const std::string& name);

    static void setDataDirectory(const std::filesystem::path& dir);
    static std::filesystem::path dataDirectory();

    ~LocalStore();
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    const std::string& name() const { return _name; }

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

    // Writes the store to disk. False when it could not; `lastError` then says why and the
    // contents on disk are those of the previous successful flush.
    bool flush();
    // Removes every key, in memory and on disk at once.
    bool clear();

    const std::string& lastError() const { return _lastError; }

private:
    struct Db;
    LocalStore(std::string name, std::unique_ptr<Db> db, std::string error);
    void load();
    template <typename T>
    std::optional<T> get(const std::string& key) const;

    std::string _name;
    std::unique_ptr<Db> _db;
    std::map<std::string, Value> _values;
    std::string _lastError;
};

} // namespace platform::storage
