#pragma once

#include "platform/storage/LocalStore.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace kestrin::testing {

// Every test program keeps its stores in a directory of its own, removed when it ends, so that
// no test reads or writes the player's real saved game.
class TestStore {
public:
    static const std::filesystem::path& directory() {
        static TestStore store;
        return store._dir;
    }

    // Empties a store, as on a device where the game has never run.
    static void clear(const std::string& name) {
        directory();
        platform::storage::LocalStore::open(name)->clear();
    }

private:
    TestStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velloran-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        _dir = pattern;
        platform::storage::LocalStore::setDataDirectory(_dir);
    }
    ~TestStore() {
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }

    std::filesystem::path _dir;
};

} // namespace kestrin::testing
