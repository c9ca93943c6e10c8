/*
 * Checks that a stage key is the country name, the expedition name and the difficulty joined by
 * underscores, so two difficulties of one expedition get different keys.
 */
#include "util/ScoreUtil.h"

#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"

#include <gtest/gtest.h>

namespace {

TEST(ScoreUtilTest, TheStageKeyJoinsCountryExpeditionAndDifficulty) {
    kestrin::maps::Country country("New World");
    auto* expedition =
        country.addExpedition(std::make_unique<kestrin::maps::Expedition>("Inca", &country, 1));
    EXPECT_EQ(util::ScoreUtil::getExpShortName(*expedition, 1), "New World_Inca_1");
    EXPECT_EQ(util::ScoreUtil::getExpShortName(*expedition, 3), "New World_Inca_3");
}

} // namespace
