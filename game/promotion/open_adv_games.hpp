// open_adv_games: a button that opens a promoted game's store page by its package identifier, on the
// platforms that have a store (on the others it does nothing).
#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace sb::promotion {

class open_adv_games : public Component {
    REFLECT_TYPE(open_adv_games, Component)
  public:
    static void describe(TypeBuilder<open_adv_games>& t);
    void open_link(const std::string& pkg_id);
};

}  // namespace sb::promotion
