#pragma once

#include <string>

namespace platform::display {

class DisplayObject;

// An event of the display list. Bubbling events travel from their target up through its
// parents until a listener stops them.
class Event {
public:
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* COMPLETE = "complete";

    explicit Event(std::string type, bool bubbles = false) : _type(std::move(type)), _bubbles(bubbles) {}
    virtual ~Event() = default;

    const std::string& type() const { return _type; }
    bool bubbles() const { return _bubbles; }
    DisplayObject* target() const { return _target; }
    DisplayObject* currentTarget() const { return _currentTarget; }
    void stopPropagation() { _stopped = true; }
    bool isPropagationStopped() const { return _stopped; }

protected:
    // The target was destroyed by a listener; the event goes on up without it.
    virtual void targetGone() { _target = nullptr; }

private:
    friend class DisplayObject;
    std::string _type;
    bool _bubbles;
    bool _stopped = false;
    DisplayObject* _target = nullptr;
    DisplayObject* _currentTarget = nullptr;
};

} // namespace platform::display
