/*
 * Keeps a remaining count per kind, taken down by spawns and refilled from the configured maxima.
 * Access by number goes through Entry, which throws for a kind without an entry. Reset runs on
 * enable and, while enabled, whenever the scene's OnDeleteAll event fires.
 */
#include "sandbox/world/ObjectsLimeter.h"

#include <stdexcept>
#include <string>

#include "sandbox/world/SceneObjects.h"

namespace sandbox {

engine::Ref<ObjectsLimeter> ObjectsLimeter::instance_;

const engine::TypeInfo& ObjectsLimeter::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<ObjectsLimeter, Behaviour>(
        "ObjectsLimeter", [](engine::TypeBuilder<ObjectsLimeter>& t) {
            t.Field("_configObjectsCount", &ObjectsLimeter::_configObjectsCount)
                .Field("_configValues", &ObjectsLimeter::_configValues)
                .Field("_currentValues", &ObjectsLimeter::_currentValues)
                .Method("Reset", &ObjectsLimeter::Reset);
        });
    return type;
}

ObjectsLimeter::ObjectsLimeter() {
    _configValues.reserve(3);
    _currentValues.reserve(3);
}

const int& ObjectsLimeter::Entry(int number) const {
    if (number < 0 || static_cast<std::size_t>(number) >= _currentValues.size()) {
        throw std::out_of_range("number " + std::to_string(number) +
                                " is not a kind with a limit (0.." +
                                std::to_string(static_cast<int>(_currentValues.size()) - 1) + ")");
    }
    return _currentValues[static_cast<std::size_t>(number)];
}

int& ObjectsLimeter::Entry(int number) {
    // Reuses the const overload's range check. Casting const away is valid because this object is
    // itself not const here.
    return const_cast<int&>(static_cast<const ObjectsLimeter&>(*this).Entry(number));
}

bool ObjectsLimeter::IsAvailable(int number) const {
    return Entry(number) > 0;
}

int ObjectsLimeter::TryGetNumberOfFreeObject(int number) {
    int& remaining = Entry(number);
    if (remaining <= 0) {
        return 0;
    }
    // The decrement comes after the read: with 3 left it returns 3 and leaves 2, so a result of 0
    // always means nothing was taken.
    return remaining--;
}

int ObjectsLimeter::GetMaxCountObject(int number) const {
    return Entry(number);
}

void ObjectsLimeter::AddOneValue(int number) {
    ++Entry(number);
}

void ObjectsLimeter::Reset() {
    // A scene that stores fewer remaining entries than maxima gets them added
    // rather than writing past the list.
    if (_currentValues.size() < _configValues.size()) {
        _currentValues.resize(_configValues.size());
    }
    // Only kinds with a maximum are refilled. With two maxima and three remaining entries, the
    // third keeps its count.
    for (std::size_t i = 0; i < _configValues.size(); ++i) {
        _currentValues[i] = _configValues[i];
    }
}

void ObjectsLimeter::OnEnable() {
    // When several limiters are enabled in turn, the last one becomes the instance.
    instance_ = this;
    Initialize();
    SceneObjects::OnDeleteAll.Add(this, &ObjectsLimeter::Reset);
}

void ObjectsLimeter::OnDisable() {
    SceneObjects::OnDeleteAll.Remove(this, &ObjectsLimeter::Reset);
}

} // namespace sandbox
