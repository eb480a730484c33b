// Ingame_Player_Image_Name: the selected fighter's portrait and name on the level's interface,
// from lists indexed by fighter number (entry 0 is a placeholder and never shown).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "engine/ui/sprite.hpp"

namespace sb {
class Image;
class Text;
}  // namespace sb

namespace sb::hud {

class Ingame_Player_Image_Name : public Component {
    REFLECT_TYPE(Ingame_Player_Image_Name, Component)
  public:
    int character_number = 0;
    Ref<Image> _image_Component;  // unset: the image on this object
    std::vector<Asset<Sprite>> Players_Images;
    std::vector<std::string> Players_Names;
    Ref<Text> Player_Name_Text;

    static void describe(TypeBuilder<Ingame_Player_Image_Name>& t);
    void onCreate() override;
    void onActivate() override;
    void onFirstFrame() override;

    // Shows the portrait and name of the fighter selected in the store.
    void Give_Image_Name();

  private:
    void showWhenConfigured();
};

}  // namespace sb::hud
