// custom_ad_panel: a rotating set of built-in promotion panels: while active, one of them at random
// every 5 seconds of game time, the others hidden; a panel's button opens a store page.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace sb::promotion {

class custom_ad_panel : public Component {
    REFLECT_TYPE(custom_ad_panel, Component)
  public:
    static constexpr double kRotationSeconds = 5.0;

    std::vector<Ref<SceneObject>> panels;

    static void describe(TypeBuilder<custom_ad_panel>& t);
    void onActivate() override;
    void onDeactivate() override { stopAllRoutines(); }

    void open_link(const std::string& pkg);

  private:
    Routine rotation();
};

}  // namespace sb::promotion
