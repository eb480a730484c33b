/*
 * Handles the start and results panels for the bots and runs the idle one, which does nothing
 * else. A true result claims the frame even when no tap is due, so the brawler holds off fighting
 * while a panel shows.
 */
#include "app/bots/idle_bot.hpp"

#include "engine/core/trace.hpp"

#include "app/bots/hud_names.hpp"

namespace sb::bots {
namespace {
constexpr uint64_t kFramesBetweenMenuTaps = 20;  // a third of a second, a patient thumb
constexpr int kMenuFinger = 5;
}  // namespace

bool handleMenus(World&, TouchHands& hands, uint64_t frame, bool restartFromResults,
                 std::string_view botName) {
    std::string_view target;
    if (hands.visible(hud::kStartPanel))
        target = hud::kStartPanel;
    else if (restartFromResults && hands.visible(hud::kRestart))
        target = hud::kRestart;
    if (target.empty()) return false;
    // With frames counted from 1, taps fall on frames 1, 21, 41 and so on.
    if (frame % kFramesBetweenMenuTaps == 1 && hands.tap(target, kMenuFinger) && Trace::on())
        Trace::write("bot", botName, "tap", std::string(target));
    return true;
}

void IdleBot::act(World& world) {
    ++frame_;
    handleMenus(world, hands_, frame_, restartFromResults_, name());
    hands_.deliver();
}

}  // namespace sb::bots
