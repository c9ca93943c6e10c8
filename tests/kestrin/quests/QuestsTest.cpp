/*
 * Follows tutorial messages and achievement prizes from the event that announces them to the
 * diamonds they pay. A test triggers a message or counts progress, looks at the QuestEvents that a
 * listener collected or the dispatcher held, then acknowledges them through clientComplete and
 * reads the player's purse. The save tests pass the state through a ByteArray into a new object,
 * because what was acknowledged has to survive a load while a pending message has to come back.
 */
#include "kestrin/GameFixture.h"

#include "kestrin/players/Player.h"
#include "kestrin/quests/AchieveEngine.h"
#include "kestrin/quests/QuestEvent.h"
#include "kestrin/quests/Tutorial.h"
#include "platform/storage/ByteArray.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kestrin::quests {
namespace {

using platform::storage::ByteArray;

class QuestsTest : public testing::GameFixture {
protected:
    // The purse is emptied after the base SetUp has run, so that the tests can state balances as
    // plain sums of prizes: 20 is two tutorial rewards of 10, and 3 is a prize of 1 plus one of 2.
    void SetUp() override {
        GameFixture::SetUp();
        player().purse() = players::Purse(0, 0);
    }

    Tutorial& tutorial() { return game().tutorial(); }
    AchieveEngine& achievements() { return game().achieveEngine(); }

    // Collects what a dispatcher raises from now on (and what it held).
    static std::vector<QuestEvent>& listen(QuestEventDispatcher& d, const char* type, std::vector<QuestEvent>& into) {
        // The lambda keeps a reference to the caller's vector, so the vector must outlive any
        // event the dispatcher may still raise. The token is dropped here; a test that wants to
        // detach has to register by itself, as DetachedListenersHearNothing does.
        d.addEventListener(type, [&into](const QuestEvent& e) { into.push_back(e); });
        return into;
    }

    std::int32_t diamonds() { return player().purse().diamonds(); }
};

TEST_F(QuestsTest, TutorialMessageIsRaisedOnceWithItsTextAndKey) {
    std::vector<QuestEvent> raised;
    listen(tutorial(), QuestEvent::ALERT_TUTORIAL, raised);
    EXPECT_TRUE(tutorial().trigger(Tutorial::FIRST_ARMOUR));
    EXPECT_FALSE(tutorial().trigger(Tutorial::FIRST_ARMOUR)) << "pending until acknowledged";
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], QuestEvent(QuestEvent::ALERT_TUTORIAL,
                                    "Ouch! Cards with a lock and chain on them must be taken twice.",
                                    Tutorial::FIRST_ARMOUR));
    EXPECT_TRUE(tutorial().clientComplete(Tutorial::FIRST_ARMOUR));
    EXPECT_FALSE(tutorial().trigger(Tutorial::FIRST_ARMOUR));
    EXPECT_EQ(raised.size(), 1u);
    // The double space is part of the stored text, so the search string must keep it.
    EXPECT_NE(Tutorial::getText(Tutorial::FIRST_UNDO).find("Tap it  to purchase"), std::string_view::npos);
    EXPECT_THROW(tutorial().trigger(3), std::invalid_argument);
}

TEST_F(QuestsTest, TutorialRewardIsPaidOnceOnAcknowledgement) {
    const std::int32_t keys[] = {Tutorial::INTRO, Tutorial::INTRO_AMBERTOFT};
    for (const std::int32_t key : keys) {
        const std::int32_t before = diamonds();
        ASSERT_TRUE(tutorial().trigger(key));
        EXPECT_EQ(diamonds(), before) << "nothing is paid before the OK";
        EXPECT_TRUE(tutorial().clientComplete(key));
        EXPECT_EQ(diamonds(), before + 10);
        EXPECT_FALSE(tutorial().clientComplete(key));
        EXPECT_EQ(diamonds(), before + 10) << "a second OK pays nothing";
    }
    tutorial().trigger(Tutorial::INVENTORY_SCREEN);
    tutorial().clientComplete(Tutorial::INVENTORY_SCREEN);
    // This message carries no reward: 10 + 10 from the two keys above is still the whole balance.
    EXPECT_EQ(diamonds(), 20);
}

TEST_F(QuestsTest, TutorialMessageNotAcknowledgedComesBackAfterALoad) {
    tutorial().trigger(Tutorial::INTRO);
    tutorial().trigger(Tutorial::FIRST_UNDO);
    tutorial().clientComplete(Tutorial::FIRST_UNDO);
    // INTRO is still pending here and FIRST_UNDO is acknowledged, so the block has to tell the two
    // states apart. The position goes back to 0 because reading starts at the current position.
    ByteArray bytes = tutorial().writeBytes();
    bytes.setPosition(0);

    Tutorial loaded;
    loaded.readBytes(bytes);
    EXPECT_TRUE(loaded.isShown(Tutorial::FIRST_UNDO));
    EXPECT_FALSE(loaded.isShown(Tutorial::INTRO)) << "the app closed before its OK: it comes again";
    EXPECT_TRUE(loaded.trigger(Tutorial::INTRO));
    EXPECT_FALSE(loaded.trigger(Tutorial::FIRST_UNDO));
}

