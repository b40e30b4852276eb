/*
 * Records scene events raised by toolkit components. Watch stores the world and installs Record as
 * the observer; for each event Record asks FindOwner which component field holds it, then appends
 * an entry to the bounded queue and, if the name was registered through KeepAll, to that name's
 * unbounded history. All state sits in the single Log returned by TheLog. Record uses its world
 * pointer on each event, so the world has to stay alive while events can still fire.
 */
#include "apps/toolkit-demo/EventLog.h"

#include <deque>
#include <map>
#include <unordered_map>

#include "apps/runner/DumpValues.h"
#include "engine/core/Ref.h"
#include "engine/runtime/SceneEvent.h"
#include "engine/runtime/World.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/RegisterToolkitTypes.h"

namespace toolkit_demo {

namespace {
constexpr std::size_t kKept = 500;

struct Owner {
    engine::Ref<engine::Component> component;
    std::string member;
};

struct Log {
    engine::World* world = nullptr;
    std::deque<nlohmann::json> entries;
    std::map<std::string, nlohmann::json> kept; // by event member, every invocation
    // Event addresses of toolkit components' members; rebuilt at most once a
    // frame when an invoked event is not in it (new components, freed ones).
    std::unordered_map<const void*, Owner> owners;
    int ownersFrame = -1;
};

Log& TheLog() {
    static Log log;
    return log;
}

// Maps field addresses to owners, so an event can be identified by its own address alone. Clearing
// first drops the addresses of freed components, which a new object may reuse.
void IndexOwners(Log& log) {
    log.owners.clear();
    log.ownersFrame = log.world->time().frameCount;
    for (engine::SceneObject* object : log.world->scene().AllObjects()) {
        for (const auto& component : object->components()) {
            if (!toolkit::IsToolkitType(component->GetType())) {
                continue;
            }
            for (const engine::FieldInfo* field : component->GetType().Fields()) {
                if (field->address) {
                    log.owners[field->address(*component)] = {
                        engine::Ref<engine::Component>(component.get()), field->name};
                }
            }
        }
    }
}

const Owner* FindOwner(Log& log, const void* event) {
    auto found = log.owners.find(event);
    // A dead Ref counts as a miss, since the address may now belong to another component. The
    // frame check keeps events without a toolkit owner from causing a full scene walk on each
    // call; in return, a component added after this frame's scan goes unrecorded until a later
    // frame.
    if ((found == log.owners.end() || !found->second.component) &&
        log.ownersFrame != log.world->time().frameCount) {
        IndexOwners(log);
        found = log.owners.find(event);
    }
    // Points into the map, so it holds only until the next IndexOwners call.
    return found != log.owners.end() && found->second.component ? &found->second : nullptr;
}

void Record(const engine::SceneEventBase& event, std::span<const engine::Value> args) {
    Log& log = TheLog();
    const Owner* owner = FindOwner(log, &event);
    if (!owner) {
        return;
    }
    nlohmann::json values = nlohmann::json::array();
    for (const engine::Value& arg : args) {
        values.push_back(runner::WriteValue(arg));
    }
    nlohmann::json entry = {{"frame", log.world->time().frameCount},
                            {"object", runner::PathOf(owner->component->sceneObject())},
                            {"event", owner->member},
                            {"args", std::move(values)}};
    if (const auto kept = log.kept.find(owner->member); kept != log.kept.end()) {
        // Copies the entry, so it has to come before the move below.
        kept->second.push_back(entry);
    }
    log.entries.push_back(std::move(entry));
    if (log.entries.size() > kKept) {
        log.entries.pop_front();
    }
}
} // namespace

void EventLog::Watch(engine::World& world) {
    TheLog().world = &world;
    engine::SceneEventBase::SetObserver(Record);
}

nlohmann::json EventLog::Dump() {
    return nlohmann::json(TheLog().entries);
}

void EventLog::KeepAll(const std::string& member) {
    // try_emplace leaves an existing history intact, so registering a name twice loses nothing.
    TheLog().kept.try_emplace(member, nlohmann::json::array());
}

nlohmann::json EventLog::History(const std::string& member) {
    const auto found = TheLog().kept.find(member);
    return found != TheLog().kept.end() ? found->second : nlohmann::json::array();
}

} // namespace toolkit_demo
