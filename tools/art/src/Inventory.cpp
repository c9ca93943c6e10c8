/*
 * Turns the tab-separated picture list into checked Picture records. Each row is tested for field
 * count, sizes, required text and folder, and its name must be unused within its texture set; the
 * first bad row throws, so callers get a complete list or none. The set is worked out from folder
 * and atlas, which lets partner folders share names' uniqueness with their plain counterparts.
 */
#include "Inventory.h"

#include "ListFile.h"

#include <set>
#include <sstream>
#include <stdexcept>

namespace artgen {

namespace {

int parseSize(const std::string& text, const std::string& where) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // Atlas pages are at most 4096 pixels a side, so no picture may be larger.
    if (used != text.size() || value < 1 || value > 4096) {
        throw std::runtime_error(where + ": bad picture size '" + text + "'");
    }
    return value;
}

const std::set<std::string>& knownFolders() {
    static const std::set<std::string> folders = {"perm", "partner_perm", "splash", "partner_splash",
                                                  "countries", "partner_countries", "classic"};
    return folders;
}

} // namespace

std::string textureSetOf(const Picture& picture) {
    if (picture.folder == "perm" || picture.folder == "partner_perm") {
        return "permanent";
    }
    if (picture.folder == "splash" || picture.folder == "partner_splash") {
        return "splash";
    }
    // Everything after the last underscore is dropped, digits or not: "italy_2" gives "italy".
    const auto underscore = picture.atlas.rfind('_');
    return underscore == std::string::npos ? picture.atlas : picture.atlas.substr(0, underscore);
}

std::vector<std::string> splitParams(const std::string& params) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(params);
    // Empty text yields no parts and "a;;b" keeps its empty middle part, but "a;" yields only "a".
    while (std::getline(in, part, ';')) {
        parts.push_back(part);
    }
    return parts;
}

std::vector<Picture> loadInventory(const std::string& path) {
    std::vector<Picture> pictures;
    std::set<std::pair<std::string, std::string>> seen;
    readTabbedList(path, "inventory", [&](int lineNo, const std::string& where, const std::vector<std::string>& fields) {
        if (fields.size() != 8) {
            throw std::runtime_error(where + ": expected 8 tab-separated fields, found " +
                                     std::to_string(fields.size()));
        }
        Picture p;
        p.name = fields[0];
        p.folder = fields[1];
        p.atlas = fields[2];
        p.width = parseSize(fields[3], where);
        p.height = parseSize(fields[4], where);
        p.painter = fields[5];
        p.params = fields[6];
        p.description = fields[7];
        p.line = lineNo;
        // Params and folder are not tested here: params may be empty, and the folder has its own
        // check next.
        if (p.name.empty() || p.atlas.empty() || p.painter.empty() || p.description.empty()) {
            throw std::runtime_error(where + ": empty name, atlas, painter or description");
        }
        if (knownFolders().count(p.folder) == 0) {
            throw std::runtime_error(where + ": unknown folder '" + p.folder + "'");
        }
        // A set serves each name once; a second picture of the same name would hide the first.
        if (!seen.insert({textureSetOf(p), p.name}).second) {
            throw std::runtime_error(where + ": '" + p.name + "' is listed twice in set " + textureSetOf(p));
        }
        pictures.push_back(std::move(p));
    });
    return pictures;
}

} // namespace artgen
