#pragma once
// What field codecs need from the file being read or written: the JSON pointer
// of the value at hand, error reporting, and the resolution of references to
// other objects of the file and to assets.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Object;
class TypeInfo;

class ReadContext {
public:
    virtual ~ReadContext() = default;

    // Records a problem at the current JSON pointer; reading goes on so that
    // every problem of a file is reported at once.
    virtual void Error(const std::string& message) = 0;
    // Resolves {"ref": id[, "component": Type]} once every object exists, and
    // {"asset": path} at once; `assign` receives the target (nullptr for JSON
    // null) and answers whether the target fits the field. `expected` is the
    // registered type the field holds (nullptr for objects and interfaces).
    virtual void ReadReference(const nlohmann::json& value, const TypeInfo* expected,
                               std::function<bool(Object*)> assign) = 0;

    // The JSON pointer of the value being read (RFC 6901).
    const std::string& pointer() const { return pointer_; }

    // Scoped descent into a member or an element.
    class Scope {
    public:
        Scope(ReadContext& context, const std::string& token);
        Scope(ReadContext& context, std::size_t index);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& context_;
        std::size_t length_;
    };

protected:
    std::string pointer_;
};

class WriteContext {
public:
    virtual ~WriteContext() = default;
    // {"ref": id[, "component": Type]} for an object inside the written set,
    // an asset description for assets; null for nothing.
    virtual nlohmann::json WriteReference(const Object* target) = 0;
};

} // namespace engine
