/*
 * Works in two passes when it reaches a stage: build creates the pictures, transparent at first,
 * and settles what the container held; schedule then measures those pictures and puts their
 * movements on one timeline that the clock drives. The timeline's last callback or, for a supply
 * crate, a touch on the stage leads to finish, which reports the end once. The display list owns
 * the pictures and the members only point at them, so clearUp stops the listener, the timeline and
 * the follower before it removes the children.
 */
#include "view/sceneScreens/level/effects/CrateOpen.h"

#include "controller/ControllerHub.h"
#include "events/SoundEvent.h"
#include "kestrin/cards/IItemHolder.h"
#include "kestrin/cards/TreasureChest.h"
#include "kestrin/items/Item.h"
#include "kestrin/players/Player.h"
#include "lib/AssetsLib.h"
#include "lib/SoundEffectsLib.h"
#include "lib/UIConfig.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Clock.h"
#include "platform/tween/Timeline.h"
#include "util/VisualRandom.h"
#include "view/elements/Textures.h"
#include "view/sceneScreens/level/CardSprite.h"
#include "view/sceneScreens/level/effects/CardFlight.h"
#include "view/sceneScreens/level/effects/EffectParticles.h"
#include "view/sceneScreens/level/effects/EffectsLayer.h"

namespace view::sceneScreens::level::effects {

using platform::display::Event;
using platform::display::Image;
using platform::display::Quad;
using platform::display::TouchEvent;
using platform::display::TouchPhase;
using platform::tween::Clock;
using platform::tween::Ease;
using platform::tween::Property;
using platform::tween::Timeline;
using platform::tween::Tween;
using util::VisualRandom;

namespace {

// The card grows to this at the end of its flight.
constexpr double CARD_END_SCALE = 2;
// The dimmer and the container, in shares of the stage.
constexpr double DIMMER_ALPHA = 0.8;
constexpr double CONTAINER_WIDTH_OF_STAGE = 0.4;
// From 0.55 of the stage height the container rises by 0.05, which brings its middle to the centre
// of the stage.
constexpr double CONTAINER_Y_OF_STAGE = 0.55, CONTAINER_RISE_OF_STAGE = 0.05;
// Contents, in shares of the container picture.
constexpr double ITEM_HEIGHT_OF_CONTAINER = 0.5, DIAMOND_HEIGHT_OF_CONTAINER = 0.33;
constexpr double CONTENT_LIFT = 0.4, CONTENT_START_SIZE = 0.8;
constexpr double FLY_SIDE_OF_CONTAINER = 0.03;
constexpr double FLY_SPREAD_X = 0.2, FLY_TOP = 0.4, FLY_BOTTOM = 0.1;
constexpr double FLY_DRIFT_X = 0.1, FLY_DRIFT_UP_FROM = 0.1, FLY_DRIFT_UP_TO = 0.25;
constexpr int FLY_KINDS = 3;
// The timeline: shares of d, plus seconds.
constexpr double DIM_AT = 1.25, RISE_AT = 1.35, SOUND_AT = 1.45, HIDE_CARD_AT = 1.55;
// At d = 1 the dimmer starts at 1.25 s, the container at 1.35 and the sound at 1.45, the card
// vanishes at 1.55, the fade runs from 2.75 to 2.95 and the end comes at 3.0. The added seconds do
// not shrink with d, so a short flight still leaves time to see the contents.
constexpr double FADE_AT = 1.75, FADE_AFTER = 1.0, END_AT = 1.5, END_AFTER = 1.5;
constexpr double DIM_SECONDS = 0.2, RISE_SECONDS = 0.2;
constexpr double CONTENT_AFTER = 0.2, CONTENT_SECONDS = 0.3, DIAMOND_STEP = 0.05;
constexpr double FLY_SECONDS = 1.4, FLY_FADE_AFTER = 1.2, FADE_SECONDS = 0.2;
// Diamond pictures lie this far apart, in container widths.
constexpr double DIAMOND_SPACING = 0.2;

std::shared_ptr<platform::textures::Texture> picture(const std::string& name) {
    return elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, name);
}

// With its pivot in the middle a picture is placed by its centre and grows about it, which the
// positions in build and the scaling in schedule count on.
std::unique_ptr<Image> centred(const std::string& name) {
    auto image = std::make_unique<Image>(picture(name));
    image->alignPivotToCenter();
    image->setTouchable(false);
    return image;
}

void scaleToHeight(Image& image, double height) {
    if (image.texture()->height() > 0) image.setScale(height / image.texture()->height());
}

std::shared_ptr<Tween> tween(platform::display::DisplayObject& target, double seconds,
                             std::initializer_list<std::pair<Property, double>> properties,
                             platform::tween::EaseFunction ease = Ease::quadOut()) {
    auto t = std::make_shared<Tween>(seconds, ease);
    for (const auto& [property, value] : properties) t->animate(target, property, value);
    return t;
}

} // namespace

