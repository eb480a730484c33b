// BannerHandlerScript: decides, each time its panel opens, whether the game's rotating banner
// (custom_banner_timer) shows under it: not offline, not while a network banner is on screen, and
// never on a panel with `hideOnThisPanel`.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace sb::promotion {
class custom_banner_timer;
}

namespace sb::services {

class BannerHandlerScript : public Component {
    REFLECT_TYPE(BannerHandlerScript, Component)
  public:
    bool hideOnThisPanel = false;
    Ref<promotion::custom_banner_timer> banner_script;

    static void describe(TypeBuilder<BannerHandlerScript>& t);
    void onActivate() override;
};

}  // namespace sb::services
