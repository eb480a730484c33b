// remote_more_games: fetches the more-games address of a regional account (`account_name_is`, its
// number in the setting "more_games_regional_accounts") on its first frame; after a failed download
// it fetches again at every later scene load.
#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace sb::promotion {

class remote_more_games : public Component {
    REFLECT_TYPE(remote_more_games, Component)
  public:
    int account_name_is = 0;
    std::string serverUrl;
    std::string account_string;
    bool can_fetch_url = false;

    static void describe(TypeBuilder<remote_more_games>& t);
    void onFirstFrame() override;
    void onCreate() override;
    void onDestroy() override;
    void fetch_new_url();

  private:
    void sceneLoaded(const std::string& scene);
};

}  // namespace sb::promotion
