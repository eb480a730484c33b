/*
 * Maps a bot's name to a new bot; the factory, the name check and the message text each spell out
 * the list, so a new name goes into all three.
 */
#include "app/bots/bot.hpp"

#include "app/bots/brawler_bot.hpp"
#include "app/bots/idle_bot.hpp"

namespace sb::bots {

std::unique_ptr<Bot> makeBot(std::string_view name, World& world, uint64_t seed) {
    if (name == "brawler") return std::make_unique<BrawlerBot>(world, seed);
    if (name == "idle") return std::make_unique<IdleBot>(world);
    return nullptr;
}

bool isBotName(std::string_view name) {
    return name == "brawler" || name == "idle";
}

std::string botNames() {
    return "brawler or idle";
}

}  // namespace sb::bots
