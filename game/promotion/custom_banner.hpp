// custom_banner: a set of fixed built-in banners of which one shows: hidden at activation, one drawn
// at random whenever the main menu changes screen ("screen_change") or on_btn_banner() is called.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace sb::promotion {

class custom_banner : public Component {
    REFLECT_TYPE(custom_banner, Component)
  public:
    std::vector<Ref<SceneObject>> banners;
    Ref<SceneObject> ads_Object;

    static void describe(TypeBuilder<custom_banner>& t);
    void onActivate() override;

    void screen_change() { on_btn_banner(); }
    void on_btn_banner();
    void close_btn_banner();
    void more_game_pressed_1();
    void open_link(const std::string& pkg);
};

}  // namespace sb::promotion
