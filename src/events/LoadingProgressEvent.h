#pragma once

#include "events/Event.h"

namespace events {

// The loaded fraction of the texture set in progress, re-sent on the hub by the setup
// controller while the permanent and splash sets load at start-up. Each run of reports
// ends with exactly 1.
class LoadingProgressEvent : public Event {
public:
    static constexpr const char* PROGRESS = "progress";

    explicit LoadingProgressEvent(double weightPercent)
        : Event(PROGRESS), _weightPercent(weightPercent) {}

    double weightPercent() const { return _weightPercent; }

private:
    double _weightPercent;
};

} // namespace events
