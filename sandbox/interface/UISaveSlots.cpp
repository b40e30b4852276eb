/*
 * Saves the field to one of a few slot files and loads it back, through a panel of cards. Opening
 * the panel records a mode, and ChooseSlot uses that mode to decide between SaveTo and LoadFrom.
 * Both report through Show, which logs the line and puts it on screen until Update hides it.
 * RefreshSlot rebuilds a card from what is on disk, so the files are the only record of a slot's
 * content. Awake must find the folder before slots can be used.
 */
#include "sandbox/interface/UISaveSlots.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/UserData.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "sandbox/world/FieldLoader.h"
#include "sandbox/world/ObjectCreator.h"
#include "sandbox/world/RagdollCreator.h"
#include "sandbox/world/Required.h"
#include "sandbox/world/SavedFieldFile.h"
#include "sandbox/world/SceneObjects.h"

namespace sandbox {

namespace {
constexpr const char* kAppFolder = "sandbox";

// Swaps the extension on a copy, so slot-1.json gives slot-1.png beside it and the caller's path
// is unchanged.
std::filesystem::path PictureOf(const std::filesystem::path& file) {
    std::filesystem::path picture = file;
    return picture.replace_extension(".png");
}

// The rect spans the whole image, so the sprite shows all of it whatever size the PNG has.
engine::Ref<engine::Sprite> SpriteOf(const engine::Bitmap& image) {
    engine::Texture& texture = *engine::Texture::Create(image.width, image.height, image.pixels);
    return engine::Sprite::Create(
        texture,
        engine::Rect(0, 0, static_cast<float>(image.width), static_cast<float>(image.height)),
        engine::Vector4(), 100.0f);
}
} // namespace

const engine::TypeInfo& UISaveSlots::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<UISaveSlots, Behaviour>(
        "UISaveSlots", [](engine::TypeBuilder<UISaveSlots>& t) {
            t.Field("panel", &UISaveSlots::panel)
                .Field("title", &UISaveSlots::title)
                .Field("thumbnails", &UISaveSlots::thumbnails)
                .Field("times", &UISaveSlots::times)
                .Field("message", &UISaveSlots::message)
                .Field("_sceneObjects", &UISaveSlots::_sceneObjects)
                .Field("ragdollCreator", &UISaveSlots::ragdollCreator)
                .Field("objectCreator", &UISaveSlots::objectCreator)
                .Field("mainCamera", &UISaveSlots::mainCamera)
                .Property("mode", &UISaveSlots::mode)
                .Property("messageText", &UISaveSlots::messageText)
                .Method("OpenSave", &UISaveSlots::OpenSave)
                .Method("OpenLoad", &UISaveSlots::OpenLoad)
                .Method("Close", &UISaveSlots::Close)
                .Method("ChooseSlot", &UISaveSlots::ChooseSlot);
        });
    return type;
}

void UISaveSlots::OpenSave() {
    Open("save", "Save the field to a slot");
}

void UISaveSlots::OpenLoad() {
    Open("load", "Load a saved field");
}

// Clearing the mode makes mode() read as closed, and a slot chosen after that neither saves nor
// loads.
void UISaveSlots::Close() {
    mode_.clear();
    if (panel) {
        panel->SetActive(false);
    }
}

// The range check comes first, so a bad index throws with the panel and mode untouched. With three
// slots the valid values are 0 to 2. From there on the panel closes whatever the outcome, and
// results are told by message.
void UISaveSlots::ChooseSlot(int slot) {
    if (slot < 0 || slot >= kSlots) {
        throw std::out_of_range("slot must be 0 to " + std::to_string(kSlots - 1));
    }
    // Copied before Close, which empties mode_; reading mode_ afterwards would match neither
    // branch.
    const std::string chosen = mode_;
    Close();
    if (folder.empty()) {
        Show("Could not use the slots: there is no folder for saved data", true);
        return;
    }
    const std::filesystem::path file = SlotFile(slot);
    // The card is refreshed only after a successful save. A failed one has already shown its
    // message, and falls through the load test without effect.
    if (chosen == "save" && SaveTo(file)) {
        RefreshSlot(slot);
    } else if (chosen == "load") {
        if (!std::filesystem::exists(file)) {
            Show("Slot " + std::to_string(slot + 1) + " is empty", false);
            return;
        }
        LoadFrom(file);
    }
}

