// What the event system hands to interface handlers: the pointer (touch or mouse) with its press,
// drag and current positions, and the small handler interfaces that components implement to hear
// about pointer, selection and navigation events. A component declares each interface it implements
// in describe() with `implements<I>()`; the event system finds it with `getInterface<I>()`.
//
// Positions are screen pixels with the origin at the bottom-left corner and y up, the same space the
// canvases of the screen use for their world coordinates.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/ref.hpp"

namespace sb {

class SceneObject;

// What a pointer did, as a host reports it.
enum class PointerPhase { Down, Move, Up, Cancel };

// The events an interface element can receive; event triggers in scene data name them.
enum class UiEventKind {
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Select,
    Deselect,
    Submit,
    Cancel,
    Move,
};

enum class MoveDirection { None, Left, Up, Right, Down };

// One pointer (a finger, or the mouse) as the event system tracks it from press to release.
struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.0f};          // now
    glm::vec2 delta{0.0f};             // since the previous event of this pointer
    glm::vec2 pressPosition{0.0f};     // where it went down
    Ref<SceneObject> pointerEnter;     // the topmost touch target under the pointer now (may be null)
    Ref<SceneObject> rawPointerPress;  // the touch target it went down on
    Ref<SceneObject> pointerPress;     // the object that took the press (and may take the click)
    Ref<SceneObject> pointerDrag;      // the object that takes the drag, if any
    bool dragging = false;
    bool eligibleForClick = false;
    // Cleared by a handler that wants the drag to start at the first movement (a slider).
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0.0;  // real time of the last press
};

// A navigation or submit event for the selected element.
struct AxisEvent {
    MoveDirection direction = MoveDirection::None;
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(PointerEvent& event) = 0;
};

class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(PointerEvent& event) = 0;
};

// Called when a pointer is released over the object it pressed, without having dragged.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(PointerEvent& event) = 0;
};

// Called on press for the object that would take a drag (scroll views stop their coasting here).
class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void onInitializePotentialDrag(PointerEvent& event) = 0;
};

class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(PointerEvent& event) = 0;
};

// Only objects implementing this take drags; begin and end handlers alone do not start one.
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(PointerEvent& event) = 0;
};

class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(PointerEvent& event) = 0;
};

class ISelectHandler {
  public:
    virtual ~ISelectHandler() = default;
    virtual void onSelect() = 0;
};

class IDeselectHandler {
  public:
    virtual ~IDeselectHandler() = default;
    virtual void onDeselect() = 0;
};

class ISubmitHandler {
  public:
    virtual ~ISubmitHandler() = default;
    virtual void onSubmit() = 0;
};

class ICancelHandler {
  public:
    virtual ~ICancelHandler() = default;
    virtual void onCancel() = 0;
};

class IMoveHandler {
  public:
    virtual ~IMoveHandler() = default;
    virtual void onMove(AxisEvent& event) = 0;
};

// Lets a component that implements many handlers (an event trigger) say which events it really
// wants, so that, say, a trigger with only a pointer-down entry does not swallow drags.
class IUiEventFilter {
  public:
    virtual ~IUiEventFilter() = default;
    virtual bool wantsEvent(UiEventKind kind) const = 0;
};

}  // namespace sb
