/*
 * Raises each one-time message as an event and tracks it through two sets. trigger puts a key in
 * the pending set and dispatches its text; clientComplete moves it to the shown set and pays the
 * diamonds for an intro. Only the shown set is saved, so after a load an unacknowledged message
 * can be triggered again. With no listener attached, the base class holds the event while the key
 * stays pending.
 */
#include "kestrin/quests/Tutorial.h"

#include "kestrin/GameState.h"
#include "kestrin/Tracer.h"
#include "kestrin/players/Player.h"

#include <stdexcept>
#include <string>

namespace kestrin::quests {

namespace {

struct Message {
    std::int32_t key;
    // Views a string literal, so what getText returns stays valid for the whole run.
    std::string_view text;
};

constexpr Message MESSAGES[] = {
    {Tutorial::INTRO,
     "Greetings, and welcome to the Velloran!\nI have just unearthed a fragment of a legendary ancient artifact and I "
     "call on skilled adventurers to join my search for the remaining 3 pieces.\nPlease take these 10 extra diamonds "
     "to cover your expenses and hurry to Greece..."},
    {Tutorial::INTRO_AMBERTOFT,
     "Welcome to Ambertoft Reravudov. I have unearthed the first fragment of an ancient artefact. There are more to "
     "discover... can you find them all? Take my advice, explorer, and start in ancient Greece. When ready, complete "
     "all Ambertoft expeditions to claim 1,000 Rewards Points. Good luck!"},
    {Tutorial::NEED_DIAMONDS, "Need more diamonds?\nFree diamond offers are available from the main menu."},
    {Tutorial::INTRO_2,
     "I believe the pyramids of Egypt conceal a similar artifact to the one we are searching for in Greece. If you "
     "need to earn more gold and diamonds to fund your search, head to Egypt for new expeditions."},
    {Tutorial::COUNTRY_SCREEN,
     "Thank you for coming so quickly!\nHere is Athens, where we begin our search. As we progress through its ruins "
     "we will earn gold and diamonds, discover treasure and unlock new locations.\n The 3 remaining fragments are "
     "scattered throughout this country. Tap 'Athens' to get started..."},
    {Tutorial::INVENTORY_SCREEN,
     "I've packed your new Rule Book into an empty crate.\nIf you find it during the next stage, it will activate "
     "automatically."},
    {Tutorial::INVENTORY_SCREEN_2,
     "Remember, items belong to 1 of 3 possible categories:\nNormal items cost gold and can only be used once. Items "
     "with a blue background are lightweight versions of these items.\nItems with a green background cost diamonds "
     "and can be used repeatedly."},
    {Tutorial::FIRST_TREASURE,
     "Treasure chests contain items, diamonds or the artifact fragments we are searching for.\nAnd more difficult "
     "stages will contain higher quality treasure."},
    {Tutorial::FIRST_EMPTY_CRATE,
     "This crate is empty! Did you forget to pack?\nItems can be packed into crates on the Inventory screen for "
     "retrieval during a stage."},
    {Tutorial::FIRST_ARMOUR, "Ouch! Cards with a lock and chain on them must be taken twice."},
    {Tutorial::FIRST_UNDO,
     "You missed one!\nThe 'undo' button will pulsate when you miss a card that you could have played. Tap it  to "
     "purchase an 'undo', and go back one move."},
};

} // namespace

// Searches the table in order by key; the keys have gaps, so they cannot serve as indexes.
std::string_view Tutorial::getText(std::int32_t key) {
    for (const Message& message : MESSAGES) {
        if (message.key == key) {
            return message.text;
        }
    }
    throw std::invalid_argument("unknown tutorial key=" + std::to_string(key));
}

bool Tutorial::trigger(std::int32_t key) {
    // Either set blocks the message: shown for good, pending until it is acknowledged or a save is
    // loaded.
    if (isShown(key) || isPending(key)) {
        return false;
    }
    // Looked up before the key becomes pending, so an unknown key throws and leaves both sets as
    // they were.
    const std::string_view text = getText(key);
    // Pending before the dispatch: a listener that asks again must not raise it twice.
    _pending.insert(key);
    Tracer::x().tr("Tutorial.trigger", key);
    dispatchEvent(QuestEvent(QuestEvent::ALERT_TUTORIAL, std::string(text), key));
    return true;
}

// Does not require the key to be pending; an acknowledgement without a preceding trigger in this
// run also counts and, for an intro, pays.
bool Tutorial::clientComplete(std::int32_t key) {
    _pending.erase(key);
    // The insertion is itself the test: it reports false when the key was already there, so a
    // repeated OK leaves before the payment.
    if (!_shown.insert(key).second) {
        return false;
    }
    // The two intros are separate keys, so each pays its 10 diamonds once.
    if (key == INTRO || key == INTRO_AMBERTOFT) {
        GameState::instance().player().purse().incDiamonds(INTRO_REWARD_DIAMONDS);
    }
    return true;
}

// Writes version, count, then the keys in ascending order, as std::set keeps them. With 2 and 4
// shown the block is 1, 2, 2, 4. Pending keys are left out on purpose: storing them as shown would
// lose their reward.
void Tutorial::writeBytes(platform::storage::ByteArray& bytes) const {
    bytes.writeInt(SAVE_VERSION);
    bytes.writeInt(static_cast<std::int32_t>(_shown.size()));
    for (const std::int32_t key : _shown) {
        bytes.writeInt(key);
    }
}

void Tutorial::readBytes(platform::storage::ByteArray& bytes) {
    // The value is unused, but it must be read to bring the position to the count.
    bytes.readInt(); // version: the block has only ever had one layout
    const std::int32_t count = bytes.readInt();
    if (count < 0) {
        throw std::runtime_error("tutorial block: negative key count " + std::to_string(count));
    }
    // Collected in a local set and moved over only after the last key, so an exception on the way
    // leaves the current state untouched. Duplicate keys collapse into one.
    std::set<std::int32_t> shown;
    for (std::int32_t i = 0; i < count; ++i) {
        shown.insert(bytes.readInt());
    }
    _shown = std::move(shown);
    // Without this, a key pending from before the load would keep trigger from raising its message
    // again.
    _pending.clear();
}

} // namespace kestrin::quests
