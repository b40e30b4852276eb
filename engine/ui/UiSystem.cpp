/*
 * Drives the interface for a world: pointer events, canvas layout and drawing. PointerEvents lets
 * the event system process input and then sends mouse hooks to the scene object under the pointer.
 * Draw populates each drawn graphic into a mesh and passes its quads to the overlay, then runs the
 * GUI pass, in which OnGUI calls reach the same overlay through guiTarget. Drawers enter and leave
 * a process-wide list in their constructor and destructor, and each pass picks out those belonging
 * to this world's scene.
 */
#include "engine/ui/UiSystem.h"

#include <stdexcept>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUnits.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPlatform.h"

namespace engine {

namespace {
// Where GUI calls draw while the GUI pass runs (nullptr outside it).
struct GuiTarget {
    Overlay2D* overlay = nullptr;
    float screenHeight = 0.0f;
};
// RunGuiPass fills this before the OnGUI calls and clears it after them; GUI::Label takes no
// overlay and finds it here.
GuiTarget guiTarget;

// A null transform means the quad is already in screen pixels, as GUI::Label's are. The given
// alpha multiplies the colour's own: 0.5 under 0.5 draws at 0.25.
void Emit(Overlay2D& overlay, const UiQuad& quad, const Transform* transform, float alpha) {
    OverlayVertex corners[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = quad.position[i];
        const Vector3 world = transform ? transform->TransformPoint(Vector3(p.x, p.y, 0.0f))
                                        : Vector3(p.x, p.y, 0.0f);
        Color color = quad.color;
        color.a *= alpha;
        corners[i] = OverlayVertex{Vector2(world.x, world.y), quad.uv[i], color};
    }
    overlay.AddQuad(corners, quad.texture);
}

void EmitWorld(Overlay2D& overlay, const UiQuad& quad, const Transform& transform, float alpha) {
    Vector3 corners[4];
    Vector2 uv[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] =
            transform.TransformPoint(Vector3(quad.position[i].x, quad.position[i].y, 0.0f));
        uv[i] = quad.uv[i];
    }
    Color color = quad.color;
    color.a *= alpha;
    overlay.AddWorldQuad(corners, uv, color, quad.texture);
}

// Keeps at most one clip rectangle open, switching only when it changes.
class ClipState {
public:
    explicit ClipState(Overlay2D& overlay) : overlay_(overlay) {}
    // Closes a rectangle left open, so pushes and pops balance when the unit is done.
    ~ClipState() { Set(false, Rect()); }
    void Set(bool on, const Rect& rect) {
        if (on == on_ && (!on || rect == rect_)) {
            return;
        }
        // The old rectangle goes before the new one comes, so they never nest.
        if (on_) {
            overlay_.PopClipRect();
        }
        if (on) {
            overlay_.PushClipRect(rect);
        }
        on_ = on;
        rect_ = rect;
    }

private:
    Overlay2D& overlay_;
    bool on_ = false;
    Rect rect_;
};

void DrawUnit(Overlay2D& overlay, const CanvasUnit& unit) {
    ClipState clip(overlay);
    UiMesh mesh;
    for (const UiItem& item : unit.items) {
        if (!item.drawn) {
            continue;
        }
        Graphic& graphic = *item.graphic;
        // One mesh serves the whole unit; without clearing, the quads of earlier graphics would be
        // drawn again.
        mesh.Clear();
        Scene::Call(graphic, "Populate", [&] { graphic.Populate(mesh); });
        const float alpha = CanvasGroup::AlphaAt(graphic);
        if (unit.worldSpace) {
            for (const UiQuad& quad : mesh.quads()) {
                EmitWorld(overlay, quad, graphic.transform(), alpha);
            }
            continue;
        }
        clip.Set(item.clipped, item.clip);
        for (const UiQuad& quad : mesh.quads()) {
            Emit(overlay, quad, &graphic.transform(), alpha);
        }
    }
}

// Every drawer alive, in order of creation.
std::vector<IGuiDrawer*>& Drawers() {
    // Built at first use, so a drawer constructed during static initialisation finds it ready. The
    // pointers do not own.
    static std::vector<IGuiDrawer*> drawers;
    return drawers;
}

std::vector<IGuiDrawer*> GuiDrawers(const Scene& scene) {
    std::vector<IGuiDrawer*> drawers;
    for (IGuiDrawer* drawer : Drawers()) {
        // The list spans scenes, and a drawer need not be a component; attached() is asked before
        // scene() is used.
        const auto* component = dynamic_cast<const Component*>(drawer);
        if (component && component->attached() && &component->scene() == &scene &&
            component->isActiveAndEnabled()) {
            drawers.push_back(drawer);
        }
    }
    return drawers;
}
} // namespace

