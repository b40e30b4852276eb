/*
 * Connects the --load and --save options to the scene's UISaveSlots, which does the reading and
 * writing. The options must be declared before the command line is parsed; the load and save
 * functions then act on the parsed result and do nothing when their option is absent. DumpSaves
 * reads the same component for the state dump but accepts a scene without it.
 */
#include "apps/sandbox/SavedFieldOptions.h"

#include <filesystem>
#include <stdexcept>

#include "engine/runtime/World.h"
#include "sandbox/interface/UISaveSlots.h"
#include "sandbox/world/SavedFieldFile.h"

namespace sandbox::app {

namespace {
// Finds the component even on a hidden panel. The option's name only serves the error message.
UISaveSlots& Slots(engine::World& world, const char* option) {
    auto* slots = world.scene().FindComponent<UISaveSlots>(true);
    if (!slots) {
        throw std::runtime_error(std::string(option) + " needs a scene with save slots");
    }
    return *slots;
}
} // namespace

void DeclareSavedFieldOptions(runner::CommandLine& commandLine) {
    commandLine
        .Option("--load", "FILE", "put the saved field FILE on the field before the first frame")
        .Option("--save", "FILE", "save the field to FILE after the last frame");
}

// The slots are looked up only when a file was given, so a scene without them still runs without
// the option.
void LoadSavedField(engine::World& world, const runner::CommandLine::Parsed& parsed) {
    if (const auto file = parsed.Text("--load")) {
        if (!Slots(world, "--load").LoadFrom(*file)) {
            throw std::runtime_error("--load refused " + *file + " (see the log)");
        }
    }
}

void SaveSavedField(engine::World& world, const runner::CommandLine::Parsed& parsed) {
    if (const auto file = parsed.Text("--save")) {
        if (!Slots(world, "--save").SaveTo(*file)) {
            throw std::runtime_error("--save could not write " + *file + " (see the log)");
        }
    }
}

// Gives null for a scene without save slots. Otherwise the list has kSlots entries whatever the
// scene has wired up.
nlohmann::json DumpSaves(engine::World& world) {
    const auto* slots = world.scene().FindComponent<UISaveSlots>(true);
    if (!slots) {
        return nullptr;
    }
    nlohmann::json list = nlohmann::json::array();
    for (int slot = 0; slot < UISaveSlots::kSlots; ++slot) {
        const auto index = static_cast<std::size_t>(slot);
        // The widget lists may be shorter than kSlots or hold empty references. Both cases give a
        // null label here and a false thumbnail below.
        const engine::Text* time =
            index < slots->times.size() ? slots->times[index].get() : nullptr;
        const engine::Image* picture =
            index < slots->thumbnails.size() ? slots->thumbnails[index].get() : nullptr;
        list.push_back({{"label", time ? nlohmann::json(time->text) : nullptr},
                        {"thumbnail", picture != nullptr && picture->sprite}});
    }
    return {{"mode", slots->mode()}, {"message", slots->messageText()}, {"slots", list}};
}

} // namespace sandbox::app
