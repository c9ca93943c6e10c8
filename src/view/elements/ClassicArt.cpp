#include "view/elements/ClassicArt.h"

#include "platform/loader/BatchLoader.h"
#include "platform/display/TextField.h"
#include "platform/textures/TextureAtlas.h"
#include "platform/textures/TextureSource.h"
#include "util/TraceUtil.h"
#include "view/elements/LoadBarClip.h"

#include <fstream>
#include <sstream>

namespace view::elements {

using platform::display::Image;
using platform::textures::Texture;

namespace {

// Where the message sits on the alert box, as shares of the box.
constexpr double MESSAGE_LEFT = 0.1;
constexpr double MESSAGE_TOP = 0.14;
constexpr double MESSAGE_FONT_OF_HEIGHT = 0.06;
constexpr std::uint32_t MESSAGE_COLOUR = 0x4A1111;

const platform::textures::TextureAtlas* atlas() {
    static std::unique_ptr<platform::textures::TextureAtlas> loaded = [] {
        const auto xmlPath = platform::loader::BatchLoader::baseDirectory() / ClassicArt::ATLAS_XML;
        std::unique_ptr<platform::textures::TextureAtlas> result;
        try {
            std::ifstream in(xmlPath);
            std::stringstream xml;
            xml << in.rdbuf();
            const auto image = xmlPath.parent_path() / platform::textures::TextureAtlas::imagePathOf(xml.str());
            result = std::make_unique<platform::textures::TextureAtlas>(Texture::fromFile(image), xml.str());
        } catch (const std::exception& error) {
            util::TraceUtil::tr("ClassicArt: cannot read", xmlPath.string(), error.what());
        }
        return result;
    }();
    return loaded.get();
}

// A picture of the atlas, or a transparent pixel when the app's folder lacks it.
std::shared_ptr<Texture> picture(const char* name) {
    if (const auto* art = atlas())
        if (auto texture = art->getTexture(name)) return texture;
    util::TraceUtil::tr("ClassicArt: no picture", name);
    static const auto blank = Texture::fromSource(platform::textures::TextureSource::blank(1, 1));
    return blank;
}

std::unique_ptr<Image> image(const char* name, bool centred) {
    auto result = std::make_unique<Image>(picture(name));
    result->setName(name);
    if (centred) result->alignPivotToCenter();
    return result;
}

} // namespace

std::unique_ptr<Image> ClassicArt::background() { return image(BG, false); }

std::unique_ptr<Image> ClassicArt::airship() { return image(AIRSHIP, true); }

std::unique_ptr<Image> ClassicArt::partnerLogo() { return image(PARTNER_LOGO, true); }

std::unique_ptr<Image> ClassicArt::ambertoftDisclaimer() { return image(AMBERTOFT_DISCLAIMER, true); }

std::unique_ptr<platform::display::Sprite> ClassicArt::loadBarContainer() {
    auto container = std::make_unique<platform::display::Sprite>();
    container->setName(LOAD_BAR_CONTAINER);
    auto* track = container->addChild(image(LOAD_BAR_CONTAINER, false));
    auto bar = std::make_unique<LoadBarClip>(picture(LOAD_BAR), LOAD_BAR_FRAMES);
    bar->setName(LOAD_BAR);
    container->addChild(std::move(bar));
    // The container's origin is its centre.
    container->setPivotX(track->width() / 2);
    container->setPivotY(track->height() / 2);
    return container;
}

std::unique_ptr<platform::display::Sprite> ClassicArt::mobileAlert() {
    auto box = std::make_unique<platform::display::Sprite>();
    box->setName(MOBILE_ALERT);
    auto* paper = box->addChild(image(MOBILE_ALERT, false));
    const double w = paper->width();
    const double h = paper->height();
    platform::text::TextFormat format;
    format.font = "Heuristica Regular";
    format.size = MESSAGE_FONT_OF_HEIGHT * h;
    format.colour = MESSAGE_COLOUR;
    auto text = std::make_unique<platform::display::TextField>((1 - 2 * MESSAGE_LEFT) * w, (1 - 2 * MESSAGE_TOP) * h,
                                                               "", format);
    text->setName(MESSAGE_TEXT);
    text->setPosition(MESSAGE_LEFT * w, MESSAGE_TOP * h);
    text->setIsHtml(true);
    box->addChild(std::move(text));
    return box;
}

std::unique_ptr<Image> ClassicArt::mouseBlocker() { return image(MOUSE_BLOCKER, true); }

} // namespace view::elements
