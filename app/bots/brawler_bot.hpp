// The brawler bot plays a level as a person would. Each frame it looks at the screen (nearest enemy,
// which side, how far, whether that enemy is in an attack animation or reeling, its own health bar)
// and then: walks towards the nearest enemy with the joystick; within reach faces it and alternates
// punch and kick combos; steps back when its blows keep missing, so the enemy lines up again; holds
// defend when a close enemy attacks and its health is low; now and then jumps away when crowded and
// hurt; leaves for a while an enemy it cannot get closer to; walks on when no enemy is in sight. It
// keeps tapping the start panel until the countdown starts.
// The special and item buttons: an enemy within reach with no other close by is grabbed now and then
// when the grab button shows; once the grab holds it the grab-combo button shows, and the bot presses
// it through the chain's four blows to the knock-down (a grab hides the other buttons until then);
// the power kill is set off when its badge shows a number above 0 and several enemies crowd in; the
// medic kit is used when the health bar is below 30 % and its badge shows a kit left (an empty one
// would open the shop).
#pragma once

#include <random>
#include <string>

#include "app/bots/bot.hpp"
#include "app/bots/bot_eyes.hpp"
#include "app/bots/touch_hands.hpp"

namespace sb::bots {

struct BrawlerTuning {
    float reach = 1.6f;              // world units along the street within which its blows land
    float defendBelowHealth = 0.5f;  // health bar fill under which it blocks attacks
    float dangerDistance = 2.0f;     // an attacking enemy this close is a threat
    float jumpBelowHealth = 0.35f;
    int crowdForJump = 3;           // enemies within dangerDistance that make it think of jumping away
    int framesBetweenAttacks = 12;  // a fast thumb: five presses a second
    int comboLength = 3;            // presses of one button before switching to the other
    int defendFrames = 30;
    int jumpAwayFrames = 24;
    int jumpChancePerFrame = 120;  // 1 in this many frames while crowded and hurt
    float joystickReach = 60.0f;   // screen pixels the thumb moves the knob
    int turnFrames = 3;            // the push that turns the fighter round before a blow
    // Walking this long without getting 0.3 units closer means something is in the way: that
    // side is given up for a while and the nearest enemy on the other side taken instead.
    int stuckFrames = 120;
    int giveUpFrames = 300;
    int missesBeforeStepBack = 12;  // blows in a row that leave the enemy unshaken
    int stepBackFrames = 45;
    float medicBelowHealth = 0.3f;
    int framesBetweenItems = 90;  // time for a badge to show the new count
    int powerKillCrowd = 3;       // enemies within powerKillDistance that call for the power kill
    float powerKillDistance = 5.0f;
    int framesAfterPowerKill = 360;  // the fire burns for a few seconds: no second one meanwhile
    float grabAloneDistance = 3.0f;  // no other enemy this close: the one in reach is alone
    int framesBetweenGrabs = 300;
    int grabComboPresses = 4;  // the grab, two blows and the knock-down
    // The grab's hold comes with its hit frame, a moment after the touch; the chain's steps take
    // about half a second each, and a press queues the next one.
    int framesToHold = 24;
    int framesBetweenGrabComboPresses = 20;
    int glanceFrames = 6;  // how often it reads the item badges and looks for the grab buttons
};

class BrawlerBot : public Bot {
  public:
    BrawlerBot(World& world, uint64_t seed, BrawlerTuning tuning = {});
    std::string_view name() const override { return "brawler"; }
    void act(World& world) override;

  private:
    void fight();
    // The item and special buttons that come before walking and striking; true when one was used.
    bool useItemOrSpecial();
    // Within reach of a lone enemy: a grab now and then; true when it grabbed.
    bool grab(const SeenEnemy& target);
    // After a grab: the grab-combo button pressed through the chain while it shows; true while the
    // chain has the thumb.
    bool carryGrabOn();
    // The nearest enemy, passing over those on a side given up for now; null when none is seen.
    const SeenEnemy* chooseTarget() const;
    void approach(const SeenEnemy& target, float side);
    void walk(float side, std::string_view why);
    void decide(std::string_view decision);
    void stopDefending();
    // The thumb back on the joystick's centre: the fighter stops.
    void stand();

    TouchHands hands_;
    BrawlerTuning tuning_;
    std::mt19937_64 random_;
    Sight sight_;
    uint64_t frame_ = 0;
    float facing_ = 1.0f;  // +1: the fighter faces screen right
    int attackCooldown_ = 0;
    int comboStep_ = 0;
    int defendLeft_ = 0;
    int jumpLeft_ = 0;
    float jumpSide_ = 0.0f;
    int turnLeft_ = 0;
    int missedBlows_ = 0;
    float turnSide_ = 0.0f;
    float approachSide_ = 0.0f;  // 0: not walking up to an enemy
    float closestSoFar_ = 0.0f;
    uint64_t closerAtFrame_ = 0;
    int itemCooldown_ = 0;
    int powerKillCooldown_ = 0;
    int grabCooldown_ = 0;
    int grabComboLeft_ = 0;
    int grabComboWait_ = 0;
    float givenUpSide_ = 0.0f;
    uint64_t givenUpUntil_ = 0;
    std::string decision_;
};

}  // namespace sb::bots