CrateOpen::CrateOpen(controller::ControllerHub& cHub, std::unique_ptr<CardSprite> sprite, platform::geom::Point target,
                     double duration, const kestrin::players::Player& participant)
    : _cHub(cHub), _target(target), _duration(duration), _streak(participant.streak()) {
    setName("CrateOpen");
    if (sprite) {
        sprite->setVisible(true);
        sprite->setTouchable(false);
        _sprite = addChild(std::move(sprite));
    }
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { start(); });
}

CrateOpen::~CrateOpen() { clearUp(); }

double CrateOpen::diamondOffset(int i) {
    // The first in the centre, then alternately right and left, further each time; a sixth
    // and later diamond goes on outward the same way.
    const int step = (i + 1) / 2;
    // Worked through: i = 0 gives step 0 and no offset, 1 gives 0.2, 2 gives -0.2, 3 gives 0.4, 4
    // gives -0.4 and 5 gives 0.6.
    return (i % 2 == 1 ? 1 : -1) * DIAMOND_SPACING * step;
}

void CrateOpen::start() {
    if (_started || _clearedUp) return;
    _started = true;
    // build must come first: schedule reads the pictures' positions, scales and sizes and would
    // meet null pointers without it.
    build();
    schedule();
    const bool crate = _sprite && _sprite->card() && _sprite->card()->isSupplyCrate();
    if (crate) {
        // With any other card, or no sprite, there is no listener and the opening ends by its
        // timeline. The life token is kept because the stage may be destroyed before this effect
        // is.
        if ((_stage = stage())) {
            _stageAlive = _stage->lifeToken();
            _stageListener = _stage->addTouchListener([this](TouchEvent& e) {
                if (e.phase() == TouchPhase::BEGAN) finish();
            });
        }
    }
}