TEST_F(QuestsTest, TutorialBlockIsVersionCountAndKeys) {
    ByteArray bytes;
    bytes.writeInt(1);
    // The count covers the entries as stored, the repeated 9 included. Reading folds the three
    // keys into the set {2, 9}.
    bytes.writeInt(3);
    bytes.writeInt(9);
    bytes.writeInt(2);
    bytes.writeInt(9);
    bytes.setPosition(0);
    tutorial().readBytes(bytes);
    EXPECT_EQ(tutorial().shownKeys(), (std::set<std::int32_t>{2, 9}));

    ByteArray expected;
    expected.writeInt(1);
    // Writing gives the number of distinct keys, 2, and then the keys in ascending order, although
    // 9 was read first.
    expected.writeInt(2);
    expected.writeInt(2);
    expected.writeInt(9);
    EXPECT_EQ(tutorial().writeBytes(), expected);
}

TEST_F(QuestsTest, AchievementTexts) {
    const AchieveEngine& engine = achievements();
    // getText takes a zero-based target index, and in these samples the reward is the index plus
    // one: index 3 pays 4 diamonds and index 9 pays 10. A goal of 1 takes the singular noun.
    EXPECT_EQ(engine.getAchievement(AchieveEngine::LEVELS)->getText(0), "Complete 1 Stage\nReward 1 diamond(s)");
    EXPECT_EQ(engine.getAchievement(AchieveEngine::LEVELS)->getText(3), "Complete 50 Stages\nReward 4 diamond(s)");
    EXPECT_EQ(engine.getAchievement(AchieveEngine::BUY_ITEMS)->getText(1),
              "Purchase 10 Items from the shop\nReward 2 diamond(s)");
    EXPECT_EQ(engine.getAchievement(AchieveEngine::EXPEDITIONS)->getText(9),
              "Complete 2000 Expeditions\nReward 10 diamond(s)");
}

TEST_F(QuestsTest, EachAlertOfOneCrossingPaysItsOwnTarget) {
    std::vector<QuestEvent> alerts;
    listen(achievements(), QuestEvent::ALERT_ACHIEVEMENT, alerts);
    // One step from 0 to 10 passes the targets 1 and 10, so two alerts come out, the lower one
    // first.
    achievements().increment(AchieveEngine::BUY_ITEMS, 10);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].questText(), "Purchase 1 Item from the shop\nReward 1 diamond(s)");
    EXPECT_EQ(alerts[1].questText(), "Purchase 10 Items from the shop\nReward 2 diamond(s)");
    EXPECT_NE(alerts[0].callbackKey(), alerts[1].callbackKey());

    EXPECT_TRUE(achievements().clientComplete(alerts[0].callbackKey()));
    EXPECT_EQ(diamonds(), 1);
    EXPECT_TRUE(achievements().clientComplete(alerts[1].callbackKey()));
    EXPECT_EQ(diamonds(), 3) << "1 + 2, not twice the higher prize";
    EXPECT_FALSE(achievements().clientComplete(alerts[1].callbackKey()));
    EXPECT_EQ(diamonds(), 3);
    EXPECT_FALSE(achievements().clientComplete(AchieveEngine::alertKey(AchieveEngine::BUY_ITEMS, 3)))
        << "target 25 is not reached";
}

TEST_F(QuestsTest, BareAchievementKeyPaysTheLowestUnpaidTarget) {
    // Ten stages reach the targets 1 and 10. The bare key names no target, so the first call pays
    // 1, the second pays 2, and the third finds nothing left to pay.
    achievements().increment(AchieveEngine::LEVELS, 10);
    EXPECT_TRUE(achievements().clientComplete(AchieveEngine::LEVELS));
    EXPECT_TRUE(achievements().clientComplete(AchieveEngine::LEVELS));
    EXPECT_FALSE(achievements().clientComplete(AchieveEngine::LEVELS));
    EXPECT_EQ(diamonds(), 3);
}

