#pragma once
// Saved fields on disk. A write goes to a temporary file that is renamed over
// the old one, so a crash while saving never loses the previous save; a read
// checks the whole file and throws SavedFieldError naming the file and the
// problem.

#include <filesystem>
#include <functional>

#include "sandbox/world/SavedField.h"

namespace sandbox {

// Also makes the file's folder. Throws std::runtime_error when it cannot write.
void WriteSavedField(const std::filesystem::path& file, const SavedField& field,
                     const std::function<void()>& beforeRename = {});
SavedField ReadSavedField(const std::filesystem::path& file);

} // namespace sandbox
