/*
 * Renders one template at a time into a small bitmap with transparent surroundings. The window and
 * the light objects are set up once in the constructor and reused by each Paint call, which builds
 * a temporary world around them. Paint depends on its order: the thing is turned and stripped of
 * extras before it is measured, the bounds place the camera, and the camera's distance sets the
 * shadow range. The oversized image is then averaged down.
 */
#include "apps/card-art/CardPainter.h"

#include <algorithm>
#include <stdexcept>

#include "apps/card-art/CardFraming.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/Template.h"
#include "engine/core/AssetPaths.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "sandbox/world/Unit.h"

namespace card_art {

namespace {

constexpr const char* kPlayfield = "scenes/playfield.json";
constexpr float kFieldOfView = 30.0f; // degrees; narrow, so boxes keep their shape
// Characters stand facing the viewer; props are seen a little more from above.
// The camera sits on the sun's side, so the faces it shows are lit.
constexpr CardView kCharacterView{{8.0f, -22.0f}, 0.92f};
constexpr CardView kPropView{{24.0f, -34.0f}, 0.86f};

std::unique_ptr<engine::SdlWindow> OpenContext() {
    engine::WindowOptions options;
    options.title = "card-art";
    options.width = CardPainter::kSize;
    options.height = CardPainter::kSize;
    options.resizable = false;
    options.offscreen = true;
    try {
        return std::make_unique<engine::SdlWindow>(options);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string("no GL context: ") + error.what());
    }
}

// The playfield's objects that carry a light, unparented, as a scene file.
nlohmann::json SunDocument() {
    const nlohmann::json playfield =
        engine::SceneFile::Parse(engine::AssetPaths::Resolve(kPlayfield), kPlayfield);
    nlohmann::json objects = nlohmann::json::array();
    // A missing list reads as an empty one, so an object without components is passed over and a
    // playfield without objects ends at the throw below.
    for (const nlohmann::json& object : playfield.value("objects", nlohmann::json::array())) {
        const auto& components = object.value("components", nlohmann::json::array());
        if (std::any_of(components.begin(), components.end(),
                        [](const nlohmann::json& c) { return c.value("type", "") == "Light"; })) {
            nlohmann::json sun = object;
            // The parent may not be among the objects kept, and a reference to it would then lead
            // nowhere in the new scene.
            sun.erase("parent");
            objects.push_back(sun);
        }
    }
    if (objects.empty()) {
        throw std::runtime_error(std::string(kPlayfield) + " has no light");
    }
    return {{"objects", objects}};
}

// World-space menus and effects belong to the thing's play, not its picture.
void SwitchOffExtras(engine::SceneObject& thing) {
    // Switching off the canvas's object takes its child panels and labels with it. An effect loses
    // just its own component, so whatever else sits on that object still draws.
    for (engine::Canvas* canvas : thing.GetComponentsInChildren<engine::Canvas>()) {
        canvas->sceneObject().SetActive(false);
    }
    for (engine::ParticleSystem* effect : thing.GetComponentsInChildren<engine::ParticleSystem>()) {
        effect->SetEnabled(false);
    }
}

engine::Bounds DrawnBounds(const engine::SceneObject& thing) {
    const auto renderers = thing.GetComponentsInChildren<engine::Renderer>();
    // The box starts from a renderer that really draws. Starting from an empty box at the origin
    // would stretch the bounds of a thing that spans y 1 to 2 down to 0.
    auto drawn = std::find_if(renderers.begin(), renderers.end(),
                              [](const engine::Renderer* r) { return r->isActiveAndEnabled(); });
    if (drawn == renderers.end()) {
        throw std::runtime_error("the template draws nothing");
    }
    engine::Bounds bounds = (*drawn)->bounds();
    for (const engine::Renderer* renderer : renderers) {
        if (renderer->isActiveAndEnabled()) {
            bounds.Encapsulate(renderer->bounds());
        }
    }
    return bounds;
}

engine::Camera& AddCamera(engine::World& world, const engine::Bounds& bounds, bool character) {
    auto& camera = world.scene().CreateObject("Card Camera").AddComponent<engine::Camera>();
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    // Zero alpha in the clear colour is what lets Downsample tell uncovered pixels from drawn
    // ones.
    camera.backgroundColor = engine::Color(0, 0, 0, 0);
    // Must be set before FrameBounds, which works out the camera's distance from it.
    camera.fieldOfView = kFieldOfView;
    const int side = CardPainter::kSize * CardPainter::kSupersample;
    camera.targetTexture = engine::RenderTexture::Create(side, side);
    FrameBounds(camera, bounds, character ? kCharacterView : kPropView);
    return camera;
}

} // namespace

