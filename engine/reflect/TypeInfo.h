#pragma once
// The type registry: each registered class has a name (as scene files spell
// it), a base, a factory, stored fields, properties and callable methods. One
// table drives scene loading and saving, Instantiate, reflection by name and
// scene-bound event listeners.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/reflect/Value.h"

namespace engine {

// A stored field (serialised) or a property (getter/setter, not serialised).
struct FieldInfo {
    std::string name;
    bool stored = true;
    // Whether the class's own API offers it (reflection by name, such as the
    // parameter linker, reaches public members only); files read all stored ones.
    bool isPublic = true;
    // The Value alternative the member reads and writes (ValueKindOf); 0 for
    // members without get/set (lists, events, records).
    std::size_t kind = 0;
    std::function<Value(const Object&)> get;
    std::function<void(Object&, const Value&)> set;
    std::function<void(Object&, const nlohmann::json&, ReadContext&)> read;
    std::function<nlohmann::json(const Object&, WriteContext&)> write;
    // Where a stored field lives inside an object (empty for properties); lets
    // a caller map a member's address back to its name.
    std::function<const void*(const Object&)> address;
    // Assigns the member of `from` to `to` (both of the declaring class, or
    // derived from it), as the class's own assignment would: shared pointers
    // end up shared. Empty for properties and members that cannot be assigned.
    std::function<void(Object& to, const Object& from)> copy;
};

struct MethodInfo {
    std::string name;
    std::size_t arity = 0;
    std::function<Value(Object&, std::span<const Value>)> invoke;
};

class TypeInfo {
public:
    TypeInfo(std::string name, const TypeInfo* base) : name_(std::move(name)), base_(base) {}

    const std::string& name() const { return name_; }
    const TypeInfo* base() const { return base_; }
    bool IsA(const TypeInfo& other) const;
    bool IsAbstract() const { return !factory_; }
    std::unique_ptr<Object> Create() const { return factory_ ? factory_() : nullptr; }

    // Own and inherited members, base members first.
    std::vector<const FieldInfo*> Fields() const;
    // The members this class declares itself, in order.
    std::span<const FieldInfo> OwnFields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name, std::size_t arity) const;

    // Bit set of lifecycle hooks the class overrides (see HookBits in Component.h).
    std::uint32_t hookMask() const { return hookMask_; }

private:
    template <typename T> friend class TypeBuilder;
    std::string name_;
    const TypeInfo* base_;
    std::function<std::unique_ptr<Object>()> factory_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    std::uint32_t hookMask_ = 0;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();
    const TypeInfo* Find(std::string_view name) const;
    void Add(const TypeInfo& type);
    std::vector<const TypeInfo*> All() const { return types_; }

private:
    std::vector<const TypeInfo*> types_;
};

namespace detail {
template <typename T>
concept HasStaticType = requires {
    { T::StaticType() } -> std::same_as<const TypeInfo&>;
};

template <typename T> struct MemberPointerTraits;
template <typename C, typename F> struct MemberPointerTraits<F C::*> { using Field = F; };

template <typename C, typename R, typename... A>
Value InvokeMethod(C& target, R (C::*method)(A...), std::span<const Value> args) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            (target.*method)(ValueAs<std::decay_t<A>>(args[I])...);
            return Value();
        } else {
            return MakeValue((target.*method)(ValueAs<std::decay_t<A>>(args[I])...));
        }
    }
    (std::index_sequence_for<A...>());
}
} // namespace detail

template <typename T> const TypeInfo* StaticTypeOf() {
    if constexpr (detail::HasStaticType<T>) {
        return &T::StaticType();
    } else {
        return nullptr;
    }
}

