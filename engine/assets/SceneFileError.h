#pragma once
// Every problem found in a scene or template file, each naming the file, the
// JSON pointer and what was expected. A file with any problem loads nothing.

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class SceneFileError : public std::runtime_error {
public:
    explicit SceneFileError(std::vector<std::string> problems);
    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::vector<std::string> problems_;
};

} // namespace engine
