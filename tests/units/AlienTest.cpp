/*
 * Lets one robot hit one alien on a one-row board and checks what each defence, status or worn
 * power makes of the damage. The tests act on the alien directly instead of playing turns, and the
 * upkeep of its status effects is also called by hand. Expected numbers build on 100 health and 10
 * damage. Losses are read from the alien's health, and the last test checks that the panel shows
 * them when it should.
 */
#include "support/BoardTest.h"

namespace mv {
namespace {

using enum DAMAGE_TYPE;

CardPassive Passive(CARD_PASSIVE_TYPE type, int percent) {
    CardPassive passive;
    passive.m_passiveType = type;
    passive.m_statType = UNIT_STAT_TYPE::MELEE_DAMAGE;
    passive.m_isPercentage = true;
    passive.m_passiveValue = percent;
    return passive;
}

class AlienTest : public BoardTest {
protected:
    AlienTest() { Start({"A . . M . . ."}); }

    // Answers what the alien lost.
    int Hit(int damage, DAMAGE_TYPE type) {
        // Measures the change in health instead of trusting the damage asked for. The robot is
        // named as the attacker, so whatever a shell throws back lands on it.
        const int before = Hero().HP().m_min;
        Hero().TakeDamage(damage, FindRobot('M'), type, DAMAGE_EFFECT_TYPE::MELEE);
        return before - Hero().HP().m_min;
    }
};

TEST_F(AlienTest, EachDefenceStopsItsOwnKindsOfHit) {
    using enum STATUS_EFFECT_TYPE;
    struct Case {
        const char* name;
        std::optional<STATUS_EFFECT_TYPE> status;
        CardPassive passive;
        // What a hit of 7 takes as a bullet, as an effect and as poison.
        std::array<int, 3> losses;
    };
    const CardPassive none = Passive(CARD_PASSIVE_TYPE::DODGE, 0);
    const CardPassive armour = Passive(CARD_PASSIVE_TYPE::REDUCE_INCOMING_DAMAGE, 30);
    // Armour of 30 percent turns 7 into 4.9, counted as 4, but works on the bullet alone. The
    // chrome shell stops the effect too, and poison gets through both. On ice all three kinds take
    // more than was dealt.
    for (Case test : {Case{"armour", {}, armour, {4, 7, 7}},
                      {"dodge", {}, Passive(CARD_PASSIVE_TYPE::DODGE, 100), {0, 7, 7}},
                      {"chrome shell", INVINCIBLE, none, {0, 0, 7}},
                      {"spiky shell", REFLECT_DAMAGE, none, {4, 7, 7}},
                      {"spiky shell over armour", REFLECT_DAMAGE, armour, {2, 7, 7}},
                      {"ice", FREEZE, none, {11, 11, 11}}}) {
        // No defence may carry over from the case before. If the armour stayed on, the plain spiky
        // shell would lose 2 and not 4.
        Hero().Revive();
        Hero().AddActiveCardPassive(test.passive, /*isTemporary=*/true);
        if (test.status) Hero().AddStatusEffect({*test.status, 1}, false);
        EXPECT_EQ((std::array{Hit(7, WEAPON), Hit(7, EFFECT), Hit(7, DIRECT)}), test.losses) << test.name;
        Hero().ResetDamage();
    }
    // Only the two spiky cases cost the robot anything, 4 and then 2, the same as the alien lost
    // to the bullet.
    EXPECT_EQ(FindRobot('M')->Health(), 100 - 4 - 2);
}

TEST_F(AlienTest, TheSuitTakesTwoAttacksAndNoEffects) {
    Hero().SetPowerSuit(true);
    // A braced list is evaluated from left to right, so the hits fall as written. The effect gets
    // through without using up the suit, the next two attacks are stopped, and the fourth hit
    // counts in full.
    EXPECT_EQ((std::array{Hit(5, EFFECT), Hit(5, WEAPON), Hit(5, MELEE), Hit(5, WEAPON)}), (std::array{5, 0, 0, 5}));
}

TEST_F(AlienTest, OnlyItsOwnerStartsInTheSuit) {
    EXPECT_EQ(Hero().PowerSuitValue(), 0);
    player->AddIAPPurchaseCount("power_suit");
    // The purchase shows in the suit once a level has been started after it.
    StartLevel();
    EXPECT_EQ(Hero().PowerSuitValue(), 2);
}

TEST_F(AlienTest, AbsorbedDamageReturnsAsAttackForTwoUpkeeps) {
    Hero().AddStatusEffect({STATUS_EFFECT_TYPE::ABSORB_DAMAGE, 1}, false);
    // Absorbing does not spare the alien: it loses all 11. They come back as attack with the first
    // upkeep and are gone with the second.
    EXPECT_EQ(Hit(9, WEAPON) + Hit(2, WEAPON), 11);
    device.ExpectText("ExtraAttack", "+ 11");
    Hero().UpdateStatusEffectsStep();
    EXPECT_EQ(Hero().Damage(), 10 + 11);
    Hero().UpdateStatusEffectsStep();
    EXPECT_EQ(Hero().Damage(), 10);
}

TEST_F(AlienTest, DoubledDamageAndAPassiveComeAndGoInAnyOrder) {
    CardPassive rage = Passive(CARD_PASSIVE_TYPE::BUFF_ALIEN_STAT, 25);
    Wear(ALIEN_POWER_TYPE::DOUBLE_DAMAGE);
    Hero().AddActiveCardPassive(rage, /*isTemporary=*/false);
    // The passive adds 25 percent of the plain 10, not of the doubled 20: 20 + 2.5 is shown as 23.
    // Without the power, 12.5 is shown as 13.
    EXPECT_EQ(Hero().Damage(), 23);
    Hero().ClearAlienPower(true);
    EXPECT_EQ(Hero().Damage(), 13);
    Hero().RemoveActiveCardPassive(rage);
    EXPECT_EQ(Hero().Damage(), 10);
}

TEST_F(AlienTest, ThePanelFollowsHealthAndManaOnceAHitShows) {
    // Health drops at once, but the bar waits for the delay of one second: still full after 0.5,
    // at 0.86 after 1.5. Mana has no such delay, and asking for 25 stops at 0.
    Hero().TakeDamage(14, nullptr, EFFECT, DAMAGE_EFFECT_TYPE::BURN, /*hitDelay=*/1);
    Hero().ConsumeMana(25);
    EXPECT_EQ(Hero().Health(), 86);
    EXPECT_TRUE(GameSession::Instance().GetIsManaDepleted());
    device.Wait(0.5f);
    EXPECT_EQ(Manager().Child<Sprite>("HP/Fill").Fill(), 1);
    EXPECT_EQ(Manager().Child<Label>("Mana/Count").Text(), "0 / 20");
    device.Wait(1);
    EXPECT_FLOAT_EQ(Manager().Child<Sprite>("HP/Fill").Fill(), 0.86f);
    EXPECT_EQ(Manager().Child<Label>("HP/Count").Text(), "86 / 100");
}

}  // namespace
}  // namespace mv
