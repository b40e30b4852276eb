#pragma once
// A handle to an object on the host side, created by class name through the
// current backend; the handle keeps talking to that backend for its life.
// Calls run on the main thread and return what the host answered (T{} when
// the host answered nothing). Proxies passed as arguments are kept alive for
// the rest of the process.
//
//   JavaObject bridge("pkg.Bridge");
//   bridge.Call("setBridgeCallback", proxy);
//   int level = bridge.Call<int>("level");

#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/host/HostBackend.h"
#include "engine/platform/host/HostValue.h"

namespace engine {

class JavaObject {
public:
    // Throws std::invalid_argument when `className` is empty.
    template <typename... A>
    explicit JavaObject(std::string className, A&&... args)
        : JavaObject(std::move(className), HostArgs{ToHostValue(std::forward<A>(args))...}, 0) {}
    ~JavaObject();
    JavaObject(JavaObject&& other) noexcept;
    JavaObject& operator=(JavaObject&&) = delete;
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;

    // A handle to an object the host already made (one a call returned), of
    // `className`, talking to the current backend. Throws std::invalid_argument
    // when `className` is empty.
    static JavaObject Wrap(HostObjectRef object, std::string className);
    // A static field of `className`, read through the current backend without
    // making an object of it.
    template <typename T> static T StaticField(std::string className, std::string_view field) {
        JavaObject type(Existing(), std::move(className), 0);
        return type.GetStatic<T>(field);
    }

    const std::string& className() const { return className_; }
    HostObjectId id() const { return id_; }

    // Each throws std::invalid_argument when the method (field) name is empty.
    template <typename R = void, typename... A> R Call(std::string_view method, A&&... args) {
        return Result<R>(Invoke(method, HostArgs{ToHostValue(std::forward<A>(args))...}), method);
    }
    // A static method of this object's class.
    template <typename R = void, typename... A> R CallStatic(std::string_view method, A&&... args) {
        return Result<R>(InvokeStatic(method, HostArgs{ToHostValue(std::forward<A>(args))...}),
                         method);
    }
    // A static field of this object's class.
    template <typename T> T GetStatic(std::string_view field) {
        return Result<T>(ReadStatic(field), field);
    }

private:
    struct Existing {};
    JavaObject(std::string className, HostArgs args, int);
    // A handle to host object `id` (0: none, for statics), made by no call.
    JavaObject(Existing, std::string className, HostObjectId id);
    // Checks the member name; throws std::logic_error once moved from.
    HostBackend& Backend(std::string_view member, const char* parameter) const;
    HostValue Invoke(std::string_view method, HostArgs args);
    HostValue InvokeStatic(std::string_view method, HostArgs args);
    HostValue ReadStatic(std::string_view field);
    template <typename R> R Result(const HostValue& value, std::string_view member) const {
        if constexpr (std::is_void_v<R>) {
            static_cast<void>(value);
            static_cast<void>(member);
        } else {
            return FromHostValue<R>(value, className_ + "." + std::string(member));
        }
    }

    std::string className_;
    std::shared_ptr<HostBackend> backend_; // empty once moved from
    HostObjectId id_ = 0;
};

} // namespace engine
