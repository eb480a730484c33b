// The bots that play a level through the on-screen controls, as a person would: they look at what
// is on the screen (fighters' positions and animations, the health bar) and touch the interface
// through the same pointer path a window's mouse takes. They never call game code.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace sb {
class World;
}

namespace sb::bots {

class Bot {
  public:
    virtual ~Bot() = default;
    virtual std::string_view name() const = 0;
    // Called after every frame: looks at the world and queues the touches of the next frame.
    virtual void act(World& world) = 0;
    // From now on, press the restart button of the results screen when it shows.
    void restartFromResults() { restartFromResults_ = true; }

  protected:
    bool restartFromResults_ = false;
};

// "brawler" or "idle", playing in `world`; null for another name. The seed drives the bot's own
// choices only (the game's random numbers are the World's).
std::unique_ptr<Bot> makeBot(std::string_view name, World& world, uint64_t seed);
bool isBotName(std::string_view name);
// The known names, for messages: "brawler or idle".
std::string botNames();

}  // namespace sb::bots