void CrateOpen::build() {
    const double w = lib::UIConfig::STAGE_WIDTH, h = lib::UIConfig::STAGE_HEIGHT;
    // Held for the whole of build because the holder and chest pointers below point into this
    // card.
    const kestrin::cards::CardPtr card = _sprite ? _sprite->card() : nullptr;
    const auto* holder = dynamic_cast<const kestrin::cards::IItemHolder*>(card.get());
    const auto* chest = dynamic_cast<const kestrin::cards::TreasureChest*>(card.get());
    const kestrin::items::ItemPtr item = holder ? holder->item() : nullptr;
    _full = item || chest;

    if (_sprite) {
        // Each opening draws its trail colours anew.
        auto colour = [] { return platform::particles::ParticleColour{VisualRandom::uniform(), VisualRandom::uniform(),
                                                                      VisualRandom::uniform(), 1}; };
        // Index 0 puts the trail behind the card; the dimmer, the container and the contents,
        // added later, are drawn over both in that order.
        _trail = addChildAt(CardFlight::makeTrail(*_sprite, _streak, colour(), colour()), 0);
        _trail->start(_duration);
        _follower = EffectParticles::follow(lifeToken(), _trail, _sprite);
    }

    _dimmer = addChild(std::make_unique<Quad>(w, h, 0x000000));
    _dimmer->setAlpha(0);
    const bool crate = !chest;
    // Anything but a chest, a missing sprite included, takes the crate pictures; the open or the
    // empty one is chosen by the item alone.
    _container = addChild(centred(crate ? (item ? CRATE_OPEN_TEXTURE : CRATE_EMPTY_TEXTURE)
                                        : (item ? CHEST_OPEN_TEXTURE : CHEST_EMPTY_TEXTURE)));
    if (_container->texture()->width() > 0) _container->setScale(CONTAINER_WIDTH_OF_STAGE * w / _container->texture()->width());
    _container->setPosition(0.5 * w, CONTAINER_Y_OF_STAGE * h);
    _container->setAlpha(0);
    // Measured after the scaling, so the sizes and offsets of the contents follow the container as
    // drawn.
    const double cw = _container->width(), ch = _container->height();

    // The contents are tried in order: an item, then a fragment, then diamonds. Each test excludes
    // the ones before it, and whatever is left, a reward with no diamonds included, falls through
    // to the flies.
    const bool fragment = !item && chest && chest->reward() && chest->reward()->fragment();
    const int diamonds = !item && !fragment && chest && chest->reward() ? chest->reward()->purse().diamonds() : 0;
    if (item || fragment) {
        Image* content = addChild(centred(item ? item->imageTexture() : FRAGMENT_TEXTURE));
        const double height = ITEM_HEIGHT_OF_CONTAINER * ch;
        scaleToHeight(*content, height);
        content->setPosition(0.5 * w, CONTAINER_Y_OF_STAGE * h - CONTENT_LIFT * height);
        _contents.push_back(content);
    } else if (diamonds > 0) {
        for (int i = 0; i < diamonds; ++i) {
            Image* content = addChild(centred(DIAMOND_TEXTURE));
            const double height = DIAMOND_HEIGHT_OF_CONTAINER * ch;
            scaleToHeight(*content, height);
            content->setPosition(0.5 * w + cw * diamondOffset(i), CONTAINER_Y_OF_STAGE * h - CONTENT_LIFT * height);
            _contents.push_back(content);
        }
    } else {
        _flies = true;
        for (int i = 0; i < FLIES; ++i) {
            Image* fly = addChild(centred(FLY_TEXTURE + std::to_string(VisualRandom::wholeNumber(1, FLY_KINDS))));
            fly->setWidth(FLY_SIDE_OF_CONTAINER * cw);
            fly->setHeight(FLY_SIDE_OF_CONTAINER * cw);
            const double centreY = CONTAINER_Y_OF_STAGE * h;
            fly->setPosition(VisualRandom::uniform(0.5 * w - FLY_SPREAD_X * cw, 0.5 * w + FLY_SPREAD_X * cw),
                             // (top, bottom]: drawn downward from the bottom.
                             centreY - FLY_BOTTOM * ch - VisualRandom::uniform(0, (FLY_TOP - FLY_BOTTOM) * ch));
            _contents.push_back(fly);
        }
    }
    for (Image* content : _contents) content->setAlpha(0);
}

