/*
 * Assembles a whole character as a scene hierarchy from a set of sizes, shapes and colours.
 * PlanBody lists the body parts with parents ahead of their children, and BuildParts walks that
 * list once, making a physical body and a matching skeleton of plain bones side by side, with a
 * muscle to tie each pair. BuildCharacter puts both under a root that also carries the unit, the
 * menu and the death effect, links the components while the root is inactive, then activates it
 * and runs two authoring passes. Part names and list positions are shared keys between these
 * steps.
 */
#include "apps/character-templates/CharacterBuilder.h"

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/puppet/Puppet.h"
#include "engine/puppet/RigPart.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sandbox/batch/RagdollOperations.h"
#include "sandbox/interface/FaceUI.h"
#include "sandbox/interface/UIMenu.h"
#include "sandbox/interface/UIUnitControll.h"
#include "sandbox/world/IdleSway.h"
#include "sandbox/world/ObjectDestroyer.h"
#include "sandbox/world/Ragdoll.h"
#include "sandbox/world/RagdollComponentAdder.h"
#include "sandbox/world/SkeletonDisconnector.h"
#include "sandbox/world/SkeletonPilkin.h"
#include "sandbox/world/Unit.h"

namespace character_templates {
namespace {

using engine::Color;
using engine::Vector3;

// One body part and the colour of its meshes.
struct PartPlan {
    // Its parent is an index into the plan list, negative for the root. The pelvis leaves it
    // unset, so the default in RigPart has to be negative.
    engine::RigPart part;
    Color color;
};

// Lays out the standing body in one frame with the soles at y = 0; centres and anchors are
// positions in that frame, not offsets from the parent. With legLength 0.8 and torsoHeight 0.5,
// pelvisTop is 0.95, chestTop 1.45 and headBase 1.48.
std::vector<PartPlan> PlanBody(const CharacterLook& look) {
    const float legs = look.legLength;
    // Matches the pelvis box below: 0.2 high and centred at legs + 0.05, it reaches from legs -
    // 0.05, overlapping the thighs a little, up to legs + 0.15.
    const float pelvisTop = legs + 0.15f;
    const float chestTop = pelvisTop + look.torsoHeight;
    const float headBase = chestTop + 0.03f;
    const float headCenter =
        headBase + (look.headShape == Shape::Capsule ? look.headHeight / 2 : look.headRadius);
    // What size means depends on the shape: full sides for a box, the radius in x for a sphere,
    // radius in x and height in y for a capsule. AddShape reads it the same way. A round chest
    // takes its radius from torsoHeight, so torsoWidth then affects just the pelvis and the
    // spacing of arms and hips.
    const Vector3 chestSize =
        look.chestShape == Shape::Box      ? Vector3(look.torsoWidth, look.torsoHeight, 0.22f)
        : look.chestShape == Shape::Sphere ? Vector3(look.torsoHeight / 2, 0, 0)
                                           : Vector3(look.torsoWidth / 2, look.torsoHeight, 0);
    // A head that is not a capsule is sized as a sphere, with y and z left at zero.
    const Vector3 headSize = look.headShape == Shape::Capsule
                                 ? Vector3(look.headRadius, look.headHeight, 0)
                                 : Vector3(look.headRadius, 0, 0);
    std::vector<PartPlan> parts;
    parts.push_back({{.name = "Pelvis",
                      .shape = Shape::Box,
                      .size = {look.torsoWidth * 0.85f, 0.2f, 0.2f},
                      .center = {0, legs + 0.05f, 0},
                      .pinWeight = 0.5f},
                     look.limbs});
    // The chest must stay at index 1 and the pelvis at 0, because the head, upper arms and thighs
    // name those numbers as their parents. A part inserted ahead of them would hang limbs on the
    // wrong body.
    parts.push_back({{.name = "Chest",
                      .parent = 0,
                      .shape = look.chestShape,
                      .size = chestSize,
                      .center = {0, pelvisTop + look.torsoHeight / 2, 0},
                      .anchor = {0, pelvisTop, 0},
                      .strength = 350,
                      .pinWeight = 0.5f,
                      .range = {.lowX = -20, .highX = 45, .y = 30, .z = 20}},
                     look.body});
    parts.push_back({{.name = "Head",
                      .parent = 1,
                      .shape = look.headShape,
                      .size = headSize,
                      .center = {0, headCenter, 0},
                      .anchor = {0, chestTop + 0.01f, 0},
                      .strength = 60,
                      .range = {.lowX = -40, .highX = 40, .y = 45, .z = 30}},
                     look.skin});
    const float armRadius = look.limbRadius * 0.8f;
    const float upper = look.armLength * 0.52f;
    const float lower = look.armLength * 0.48f;
    const float shoulder = chestTop - 0.06f;
    for (const float side : {-1.0f, 1.0f}) {
        // The names are more than labels: DecoratePart, IsLeg and the muscle loop in
        // BuildCharacter pick parts by these prefixes and suffixes. The negative x side is the
        // left one.
        const std::string suffix = side < 0 ? ".L" : ".R";
        // Leaves a gap of 0.02 between the arm and the torso's nominal side. With torsoWidth 0.4
        // and limbRadius 0.05, armRadius is 0.04 and x is 0.26, so the arm's inner edge is at
        // 0.22.
        const float x = side * (look.torsoWidth / 2 + armRadius + 0.02f);
        // Taken before the push, so it is the index the upper arm is about to get: 3 on the left,
        // 5 on the right. The lower arm needs it as its parent.
        const int upperArm = static_cast<int>(parts.size());
        parts.push_back({{.name = "UpperArm" + suffix,
                          .parent = 1,
                          .shape = Shape::Capsule,
                          .size = {armRadius, upper, 0},
                          .center = {x, shoulder - upper / 2, 0},
                          .anchor = {x, shoulder - 0.02f, 0},
                          .strength = 80,
                          .range = {.lowX = -150, .highX = 50, .y = 45, .z = 80}},
                         look.body});
        // The elbow names just a negative x limit and the knee below just a positive one, so the
        // two bend in opposite directions.
        parts.push_back({{.name = "LowerArm" + suffix,
                          .parent = upperArm,
                          .shape = Shape::Capsule,
                          .size = {armRadius * 0.9f, lower, 0},
                          .center = {x, shoulder - upper - lower / 2, 0},
                          .anchor = {x, shoulder - upper, 0},
                          .strength = 50,
                          .range = {.lowX = -140}},
                         look.limbs});
    }
    // Keeps the legs under narrow bodies and stops them spreading on wide ones: a torsoWidth of
    // 0.3 gives 0.09, while 0.5 would give 0.15 and is held at 0.12.
    const float hip = std::min(0.12f, look.torsoWidth * 0.3f);
    for (const float side : {-1.0f, 1.0f}) {
        const std::string suffix = side < 0 ? ".L" : ".R";
        const int thigh = static_cast<int>(parts.size());
        parts.push_back({{.name = "Thigh" + suffix,
                          .parent = 0,
                          .shape = Shape::Capsule,
                          .size = {look.limbRadius, legs / 2, 0},
                          .center = {side * hip, legs * 0.75f, 0},
                          .anchor = {side * hip, legs - 0.02f, 0},
                          .strength = 400,
                          .range = {.lowX = -100, .highX = 30, .y = 30, .z = 40}},
                         look.limbs});
        parts.push_back({{.name = "Shin" + suffix,
                          .parent = thigh,
                          .shape = Shape::Capsule,
                          .size = {look.limbRadius * 0.85f, legs / 2, 0},
                          .center = {side * hip, legs * 0.25f, 0},
                          .anchor = {side * hip, legs / 2, 0},
                          .strength = 350,
                          .range = {.highX = 140}},
                         look.limbs});
    }
    return parts;
}

engine::Ref<engine::Material> Paint(const Color& color) {
    // Each mesh gets a material of its own, so changing one colour later does not tint the other
    // meshes.
    auto material = engine::Material::Create();
    material->color = color;
    return material;
}

// A mesh child of `parent`: a built-in primitive at a local pose and scale.
engine::SceneObject& AddMesh(engine::SceneObject& parent, const std::string& name, const char* mesh,
                             const nlohmann::json& params, const Color& color, const Vector3& at,
                             const Vector3& scale = Vector3::one(),
                             const Vector3& euler = Vector3::zero()) {
    auto& object = parent.scene().CreateObject(name, &parent.transform());
    object.transform().SetLocalPosition(at);
    object.transform().SetLocalEulerAngles(euler);
    object.transform().SetLocalScale(scale);
    object.AddComponent<engine::MeshFilter>().sharedMesh =
        engine::Mesh::CreateBuiltin(mesh, params);
    object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(Paint(color));
    return object;
}

// The part's collider and a mesh of the same shape.
void AddShape(engine::SceneObject& object, const PartPlan& plan) {
    const engine::RigPart& part = plan.part;
    engine::AddRigCollider(object, part);
    switch (part.shape) {
    case Shape::Box:
        // The cube gets its size through scale, while the rounded shapes get theirs as mesh
        // parameters, which keeps the capsule's caps round. The scale goes on the mesh child, not
        // on the part, so the limbs and details parented to the part do not inherit it.
        AddMesh(object, "Mesh", "cube", {}, plan.color, {}, part.size);
        break;
    case Shape::Capsule:
        AddMesh(object, "Mesh", "capsule", {{"radius", part.size.x}, {"height", part.size.y}},
                plan.color, {});
        break;
    case Shape::Sphere:
        AddMesh(object, "Mesh", "sphere", {{"radius", part.size.x}}, plan.color, {});
        break;
    }
}

// Eyes, mouth and the details that make each kind recognisable, on the head part.
void DecorateHead(engine::SceneObject& head, const CharacterLook& look) {
    // Positions here are relative to the head's centre and mostly in multiples of its radius, so
    // the face grows with the head. The face is on the -z side.
    const float r = look.headRadius;
    const float eyeY = look.headShape == Shape::Capsule ? look.headHeight * 0.18f : r * 0.15f;
    const Color white{0.98f, 0.98f, 0.96f, 1};
    const Color ink{0.08f, 0.08f, 0.1f, 1};
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * r * 0.38f;
        // The depths are staggered so that each layer shows: the eyeball reaches 0.8r + 0.24r =
        // 1.04r forward and the pupil 0.99r + 0.12r = 1.11r.
        AddMesh(head, "Eye", "sphere", {{"radius", r * 0.24f}}, white, {x, eyeY, -r * 0.8f});
        AddMesh(head, "Pupil", "sphere", {{"radius", r * 0.12f}}, ink, {x, eyeY, -r * 0.99f});
    }
    // On a round head the mouth sits 0.27r below the centre, where the surface is about 0.96r out;
    // the front of the cube at 0.98r just clears it.
    AddMesh(head, "Mouth", "cube", {}, ink, {0, eyeY - r * 0.42f, -r * 0.93f},
            {r * 0.55f, r * 0.08f, r * 0.1f});
    const float top = look.headShape == Shape::Capsule ? look.headHeight / 2 : r;
    switch (look.kind) {
    case sandbox::TypeRagdoll::Pilkin:
        AddMesh(head, "Tuft", "sphere", {{"radius", r * 0.35f}}, {0.45f, 0.27f, 0.14f, 1},
                {0, top * 0.92f, r * 0.1f}, {1.4f, 0.55f, 1.1f});
        for (const float side : {-1.0f, 1.0f}) {
            AddMesh(head, "Cheek", "sphere", {{"radius", r * 0.16f}}, {1.0f, 0.6f, 0.58f, 1},
                    {side * r * 0.6f, eyeY - r * 0.35f, -r * 0.72f}, {1, 0.7f, 0.5f});
        }
        break;
    case sandbox::TypeRagdoll::Apple:
        // Centred 0.05 above the crown with half its height, 0.08, below that, so about 0.03 sinks
        // into the head and the tilt opens no gap.
        AddMesh(head, "Stem", "cylinder", {{"radius", 0.018f}, {"height", 0.16f}},
                {0.4f, 0.25f, 0.1f, 1}, {0, top + 0.05f, 0}, Vector3::one(), {0, 0, 12});
        AddMesh(head, "Leaf", "sphere", {{"radius", 0.07f}}, {0.3f, 0.7f, 0.22f, 1},
                {0.07f, top + 0.08f, 0}, {1.4f, 0.35f, 0.8f}, {0, 0, -25});
        break;
    case sandbox::TypeRagdoll::Corn:
        // Kernel rows below the face, and the husk peeled back around the cob's base.
        for (const float row : {0.0f, 1.0f, 2.0f}) {
            // The rows lie 0.06, 0.13 and 0.20 of the head's height below its centre.
            AddMesh(head, "Kernels", "cube", {}, {0.9f, 0.62f, 0.08f, 1},
                    {0, -look.headHeight * (0.06f + 0.07f * row), -r * 0.98f},
                    {r * 1.3f, 0.02f, 0.02f});
        }
        // Side flips both the position and the tilt, so the two leaves mirror each other. The
        // third leaf goes behind, at +z, leaving the face free.
        for (const float side : {-1.0f, 1.0f}) {
            AddMesh(head, "Husk", "sphere", {{"radius", 0.2f}}, {0.36f, 0.68f, 0.26f, 1},
                    {side * r * 0.95f, -look.headHeight * 0.3f, r * 0.15f}, {0.28f, 1.0f, 0.85f},
                    {0, 0, -side * 16});
        }
        AddMesh(head, "Husk", "sphere", {{"radius", 0.2f}}, {0.3f, 0.6f, 0.22f, 1},
                {0, -look.headHeight * 0.3f, r * 0.8f}, {0.9f, 1.0f, 0.3f}, {-14, 0, 0});
        break;
    case sandbox::TypeRagdoll::None:
        break;
    }
}

void DecoratePart(engine::SceneObject& object, const engine::RigPart& part,
                  const CharacterLook& look) {
    // Offsets are from the part's centre, so -size.y / 2 is the lower end of a limb. Prefix tests
    // catch the left and right versions alike.
    if (part.name == "Head") {
        DecorateHead(object, look);
    } else if (part.name.starts_with("LowerArm")) {
        AddMesh(object, "Hand", "sphere", {{"radius", part.size.x * 1.5f}}, look.hands,
                {0, -part.size.y / 2, 0});
    } else if (part.name.starts_with("Shin")) {
        // Raising the shoe by half its 0.08 thickness puts the sole level with the shin's lower
        // end, at y = 0 on the standing body. The shift towards -z pushes the toe forward.
        AddMesh(object, "Shoe", "cube", {}, {0.12f, 0.12f, 0.14f, 1},
                {0, -part.size.y / 2 + 0.04f, -0.04f},
                {part.size.x * 2.4f, 0.08f, part.size.x * 3.6f});
    } else if (part.name == "Chest" && look.kind == sandbox::TypeRagdoll::Apple) {
        // These are fixed distances that do not follow the look's sizes, so a chest of another
        // depth needs them adjusted.
        AddMesh(object, "Shine", "sphere", {{"radius", 0.05f}}, {1, 0.6f, 0.6f, 1},
                {-0.1f, 0.1f, -0.22f}, {1, 1.4f, 0.4f});
    } else if (part.name == "Chest" && look.kind == sandbox::TypeRagdoll::Corn) {
        // For a round or capsule chest size.x is a radius, so 2.1 times it is slightly more than
        // the full width and the band stands out by 0.05 of the radius on each side.
        AddMesh(object, "Sash", "cube", {}, {0.36f, 0.68f, 0.26f, 1}, {0, 0, 0},
                {part.size.x * 2.1f, 0.07f, part.size.x * 2.1f}, {0, 0, 25});
    }
}

bool IsLeg(const std::string& part) {
    return part.starts_with("Thigh") || part.starts_with("Shin");
}

// Both lists have one entry per plan, in plan order, so an index means the same part in each. The
// pointers refer to components that belong to the scene's objects.
struct Body {
    std::vector<engine::Rigidbody*> bodies;
    std::vector<engine::Muscle> muscles;
};

// Relies on parents preceding children in the plan: the parent's body and bone are looked up by
// index and must already have been made.
Body BuildParts(engine::SceneObject& puppetHolder, engine::Transform& skeleton,
                const CharacterLook& look) {
    engine::Scene& scene = puppetHolder.scene();
    const std::vector<PartPlan> plans = PlanBody(look);
    Body body;
    std::vector<engine::Transform*> bones;
    for (const PartPlan& plan : plans) {
        const engine::RigPart& part = plan.part;
        const bool root = part.parent < 0;
        // For the root this cast turns a negative number into a huge index, so it may be used only
        // where root has been ruled out.
        const auto parent = static_cast<std::size_t>(part.parent);
        // Subtracting centres is enough because the parts are created without rotation or scale of
        // their own. With legs 0.8 and torso 0.5, the chest at 1.2 under the pelvis at 0.85 gets a
        // local y of 0.35.
        const Vector3 local = root ? part.center : part.center - plans[parent].part.center;
        auto& object = scene.CreateObject(part.name, root ? &puppetHolder.transform()
                                                          : &body.bodies[parent]->transform());
        object.transform().SetLocalPosition(local);
        AddShape(object, plan);
        DecoratePart(object, part, look);
        engine::Rigidbody& rigidbody = engine::AddRigBody(object, part);
        // The joint comes after the part's own rigidbody and links it to the parent's. The root
        // has no parent and so gets no joint.
        if (!root) {
            engine::AddRigJoint(object, part, *body.bodies[parent]);
        }
        body.bodies.push_back(&rigidbody);
        // The bone repeats the part's name and local position under the skeleton, so both
        // hierarchies start in the same pose. It carries no collider or rigidbody.
        auto& bone = scene.CreateObject(part.name, root ? &skeleton : bones[parent]);
        bone.transform().SetLocalPosition(local);
        bones.push_back(&bone.transform());
        // The root gets a muscle too, although it has no joint; leaving it out would shift the
        // indices stored by the disconnector.
        body.muscles.push_back(engine::MakeRigMuscle(part, rigidbody, bone.transform()));
    }
    return body;
}

engine::ParticleSystem& AddDieEffect(engine::SceneObject& root, const CharacterLook& look) {
    auto& object = root.scene().CreateObject("DieVFX", &root.transform());
    object.transform().SetLocalPosition({0, 1, 0});
    auto& effect = object.AddComponent<engine::ParticleSystem>();
    // Nothing plays by itself: the effect waits to be started, then throws 90 particles at time 0
    // and no more, since the steady rate is zero and it does not loop.
    effect.playOnAwake = false;
    effect.looping = false;
    effect.duration = 1.0f;
    effect.rateOverTime = 0;
    effect.bursts = {{0.0f, 90}};
    effect.startLifetime = 0.9f;
    effect.startSpeed = 3.2f;
    effect.startSize = 0.13f;
    effect.startColor = look.juice;
    effect.gravityModifier = 1.0f;
    // Particles in world space stay where they were thrown, even if the character's root moves on.
    effect.simulationSpace = engine::ParticleSpace::World;
    effect.shape = engine::ParticleShape::Sphere;
    effect.shapeRadius = 0.25f;
    effect.colorOverLifetime = true;
    effect.lifetimeStartColor = look.juice;
    // Same colour with zero alpha, so the drops fade out without changing hue.
    effect.lifetimeEndColor = Color(look.juice.r, look.juice.g, look.juice.b, 0);
    return effect;
}

engine::RectTransform& AddRect(engine::SceneObject& parent, const std::string& name,
                               const engine::Vector2& size, const engine::Vector2& at = {}) {
    auto& object = parent.scene().CreateObject(name, &parent.transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.sizeDelta = size;
    rect.anchoredPosition = at;
    return rect;
}

void AddLabel(engine::SceneObject& parent, const std::string& text, const engine::Vector2& size) {
    auto& label = AddRect(parent, "Text", size).sceneObject().AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = 30;
    label.fontStyle = engine::FontStyle::Bold;
    label.alignment = engine::TextAnchor::MiddleCenter;
    // A long name runs past its box on one line instead of wrapping.
    label.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
}

// A small world-space card above the character: its name and a close button.
sandbox::UIMenu& AddMenu(engine::SceneObject& root, engine::Transform& follow,
                         const CharacterLook& look) {
    // Has to sit on the root, because the close button's listener looks for a UIMenu there.
    auto& menu = root.AddComponent<sandbox::UIMenu>();
    auto& canvasRect = AddRect(root, "Menu", {300, 90});
    engine::SceneObject& canvas = canvasRect.sceneObject();
    // Canvas units become world units here: 300 by 90 turns into 1.8 by 0.54.
    canvas.transform().SetLocalScale({0.006f, 0.006f, 0.006f});
    canvas.AddComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
    auto& face = canvas.AddComponent<sandbox::FaceUI>();
    // Follows the pelvis rather than the root, as the body can move away from where the root
    // stands.
    face.TransformObject = &follow;
    face._zeroY = true;
    auto& panel = AddRect(canvas, "Panel", {300, 90});
    panel.sceneObject().AddComponent<engine::Image>().color = {0.106f, 0.149f, 0.192f, 0.88f};
    // The panel spans -150 to 150; the title takes -140 to 60 and the button 70 to 140, which
    // leaves margins of 10 at the sides and between them.
    auto& title = AddRect(panel.sceneObject(), "Title", {200, 90}, {-40, 0});
    AddLabel(title.sceneObject(), std::string(sandbox::TypeRagdollName(look.kind)), {200, 90});
    auto& close = AddRect(panel.sceneObject(), "Button_Close", {70, 70}, {105, 0});
    auto& closeImage = close.sceneObject().AddComponent<engine::Image>();
    closeImage.color = {0.8f, 0.27f, 0.22f, 1};
    auto& button = close.sceneObject().AddComponent<engine::Button>();
    button.targetGraphic = &closeImage;
    // The target is given by component and method name as text, so renaming either one must be
    // repeated here.
    button.onClick.AddBoundListener({&root, "UIMenu", "Close"});
    AddLabel(close.sceneObject(), "X", {70, 70});
    // Starts closed. Just the panel is hidden; the canvas and its FaceUI stay active.
    panel.sceneObject().SetActive(false);
    menu.panel = &panel;
    return menu;
}

} // namespace

engine::SceneObject& BuildCharacter(engine::Scene& scene, const CharacterLook& look) {
    const std::string name(sandbox::TypeRagdollName(look.kind));
    auto& root = scene.CreateObject(name);
    root.SetActive(false); // wire references before any hook runs
    // Repeats PlanBody's stacking, where 0.18 is the 0.15 above the legs plus the 0.03 neck gap,
    // so the two must change together. Legs 0.8, torso 0.5 and a round head of radius 0.2 give
    // 1.88.
    const float height = look.legLength + 0.18f + look.torsoHeight +
                         (look.headShape == Shape::Capsule ? look.headHeight : 2 * look.headRadius);
    auto& destroyer = root.AddComponent<sandbox::ObjectDestroyer>();
    auto& unit = root.AddComponent<sandbox::Unit>();
    root.AddComponent<sandbox::UIUnitControll>();

    // The body is built facing -z and turned back against the creator's quarter turn.
    auto& rig = scene.CreateObject("Rig", &root.transform());
    rig.transform().SetLocalRotation(
        engine::Quaternion::Inverse(engine::Quaternion::Euler({0, 90, 0})));
    auto& skeleton = scene.CreateObject("Skeleton", &rig.transform());
    auto& animator = skeleton.AddComponent<engine::Animator>();
    skeleton.AddComponent<sandbox::IdleSway>();
    auto& puppetHolder = scene.CreateObject("Puppet", &rig.transform());
    Body body = BuildParts(puppetHolder, skeleton.transform(), look);
    // The pelvis is the first part planned, so it is the first body.
    engine::Rigidbody& pelvis = *body.bodies.front();
    // The unit's trigger capsule rides on the pelvis, so that taps, the pick
    // and blasts find the character where its body is, not where it spawned.
    auto& capsule = pelvis.sceneObject().AddComponent<engine::CapsuleCollider>();
    capsule.isTrigger = true;
    capsule.radius = 0.3f;
    capsule.height = height;
    // The middle of the standing body, converted to the pelvis's own space; this counts on the
    // root still being at the origin. At height 1.88 the point is y 0.94, which is 0.09 above a
    // pelvis centred at 0.85.
    capsule.center = pelvis.transform().InverseTransformPoint({0, height / 2, 0});
    unit.collider = &capsule;

    auto& puppet = puppetHolder.AddComponent<engine::Puppet>();
    puppet.pivot = &pelvis.transform();
    auto& ragdoll = puppetHolder.AddComponent<sandbox::Ragdoll>();
    ragdoll.pivot = &pelvis;
    ragdoll.puppet = &puppet;
    auto& watcher = puppetHolder.AddComponent<sandbox::SkeletonPilkin>();
    watcher.unit = &unit;
    watcher.animator = &animator;
    watcher.puppet = &puppet;
    auto& disconnector = puppetHolder.AddComponent<sandbox::SkeletonDisconnector>();
    disconnector.disconnectMuscleMode = engine::MuscleDisconnectMode::Explode;
    for (std::size_t i = 0; i < body.muscles.size(); ++i) {
        const engine::Muscle& muscle = body.muscles[i];
        // Skips the pelvis, the one part without a joint. Leg parts have a parent each, so the leg
        // lists below receive real joints.
        if (muscle.joint) {
            watcher.allMuscles.push_back(muscle.joint);
        }
        if (IsLeg(muscle.name)) {
            (muscle.name.ends_with(".L") ? watcher.leftLeg : watcher.rightLeg)
                .push_back(muscle.joint);
        }
        // Picks one break point each on the neck, left shoulder, right elbow and left knee. A
        // muscle is stored as its puppet and index, here 2, 3, 6 and 8, so the order of the muscle
        // list must not change afterwards.
        if (muscle.name == "Head" || muscle.name == "UpperArm.L" || muscle.name == "LowerArm.R" ||
            muscle.name == "Shin.L") {
            disconnector._muscles.push_back({&puppet, static_cast<int>(i)});
        }
    }
    // Moved after the loop, which still reads the list; the move keeps the order and so the stored
    // indices.
    puppet.muscles = std::move(body.muscles);

    unit.puppetHolder = &puppetHolder;
    unit.ragdoll = &ragdoll;
    unit.skeletonDisconnector = &disconnector;
    unit.dieVFX = &AddDieEffect(root, look);
    unit.uiMenu = &AddMenu(root, pelvis.transform(), look);
    unit._objectDestroyer = &destroyer;

    // The authoring commands work on an active hierarchy, as in the editor.
    root.SetActive(true);
    auto& adder = root.AddComponent<sandbox::RagdollComponentAdder>();
    adder.currentUnit = &unit;
    adder.sceletonDisconector = &disconnector;
    unit.ragdollComponentAdder = &adder;
    // Refresh comes before apply in both passes, and the mass pass runs second so that it works on
    // the hierarchy as the adder left it.
    adder.RefreshComponents();
    adder.ApplyAll();

    auto& operations = root.AddComponent<sandbox::RagdollOperations>();
    operations.applyMassSettings = true;
    operations.totalMass = 45.0f;
    operations.RefreshComponents();
    operations.ApplyAll();
    return root;
}

} // namespace character_templates
