#pragma once

#include <any>

namespace events {

// Reads a free payload as the type the event's table gives it; none when the payload is
// absent or of another type, so a listener never misreads what it was sent.
template <typename T>
const T* payloadAs(const std::any& data) {
    return std::any_cast<T>(&data);
}

} // namespace events
