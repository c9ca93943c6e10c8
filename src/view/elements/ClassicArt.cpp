/*
 * Supplies the pictures of the classic layer from one texture atlas, read once and shared through
 * a future. A preload fills that future on a worker and then returns to the main thread with the
 * background's mean colour; without a preload, the first picture asked for reads the atlas on the
 * spot. The builders then wrap atlas textures in named images, or assemble the load bar and the
 * alert box from them. Releasing drops the future, so a later request reads the files again.
 */
#include "view/elements/ClassicArt.h"

#include "lib/AssetsLib.h"
#include "platform/loader/BatchLoader.h"
#include "platform/runtime/MainThread.h"
#include "platform/display/TextField.h"
#include "platform/textures/TextureAtlas.h"
#include "platform/textures/TextureSource.h"
#include "util/TraceUtil.h"
#include "view/elements/LoadBarClip.h"

#include <fstream>
#include <future>
#include <optional>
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
constexpr const char* ATLAS_FOLDER = "classic";
constexpr const char* ATLAS_FILE = "classic.xml";

using AtlasPtr = std::shared_ptr<const platform::textures::TextureAtlas>;

// The atlas, and the mean colour of the loading background, found while nothing else holds
// the atlas's pixels yet.
struct Read {
    // Null when the read failed; the colour is also missing when the atlas has no background
    // picture.
    AtlasPtr atlas;
    std::optional<std::uint32_t> backgroundColour;
};

Read readAtlas() {
    const auto xmlPath = platform::loader::BatchLoader::baseDirectory() / ClassicArt::atlasPath();
    try {
        std::ifstream in(xmlPath);
        std::stringstream xml;
        xml << in.rdbuf();
        const auto image = xmlPath.parent_path() / platform::textures::TextureAtlas::imagePathOf(xml.str());
        Read read{std::make_shared<platform::textures::TextureAtlas>(Texture::fromFile(image), xml.str()), {}};
        if (const auto background = read.atlas->getTexture(ClassicArt::BG))
            read.backgroundColour = background->meanColour();
        return read;
    } catch (const std::exception& error) {
        // The empty result stays in the future like any other, so a failed read is not tried again
        // until release.
        util::TraceUtil::tr("ClassicArt: cannot read", xmlPath.string(), error.what());
        return {};
    }
}

// Read once: by the preload on a worker, or on first use.
std::shared_future<Read>& reading() {
    // No lock guards this variable, so calls that read or replace it belong on one thread; the
    // workers use their own copies of the future.
    static std::shared_future<Read> future;
    return future;
}

const platform::textures::TextureAtlas* atlas() {
    // A deferred task runs inside get() on the calling thread. If a preload is under way, get()
    // waits for it instead. The returned pointer is owned by the future and must not be kept past
    // release().
    if (!reading().valid()) reading() = std::async(std::launch::deferred, readAtlas).share();
    return reading().get().atlas.get();
}

} // namespace

std::string ClassicArt::atlasPath() { return lib::AssetsLib::getTexturePath(ATLAS_FOLDER, std::string(ATLAS_FILE)); }

void ClassicArt::release() { reading() = {}; }

void ClassicArt::preload(std::function<void(std::uint32_t)> onBackgroundColour) {
    if (!reading().valid()) {
        // A promise can only be moved; the shared pointer keeps the task that captures it
        // copyable.
        auto promise = std::make_shared<std::promise<Read>>();
        // Set before the worker starts, so a picture asked for meanwhile waits for this read and
        // does not begin a second one.
        reading() = promise->get_future().share();
        platform::runtime::WorkerPool::run([promise] { promise->set_value(readAtlas()); });
    }
    // Queued even when the atlas was read earlier, so every preload call gets its own callback.
    // The waiting happens on a worker, and get() on the main thread then returns at once.
    platform::runtime::WorkerPool::run([read = reading(), onBackgroundColour = std::move(onBackgroundColour)] {
        read.wait();
        platform::runtime::MainThread::post([read, onBackgroundColour] {
            const Read& art = read.get();
            if (art.backgroundColour && onBackgroundColour) onBackgroundColour(*art.backgroundColour);
            // The atlas becomes its texture now, while the app waits, rather than in the loading
            // screen's first frame.
            if (const auto background = art.atlas ? art.atlas->getTexture(BG) : nullptr) {
                // A failure to prepare the texture is only logged, and the atlas stays in use.
                try {
                    background->source().prepare();
                } catch (const std::exception& error) {
                    util::TraceUtil::tr("ClassicArt: no texture yet", error.what());
                }
            }
        });
    });
}

namespace {

// A picture of the atlas, or a transparent pixel when the app's folder lacks it.
std::shared_ptr<Texture> picture(const char* name) {
    if (const auto* art = atlas())
        if (auto texture = art->getTexture(name)) return texture;
    util::TraceUtil::tr("ClassicArt: no picture", name);
    // One blank texture is shared by all missing pictures, so callers always get an image they can
    // place.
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
    // Measured from the track alone, whatever the size of the bar: a track of 300 by 40 puts the
    // pivot at 150, 20.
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
    // The margins count on both sides. Paper of 500 by 400 gives a field of 400 by 288 at 50, 56,
    // with a font size of 24. These are unscaled sizes; the alert panel later scales the whole
    // box, text included.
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
