// Feeds arbitrary saved games to the whole reader: the first byte picks the stored in-play
// state (3 is none the game writes), the rest is the saved bytes. The load must never crash
// or read out of bounds. A slot it cannot read must leave the new game standing with a clear
// reason and the bytes kept aside; a slot it reads must save again to bytes that load and save
// the same once more. Every write of the store must reach the disk.
#include "kestrin/GameState.h"
#include "kestrin/players/Player.h"
#include "platform/storage/ByteArray.h"
#include "platform/storage/LocalStore.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

using platform::storage::ByteArray;
using platform::storage::LocalStore;

namespace {

constexpr const char* PARTNER = "fuzz";

std::filesystem::path& storeDirectory() {
    static std::filesystem::path dir;
    return dir;
}

std::string slotName() { return kestrin::GameState::SAVE_SLOT_PREFIX + std::string(PARTNER); }

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The input's writer stays open for the whole run: a flush replaces every row of its store, so
// the slot then holds the input's keys alone, as after a clear, for one transaction less.
LocalStore& slotWriter() {
    static const std::unique_ptr<LocalStore> slot = LocalStore::open(slotName());
    return *slot;
}

// What the game holds of its slot, as it last read or wrote it. Every commit that makes it so
// is checked where it happens (see LLVMFuzzerInitialize), and the second init below reads back
// from the disk what the first save wrote.
const LocalStore& gameSlot() {
    const LocalStore* slot = kestrin::GameState::instance().saveSlot();
    check(slot != nullptr);
    return *slot;
}

ByteArray savedBytes() {
    const auto bytes = gameSlot().getBytes(kestrin::GameState::KEY_SAVE_GAME_BYTES);
    check(bytes.has_value());
    return *bytes;
}

// The checks of one input; the game stands initialised when they end.
void run(const std::uint8_t* data, std::size_t size) {
    {
        LocalStore& slot = slotWriter();
        slot.setInt(kestrin::GameState::KEY_SAVE_GAME_VERSION, kestrin::GameState::SAVE_VERSION);
        slot.setInt(kestrin::GameState::KEY_IN_PLAY, data[0] % 4);
        slot.setBytes(kestrin::GameState::KEY_SAVE_GAME_BYTES,
                      ByteArray(std::vector<std::uint8_t>(data + 1, data + size)));
        check(slot.flush());
    }
    kestrin::GameState& game = kestrin::GameState::instance();
    game.init(PARTNER);
    if (!game.lastLoadError().empty()) {
        // Refused: the new game stands and the bytes wait under another key.
        check(game.inPlay() == kestrin::GameState::NOT_INPLAY);
        check(game.player().prestige() == 1);
        const LocalStore& slot = gameSlot();
        check(!slot.has(kestrin::GameState::KEY_SAVE_GAME_BYTES));
        const auto kept = slot.getBytes(std::string(kestrin::GameState::KEY_UNREADABLE_BYTES) + "1");
        check(kept && kept->bytes() == std::vector<std::uint8_t>(data + 1, data + size));
        return;
    }
    game.writeSaveGame();
    const ByteArray first = savedBytes();
    game.init(PARTNER);
    check(game.lastLoadError().empty());
    game.writeSaveGame();
    check(savedBytes() == first);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every run flushes the store: a directory in memory keeps the disk out of the loop.
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::string dir = (base / "velloran-fuzz-XXXXXX").string();
    check(mkdtemp(dir.data()) != nullptr);
    storeDirectory() = dir;
    LocalStore::setDataDirectory(dir);
    // A store that cannot write (or read) its file is a fault here, whichever input met it.
    LocalStore::setReporter([](const LocalStore::Report&) { std::abort(); });
    // The game's seed and dates come from a fixed clock, so that an input does the same every
    // time it runs: a crash found is a crash repeated, and the coverage it reports is its own.
    kestrin::GameState::setClock([] { return std::int64_t(1798761600000); });
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(storeDirectory(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    run(data, size);
    // Nothing of the input's game stays in memory: libFuzzer runs an input again, and then the
    // leak check, whenever it ends with more allocated than it began with.
    kestrin::GameState::instance().release();
    // The last save, committed on the store's writer, ends with its input too.
    LocalStore::finishWrites();
    return 0;
}
