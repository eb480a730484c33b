// The interface event system, frame step 2. The host queues what its input devices did this frame
// (pointers going down, moving and up, in screen pixels with the origin at the bottom-left and y up;
// navigation and submit keys); processInput() lays out the canvases and routes each event, in the
// order queued, to the topmost touch target under its pointer: pointer down, up, click, begin drag,
// drag and end drag, each to the nearest object on the way up from the target that handles it.
// Several pointers are tracked at once (a joystick under one thumb, a button under the other).
// It also keeps the selected element, which navigation keys move to the neighbouring control in a
// direction and the submit key presses.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/pointer_event.hpp"

namespace sb {

class Canvas;
class Selectable;
class SceneObject;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A pointer as the host reported it this frame, for code that reads touches directly.
struct Touch {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // movement this frame
    TouchPhase phase = TouchPhase::Stationary;
    bool beganThisFrame = false;  // also true for a touch that began and ended within the frame
};
enum class UiKey { Up, Down, Left, Right, Submit, Cancel };

// Finds what a pointer touches outside the interface (3D objects under a screen point).
class IPointerRaycaster {
  public:
    virtual ~IPointerRaycaster() = default;
    // The object under the screen point, or null.
    virtual SceneObject* raycast(const glm::vec2& screen) = 0;
};

class EventSystem : public WorldSystem {
  public:
    explicit EventSystem(World& world);

    // ---- host side ----
    // The screen (or window) size in pixels; canvases scale their layout to it.
    void setScreenSize(const glm::vec2& pixels);
    const glm::vec2& screenSize() const { return screenSize_; }
    void queuePointer(int pointerId, const glm::vec2& position, PointerPhase phase);
    void pointerDown(int pointerId, const glm::vec2& position) {
        queuePointer(pointerId, position, PointerPhase::Down);
    }
    void pointerMove(int pointerId, const glm::vec2& position) {
        queuePointer(pointerId, position, PointerPhase::Move);
    }
    void pointerUp(int pointerId, const glm::vec2& position) {
        queuePointer(pointerId, position, PointerPhase::Up);
    }
    void queueKey(UiKey key);

    void processInput() override;

    // ---- queries ----
    // The topmost touch target under a screen point, or null (the extra raycasters are asked when
    // no interface element is hit).
    SceneObject* raycast(const glm::vec2& screen);
    // Every interface touch target under the point, topmost first.
    void raycastAll(const glm::vec2& screen, std::vector<SceneObject*>& out);
    // Whether a finger could press the control: shown, usable and not covered at its centre by
    // another touch target.
    bool reachable(Selectable& control);
    // The pointer's state while it is down; null when it is up.
    const PointerEvent* pointer(int pointerId) const;
    size_t pointersDown() const;
    // Every pointer that is down, or went up this frame, in the order they first went down.
    const std::vector<Touch>& touches() const { return touches_; }

    // Pixels a pointer must travel from its press before a drag begins.
    float dragThreshold = 10.0f;
    // Presses closer together than this (real seconds) count as one multi-click.
    double multiClickSeconds = 0.3;

    // ---- selection ----
    SceneObject* selected() const { return selected_.get(); }
    // Deselects the old element and selects the new one (null: nothing selected).
    void setSelected(SceneObject* object);
    // The selected control when it is the player's way in (a key came after the last touch) and can
    // still be pressed; null otherwise. A finger's press selects too, but a touch player has no use
    // for seeing it.
    SceneObject* shownSelection() const;

    // ---- registries, kept by the components themselves ----
    // The live canvases in the order they registered (the renderer sorts them for drawing).
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    void addSelectable(Selectable& selectable);
    void removeSelectable(Selectable& selectable);
    const std::vector<Selectable*>& selectables() const { return selectables_; }
    void addRaycaster(IPointerRaycaster& raycaster);
    void removeRaycaster(IPointerRaycaster& raycaster);
    // Lays out every canvas for the current screen size.
    void layOutCanvases();

    // ---- dispatch, also for controls that forward events ----
    // Calls the handler of interface I on every live component of the object that wants the event;
    // false when none did.
    template <class I, class Fn>
    static bool execute(SceneObject& object, UiEventKind kind, Fn&& call);
    // Whether some live component of the object handles the event.
    template <class I>
    static bool handles(const SceneObject& object, UiEventKind kind);
    // The object itself or its nearest ancestor that handles the event; null when none does.
    template <class I>
    static SceneObject* handlerFor(SceneObject* start, UiEventKind kind);

  private:
    struct QueuedInput {
        bool isKey = false;
        int pointerId = 0;
        glm::vec2 position{0.0f};
        PointerPhase phase = PointerPhase::Move;
        UiKey key = UiKey::Submit;
    };
    struct PointerSlot {
        bool down = false;
        PointerEvent event;
        Ref<SceneObject> lastPress;  // for counting multi-clicks
    };

    PointerSlot& slotFor(int pointerId);
    void onPointerDown(PointerSlot& slot, const glm::vec2& position);
    void onPointerMove(PointerSlot& slot, const glm::vec2& position);
    void onPointerUp(PointerSlot& slot, const glm::vec2& position, bool cancelled);
    void onKey(UiKey key);
    // The usable control a finger could reach first: on the panel drawn last, in reading order.
    Selectable* firstReachableSelectable();
    void sortCanvases();
    void recordTouch(const QueuedInput& in);
    // Hit testing on the current layout (processInput lays out once at its start).
    void collect(const glm::vec2& screen, std::vector<SceneObject*>& out);
    SceneObject* topmost(const glm::vec2& screen);

    World& world_;
    glm::vec2 screenSize_{1280.0f, 720.0f};
    std::vector<QueuedInput> queue_;
    std::vector<QueuedInput> processing_;
    std::vector<PointerSlot> pointers_;
    std::vector<Touch> touches_;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> sorted_;
    std::vector<Selectable*> selectables_;
    std::vector<IPointerRaycaster*> raycasters_;
    std::vector<SceneObject*> hits_;
    Ref<SceneObject> selected_;
    bool keysLead_ = false;
    bool selecting_ = false;
    uint64_t nextCanvasOrder_ = 0;
};

}  // namespace sb

#include "engine/ui/event_system_dispatch.hpp"  // IWYU pragma: export
