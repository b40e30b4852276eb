/*
 * Answers ancestry and name queries by walking from a type up its base_ chain, and keeps the one
 * list of registered types. Members are returned as pointers into each type's own vectors, so
 * adding members to a type afterwards can leave them dangling.
 */
#include "engine/reflect/TypeInfo.h"

#include <cassert>

namespace engine {

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* type = this; type; type = type->base_) {
        if (type == &other) {
            return true;
        }
    }
    return false;
}

// The recursion puts the root's members first; a name declared again in a derived class appears
// twice.
std::vector<const FieldInfo*> TypeInfo::Fields() const {
    std::vector<const FieldInfo*> fields =
        base_ ? base_->Fields() : std::vector<const FieldInfo*>();
    for (const FieldInfo& field : fields_) {
        fields.push_back(&field);
    }
    return fields;
}

// The search starts at the most derived type, so its member hides a base member of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* type = this; type; type = type->base_) {
        for (const FieldInfo& field : type->fields_) {
            if (field.name == name) {
                return &field;
            }
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name, std::size_t arity) const {
    for (const TypeInfo* type = this; type; type = type->base_) {
        for (const MethodInfo& method : type->methods_) {
            if (method.name == name && method.arity == arity) {
                return &method;
            }
        }
    }
    return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    for (const TypeInfo* type : types_) {
        if (type->name() == name) {
            return type;
        }
    }
    return nullptr;
}

void TypeRegistry::Add(const TypeInfo& type) {
    assert(!Find(type.name()) && "type names are unique");
    // Only the address is kept, so the type must outlive the registry.
    types_.push_back(&type);
}

} // namespace engine
