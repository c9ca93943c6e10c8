#pragma once

#include "controller/MainController.h"
#include "kestrin/GameState.h"
#include "kestrin/cards/SupplyCrate.h"
#include "kestrin/effects/Effect.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/players/Player.h"
#include "kestrin/Layout.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "lib/LockLib.h"
#include "view/ViewFixture.h"
#include "view/sceneScreens/level/CardSprite.h"
#include "view/sceneScreens/level/LevelScreen.h"

#include <fstream>
#include <sstream>
#include <string>

namespace viewtest {

// The game core with a quest stage dealt, the permanent set and the stage's country set
// holding blank pictures of the sizes the generated art has, and a level screen on the stage
// on request.
class LevelFixture : public ViewFixture {
public:
    static constexpr const char* PARTNER = "quarlin";
    static constexpr const char* COUNTRY = "Greece";

    void SetUp() override {
        ViewFixture::SetUp();
        registerArt("perm", lib::AssetsLib::PERMANENT);
        lib::AssetsLib::setupAssetManager("greece");
        registerArt("countries", "greece", "greece_");
    }

    void TearDown() override {
        if (screen) screen->clearUp();
        ViewFixture::TearDown();
    }

    // Every picture of the art inventory in a folder (and atlas prefix) as a blank of its size.
    static void registerArt(const std::string& folder, const std::string& set, const std::string& atlasPrefix = {}) {
        std::ifstream in(std::string(VELLORAN_SOURCE_DIR) + "/tools/art/inventory.tsv");
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            std::string name, dir, atlas, width, height;
            std::getline(fields, name, '\t');
            std::getline(fields, dir, '\t');
            std::getline(fields, atlas, '\t');
            std::getline(fields, width, '\t');
            std::getline(fields, height, '\t');
            if (dir != folder || atlas.rfind(atlasPrefix, 0) != 0) continue;
            addTexture(name, std::stoi(width), std::stoi(height), set);
        }
    }

    kestrin::GameState& game() { return kestrin::GameState::instance(); }
    kestrin::Layout& layout() { return game().layout(); }

    // Deals the first stage of an expedition of the country at a difficulty.
    void beginStage(int expeditionIndex = 0, int difficulty = 1, int seed = 7) {
        // A new game each time: init would resume the stage the last deal saved.
        platform::storage::LocalStore::open(std::string(kestrin::GameState::SAVE_SLOT_PREFIX) + PARTNER)->clear();
        game().init(PARTNER);
        game().setSeed(seed);
        auto* expedition = game().world().getCountry(COUNTRY)->expeditions().at(expeditionIndex).get();
        ASSERT_TRUE(game().selectExpedition(expedition, difficulty));
        ASSERT_TRUE(game().clientBeginLevel());
    }

    // A level screen of the stage in play, on the stage, at a lock.
    template <class Screen = view::sceneScreens::level::LevelScreen>
    Screen& showLevelScreen(int lock = lib::LockLib::UNLOCKED) {
        hub->mainController().setLockdown(lock);
        auto* shown = stage->addChild(std::make_unique<Screen>(*model, *hub));
        screen = shown;
        return *shown;
    }

    // Puts a supply crate holding a copy of a catalogue item in the place of the first open
    // card, its item's effects packed as a dealt stage has them. Before the screen is shown.
    kestrin::cards::CardPtr plantCrate(const char* itemName) {
        auto item = game().itemRegister().cloneItem(itemName);
        EXPECT_TRUE(item) << itemName;
        auto crate = std::make_shared<kestrin::cards::SupplyCrate>(item);
        const auto opens = layout().tableau().collectOpens();
        EXPECT_FALSE(opens.empty());
        EXPECT_TRUE(layout().tableau().forceReplaceCard(opens.front(), crate));
        for (const auto& effect : item->effects()) {
            effect->setStatus(kestrin::effects::Effect::HIDDEN);
            game().player().effectList().push_back(effect);
        }
        return crate;
    }

    // A tap that begins and ends on a display object's centre.
    void tapOn(const platform::display::DisplayObject& object) {
        const auto bounds = object.getBounds(nullptr);
        tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    }

    // The sprite of a board card.
    view::sceneScreens::level::CardSprite* spriteOf(const kestrin::cards::CardPtr& card) const {
        return screen ? screen->getCardSprite(card.get()) : nullptr;
    }

    view::sceneScreens::level::LevelScreen* screen = nullptr;
};

} // namespace viewtest
