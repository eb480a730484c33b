// level_next_controller: the level buttons split into pages; it opens on the page of the newest
// open level, and next and previous turn the pages round.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace sb::selection {

class level_next_controller : public Component {
    REFLECT_TYPE(level_next_controller, Component)
  public:
    std::vector<Ref<SceneObject>> panels;  // the pages, from 1 (0 unused)
    int level_no = 0;
    float panel_no = 0.0f;
    int count = 0;  // the page shown
    int how_many_level_in_one_panel = 6;

    static void describe(TypeBuilder<level_next_controller>& t);
    void onFirstFrame() override { showNewestPage(); }
    void onActivate() override { showNewestPage(); }

    void next_btn_click();
    void pre_btn_click();

    // The page of `levelsUnlocked` with `perPage` levels a page, or `previous` above the fifth.
    static int pageOf(int levelsUnlocked, int perPage, int previous);

  private:
    void showNewestPage();
    void show();
    int lastPage() const;
};

}  // namespace sb::selection
