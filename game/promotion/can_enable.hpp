// can_enable: a promotion element that the gates hide. On its first frame and at each activation it
// deactivates its object while the release gate is closed (unless `can_show_without_date`) or the
// country gate applies; it never shows the object again itself.
#pragma once

#include "engine/core/component.hpp"

namespace sb::promotion {

class can_enable : public Component {
    REFLECT_TYPE(can_enable, Component)
  public:
    bool can_show_without_date = false;

    static void describe(TypeBuilder<can_enable>& t);
    void onFirstFrame() override { applyGates(); }
    void onActivate() override { applyGates(); }

  private:
    void applyGates();
};

}  // namespace sb::promotion
