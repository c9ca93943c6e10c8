// The platform's readers of text that comes from files: the dialogs' HTML, atlas XML, input
// scripts, particle files and the command line. The first byte picks the reader.
#include "platform/headless/Script.h"
#include "platform/particles/ParticleConfig.h"
#include "platform/runtime/RuntimeOptions.h"
#include "platform/text/HtmlText.h"
#include "platform/textures/TextureAtlas.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte has done its work as the picker and is left out of the text. The size check
    // above keeps size - 1 from wrapping round; an input of one byte gives the reader an empty
    // text.
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    using namespace platform;
    // A first byte of 7 gives 7 % 5 = 2, the script reader; remainder 4 falls to the default, the
    // command line.
    switch (data[0] % 5) {
    case 0: {
        text::TextFormat format;
        (void)text::HtmlText::parse(text, format);
        (void)text::HtmlText::plain(text, format);
        break;
    }
    case 1: {
        static const auto picture = textures::Texture::fromSource(textures::TextureSource::blank(64, 64));
        // Only TextureError counts as a refusal here. The image path is read after the try block,
        // so an exception from it would end the run.
        try {
            const textures::TextureAtlas atlas(picture, text);
            (void)atlas.getNames();
        } catch (const textures::TextureError&) {
        }
        (void)textures::TextureAtlas::imagePathOf(text);
        break;
    }
    case 2:
        try {
            (void)headless::Script::parse(text);
        } catch (const headless::ScriptError&) {
        }
        break;
    case 3:
        try {
            (void)particles::ParticleConfig::parse(text);
        } catch (const particles::ParticleConfigError&) {
        }
        break;
    default: {
        std::vector<std::string> args;
        std::string current;
        for (const char c : text) {
            if (c == '\0') {
                args.push_back(current);
                current.clear();
            } else {
                current += c;
            }
        }
        // The last argument has no zero byte after it, so it is added here. An empty text thus
        // gives one empty argument, not none.
        args.push_back(current);
        try {
            (void)runtime::RuntimeOptions::parse(args);
        } catch (const runtime::RuntimeOptionsError&) {
        }
        break;
    }
    }
    return 0;
}
