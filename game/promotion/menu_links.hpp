// The addresses the menus open and the message the share button hands to the platform's share sheet,
// as content (content/settings/Links.links.json): this game's store page (the rate link), the maker's
// two store pages (more games), the social page and the privacy page. An empty address opens nothing.
// A more-games file downloaded in this run (remote_more_games) replaces the second more-games page.
#pragma once

#include <string>

#include "engine/core/reflection.hpp"

namespace sb {
class Resources;
class World;
}  // namespace sb

namespace sb::promotion {

class MenuLinks {
    REFLECT_RECORD(MenuLinks)
  public:
    static constexpr const char* kName = "Links";

    std::string rate_us_link;
    std::string more_games_link;
    std::string more_games_link1;
    std::string fb_link;
    std::string privacy_link;
    // The shared message: the headline, the subject, and the text that the rate link follows.
    std::string share_headline;
    std::string share_subject;
    std::string share_text;

    static void describe(TypeBuilder<MenuLinks>& t);

    // The store's record "Links"; without one (or when it does not read, which the log reports with
    // its file and path) every address is empty and nothing opens.
    static MenuLinks of(Resources& store);
};

// Opens one address of the record with the platform's address opener; `which` names it in the log
// when the record leaves it empty. False when nothing was opened.
bool openMenuLink(World& world, std::string MenuLinks::*address, const char* which);

// Makes MenuLinks a resource kind; called by registerPromotionTypes().
void registerMenuLinksKind();

}  // namespace sb::promotion