// Members are initialised in declaration order, so a missing GL context is reported before the
// playfield is read.
CardPainter::CardPainter() : window_(OpenContext()), sunDocument_(SunDocument()) {}

engine::Bitmap CardPainter::Paint(const std::string& templatePath) {
    const engine::Ref<engine::Template> original = engine::Template::Load(templatePath);
    engine::World world;
    engine::SceneFile::Build(world.scene(), sunDocument_, kPlayfield);
    engine::SceneObject& thing = engine::Instantiate(*original);
    // A Unit on the root marks a character and picks both the turn and the view. The quarter turn
    // cancels the opposite one BuildCharacter puts on its rig, leaving the face towards -z, where
    // the camera stands.
    const bool character = thing.GetComponent<sandbox::Unit>() != nullptr;
    if (character) {
        // Turned as the character creator turns them: towards the viewer.
        thing.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    }
    SwitchOffExtras(thing);
    const engine::Bounds bounds = DrawnBounds(thing);
    engine::Camera& camera = AddCamera(world, bounds, character);

    auto& render = world.GetOrAddSystem<engine::RenderSystem>();
    // Shadows only need to cover the thing: a small box gives sharp ones.
    render.shadowDistance = 2.0f * (camera.transform().position() - bounds.center).magnitude() +
                            bounds.size().magnitude();
    render.AttachGraphics();
    render.RenderCamera(camera);
    // Read back before the detach; the world and its render target end with this call, so the
    // pixels have to be copied out here.
    const engine::Bitmap image = render.ReadPixels(*camera.targetTexture);
    render.DetachGraphics();
    return Downsample(image, kSupersample);
}

engine::Bitmap Downsample(const engine::Bitmap& image, int factor) {
    // Testing factor < 1 first also keeps a zero factor away from the modulo.
    if (factor < 1 || image.width % factor != 0 || image.height % factor != 0) {
        throw std::invalid_argument("factor must be >= 1 and divide the image's sides");
    }
    engine::Bitmap small(image.width / factor, image.height / factor, engine::Color32(0, 0, 0, 0));
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const engine::Color32& p = image.At(x * factor + dx, y * factor + dy);
                    sum[0] += p.r;
                    sum[1] += p.g;
                    sum[2] += p.b;
                    sum[3] += p.a;
                }
            }
            // Also keeps the division by sum[3] below from dividing by zero.
            if (sum[3] == 0) {
                continue; // stays transparent black
            }
            // Dividing by summed alpha undoes the premultiplication, rounded to nearest. With
            // factor 4 and 8 of 16 pixels opaque red, red and alpha both sum to 2040, giving red
            // 255 and alpha 128. The clamp matters when colour exceeds coverage: a red sum of 2100
            // would give 263, which wraps to 7 in a byte.
            const auto straight = [&](int channel) {
                return static_cast<std::uint8_t>(
                    std::min(255, (sum[channel] * 255 + sum[3] / 2) / sum[3]));
            };
            small.At(x, y) = engine::Color32(
                straight(0), straight(1), straight(2),
                static_cast<std::uint8_t>((sum[3] + factor * factor / 2) / (factor * factor)));
        }
    }
    return small;
}

} // namespace card_art
