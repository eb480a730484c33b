// The idle bot: taps the start panel while it shows and then leaves the fighter alone, so the level
// can only be lost. (It still restarts from the results screen when asked.)
#pragma once

#include "app/bots/bot.hpp"
#include "app/bots/touch_hands.hpp"

namespace sb::bots {

class IdleBot : public Bot {
  public:
    explicit IdleBot(World& world) : hands_(world) {}
    std::string_view name() const override { return "idle"; }
    void act(World& world) override;

  private:
    TouchHands hands_;
    uint64_t frame_ = 0;
};

// Shared by the bots: taps the start panel or (when asked) a results screen's restart button every
// few frames while one shows; true when it did something of the sort this frame.
bool handleMenus(World& world, TouchHands& hands, uint64_t frame, bool restartFromResults,
                 std::string_view botName);

}  // namespace sb::bots
