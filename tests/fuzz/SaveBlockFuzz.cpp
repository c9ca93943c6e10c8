// Feeds arbitrary bytes to the save-block readers of cards, the board and the stock. The first
// byte picks the reader, the rest is the block. A bad block may raise, but must never crash or
// read out of bounds, and whatever a reader accepts must write back to a block that reads the
// same way again.
#include "kestrin/GameState.h"
#include "kestrin/Pack.h"
#include "kestrin/cards/Card.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Tableau.h"
#include "platform/storage/ByteArray.h"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <vector>

using platform::storage::ByteArray;

namespace {

enum Reader : std::uint8_t { CARD = 0, TABLEAU = 1, PACK = 2, READERS = 3 };

ByteArray reread(const ByteArray& written, Reader reader) {
    ByteArray in = written;
    in.setPosition(0);
    switch (reader) {
    case CARD:
        return kestrin::cards::Card::byteReader(in)->writeBytes();
    case TABLEAU: {
        kestrin::players::Tableau board;
        board.readBytes(in);
        return board.writeBytes();
    }
    default: {
        kestrin::Pack pack;
        pack.readBytes(in);
        return pack.writeBytes();
    }
    }
}

void exerciseBoard(kestrin::players::Tableau& board) {
    board.calcBounds();
    board.collectCardsByDepth();
    board.collectRootCards();
    board.collectRemainingItems();
    for (const auto& card : board.collectAllCards()) {
        board.collectUnders(*card, true);
        board.collectOvers(*card, true);
    }
    board.doOpenSweep();
    board.collectLegals();
    board.rebuild();
}

void exercisePack(kestrin::Pack& pack) {
    pack.ensureTopCardIsntCrate();
    pack.collectRemainingItems();
    pack.toString();
    pack.reverse();
}

void checkStable(const ByteArray& written, Reader reader) {
    // Written from a read block, the bytes must read back and write the same again.
    if (!(reread(written, reader) == written)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The root has no models before its first init.
    static kestrin::GameState& game = [] () -> kestrin::GameState& {
        kestrin::GameState::instance().init("");
        return kestrin::GameState::instance();
    }();
    game.setSeed(1);
    const auto reader = static_cast<Reader>(data[0] % READERS);
    ByteArray bytes(std::vector<std::uint8_t>(data + 1, data + size));
    try {
        switch (reader) {
        case CARD: {
            const auto card = kestrin::cards::Card::byteReader(bytes);
            card->getDebugName();
            card->toString();
            checkStable(card->writeBytes(), reader);
            break;
        }
        case TABLEAU: {
            kestrin::players::Tableau board;
            board.readBytes(bytes);
            checkStable(board.writeBytes(), reader);
            exerciseBoard(board);
            break;
        }
        default: {
            kestrin::Pack pack;
            pack.readBytes(bytes);
            checkStable(pack.writeBytes(), reader);
            exercisePack(pack);
            break;
        }
        }
    } catch (const std::exception&) {
        // A clear error is the expected answer to a bad block.
    }
    // Crates read from blocks add their effects to the player's list; keep runs independent.
    game.player().effectList().clear();
    return 0;
}
