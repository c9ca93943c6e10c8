#pragma once

#include <functional>
#include <string>
#include <vector>

namespace artgen {

using ListLineFunction =
    std::function<void(int lineNo, const std::string& where, const std::vector<std::string>& fields)>;

// Reads a tab-separated list such as the inventory or the sound list. Blank lines and lines
// starting with '#' are passed over; every other line reaches `onLine` split at its tabs,
// with its number and "path:line" for messages. A file that cannot be opened throws, the
// message naming it as `what`.
void readTabbedList(const std::string& path, const std::string& what, const ListLineFunction& onLine);

} // namespace artgen