// Fills a TypeInfo for class T; used once per class inside T::StaticType().
template <typename T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& type) : type_(type) {}

    template <typename M> TypeBuilder& Field(std::string name, M T::*member) {
        using F = M;
        FieldInfo field;
        field.name = std::move(name);
        if constexpr (IsValueType<F>) {
            field.kind = ValueKindOf<F>();
            field.get = [member](const Object& o) {
                return MakeValue(static_cast<const T&>(o).*member);
            };
            field.set = [member](Object& o, const Value& v) {
                static_cast<T&>(o).*member = ValueAs<F>(v);
            };
        }
        field.read = [member](Object& o, const nlohmann::json& json, ReadContext& context) {
            JsonCodec<F>::Read(json, static_cast<T&>(o).*member, context);
        };
        field.write = [member](const Object& o, WriteContext& context) {
            return JsonCodec<F>::Write(static_cast<const T&>(o).*member, context);
        };
        field.address = [member](const Object& o) -> const void* {
            return &(static_cast<const T&>(o).*member);
        };
        if constexpr (std::is_copy_assignable_v<F>) {
            field.copy = [member](Object& to, const Object& from) {
                static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
            };
        }
        type_.fields_.push_back(std::move(field));
        return *this;
    }

    // A stored field whose file value must pass `check`: it answers "" for a
    // good value, else what is wrong, which loading reports at the field.
    template <typename M, typename Check>
    TypeBuilder& Field(std::string name, M T::*member, Check check) {
        Field(std::move(name), member);
        auto read = std::move(type_.fields_.back().read);
        type_.fields_.back().read = [member, read = std::move(read),
                                     check](Object& o, const nlohmann::json& json,
                                            ReadContext& context) {
            read(o, json, context);
            if (const std::string problem = check(static_cast<const T&>(o).*member);
                !problem.empty()) {
                context.Error(problem);
            }
        };
        return *this;
    }

    template <typename G, typename S>
    TypeBuilder& Property(std::string name, G (T::*getter)() const, void (T::*setter)(S)) {
        FieldInfo field;
        field.name = std::move(name);
        field.stored = false;
        field.kind = ValueKindOf<std::decay_t<G>>();
        field.get = [getter](const Object& o) {
            return MakeValue((static_cast<const T&>(o).*getter)());
        };
        if (setter) {
            field.set = [setter](Object& o, const Value& v) {
                (static_cast<T&>(o).*setter)(ValueAs<std::decay_t<S>>(v));
            };
        }
        type_.fields_.push_back(std::move(field));
        return *this;
    }

    template <typename G> TypeBuilder& Property(std::string name, G (T::*getter)() const) {
        FieldInfo field;
        field.name = std::move(name);
        field.stored = false;
        field.kind = ValueKindOf<std::decay_t<G>>();
        field.get = [getter](const Object& o) {
            return MakeValue((static_cast<const T&>(o).*getter)());
        };
        type_.fields_.push_back(std::move(field));
        return *this;
    }

    template <typename R, typename... A>
    TypeBuilder& Method(std::string name, R (T::*method)(A...)) {
        MethodInfo info;
        info.name = std::move(name);
        info.arity = sizeof...(A);
        info.invoke = [method](Object& o, std::span<const Value> args) {
            return detail::InvokeMethod(static_cast<T&>(o), method, args);
        };
        type_.methods_.push_back(std::move(info));
        return *this;
    }

    // Marks the member added last as private to the class (still read from files).
    TypeBuilder& Private() {
        type_.fields_.back().isPublic = false;
        return *this;
    }

    TypeBuilder& Factory(std::function<std::unique_ptr<Object>()> factory) {
        type_.factory_ = std::move(factory);
        return *this;
    }

    TypeBuilder& HookMask(std::uint32_t mask) {
        type_.hookMask_ = mask;
        return *this;
    }

private:
    TypeInfo& type_;
};

// Defines and registers the TypeInfo of T (base B) once; `describe` lists its members.
template <typename T, typename B>
const TypeInfo& DefineType(std::string name, std::uint32_t hookMask,
                           const std::function<void(TypeBuilder<T>&)>& describe) {
    auto* type = new TypeInfo(std::move(name), StaticTypeOf<B>());
    TypeBuilder<T> builder(*type);
    builder.HookMask(hookMask);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        builder.Factory([] { return std::unique_ptr<Object>(new T()); });
    }
    if (describe) {
        describe(builder);
    }
    TypeRegistry::Instance().Add(*type);
    return *type;
}

} // namespace engine
