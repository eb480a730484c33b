// Custom_Interstitial: the game's own full-screen promotion, shown when the advertising service has
// no interstitial of its own (On_Show_Custom_Interstitial). It shows the newest downloaded
// interstitial image of the catalogue (one of the first four at random once five are kept) with its
// store link, or the scene's entry 0 before any image has arrived; offline it stays hidden. Its
// buttons open the game's store page, open the privacy page or close it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "engine/ui/image.hpp"

#include "game/promotion/ad_event_listening.hpp"

namespace sb::promotion {

class Get_Data_From_Server;

class Custom_Interstitial : public Component {
    REFLECT_TYPE(Custom_Interstitial, Component)
  public:
    Ref<Image> inst_bg;  // its object is the full-screen promotion
    std::vector<Asset<Sprite>> inst_images;
    std::vector<std::string> links;
    int random_number_for_links = 0;

    static void describe(TypeBuilder<Custom_Interstitial>& t);
    void onFirstFrame() override;
    void onActivate() override;
    void onDeactivate() override;

    void Show_Custom_Interstitial();
    void open_game();
    void open_privacy();
    void close_btn();

  private:
    void hide();
    Ref<Get_Data_From_Server> server_obj;
    AdEventListening listening_;
};

}  // namespace sb::promotion
