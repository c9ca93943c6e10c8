/*
 * Holds the process-wide tracer, created on first use, and passes finished lines to its sink or
 * std::clog.
 */
#include "kestrin/Tracer.h"

#include <iostream>

namespace kestrin {

Tracer& Tracer::x() {
    static Tracer tracer;
    return tracer;
}

void Tracer::setSink(Sink sink) { x()._sink = std::move(sink); }

void Tracer::emit(const std::string& line) {
    if (_sink) {
        _sink(line);
    } else {
        std::clog << line << '\n';
    }
}

} // namespace kestrin
