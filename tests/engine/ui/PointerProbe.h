/*
 * Lets a test check the order in which pointer events reach several objects, since the handlers
 * all append to one list through a single helper and ignore the event's data.
 */
#pragma once
// Records the pointer events its object receives, as "Name:kind" lines in a
// log shared by every probe of a test.

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/EventHandlers.h"

namespace engine::test {

class PointerProbe final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler,
                           public IPointerEnterHandler,
                           public IPointerExitHandler {
public:
    // Not owned: the test keeps the vector alive for as long as events can arrive. While it is
    // null, events are dropped.
    std::vector<std::string>* log = nullptr;

    void OnPointerDown(PointerEventData&) override { Record("down"); }
    void OnPointerUp(PointerEventData&) override { Record("up"); }
    void OnPointerClick(PointerEventData&) override { Record("click"); }
    void OnBeginDrag(PointerEventData&) override { Record("beginDrag"); }
    void OnDrag(PointerEventData&) override { Record("drag"); }
    void OnEndDrag(PointerEventData&) override { Record("endDrag"); }
    void OnPointerEnter(PointerEventData&) override { Record("enter"); }
    void OnPointerExit(PointerEventData&) override { Record("exit"); }

private:
    // The name is read at the time of the event; an object called Item that is pressed adds
    // "Item:down".
    void Record(const char* kind) {
        if (log) {
            log->push_back(sceneObject().name() + ":" + kind);
        }
    }
};

} // namespace engine::test
