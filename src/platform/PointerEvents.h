#pragma once
// Pointer event data and the handler interfaces a component implements to receive them.
// An event goes to the first component on the hit object or its ancestors that handles it.
#include "platform/Math.h"
#include "platform/Object.h"

namespace lm {

class GameObject;

struct PointerEventData {
    Vec2 position;                        // world space
    Vec2 pressPosition;                   // world space, where the pointer went down
    Vec2 delta;                           // world space, since the last event
    WeakRef<GameObject> pointerPress;     // the object that took the press
    WeakRef<GameObject> pointerDrag;      // the object that takes the drag
    WeakRef<GameObject> pointerEnter;     // the object under the pointer
    WeakRef<GameObject> rawPointerPress;  // the hit object at press, before bubbling
    bool dragging = false;
    bool eligibleForClick = false;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IDropHandler {
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};

}  // namespace lm
