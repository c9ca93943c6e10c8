/*
 * Streams a tab-separated text file through a callback one line at a time, keeping nothing once a
 * line is handed over.
 */
#include "ListFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace artgen {

void readTabbedList(const std::string& path, const std::string& what, const ListLineFunction& onLine) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot open " + what + " " + path);
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> fields;
        std::string field;
        std::istringstream ls(line);
        // Empty fields between tabs are kept, one after a last tab is not: "a\t\tb" gives three
        // fields, "a\t" one.
        while (std::getline(ls, field, '\t')) {
            fields.push_back(field);
        }
        onLine(lineNo, path + ":" + std::to_string(lineNo), fields);
    }
}

} // namespace artgen
