#pragma once

#include "Atlas.h"

#include <string>
#include <vector>

namespace artgen {

// Review pictures of whole screens, composed from the generated sprites the way the game
// composes them: every expedition background under the widest board of its stages (read from
// the world data in worldDir, or a mock board without it), and the map.
void writeScenePreviews(const std::vector<Sprite>& sprites, const std::string& dir, const std::string& worldDir);

} // namespace artgen
