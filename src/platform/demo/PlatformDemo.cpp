// A small scene on the platform layer, for trying the headless driver by hand:
//   velloran_platform_demo --headless --script tap.txt --size 640x400
// A tap on the square turns it and moves it across; the script's screenshots show it.
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "platform/headless/ScriptPlayer.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/Clock.h"

#include <iostream>
#include <numbers>

using namespace platform;

int main(int argc, char** argv) {
    try {
        const runtime::RuntimeOptions options = runtime::RuntimeOptions::parse(argc, argv);
        runtime::Runtime rt(options, "Velloran platform demo");
        rt.stage().setColour(0x203040);
        // The stage takes ownership; the raw pointer stays usable while the square remains its
        // child.
        auto* square = rt.stage().addChild(std::make_unique<display::Quad>(80, 80, 0xE0A020));
        // Half of 80 each way, so the square turns about its centre and its position names that
        // centre.
        square->setPivotX(40);
        square->setPivotY(40);
        square->setPosition(80, rt.stageHeight() / 2.0);
        square->addTouchListener([square, &rt](display::TouchEvent& e) {
            // Earlier phases of the same touch are ignored, so one tap starts one move.
            if (e.phase() != display::TouchPhase::ENDED) return;
            // On a stage 640 wide the centre goes from x = 80 to 560, turning to 45 degrees. The
            // end values are fixed, so another tap asks for the same place.
            tween::Clock::main().to(*square, 0.5,
                                    {{tween::Property::X, rt.stageWidth() - 80.0},
                                     {tween::Property::ROTATION, std::numbers::pi / 4}},
                                    {.ease = tween::Ease::backOut(), .roundToInt = false});
        });
        // The caption's base style; the font tags below override it for parts of the text, such as
        // size 18 for the second line.
        text::TextFormat format;
        format.size = 28;
        format.colour = 0xFFFFFF;
        format.hAlign = text::HAlign::CENTER;
        auto* caption = rt.stage().addChild(
            std::make_unique<display::TextField>(rt.stageWidth(), 60, "", format));
        caption->setIsHtml(true);
        caption->setText("Tap the <font color='#e0a020'><b>square</b></font><br>"
                         "<font size='18' face='Heuristica Italic'>it turns as it goes</font>");
        caption->setY(20);
        // Declared outside the if so that the player lives through the run, and after the runtime
        // so that it is destroyed first. Without a script it stays null.
        std::unique_ptr<headless::ScriptPlayer> player;
        if (!options.script.empty())
            player = std::make_unique<headless::ScriptPlayer>(rt, headless::Script::load(options.script));
        return rt.run();
    } catch (const std::exception& e) {
        std::cerr << "velloran_platform_demo: " << e.what() << '\n';
        return 2;
    }
}
