/*
 * Formats the extent as one trace line; a fresh object, with no card counted, prints "bounds:
 * cards=0 row=999--1 col=999--1 dep=999--1", the second dash being a minus sign.
 */
#include "kestrin/players/TableauBounds.h"

#include "kestrin/Tracer.h"

#include <string>

namespace kestrin::players {

void TableauBounds::display() const {
    Tracer::x().tr("bounds: cards=" + std::to_string(_numCards) + " row=" + std::to_string(_minRow) + "-" +
                   std::to_string(_maxRow) + " col=" + std::to_string(_minColumn) + "-" + std::to_string(_maxColumn) +
                   " dep=" + std::to_string(_minDepth) + "-" + std::to_string(_maxDepth));
}

} // namespace kestrin::players