// The field is written before its picture is drawn. Filesystem errors derive from
// std::runtime_error, so a failed rename in SaveThumbnail also ends up here as a message instead
// of leaving the method.
bool UISaveSlots::SaveTo(const std::filesystem::path& file) {
    try {
        WriteSavedField(file, SavedField::Capture(Required(_sceneObjects, *this, "_sceneObjects"),
                                                  mainCamera.get()));
        SaveThumbnail(file);
    } catch (const std::runtime_error& error) {
        Show(std::string("Could not save: ") + error.what(), true);
        return false;
    }
    Show("Saved to " + file.string(), false);
    return true;
}

// The file is read completely into a local before RestoreField runs, so a SavedFieldError returns
// while the scene is still untouched.
bool UISaveSlots::LoadFrom(const std::filesystem::path& file) {
    SavedField field;
    try {
        field = ReadSavedField(file);
    } catch (const SavedFieldError& error) {
        Show(std::string("Could not load ") + error.what(), true);
        return false;
    }
    const FieldLoadReport report =
        RestoreField(field, {Required(_sceneObjects, *this, "_sceneObjects"),
                             Required(ragdollCreator, *this, "ragdollCreator"),
                             Required(objectCreator, *this, "objectCreator"), mainCamera.get()});
    // A load that skipped something still returns true, but its summary is logged as an error so
    // that the gap is noticed.
    Show(report.Summary() + " from " + file.string(), !report.skipped.empty());
    return true;
}

// Slots count from 0 in code and from 1 in file names and messages: slot 0 is slot-1.json.
std::filesystem::path UISaveSlots::SlotFile(int slot) const {
    return folder / ("slot-" + std::to_string(slot + 1) + ".json");
}

// The text object keeps its last line after it is hidden, so the active flag decides whether there
// is a message.
std::string UISaveSlots::messageText() const {
    const engine::Text* text = message.get();
    return text && text->sceneObject().activeSelf() ? text->text : "";
}

void UISaveSlots::Awake() {
    // A folder set before Awake is kept. If none can be found, the failure is only logged and
    // folder stays empty, which ChooseSlot and RefreshSlot both test for before touching files.
    if (folder.empty()) {
        try {
            folder = engine::UserDataFolder(kAppFolder);
        } catch (const std::runtime_error& error) {
            engine::Log::Warning(std::string("saved fields: ") + error.what());
        }
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        RefreshSlot(slot);
    }
}

void UISaveSlots::Update() {
    engine::Text* text = message.get();
    // Measured in unscaled time like the deadline set in Show, so a message also expires while the
    // game is paused.
    if (text && text->sceneObject().activeSelf() && engine::Time::unscaledTime() >= messageUntil_) {
        text->sceneObject().SetActive(false);
    }
}

void UISaveSlots::Open(std::string mode, const std::string& heading) {
    mode_ = std::move(mode);
    if (title) {
        title->text = heading;
    }
    // Cards are reread on each opening, before the panel is shown, so files changed or removed
    // since the last time appear correctly.
    for (int slot = 0; slot < kSlots; ++slot) {
        RefreshSlot(slot);
    }
    engine::SceneObject& shown = Required(panel, *this, "panel");
    FitWidth(shown);
    shown.SetActive(true);
}

