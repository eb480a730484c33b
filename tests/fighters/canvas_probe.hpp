// Stands in for the level's interface canvas in fighter tests: counts the button hides and shows the
// fighters ask for, and owns a shop panel when the scene gives it one.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

#include "game/fighters/ingame_gui_link.hpp"

namespace sb::test {

class CanvasProbe : public Component, public fighters::IIngameGui {
    REFLECT_TYPE(CanvasProbe, Component)
  public:
    int removed = 0;
    int restored = 0;
    Ref<SceneObject> shop;
    std::vector<Ref<SceneObject>> none;
    SceneObject* enemyHealthBar() const override { return nullptr; }
    SceneObject* hitButton() const override { return nullptr; }
    SceneObject* defendButton() const override { return nullptr; }
    SceneObject* mainCamera() const override { return nullptr; }
    SceneObject* secondCamera() const override { return nullptr; }
    const std::vector<Ref<SceneObject>>& secondCamsLeft() const override { return none; }
    const std::vector<Ref<SceneObject>>& secondCamsRight() const override { return none; }
    SceneObject* joystickOuter() const override { return nullptr; }
    SceneObject* storePanel() const override { return shop.get(); }
    void Remove_Ui_Buttons() override { ++removed; }
    void Make_Ui_Buttons_True() override { ++restored; }
    void Hide_Banner() override {}
    void show_ad_without_date_checker(const std::string&) override {}
    static void describe(TypeBuilder<CanvasProbe>& t) {
        t.field("shop", &CanvasProbe::shop).implements<fighters::IIngameGui>();
    }
};

}  // namespace sb::test
