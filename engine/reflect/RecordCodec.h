#pragma once
// The JSON codec of a plain record stored inside components (an element of a
// list of states, sections, links...): an object with one member per listed
// field, unknown members reported. A record lists its fields once:
//
//   struct Section {
//       std::string name;
//       float Time = 1;
//       static auto Members() { return std::tuple(RecordMember("name", &Section::name),
//                                                 RecordMember("Time", &Section::Time)); }
//   };
//   template <> struct JsonCodec<Section> : RecordCodec<Section> {};

#include <string>
#include <tuple>
#include <utility>

#include "engine/reflect/JsonCodec.h"

namespace engine {

template <typename Owner, typename Field> struct RecordMemberInfo {
    const char* name;
    Field Owner::*member;
};

// `member` may belong to a base of the record.
template <typename Owner, typename Field>
constexpr RecordMemberInfo<Owner, Field> RecordMember(const char* name, Field Owner::*member) {
    return {name, member};
}

template <typename R> struct RecordCodec {
    static void Read(const nlohmann::json& json, R& record, ReadContext& context) {
        const auto members = R::Members();
        if (!json.is_object()) {
            context.Error("expected an object with " + Names(members));
            return;
        }
        for (const auto& [key, value] : json.items()) {
            if (!Knows(members, key)) {
                ReadContext::Scope scope(context, key);
                context.Error("unknown member \"" + key + "\"; expected " + Names(members));
            }
        }
        std::apply(
            [&](const auto&... member) {
                (ReadMember(json, member.name, record.*(member.member), context), ...);
            },
            members);
    }

    static nlohmann::json Write(const R& record, WriteContext& context) {
        nlohmann::json json = nlohmann::json::object();
        std::apply(
            [&](const auto&... member) {
                ((json[member.name] = WriteMember(record.*(member.member), context)), ...);
            },
            R::Members());
        return json;
    }

private:
    template <typename F>
    static void ReadMember(const nlohmann::json& json, const char* name, F& field,
                           ReadContext& context) {
        if (json.contains(name)) {
            ReadContext::Scope scope(context, name);
            JsonCodec<F>::Read(json[name], field, context);
        }
    }
    template <typename F> static nlohmann::json WriteMember(const F& field, WriteContext& context) {
        return JsonCodec<F>::Write(field, context);
    }
    template <typename Members> static bool Knows(const Members& members, const std::string& key) {
        return std::apply([&](const auto&... member) { return ((key == member.name) || ...); },
                          members);
    }
    template <typename Members> static std::string Names(const Members& members) {
        std::string names;
        std::apply(
            [&](const auto&... member) {
                ((names += (names.empty() ? "\"" : ", \"") + std::string(member.name) + "\""), ...);
            },
            members);
        return "members " + names;
    }
};

} // namespace engine