void CrateOpen::schedule() {
    const double d = _duration, h = lib::UIConfig::STAGE_HEIGHT;
    auto timeline = Timeline::create();
    timeline->setOwner(this);
    if (_sprite) {
        CardFlight::schedule(*timeline, *_sprite, _target, d, CARD_END_SCALE);
        // At d = 1 this falls just as the container has finished appearing, at 1.35 + 0.2 = 1.55
        // s, so the open container replaces the card without a gap.
        timeline->addCallback([this] { if (_sprite) _sprite->setAlpha(0); }, HIDE_CARD_AT * d);
    }
    timeline->insert(tween(*_dimmer, DIM_SECONDS, {{Property::ALPHA, DIMMER_ALPHA}}), DIM_AT * d);
    timeline->insert(tween(*_container, RISE_SECONDS,
                           {{Property::ALPHA, 1}, {Property::Y, _container->y() - CONTAINER_RISE_OF_STAGE * h}}),
                     RISE_AT * d);
    const double ch = _container->height();
    // Flies are left out of this list because each gets a fade-out of its own; the other contents
    // join it in the loop.
    std::vector<platform::display::DisplayObject*> fading{_dimmer, _container};
    for (std::size_t i = 0; i < _contents.size(); ++i) {
        Image& content = *_contents[i];
        if (_flies) {
            const double toX = content.x() + VisualRandom::uniform(-FLY_DRIFT_X * ch, FLY_DRIFT_X * ch);
            const double toY = content.y() - VisualRandom::uniform(FLY_DRIFT_UP_FROM * ch, FLY_DRIFT_UP_TO * ch);
            timeline->insert(tween(content, FLY_SECONDS, {{Property::X, toX}, {Property::Y, toY}}, Ease::linear()),
                             RISE_AT * d);
            // The fade-in is the first part of a 1.4 s rise to full; the fade-out takes over
            // from where it has got to.
            timeline->insert(tween(content, FLY_FADE_AFTER, {{Property::ALPHA, FLY_FADE_AFTER / FLY_SECONDS}},
                                   Ease::linear()),
                             RISE_AT * d);
            // The alpha has reached 1.2 / 1.4, about 0.86, when this starts; a fly is gone 1.4 s
            // after it first moved, just as its drift ends.
            timeline->insert(tween(content, FADE_SECONDS, {{Property::ALPHA, 0}}), RISE_AT * d + FLY_FADE_AFTER);
            continue;
        }
        // Scale and height are read before the picture is shrunk, since the tween has to bring it
        // back to full size. A picture 100 high grows from 0.8 of its scale to all of it while
        // moving from 40 above the container's first middle to 80 above.
        const double fullScale = content.scale();
        const double height = content.height();
        content.setScale(CONTENT_START_SIZE * fullScale);
        // Each further diamond follows 0.05 s after the last: at d = 1 the first starts at 1.55 s
        // and the third at 1.65.
        const double at = RISE_AT * d + CONTENT_AFTER + DIAMOND_STEP * static_cast<double>(i);
        timeline->insert(tween(content, CONTENT_SECONDS,
                               {{Property::ALPHA, 1}, {Property::SCALE, fullScale}, {Property::Y, content.y() - CONTENT_LIFT * height}}),
                         at);
        fading.push_back(&content);
    }
    for (auto* object : fading) timeline->insert(tween(*object, FADE_SECONDS, {{Property::ALPHA, 0}}), FADE_AT * d + FADE_AFTER);
    timeline->addCallback([this] { playSound(); }, SOUND_AT * d);
    timeline->addCallback([this] { finish(); }, END_AT * d + END_AFTER);
    Clock::main().add(timeline);
}

void CrateOpen::playSound() {
    // Every chest sounds full, whatever it held.
    _cHub.dispatchEvent(events::SoundEvent(events::SoundEvent::PLAY_SOUND,
                                           _full ? lib::SoundEffectsLib::FULL_CRATE : lib::SoundEffectsLib::EMPTY_CRATE));
}

// The timeline and a touch can both get here; the flag lets only the first of them report, and
// after clearUp neither does.
void CrateOpen::finish() {
    if (_ended || _clearedUp) return;
    _ended = true;
    reportEnd(*this);
}

void CrateOpen::clearUp() {
    if (_clearedUp) return;
    _clearedUp = true;
    removeEventListeners();
    // Removal is skipped when the token has expired, since _stage would then point at a destroyed
    // stage.
    if (_stage && !_stageAlive.expired()) _stage->removeEventListener(_stageListener);
    _stage = nullptr;
    Clock::main().killOwnedBy(this);
    if (_follower) _follower->kill();
    _follower.reset();
    if (_trail) {
        _trail->removeEventListeners();
        _trail->cancel();
    }
    // Tweens still aimed at the children have to go before the children do, or they could act on
    // pictures that no longer exist.
    Clock::main().killChildTweensOf(*this);
    removeChildren();
    _trail = nullptr;
    _sprite = nullptr;
    _dimmer = nullptr;
    _container = nullptr;
    _contents.clear();
}

std::string CrateOpen::effectName() const { return EffectsLayer::CRATE_OPEN; }

} // namespace view::sceneScreens::level::effects
