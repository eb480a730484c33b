// Share: the bridge to the platform's share sheet. It hands a headline, a subject and a text to the
// sheet (on the desktop the text goes to the clipboard); the menu's share button uses the first one
// of the scene.
#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace sb::shell {

class Share : public Component {
    REFLECT_TYPE(Share, Component)
  public:
    // Kept for scene data; the shared message comes from the link table.
    std::string title;
    std::string content;

    static void describe(TypeBuilder<Share>& t);

    void share_game() { CallShare(); }
    // The link table's headline, subject and text, the text followed directly by the rate link.
    void CallShare();
    void CallShare(const std::string& handline, const std::string& subject, const std::string& text);
};

}  // namespace sb::shell
