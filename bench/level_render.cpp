// The cost of one frame of the level screen at 1280 x 800: the largest board of the world data
// over its expedition's landscape, the bar with both piles, the item panel and the effects
// panel open, in the real app resumed on that stage. Once on the software renderer that
// headless runs use, and once on an accelerated one (OpenGL) where a display is there: run it
// under a virtual X display (xvfb-run) to measure Mesa's OpenGL renderer. The goal is a median
// frame of a quarter of a 60 fps frame (4.2 ms) or less.
#include "SceneFramework.h"
#include "Velloran.h"
#include "controller/ControllerHub.h"
#include "controller/MainController.h"
#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/effects/Effect.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/Level.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Player.h"
#include "lib/GamePhase.h"
#include "model/Model.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/MainThread.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/LocalStore.h"
#include "view/SceneView.h"
#include "view/sceneScreens/StartScreen.h"
#include "view/sceneScreens/level/EffectsPanel.h"
#include "view/sceneScreens/level/LevelScreen.h"
#include "view/sceneScreens/level/effects/CardTrail.h"
#include "view/sceneScreens/level/effects/CoinSpin.h"
#include "view/sceneScreens/level/effects/EffectsLayer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace {

constexpr double FRAME = 1.0 / platform::runtime::Runtime::FRAME_RATE;
constexpr const char* PARTNER = "quarlin";

kestrin::GameState& game() { return kestrin::GameState::instance(); }

// The level of the world data with the most cards on its board.
kestrin::maps::Level* largestBoard() {
    kestrin::maps::Level* largest = nullptr;
    int most = -1;
    for (const auto& country : game().world().countries())
        for (const auto& expedition : country->expeditions())
            for (const auto& level : expedition->levels()) {
                const auto& keys = level->tableauArray();
                const int cards = !keys.empty() && keys.front() >= 0 ? static_cast<int>(keys.size()) : 0;
                if (cards > most) {
                    most = cards;
                    largest = level.get();
                }
            }
    return largest;
}

// A saved game in a folder of its own: the largest board dealt, with a ready item to open the
// effects panel for.
std::filesystem::path saveLargestStage() {
    const auto dir = std::filesystem::temp_directory_path() / ("velloran-level-render-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    platform::storage::LocalStore::setDataDirectory(dir);
    auto prefs = platform::storage::LocalStore::open("velloran");
    prefs->setDate("installDate", std::chrono::time_point_cast<std::chrono::milliseconds>(
                                      std::chrono::system_clock::now() - std::chrono::hours(48)));
    prefs->flush();
    game().init(PARTNER);
    game().setSeed(5);
    kestrin::maps::Level* level = largestBoard();
    // Straight to the stage, whether or not the player has reached it.
    kestrin::maps::Expedition* expedition = level->expedition();
    game().world().setCurrentExpedition(expedition);
    expedition->setLevelIndex(level->getIndex());
    game().player().depot().clearItemSlots();
    if (!game().clientBeginLevel()) throw std::runtime_error("the largest board was not dealt");
    auto item = game().itemRegister().cloneItem("Monkey Wrench_0");
    for (const auto& effect : item->effects()) {
        effect->setStatus(kestrin::effects::Effect::AVAILABLE);
        game().player().effectList().push_back(effect);
    }
    game().layout().foundItems().push_back(item);
    game().writeSaveGame();
    return dir;
}

// The real app resumed on that stage, its effects panel open.
struct LevelApp {
    explicit LevelApp(bool headless) {
        dataDir = saveLargestStage();
        platform::runtime::RuntimeOptions options;
        options.headless = headless;
        options.dataDir = dataDir;
        runtime = std::make_unique<platform::runtime::Runtime>(options);
        Velloran::setAssetsDirectory(VELLORAN_RUN_ASSETS);
        main = runtime->stage().addChild(std::make_unique<Velloran>(*runtime));
        until([&] { return phase() == lib::GamePhase::START_SCREEN; });
        seconds(1);
        main->hub()->mainController().startGameQuest();
        until([&] { return phase() == lib::GamePhase::LEVEL_SCREEN; });
        seconds(1.5);
        screen = dynamic_cast<view::sceneScreens::level::LevelScreen*>(main->scene()->root()->screenView());
        if (!screen) throw std::runtime_error("the level screen did not come");
        for (const auto& effect : game().player().effectList())
            if (effect->status() == kestrin::effects::Effect::AVAILABLE && effect->item()) {
                main->hub()->mainController().itemIconClicked(effect->item());
                break;
            }
        seconds(0.5);
        if (!screen->effectsPanel()->visible()) throw std::runtime_error("the effects panel did not open");
    }
    ~LevelApp() {
        runtime->stage().removeChild(main);
        runtime.reset();
        std::filesystem::remove_all(dataDir);
    }

    std::string phase() const {
        return main->model() ? main->model()->gamePhase().value_or("") : std::string();
    }
    void frame() {
        platform::runtime::WorkerPool::waitIdle();
        runtime->runFrame(FRAME);
    }
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s / FRAME); ++i) frame();
    }
    void until(const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) frame();
        if (!done()) throw std::runtime_error("the app did not get there");
    }

    std::filesystem::path dataDir;
    std::unique_ptr<platform::runtime::Runtime> runtime;
    Velloran* main = nullptr;
    view::sceneScreens::level::LevelScreen* screen = nullptr;
};

