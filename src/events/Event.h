#pragma once

#include <string>

namespace events {

// The base of everything the controller hub carries: a type text that listeners subscribe
// to. Events neither bubble nor cancel; every subscriber of the type receives them.
class Event {
public:
    explicit Event(std::string type) : _type(std::move(type)) {}
    virtual ~Event() = default;

    const std::string& type() const { return _type; }

private:
    std::string _type;
};

} // namespace events
