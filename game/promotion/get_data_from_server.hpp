// Get_Data_From_Server: the promotion catalogue, on the start-up scene's "ads_obj" object, which
// survives scene loads. On creation it builds the server addresses of its account, looks up the
// player's country, and downloads, each in a routine that awaits its request: the native list (five
// store links and five display names), the five native images one after another, the interstitial
// list twice (the interstitial links from a random start, and the top-new-games links split at
// commas) and the first interstitial image; check_more_inst_images() fetches the next one. Lists
// and images are numbered from 1; an entry not downloaded (yet) stays empty.
//
// Downloads are untrusted: a list that is too long or not text fills nothing and is logged, and an
// image that does not decode or is too large (downloaded_sprite.hpp) is logged and dropped.
#pragma once

#include <string>
#include <vector>

#include "engine/core/codec.hpp"
#include "engine/core/component.hpp"
#include "engine/core/process_state.hpp"
#include "engine/core/resources.hpp"
#include "engine/ui/sprite.hpp"

namespace sb::promotion {

enum class screen_type { landscape = 0, potrait = 1 };
enum class account_type { local_account = 0, global_account = 1 };

}  // namespace sb::promotion

namespace sb {
template <>
struct EnumNames<promotion::screen_type> {
    static constexpr std::pair<std::string_view, promotion::screen_type> values[] = {
        {"landscape", promotion::screen_type::landscape}, {"potrait", promotion::screen_type::potrait}};
};
template <>
struct EnumNames<promotion::account_type> {
    static constexpr std::pair<std::string_view, promotion::account_type> values[] = {
        {"local_account", promotion::account_type::local_account},
        {"global_account", promotion::account_type::global_account}};
};
}  // namespace sb

namespace sb::promotion {

class Get_Data_From_Server : public Component {
    REFLECT_TYPE(Get_Data_From_Server, Component)
  public:
    screen_type screen_type_is = screen_type::landscape;
    std::vector<std::string> top_new_games_links;
    account_type account_nature_is = account_type::local_account;
    // Shared by the whole run, as the displays read them.
    static inline ProcessWide<int> inst_random_no;
    static inline ProcessWide<int> inst_counter;
    int dummy_inst_var = 0;
    int how_many_inst_games_have_to_fetch = 4;
    int total_inst_ads = 8;
    std::string inst_images_account_string;
    std::vector<Asset<Sprite>> Inst_images;
    std::vector<std::string> inst_links;
    std::string inst_links_account_string;
    int account_is = 0;  // the account's number in the setting "promotion_accounts"
    int total_native_ads = 5;
    static inline ProcessWide<int> native_counter;
    static inline ProcessWide<int> native_random_no;
    std::vector<std::string> native_links;
    std::vector<std::string> native_names;
    std::string native_links_account_string;
    std::string native_images_account_string;
    std::vector<Asset<Sprite>> native_images;
    std::string account_name_is;

    static void describe(TypeBuilder<Get_Data_From_Server>& t);
    void onCreate() override;
    void onDeactivate() override { stopAllRoutines(); }
    void onDestroy() override { stopAllRoutines(); }

    std::string get_inst_link(int k) const;
    Asset<Sprite> get_inst_image(int k) const;
    std::string get_me_random_inst_link() const;
    void check_more_inst_images();
    void reassign_string();

    // The catalogue of the run: the "ads_obj" object's component, or null.
    static Get_Data_From_Server* find(World& world);

  private:
    Routine fetchNativeList();
    Routine fetchTopNewGames();
    Routine fetchInstLinks();
    Routine fetchInstImage();
    Routine fetchNativeImages();
    // The list at `address` split at `separators`, or nothing (logged) when it failed or is refused.
    Routine fetchList(std::string address, const char* separators, const char* what,
                      std::vector<std::string>& pieces, bool& arrived);
    std::string interstitialFolder() const;
};

}  // namespace sb::promotion
