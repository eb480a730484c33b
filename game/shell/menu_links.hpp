// The menus' link table is the promotion's (game/promotion/menu_links.hpp): a downloaded more-games
// address replaces its second more-games page.
#pragma once

#include "game/promotion/menu_links.hpp"

namespace sb::shell {

using promotion::MenuLinks;
using promotion::openMenuLink;

}  // namespace sb::shell