TEST_F(QuestsTest, AlertsRaisedWithoutAListenerAreHeldUntilOneAttaches) {
    achievements().increment(AchieveEngine::LEVELS);
    EXPECT_EQ(achievements().heldEvents().size(), 1u);
    std::vector<QuestEvent> tutorialAlerts;
    listen(achievements(), QuestEvent::ALERT_TUTORIAL, tutorialAlerts);
    EXPECT_TRUE(tutorialAlerts.empty()) << "only listeners of the event's type take it";

    std::vector<QuestEvent> alerts;
    // Attaching a listener of the right type delivers the held alert during the call itself and
    // empties the queue.
    listen(achievements(), QuestEvent::ALERT_ACHIEVEMENT, alerts);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].questText(), "Complete 1 Stage\nReward 1 diamond(s)");
    EXPECT_TRUE(achievements().heldEvents().empty());
    achievements().increment(AchieveEngine::LEVELS, 9);
    EXPECT_EQ(alerts.size(), 2u) << "with a listener, events go straight out";
}

TEST_F(QuestsTest, DetachedListenersHearNothing) {
    std::vector<QuestEvent> alerts;
    const int token = achievements().addEventListener(
        QuestEvent::ALERT_ACHIEVEMENT, [&alerts](const QuestEvent& e) { alerts.push_back(e); });
    // The first removal succeeds and the second reports false. After that the dispatcher holds the
    // alert, just as it does when no listener was attached.
    EXPECT_TRUE(achievements().removeEventListener(token));
    EXPECT_FALSE(achievements().removeEventListener(token));
    achievements().increment(AchieveEngine::LEVELS);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(achievements().heldEvents().size(), 1u);
}

TEST_F(QuestsTest, CountsInTheAcademyAreIgnored) {
    game().startAcademy();
    // Outside the academy 5 stages would pass the first target; here the counter stays at 0 and no
    // alert is held.
    achievements().increment(AchieveEngine::LEVELS, 5);
    EXPECT_EQ(achievements().getAchievement(AchieveEngine::LEVELS)->counter(), 0);
    EXPECT_TRUE(achievements().heldEvents().empty());
}

TEST_F(QuestsTest, AchievementBlocksOfBothVersions) {
    // Version 1: counters only. Every target they reached counts as paid, and nothing is raised.
    ByteArray v1;
    v1.writeInt(1);
    v1.writeInt(3);
    v1.writeInt(AchieveEngine::LEVELS);
    v1.writeInt(9);
    v1.writeInt(77); // no such achievement: skipped
    // The counter of the unknown key still has to be read, or the next pair would start one
    // integer too early and BUY_ITEMS would be lost.
    v1.writeInt(4);
    v1.writeInt(AchieveEngine::BUY_ITEMS);
    v1.writeInt(25);
    v1.setPosition(0);
    AchieveEngine engine;
    engine.readBytes(v1);
    EXPECT_EQ(v1.bytesAvailable(), 0u);
    EXPECT_TRUE(engine.heldEvents().empty());
    EXPECT_EQ(engine.getAchievement(AchieveEngine::LEVELS)->counter(), 9);
    EXPECT_EQ(engine.getAchievement(AchieveEngine::BUY_ITEMS)->counter(), 25);
    EXPECT_FALSE(engine.clientComplete(AchieveEngine::alertKey(AchieveEngine::BUY_ITEMS, 3)));

    // A counter loaded at 9 alerts target 10 at the next count, and no earlier one.
    engine.increment(AchieveEngine::LEVELS);
    ASSERT_EQ(engine.heldEvents().size(), 1u);
    EXPECT_EQ(engine.heldEvents()[0].questText(), "Complete 10 Stages\nReward 2 diamond(s)");

    // Version 2 keeps which prizes were paid: an alert never acknowledged comes again.
    ByteArray v2 = engine.writeBytes();
    v2.setPosition(0);
    AchieveEngine reloaded;
    reloaded.readBytes(v2);
    // 9 + 1 reached target 10 and nobody acknowledged it, so loading raises the same alert, which
    // is held because the new engine has no listener.
    ASSERT_EQ(reloaded.heldEvents().size(), 1u);
    EXPECT_EQ(reloaded.heldEvents()[0], engine.heldEvents()[0]);
    EXPECT_EQ(reloaded.writeBytes(), engine.writeBytes());
    EXPECT_TRUE(reloaded.clientComplete(reloaded.heldEvents()[0].callbackKey()));
    ByteArray paid = reloaded.writeBytes();
    paid.setPosition(0);
    AchieveEngine again;
    again.readBytes(paid);
    EXPECT_TRUE(again.heldEvents().empty());
}

TEST_F(QuestsTest, DamagedAchievementBlocksRaise) {
    ByteArray future;
    future.writeInt(3);
    // A count of 0 leaves version 3 as the one thing to reject; the second block pairs the
    // accepted version 2 with a count of -1.
    future.writeInt(0);
    future.setPosition(0);
    EXPECT_THROW(achievements().readBytes(future), std::runtime_error);
    ByteArray negative;
    negative.writeInt(2);
    negative.writeInt(-1);
    negative.setPosition(0);
    EXPECT_THROW(achievements().readBytes(negative), std::runtime_error);
}

} // namespace
} // namespace kestrin::quests
