// character-templates write: rebuilds assets/templates/{Pilkin,Apple,Corn}.json
// from the character builder, so the three stay consistent.
// character-templates shot <out.png>: the three templates side by side on a
// floor after a second of play, rendered offscreen.

#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "apps/character-templates/CharacterBuilder.h"
#include "apps/runner/CommandLine.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/Template.h"
#include "engine/core/AssetPaths.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/platform/SdlWindow.h"
#include "engine/puppet/RegisterPuppetTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RegisterUiTypes.h"
#include "sandbox/RegisterSandboxTypes.h"

namespace {

// The order here is both the order the files are written in and the order of the characters along
// x in the picture.
constexpr sandbox::TypeRagdoll kKinds[] = {sandbox::TypeRagdoll::Pilkin,
                                           sandbox::TypeRagdoll::Apple, sandbox::TypeRagdoll::Corn};

// Every type the character templates name.
void RegisterTypes() {
    // Runs before either command does its work, because building a character and loading its
    // template both depend on these component types.
    engine::RegisterPhysicsTypes();
    engine::RegisterRenderTypes();
    engine::RegisterPuppetTypes();
    engine::RegisterUiTypes();
    engine::RegisterAnimTypes();
    sandbox::RegisterSandboxTypes();
}

// Both commands take the path from here, so shot loads the very files that write produces. The
// name is relative to the asset root.
std::string TemplatePath(sandbox::TypeRagdoll kind) {
    return "templates/" + std::string(sandbox::TypeRagdollName(kind)) + ".json";
}

void WriteTemplates() {
    for (const sandbox::TypeRagdoll kind : kKinds) {
        // A new world for each kind means a character is built in an empty scene, with nothing
        // left over from the one before.
        engine::World world;
        engine::SceneObject& root =
            character_templates::BuildCharacter(world.scene(), character_templates::LookOf(kind));
        const auto file = engine::AssetPaths::Resolve(TemplatePath(kind));
        // The stream is a temporary: it truncates the old file and closes at the end of this
        // statement, so the text is flushed before the path is printed.
        std::ofstream(file) << engine::SceneFile::ToText(engine::SceneFile::Write({&root}));
        std::cout << file.string() << "\n";
    }
}

// The position is the box's centre and the size becomes the scale of a cube. The floor, centred at
// y = -0.5 and 1 high, therefore has its top at y = 0, where the characters' feet are.
void AddBox(engine::World& world, const char* name, const engine::Vector3& at,
            const engine::Vector3& size, const engine::Color& color) {
    auto& box = world.scene().CreateObject(name);
    box.SetTag("Background");
    box.transform().SetPosition(at);
    box.transform().SetLocalScale(size);
    box.AddComponent<engine::BoxCollider>();
    box.AddComponent<engine::MeshFilter>().sharedMesh = engine::Mesh::CreateBuiltin("cube");
    // Each box gets its own material, so setting one colour does not tint the other box.
    auto material = engine::Material::Create();
    material->color = color;
    box.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
}

void Shot(const std::string& out) {
    engine::World world;
    AddBox(world, "Floor", {0, -0.5f, 0}, {30, 1, 8}, {0.42f, 0.62f, 0.33f, 1});
    AddBox(world, "Backdrop", {0, 4, 3}, {30, 10, 0.5f}, {0.62f, 0.8f, 0.93f, 1});
    auto& eye = world.scene().CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0, 1.25f, -4.6f});
    eye.transform().SetEulerAngles({6, 0, 0});
    eye.AddComponent<engine::Camera>().fieldOfView = 45;
    auto& sun = world.scene().CreateObject("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<engine::Light>().shadows = true;
    // The characters stand at x = -1.6, 0 and 1.6, which centres the row on the camera at x = 0.
    float x = -1.6f;
    for (const sandbox::TypeRagdoll kind : kKinds) {
        const auto original = engine::Template::Load(TemplatePath(kind));
        // The quarter turn makes the characters face -z, towards the camera at z = -4.6.
        engine::Instantiate(*original, {x, 0, 0}, engine::Quaternion::Euler({0, 90, 0}));
        x += 1.6f;
    }
    engine::WindowOptions options;
    options.width = 960;
    options.height = 540;
    options.resizable = false;
    options.offscreen = true;
    engine::SdlWindow window(options);
    // The size comes from the window's drawable rather than from the options, since the two can
    // differ on scaled displays.
    world.screen().width = window.drawableWidth();
    world.screen().height = window.drawableHeight();
    auto& render = world.GetOrAddSystem<engine::RenderSystem>();
    // Needs the window to exist already, because the window provides the graphics the renderer
    // attaches to.
    render.AttachGraphics();
    // 60 steps of 1/60 s make one second of play, so the puppets have moved before the picture is
    // taken.
    world.Step(60, 1.0f / 60.0f);
    render.SaveScreenshot(out);
    // Locals are destroyed in reverse order, so the window goes before the world and its render
    // system. Detaching here releases the graphics while the window is still alive.
    render.DetachGraphics();
}

} // namespace

int main(int argc, char** argv) {
    runner::CommandLine commandLine("character-templates");
    commandLine.Positionals("write | shot <out.png>", 1, 2,
                            "write the three character templates, or draw them into a PNG");
    std::vector<std::string> arguments;
    try {
        arguments = commandLine.Parse({argv + 1, argv + argc}).positionals;
        // The word count alone would also admit shot without a file or write with one, so each
        // command is matched with its exact count.
        const bool known = (arguments[0] == "write" && arguments.size() == 1) ||
                           (arguments[0] == "shot" && arguments.size() == 2);
        if (!known) {
            throw std::invalid_argument("expects write or shot <out.png>");
        }
    } catch (const std::invalid_argument& error) {
        std::cerr << "character-templates: " << error.what() << "\n" << commandLine.Usage() << "\n";
        // A bad command line returns 2 and prints the usage; a failure while working returns 1 and
        // prints only the message.
        return 2;
    }
    try {
        RegisterTypes();
        if (arguments[0] == "write") {
            WriteTemplates();
        } else {
            Shot(arguments[1]);
        }
    } catch (const std::exception& error) {
        std::cerr << "character-templates: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
