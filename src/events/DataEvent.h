#pragma once

#include "events/Event.h"
#include "events/Payload.h"

#include <any>

namespace events {

// An event that carries a free payload beside its type; each kind's table says what the
// payload of a type is, and listeners read it with `dataAs`.
class DataEvent : public Event {
public:
    const std::any& data() const { return _data; }
    template <typename T>
    const T* dataAs() const { return payloadAs<T>(_data); }

protected:
    DataEvent(std::string type, std::any data) : Event(std::move(type)), _data(std::move(data)) {}

private:
    std::any _data;
};

} // namespace events
