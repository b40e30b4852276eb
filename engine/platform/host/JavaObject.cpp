/*
 * Forwards object creation, calls and static reads to the backend that was current when the handle
 * was made. Member access goes through Backend, which checks the name and that the handle still
 * has a backend, and call arguments pass through Host::RetainProxies before the backend sees them.
 * A move takes the backend and the id along, so only the last holder releases the object.
 */
#include "engine/platform/host/JavaObject.h"

#include <stdexcept>

#include "engine/platform/host/Host.h"

namespace engine {

namespace {
void RequireName(std::string_view name, const char* parameter) {
    if (name.empty()) {
        throw std::invalid_argument(std::string(parameter) + " must not be empty");
    }
}
} // namespace

JavaObject::JavaObject(std::string className, HostArgs args, int)
    : className_(std::move(className)), backend_(Host::backend()) {
    // Checked before the host is asked for anything, so an empty name creates no object.
    RequireName(className_, "className");
    Host::RetainProxies(args);
    id_ = backend_->NewObject(className_, args);
}

JavaObject::JavaObject(Existing, std::string className, HostObjectId id)
    : className_(std::move(className)), backend_(Host::backend()), id_(id) {
    RequireName(className_, "className");
}

JavaObject JavaObject::Wrap(HostObjectRef object, std::string className) {
    return JavaObject(Existing(), std::move(className), object.id);
}

JavaObject::~JavaObject() {
    if (backend_) {
        // Also runs with id 0, which the temporary handle in StaticField carries, so a backend has
        // to accept Release(0).
        backend_->Release(id_);
    }
}

// Leaves the source with a null backend: its destructor then releases nothing and Backend throws.
JavaObject::JavaObject(JavaObject&& other) noexcept
    : className_(std::move(other.className_)), backend_(std::move(other.backend_)),
      id_(std::exchange(other.id_, 0)) {}

HostBackend& JavaObject::Backend(std::string_view member, const char* parameter) const {
    RequireName(member, parameter);
    if (!backend_) {
        throw std::logic_error(std::string(member) + " used on a moved-from JavaObject");
    }
    return *backend_;
}

HostValue JavaObject::Invoke(std::string_view method, HostArgs args) {
    HostBackend& backend = Backend(method, "method");
    Host::RetainProxies(args);
    return backend.Call(id_, className_, std::string(method), args);
}

HostValue JavaObject::InvokeStatic(std::string_view method, HostArgs args) {
    HostBackend& backend = Backend(method, "method");
    Host::RetainProxies(args);
    return backend.CallStatic(className_, std::string(method), args);
}

HostValue JavaObject::ReadStatic(std::string_view field) {
    return Backend(field, "field").GetStatic(className_, std::string(field));
}

} // namespace engine
