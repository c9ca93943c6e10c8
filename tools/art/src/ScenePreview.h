#pragma once

#include "Atlas.h"

#include <string>
#include <vector>

namespace artgen {

// Review pictures of whole screens, composed from the generated sprites the way the game
// composes them: every expedition background under a mock board, the map and a dialog.
void writeScenePreviews(const std::vector<Sprite>& sprites, const std::string& dir);

} // namespace artgen
