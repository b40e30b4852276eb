#pragma once
// "Save" and "Load" in the side menu: three slots, shown as cards with a
// thumbnail of the field (drawn offscreen from the camera when there are
// graphics) and the time of saving. A slot is a JSON file in the user's data
// folder (slot-N.json, its picture slot-N.png). Choosing a slot to save
// writes the field there; choosing one to load puts its field back (see
// FieldLoader). A damaged or foreign file is refused with a message on the
// screen and in the log, and the field stays as it was.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sandbox {

class ObjectCreator;
class RagdollCreator;
class SceneObjects;

class UISaveSlots : public engine::Behaviour {
    ENGINE_COMPONENT(UISaveSlots, engine::Behaviour)
public:
    static constexpr int kSlots = 3;
    static constexpr float kMessageSeconds = 5.0f; // real time a message stays up
    static constexpr int kThumbnailWidth = 320;    // pixels
    static constexpr int kThumbnailHeight = 180;
    static constexpr float kFitMargin = 0.96f; // of the screen's width the panel may take

    engine::Ref<engine::SceneObject> panel; // the slot cards, shown while choosing
    engine::Ref<engine::Text> title;
    std::vector<engine::Ref<engine::Image>> thumbnails; // per slot
    std::vector<engine::Ref<engine::Text>> times;       // per slot: when saved, or "Empty"
    engine::Ref<engine::Text> message;                  // its object shows for kMessageSeconds
    engine::Ref<SceneObjects> _sceneObjects;
    engine::Ref<RagdollCreator> ragdollCreator;
    engine::Ref<ObjectCreator> objectCreator;
    engine::Ref<engine::Camera> mainCamera;
    std::filesystem::path folder; // not stored: the user's data folder, found in Awake

    void OpenSave();
    void OpenLoad();
    void Close();
    // Saves to or loads from slot `slot` (0-based), as the panel was opened for.
    void ChooseSlot(int slot);
    // True when written; otherwise the message tells why.
    bool SaveTo(const std::filesystem::path& file);
    // True when loaded; a refused file leaves the field as it was.
    bool LoadFrom(const std::filesystem::path& file);

    std::filesystem::path SlotFile(int slot) const;
    // "save" or "load" while the panel is open, else "".
    std::string mode() const { return mode_; }
    std::string messageText() const;

    void Awake() override;
    void Update() override;

private:
    void Open(std::string mode, const std::string& heading);
    static void FitWidth(engine::SceneObject& shown);
    void Show(const std::string& line, bool failure);
    void RefreshSlot(int slot);
    void SaveThumbnail(const std::filesystem::path& file);

    std::string mode_;
    float messageUntil_ = 0.0f; // unscaled seconds
};

} // namespace sandbox
