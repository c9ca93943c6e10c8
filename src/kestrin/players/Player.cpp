#include "kestrin/players/Player.h"

namespace kestrin::players {

Player::Player() { _purse.newGame(); }

} // namespace kestrin::players