// A narrow (portrait) screen shows the three cards smaller rather than cut off.
void UISaveSlots::FitWidth(engine::SceneObject& shown) {
    auto* rect = shown.GetComponent<engine::RectTransform>();
    engine::Transform* above = shown.transform().parent();
    auto* parent = above ? above->sceneObject().GetComponent<engine::RectTransform>() : nullptr;
    // A width of zero would be divided by below, so without usable rects the scale is left as it
    // is.
    if (!rect || !parent || rect->rect().width <= 0.0f) {
        return;
    }
    // The cap at 1 means the panel is only ever shrunk. A 400-wide panel in a 300-wide parent gets
    // 300 * 0.96 / 400 = 0.72; in a 1000-wide parent the ratio is 2.4 and the scale stays 1.
    const float scale = std::min(1.0f, parent->rect().width * kFitMargin / rect->rect().width);
    shown.transform().SetLocalScale(engine::Vector3(scale, scale, 1.0f));
}

// The line is logged even when no message text is linked. A new line replaces the current one and
// restarts its display time.
void UISaveSlots::Show(const std::string& line, bool failure) {
    failure ? engine::Log::Error(line) : engine::Log::Info(line);
    if (engine::Text* text = message.get()) {
        text->text = line;
        text->sceneObject().SetActive(true);
        messageUntil_ = engine::Time::unscaledTime() + kMessageSeconds;
    }
}

// The card shows the file's time and picture; a file it cannot read shows as damaged.
void UISaveSlots::RefreshSlot(int slot) {
    const auto index = static_cast<std::size_t>(slot);
    // Either list may be shorter than the slot count or hold empty references; that part of the
    // card is then skipped.
    engine::Text* time = index < times.size() ? times[index].get() : nullptr;
    engine::Image* picture = index < thumbnails.size() ? thumbnails[index].get() : nullptr;
    const std::filesystem::path file = SlotFile(slot);
    std::string label = "Empty";
    engine::Ref<engine::Sprite> sprite;
    if (!folder.empty() && std::filesystem::exists(file)) {
        try {
            label = ReadSavedField(file).savedAt;
            const std::filesystem::path png = PictureOf(file);
            if (std::filesystem::exists(png)) {
                sprite = SpriteOf(engine::LoadPng(png));
            }
        } catch (const std::exception&) {
            // Also reached when the field file is good but its PNG fails to load: the saved time
            // is overwritten and the sprite stays empty.
            label = "Damaged";
        }
    }
    if (time) {
        time->text = label;
    }
    if (picture) {
        // Assigned even when empty, so a picture from an earlier refresh does not linger; the dark
        // colour then fills the card.
        picture->sprite = sprite;
        picture->color = sprite ? engine::Color::white() : engine::Color(0.2f, 0.24f, 0.32f, 1.0f);
    }
}

// Drawn offscreen from the camera, as the cards' pictures are; without
// graphics (headless) a slot has no picture.
void UISaveSlots::SaveThumbnail(const std::filesystem::path& file) {
    auto* render = engine::World::Current().GetSystem<engine::RenderSystem>();
    engine::Camera* camera = mainCamera.get();
    if (!render || !render->hasGraphics() || !camera) {
        return;
    }
    // Holds the camera's own target so it can be put back after the offscreen frame. The pixels
    // must be read before that, because they are fetched through camera->targetTexture.
    const engine::Ref<engine::RenderTexture> screen = camera->targetTexture;
    camera->targetTexture = engine::RenderTexture::Create(kThumbnailWidth, kThumbnailHeight);
    render->RenderCamera(*camera);
    const engine::Bitmap image = render->ReadPixels(*camera->targetTexture);
    camera->targetTexture = screen;
    const std::filesystem::path picture = PictureOf(file);
    // Written under a temporary name (slot-1.png.partial) and renamed when complete, so a failed
    // write does not leave a half-finished file at the picture's path.
    std::filesystem::path partial = picture;
    partial += ".partial";
    engine::SavePng(image, partial);
    std::filesystem::rename(partial, picture);
}

} // namespace sandbox
