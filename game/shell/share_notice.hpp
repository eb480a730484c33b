// Tells the player what a share did where the platform shows nothing of its own: on the desktop the
// text goes to the clipboard, and the label ("Copied to the clipboard", in the scene data) shows for
// a few seconds. Sits on an object that stays on; its label is off until a share needs it.
//   {"type": "ShareNotice", "label": "shareNoticeText", "seconds": 2.5}
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/platform/share_sheet.hpp"

namespace sb::shell {

class ShareNotice : public Component {
    REFLECT_TYPE(ShareNotice, Component)
  public:
    static void describe(TypeBuilder<ShareNotice>& t);

    Ref<SceneObject> label;
    float seconds = 2.5f;  // game seconds the label stays

    void onCreate() override;
    // Shows the label when the share copied the text; the platform's own sheet and a kept share
    // need no word from the game.
    void shared(ShareOutcome outcome);
    void hide();

    // Tells the first notice of the running scenes; without one the outcome goes to the log only.
    static void tell(World& world, ShareOutcome outcome);
};

}  // namespace sb::shell
