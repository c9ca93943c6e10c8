/*
 * Checks how a JSON array of offers becomes bundles found by id, first with the offers held by the
 * game state, then with a small text that leaves fields out, repeats an id or is malformed.
 */
#include "kestrin/bundles/BundleRegister.h"

#include "kestrin/GameState.h"

#include <gtest/gtest.h>

using kestrin::bundles::Bundle;
using kestrin::bundles::BundleRegister;

TEST(BundleRegisterTest, ShippedOffers) {
    kestrin::GameState::instance().init("");
    const BundleRegister& offers = kestrin::GameState::instance().bundleRegister();
    struct Case {
        const char* id;
        const char* title;
        const char* picture;
        std::int32_t diamonds;
    };
    const Case cases[] = {
        {"special001", "Rate Us", "store-stars", 5},
        {"special002", "Get Slots", "store-slots", 5},
        {"special003", "Sign In", "store-fb", 5},
        {"special004", "Invite Friends", "store-fb_find-friends", 5},
        {"special005", "Play Tutorial", "store-tuts", 0},
    };
    // The loop would not notice an extra offer, so the count is checked on its own.
    EXPECT_EQ(offers.bundles().size(), 5u);
    for (const Case& c : cases) {
        const Bundle* bundle = offers.getBundle(c.id);
        ASSERT_NE(bundle, nullptr) << c.id;
        EXPECT_EQ(bundle->id(), c.id);
        EXPECT_EQ(bundle->title(), c.title);
        EXPECT_EQ(bundle->imageTexture(), c.picture);
        EXPECT_EQ(bundle->diamonds(), c.diamonds);
        EXPECT_EQ(bundle->promo(), "");
        EXPECT_EQ(bundle->menuType(), Bundle::MENU_TYPE_SPECIAL);
    }
    EXPECT_TRUE(offers.getBundle("special003")->itemList().empty());
    // The list is flat, a name followed by a number, so one item takes two entries.
    EXPECT_EQ(offers.getBundle("special005")->itemList(), nlohmann::json::parse(R"(["Rulebook_0", 1])"));
    EXPECT_EQ(offers.getBundle("special006"), nullptr);
    EXPECT_EQ(offers.getBundle(""), nullptr);
}

TEST(BundleRegisterTest, OfferFileDefaultsAndRepeats) {
    const BundleRegister offers(R"([
        {"id": "a", "title": "First", "contents": {}},
        {"id": "b", "title": "Gi\nft", "menuType": 2, "contents": {"diamonds": 3, "items": ["X", 2, "Y", 1]}},
        {"id": "a", "title": "Second", "contents": {"diamonds": 1}}
    ])");
    // Three offers leave two bundles, because the second "a" replaces the first, title and
    // diamonds alike.
    ASSERT_EQ(offers.bundles().size(), 2u);
    EXPECT_EQ(offers.getBundle("a")->title(), "Second");
    EXPECT_EQ(offers.getBundle("a")->diamonds(), 1);
    EXPECT_TRUE(offers.getBundle("a")->itemList().empty());
    // The raw string hands \n to the JSON parser, which turns it into a line break; the title then
    // loses it, with no space in its place.
    EXPECT_EQ(offers.getBundle("b")->title(), "Gift");
    EXPECT_EQ(offers.getBundle("b")->menuType(), 2);
    EXPECT_EQ(offers.getBundle("b")->itemList().size(), 4u);
    // An object is valid JSON but still refused, since the top level must be an array.
    EXPECT_THROW(BundleRegister("{}"), std::runtime_error);
    EXPECT_THROW(BundleRegister("[{]"), std::exception);
}
