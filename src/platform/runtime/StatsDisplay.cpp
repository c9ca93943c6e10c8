/*
 * Shows frame statistics as text over a translucent box. Each ENTER_FRAME event hands the current
 * time and a draw-call count to FrameStats, and the text changes only when addFrame reports true.
 */
#include "platform/runtime/StatsDisplay.h"

#include "platform/display/Event.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Runtime.h"

namespace platform::runtime {

namespace {
constexpr double BOX_ALPHA = 0.75;
constexpr double PADDING = 2;
constexpr double TEXT_SIZE = 11;
constexpr std::uint32_t TEXT_COLOUR = 0xFFFFFF;
} // namespace

StatsDisplay::StatsDisplay(Runtime& runtime) : _runtime(runtime) {
    setName("StatsDisplay");
    setTouchable(false);
    auto* box = addChild(std::make_unique<display::Quad>(BOX_WIDTH, BOX_HEIGHT, 0x000000));
    box->setAlpha(BOX_ALPHA);
    text::TextFormat format;
    format.size = TEXT_SIZE;
    format.colour = TEXT_COLOUR;
    // Added after the box so that it draws over it; the padding on both sides leaves 72 by 40 of
    // the 76 by 44 box.
    _field = addChild(std::make_unique<display::TextField>(BOX_WIDTH - 2 * PADDING, BOX_HEIGHT - 2 * PADDING,
                                                           "FPS: -\nDRW: -", format));
    _field->setPosition(PADDING, PADDING);
    addEventListener(display::Event::ENTER_FRAME, [this](display::Event&) { onFrame(); });
}

void StatsDisplay::onFrame() {
    // Frames that close no reading end here, leaving the text and the child order untouched.
    if (!_stats.addFrame(Runtime::getTimer(), _runtime.lastDrawCalls())) return;
    _field->setText(_stats.text());
    // Whatever was added to the parent since stays below the figures.
    if (parent()) parent()->raiseToTop(this);
}

} // namespace platform::runtime
