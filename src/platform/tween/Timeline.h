#pragma once

#include "platform/tween/Animation.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::tween {

// Animations placed at times along one playhead. Seeking the timeline (by time, label or
// share of its length) renders every child's state at that moment, so a jump forward applies
// all the tweens and callbacks it passes and a jump back restores earlier states.
class Timeline : public Animation {
public:
    static std::shared_ptr<Timeline> create() { return std::make_shared<Timeline>(); }

    // Places `child` at `time` (seconds from the timeline's start). A child that played on
    // the clock or on another timeline is moved here.
    Timeline& insert(std::shared_ptr<Animation> child, double time = 0);
    // Places `child` after the current end, `offset` seconds later (earlier when negative).
    Timeline& append(std::shared_ptr<Animation> child, double offset = 0);
    Timeline& addCallback(std::function<void()> fn, double time);
    Timeline& addLabel(const std::string& name, double time);
    // The time of a label; raises std::out_of_range for a label it does not have.
    double labelTime(const std::string& name) const;
    void seekLabel(const std::string& name, bool suppressEvents = false);

    // The end of its latest child.
    double duration() const override;
    const std::vector<std::shared_ptr<Animation>> children() const;

    bool isTargetAlive() const override { return true; }

protected:
    void render(double passTime, bool suppressEvents) override;
    void killChildren() override;

private:
    friend class Clock;
    struct Entry {
        std::shared_ptr<Animation> animation;
        double start;
    };
    void detach(Animation* child);

    std::vector<Entry> _entries;
    std::map<std::string, double> _labels;
    double _playhead = 0;
};

} // namespace platform::tween