// One app at a time: each kind of renderer gets its own, made at its first repetition. The
// accelerated runs come first, before a headless runtime has set SDL's offscreen hints.
std::unique_ptr<LevelApp>& theApp() {
    static std::unique_ptr<LevelApp> app;
    return app;
}

void runFrames(benchmark::State& state, bool headless) {
    auto& app = theApp();
    static bool appHeadless = false;
    try {
        if (!app || appHeadless != headless) {
            app.reset();
            app = std::make_unique<LevelApp>(headless);
            appHeadless = headless;
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    state.SetLabel(app->runtime->rendererName());
    for (auto _ : state) app->frame();
    state.counters["cards"] = static_cast<double>(app->screen->cardImages().size());
}

void BM_LevelScreenFrameAccelerated(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run for the accelerated renderer");
        return;
    }
    // SDL takes its renderer from this hint; the runtime asks for an accelerated one.
    setenv("SDL_RENDER_DRIVER", "opengl", 0);
    runFrames(state, false);
}

void BM_LevelScreenFrameSoftware(benchmark::State& state) { runFrames(state, true); }

namespace fx = view::sceneScreens::level::effects;

// Sets the moment up once on the software run's app: the flight in the middle of its trail.
fx::CardTrail* longStreakFlight(LevelApp& app) {
    static fx::CardTrail* flight = nullptr;
    if (flight) return flight;
    auto& controller = app.main->hub()->mainController();
    // The same item's icon again: the effects panel slides away.
    controller.itemIconClicked(app.screen->effectsPanel()->item());
    app.seconds(0.5);
    const auto settled = [&] { return app.main->model()->animations() == 0; };
    for (int deal = 0; deal < 40 && game().layout().tableau().collectLegals().empty(); ++deal) {
        controller.stockPileClick();
        app.until(settled);
        app.seconds(0.3); // past the stock's guard
    }
    const auto legals = game().layout().tableau().collectLegals();
    if (legals.empty()) throw std::runtime_error("no card to take on the board");
    game().player().setStreak(35);
    controller.tableauCardClick(legals.front());
    for (int i = 0; i < 60; ++i) {
        app.frame();
        for (auto* effect : app.screen->effectsLayer()->effects())
            if (auto* f = dynamic_cast<fx::CardTrail*>(effect)) flight = f;
        if (flight && flight->trail() && flight->trail()->numParticles() >= 950) break;
    }
    if (!flight || !flight->trail()) throw std::runtime_error("the card did not fly");
    return flight;
}

// The heaviest moment of play on the software renderer: a card taken at a streak of 36 flies
// in a trail at its cap of 1,000 particles, among its 36 coins and their glitter. That moment
// is held (frames of no time: input, the clock, "enterFrame" and the drawing, with nothing
// moving on) and drawn over and over. The goal is a median frame of half a 60 fps frame
// (8.3 ms) or less.
void BM_LevelScreenFrameLongStreakSoftware(benchmark::State& state) {
    auto& app = theApp();
    fx::CardTrail* flight = nullptr;
    try {
        if (!app) app = std::make_unique<LevelApp>(true);
        flight = longStreakFlight(*app);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    int particles = flight->trail()->numParticles(), coins = 0;
    for (auto* effect : app->screen->effectsLayer()->effects())
        if (auto* coin = dynamic_cast<fx::CoinSpin*>(effect)) {
            ++coins;
            particles += coin->trail()->numParticles();
        }
    state.SetLabel(app->runtime->rendererName());
    for (auto _ : state) {
        platform::runtime::WorkerPool::waitIdle();
        app->runtime->runFrame(0);
    }
    state.counters["trail"] = flight->trail()->numParticles();
    state.counters["particles"] = particles;
    state.counters["coins"] = coins;
}

} // namespace

BENCHMARK(BM_LevelScreenFrameAccelerated)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_LevelScreenFrameSoftware)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
// Last: it plays a card on the software run's app.
BENCHMARK(BM_LevelScreenFrameLongStreakSoftware)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The app goes while the sound, display and font libraries it uses still stand, before the
// statics of the process are destroyed.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    theApp().reset();
    benchmark::Shutdown();
    return 0;
}
