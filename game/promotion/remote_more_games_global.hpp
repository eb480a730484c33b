// remote_more_games_global: fetches the more-games address of a global account (`account_name_is`,
// its number in the setting "more_games_global_accounts") on its first frame and again at every scene
// load while it is active.
#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace sb::promotion {

class remote_more_games_global : public Component {
    REFLECT_TYPE(remote_more_games_global, Component)
  public:
    int account_name_is = 0;
    std::string serverUrl;
    std::string account_string;

    static void describe(TypeBuilder<remote_more_games_global>& t);
    void onActivate() override;
    void onDeactivate() override;
    void onFirstFrame() override { fetch(); }

  private:
    void fetch();
    bool failed_ = false;  // a global account does not retry after a failure
};

}  // namespace sb::promotion
