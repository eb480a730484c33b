// A helper that scene data puts on objects: passing a texture number on.
#pragma once

#include "engine/core/component.hpp"

namespace sb::decor {

// Passes a texture number on to `obj` as the message "change_tex".
class texture_no : public Component {
    REFLECT_TYPE(texture_no, Component)
  public:
    static void describe(TypeBuilder<texture_no>& t);

    Ref<SceneObject> obj;

    void texture_is(int no);
};

}  // namespace sb::decor
