/*
 * Builds the loading view in two stages: the constructor only subscribes to the partner-content
 * event, and that event adds the art and the bar and then subscribes to progress. Each progress
 * fraction goes through barFrameFor to pick the bar's frame. The child pointers are null until the
 * content shows and again after clearUp, which also ends both subscriptions.
 */
#include "view/screens/LoadScreen.h"

#include "events/GameEvent.h"
#include "events/LoadingProgressEvent.h"
#include "lib/Settings.h"
#include "lib/UIConfig.h"
#include "platform/display/TextField.h"
#include "view/elements/ClassicArt.h"
#include "utils/DisplayUtil.h"
#include "view/elements/LoadBarClip.h"

#include <cmath>

namespace view::screens {

using elements::ClassicArt;
using lib::UIConfig;

namespace {
constexpr int FULL_FROM = 99;

bool hasAirship() { return lib::Settings::PARTNER_KEY == "quarlin" || lib::Settings::PARTNER_KEY == "dovemire"; }
bool isAmbertoft() { return lib::Settings::PARTNER_KEY == "ambertoft"; }
} // namespace

LoadScreen::LoadScreen(model::Model& model, controller::ControllerHub& cHub) : BaseScreen(model, cHub) {
    setName("LoadScreen");
    setTouchable(false);
    // The life token ties the subscription to this screen, so the hub skips the callback once the
    // screen is gone, even without a clearUp.
    _partnerListener = _cHub.addEventListener(
        events::GameEvent::SHOW_PARTNER_CONTENT, [this](const events::Event&) { showPartnerContent(); }, lifeToken());
}

LoadScreen::~LoadScreen() = default;

int LoadScreen::barFrameFor(double weightPercent) {
    // The negated test also catches NaN, for which both comparisons are false: it shows the last
    // frame, as do -0.1 and 1.2.
    if (!(weightPercent >= 0 && weightPercent <= 1)) return ClassicArt::LOAD_BAR_FRAMES;
    // The percentage is rounded up and frames count from 1, so 0 gives frame 1 and 0.5 gives frame
    // 51. 0.981 rounds up to 99, which FULL_FROM sends to the last frame, and so 100 percent
    // cannot ask for a frame past the end.
    const int p = static_cast<int>(std::ceil(weightPercent * 100));
    return (p >= 0 && p < FULL_FROM) ? p + 1 : ClassicArt::LOAD_BAR_FRAMES;
}

void LoadScreen::showPartnerContent() {
    const double W = UIConfig::STAGE_WIDTH;
    const double H = UIConfig::STAGE_HEIGHT;
    auto* bg = addChild(ClassicArt::background());
    bg->setScaleX(W / bg->texture()->width());
    bg->setScaleY(H / bg->texture()->height());

    std::unique_ptr<platform::display::Image> art = hasAirship() ? ClassicArt::airship() : ClassicArt::partnerLogo();
    // The airship is sized by the stage's width and the logo by its height; a single scale for
    // both axes keeps their proportions.
    if (hasAirship())
        art->setScale(AIRSHIP_WIDTH_OF_STAGE * W / art->texture()->width());
    else
        art->setScale(LOGO_HEIGHT_OF_STAGE * H / art->texture()->height());
    art->setPosition(0.5 * W, ART_Y_OF_STAGE * H);
    auto* partnerArt = addChild(std::move(art));

    if (isAmbertoft()) {
        auto* disclaimer = addChild(ClassicArt::ambertoftDisclaimer());
        disclaimer->setScale(DISCLAIMER_HEIGHT_OF_STAGE * H / disclaimer->texture()->height());
        disclaimer->setPosition(0.5 * W, DISCLAIMER_Y_OF_STAGE * H);
    }

    auto* bar = addChild(ClassicArt::loadBarContainer());
    _loadBar = static_cast<elements::LoadBarClip*>(bar->getChildByName(ClassicArt::LOAD_BAR));
    // The bar's size is read before any scaling, since each scale below is the wanted size divided
    // by the unscaled one.
    const double barWidth = bar->width();
    const double barHeight = bar->height();
    bar->setScaleX(BAR_WIDTH_OF_ART * partnerArt->width() / barWidth);
    bar->setScaleY(BAR_HEIGHT_OF_STAGE * H / barHeight);
    // The bar takes its x from the art, which must be placed by now. For Ambertoft it moves up
    // from 0.84 to 0.7 of the stage's height, above the disclaimer at 0.8.
    bar->setPosition(partnerArt->x(), (isAmbertoft() ? AMBERTOFT_BAR_Y_OF_STAGE : BAR_Y_OF_STAGE) * H);
    _loadBar->gotoAndStop(1);

    if (lib::Settings::DEBUG_MODE != 0) showInfoLine();

    // A repeated partner-content event must not subscribe a second time, so a non-zero id skips
    // this.
    if (!_progressListener)
        _progressListener = _cHub.addEventListener(
            events::LoadingProgressEvent::PROGRESS,
            [this](const events::Event& e) {
                if (const auto* progress = dynamic_cast<const events::LoadingProgressEvent*>(&e))
                    showProgress(progress->weightPercent());
            },
            lifeToken());
}

void LoadScreen::showInfoLine() {
    auto field = utils::DisplayUtil::getNewTextField(INFO_WIDTH, INFO_HEIGHT);
    platform::text::TextFormat format;
    format.size = INFO_TEXT_SIZE;
    format.colour = INFO_TEXT_COLOUR;
    format.vAlign = platform::text::VAlign::BOTTOM;
    field->setFormat(format);
    field->setText(lib::Settings::getInfoString());
    field->setName(INFO_LINE);
    // Bottom left, clear of the statistics display that a debug build shows in the corner.
    field->setPosition(INFO_X, UIConfig::STAGE_HEIGHT - INFO_HEIGHT);
    _infoLine = addChild(std::move(field));
}

void LoadScreen::showProgress(double weightPercent) {
    // The hub still calls a listener that was removed during the running dispatch, so this can run
    // after clearUp has nulled the bar.
    if (_loadBar) _loadBar->gotoAndStop(barFrameFor(weightPercent));
}

void LoadScreen::clearUp() {
    _cHub.removeEventListener(_partnerListener);
    _cHub.removeEventListener(_progressListener);
    _partnerListener = _progressListener = 0;
    _loadBar = nullptr;
    _infoLine = nullptr;
    removeChildren();
}

} // namespace view::screens
