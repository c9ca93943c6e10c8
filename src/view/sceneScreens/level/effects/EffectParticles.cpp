/*
 * Turns a loaded particle file's text into settings, keeping the last good parse of each item
 * together with the text it came from. A call that finds the same text returns the kept settings;
 * changed text is parsed again.
 */
#include "view/sceneScreens/level/effects/EffectParticles.h"

#include "controller/BatchLoader.h"
#include "controller/SetupController.h"
#include "lib/AssetsLib.h"
#include "util/TraceUtil.h"
#include "view/elements/Textures.h"

#include <map>

namespace view::sceneScreens::level::effects {

namespace {

struct Parsed {
    std::string text;
    platform::particles::ParticleConfig config;
};

platform::particles::ParticleConfig fallback() {
    platform::particles::ParticleConfig c;
    c.blend = platform::display::BlendMode::ADD;
    return c;
}

} // namespace

platform::particles::ParticleConfig EffectParticles::config(const std::string& item) {
    static std::map<std::string, Parsed> parsed;
    controller::BatchLoader* files = controller::BatchLoader::instance();
    // No loader and no text both end as nullopt and take the same fallback.
    const auto text =
        files ? files->getText(controller::SetupController::LOCALE_AND_PARTNER_LOADER, item, false) : std::nullopt;
    if (!text) {
        util::TraceUtil::tr("particle file", item, "is not loaded; plain particles instead");
        return fallback();
    }
    // The file is read once; it only changes when start-up loads it again.
    auto found = parsed.find(item);
    if (found != parsed.end() && found->second.text == *text) return found->second.config;
    try {
        auto config = platform::particles::ParticleConfig::parse(*text);
        // Stored only once parsing has succeeded. A broken text is not remembered, so each call
        // with it parses, logs and falls back again, even if an earlier text of the item was good.
        parsed[item] = {*text, config};
        return config;
    } catch (const platform::particles::ParticleConfigError& e) {
        util::TraceUtil::tr("particle file", item, "is broken:", e.what());
        return fallback();
    }
}

std::shared_ptr<platform::textures::Texture> EffectParticles::picture() {
    return elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, PICTURE);
}

} // namespace view::sceneScreens::level::effects
