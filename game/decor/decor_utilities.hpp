// Small helpers that scene data puts on interface and world objects: play a clip on activation,
// switch an object off or destroy it after a delay, lift an object out of its parent, pass a texture
// number on, and fly a marker to a target.
#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace sb {
class ClipPlayer;
}

namespace sb::decor {

// Cross-fades its object's clip player to `anim_name` when a control asks.
class fade : public Component {
    REFLECT_TYPE(fade, Component)
  public:
    static void describe(TypeBuilder<fade>& t);

    Ref<ClipPlayer> anim;
    std::string anim_name;

    void fade_in();

  protected:
    void onFirstFrame() override;
};

// Plays `anim_name` at each activation and switches its object off when the clip has played, in
// scaled time (so it waits while the game is paused).
class on_enable_anim : public Component {
    REFLECT_TYPE(on_enable_anim, Component)
  public:
    static void describe(TypeBuilder<on_enable_anim>& t);

    Ref<ClipPlayer> anim;
    std::string anim_name;

  protected:
    void onCreate() override;
    void onActivate() override;

  private:
    Routine disableAfter(float seconds);
};

// Switches its object off `disable_after` scaled seconds after each activation.
class diable_after : public Component {
    REFLECT_TYPE(diable_after, Component)
  public:
    static void describe(TypeBuilder<diable_after>& t);

    float disable_after = 1.5f;

    void disable();

  protected:
    void onActivate() override;
};

// Destroys its object `destroy_time` seconds after its first frame.
class destroy_after : public Component {
    REFLECT_TYPE(destroy_after, Component)
  public:
    static void describe(TypeBuilder<destroy_after>& t);

    int destroy_time = 2;

  protected:
    void onFirstFrame() override;
};

// Moves its object to the top level of the scene on its first frame, where it stands.
class disbale_parent : public Component {
    REFLECT_TYPE(disbale_parent, Component)
  public:
    static void describe(TypeBuilder<disbale_parent>& t);

  protected:
    void onFirstFrame() override;
};

// Passes a texture number on to `obj` as the message "change_tex".
class texture_no : public Component {
    REFLECT_TYPE(texture_no, Component)
  public:
    static void describe(TypeBuilder<texture_no>& t);

    Ref<SceneObject> obj;

    void texture_is(int no);
};

// A marker that flies to `enemy_player`, spinning about its own x axis, and goes away on arrival
// or when the target is gone.
class hint_mover : public Component {
    REFLECT_TYPE(hint_mover, Component)
  public:
    static void describe(TypeBuilder<hint_mover>& t);

    Ref<SceneObject> enemy_player;
    float speed = 25.0f;  // units per second

    void get_enemy_obj(SceneObject* target);

  protected:
    void onFrame() override;
};

}  // namespace sb::decor
