/*
 * Keeps the JSON pointer of a ReadContext in step with the descent into a file: each Scope appends
 * one token and cuts it off when destroyed, so scopes must end in reverse order of creation.
 */
#include "engine/reflect/SerializeContext.h"

namespace engine {

namespace {
// A "/" inside a name would read as a separator, so "a/b~c" becomes "a~1b~0c".
std::string EscapePointerToken(const std::string& token) {
    std::string escaped;
    for (char c : token) {
        if (c == '~') {
            escaped += "~0";
        } else if (c == '/') {
            escaped += "~1";
        } else {
            escaped += c;
        }
    }
    return escaped;
}
} // namespace

ReadContext::Scope::Scope(ReadContext& context, const std::string& token)
    : context_(context), length_(context.pointer_.size()) {
    context_.pointer_.push_back('/');
    context_.pointer_.append(EscapePointerToken(token));
}

ReadContext::Scope::Scope(ReadContext& context, std::size_t index)
    : context_(context), length_(context.pointer_.size()) {
    context_.pointer_.push_back('/');
    context_.pointer_.append(std::to_string(index));
}

ReadContext::Scope::~Scope() {
    context_.pointer_.resize(length_);
}

} // namespace engine
