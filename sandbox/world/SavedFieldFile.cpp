/*
 * Stores a field as JSON text indented by one space and reads it back through
 * SavedField::FromJson.
 */
#include "sandbox/world/SavedFieldFile.h"

#include <string>

#include "engine/assets/JsonFile.h"
#include "engine/core/RegularFile.h"

namespace sandbox {

void WriteSavedField(const std::filesystem::path& file, const SavedField& field,
                     const std::function<void()>& beforeRename) {
    // A bare file name has no folder to make.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path());
    }
    engine::ReplaceWholeFile(file, field.ToJson().dump(1) + "\n", beforeRename);
}

SavedField ReadSavedField(const std::filesystem::path& file) {
    try {
        return SavedField::FromJson(engine::ReadJsonFile(file, file.string()));
    } catch (const SavedFieldError& error) {
        // FromJson knows only the place inside the document, so the file is added here. This
        // handler must precede the std::exception one, which would also match.
        throw SavedFieldError(file.string() + ": " + error.what());
    } catch (const std::exception& error) {
        // Unreadable, not JSON, too large or too deep.
        const std::string what = error.what();
        // The path was handed to the JSON reader too, so a message may already begin with it.
        throw SavedFieldError(what.starts_with(file.string()) ? what : file.string() + ": " + what);
    }
}

} // namespace sandbox
