#pragma once

#include "Atlas.h"

#include <string>
#include <vector>

namespace artgen {

// Writes <dir>/<file>.png: every sprite as a labelled thumbnail on a grid, for review.
void writeContactSheet(const std::vector<const Sprite*>& sprites, const std::string& title, const std::string& path);

} // namespace artgen