UiSystem& UiSystem::Current() {
    return World::Current().GetOrAddSystem<UiSystem>();
}

void UiSystem::PointerEvents(World& world) {
    if (EventSystem* events = EventSystem::current()) {
        Scene::Call(*events, "Process",
                    [&] { events->Process(world.input(), world.time().unscaledTime); });
    }
    ProcessColliderPresses(world);
}

// A press is remembered in pressed_ until release, so OnMouseUp goes to the object that got
// OnMouseDown even if the pointer has moved off it.
void UiSystem::ProcessColliderPresses(World& world) {
    const InputState& input = world.input();
    auto notify = [](SceneObject& object, void (Component::*hook)(), const char* name) {
        // A copy: a handler may add or remove components.
        std::vector<Ref<Component>> components;
        for (const auto& component : object.components()) {
            components.emplace_back(component.get());
        }
        for (const Ref<Component>& ref : components) {
            // Checked at each step, as an earlier handler may have destroyed or disabled this
            // component.
            if (Component* c = ref.get(); c && c->isActiveAndEnabled()) {
                Scene::Call(*c, name, [&] { (c->*hook)(); });
            }
        }
    };
    if (input.GetPrimaryPointerDown()) {
        // A press that hits nothing must not leave the previous object waiting for a release.
        pressed_.Reset();
        if (Camera* camera = Camera::main()) {
            const Vector2 pointer = input.primaryPointerPosition();
            const Ray ray = camera->ScreenPointToRay(Vector3(pointer.x, pointer.y, 0.0f));
            RaycastHit hit;
            // Only layers in both masks can be hit: 0111 and 1101 leave 0101.
            const std::uint32_t mask =
                static_cast<std::uint32_t>(camera->cullingMask) & Physics::DefaultRaycastLayers;
            if (Physics::Raycast(ray, hit, camera->farClipPlane, mask) && hit.transform) {
                pressed_ = Ref<SceneObject>(&hit.transform->sceneObject());
                notify(*pressed_, &Component::OnMouseDown, "OnMouseDown");
            }
        }
    }
    if (input.GetPrimaryPointerUp()) {
        if (SceneObject* object = pressed_.get()) {
            pressed_.Reset();
            notify(*object, &Component::OnMouseUp, "OnMouseUp");
        }
    }
}

void UiSystem::AfterLateUpdate(World& world) {
    UpdateCanvasLayout(world.scene());
}

void UiSystem::Draw(Overlay2D& overlay) {
    for (const CanvasUnit& unit : CollectCanvasUnits(world_.scene())) {
        DrawUnit(overlay, unit);
    }
    RunGuiPass(overlay);
}

void UiSystem::RunGuiPass(Overlay2D& overlay) {
    // Gathered before any OnGUI runs, so a drawer created during the pass waits for the next.
    const std::vector<IGuiDrawer*> drawers = GuiDrawers(world_.scene());
    guiTarget = GuiTarget{&overlay, ui_platform::ScreenSize().y};
    for (IGuiDrawer* drawer : drawers) {
        Scene::Call(dynamic_cast<Component&>(*drawer), "OnGUI", [&] { drawer->OnGUI(); });
    }
    guiTarget = GuiTarget{};
}

void UiSystem::Render(World& world) {
    Draw(world.GetOrAddSystem<RenderSystem>().overlay());
}

IGuiDrawer::IGuiDrawer() {
    // Makes sure the current world has a system to call OnGUI; without a world, the drawer is only
    // listed.
    if (World* world = World::CurrentOrNull()) {
        world->GetOrAddSystem<UiSystem>();
    }
    Drawers().push_back(this);
}

IGuiDrawer::~IGuiDrawer() {
    std::erase(Drawers(), this);
}

void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
    if (!guiTarget.overlay) {
        throw std::logic_error("GUI::Label may only be called from OnGUI");
    }
    TextSettings settings;
    settings.font = &Font::Default(style.bold);
    // unitsPerPixel stays at 1, so font sizes here are screen pixels.
    settings.pixelSize = std::max(1, style.fontSize);
    settings.alignment = style.alignment;
    settings.wrap = style.wordWrap;
    settings.color = style.color;
    // Top-left rectangles become bottom-left ones.
    const Rect area(position.x, guiTarget.screenHeight - position.y - position.height,
                    position.width, position.height);
    UiMesh mesh;
    LayoutText(text, area, settings, mesh);
    for (const UiQuad& quad : mesh.quads()) {
        Emit(*guiTarget.overlay, quad, nullptr, 1.0f);
    }
}

} // namespace engine
