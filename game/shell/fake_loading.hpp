// fake_loading: the start-up loading bar. Each time its panel opens the bar fills from empty over the
// stored "fake_loading_time_factor" seconds of game time; once full it lets the main menu in through
// its start-up scene.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace sb {
class Image;
}  // namespace sb

namespace sb::shell {

class preloadingscene;

class fake_loading : public Component {
    REFLECT_TYPE(fake_loading, Component)
  public:
    float timeToLoad = 10.0f;  // seconds the bar has been filling
    Ref<Image> buttonToLoad;   // the bar
    bool canRun = true;
    float originalTime = 0.0f;  // seconds the bar takes to fill
    Ref<preloadingscene> preloadingscene_script;

    static void describe(TypeBuilder<fake_loading>& t);
    void onActivate() override;
    void onFrame() override;
};

}  // namespace sb::shell
