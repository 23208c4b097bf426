/*
 * Reads the animator's compact JSON forms: timed clip events, event bindings and poses. Each
 * public reader checks the shape first, reports a mismatch through the load context and returns
 * false. Clip events and poses are complete on return, while a binding gets its event name at once
 * and its call in a deferred step.
 */
#include "engine/anim/anim_codecs.h"

#include "engine/data/field_codec.h"

namespace engine {
namespace {

template <class T> bool readOptional(const Json& j, std::optional<T>& out, LoadContext& ctx) {
    T value{};
    if (!readValue(j, value, ctx)) return false;
    // Assigned only after a good read, so a bad value never leaves a default in the optional.
    out = value;
    return true;
}

bool readPoseField(const std::string& key, const Json& j, AnimatorPose& out, LoadContext& ctx) {
    if (key == "position") return readOptional(j, out.position, ctx);
    if (key == "rotation") return readOptional(j, out.rotation, ctx);
    if (key == "scale") return readOptional(j, out.scale, ctx);
    if (key == "duration") return readValue(j, out.duration, ctx);
    ctx.error("unknown field of a pose");
    return false;
}

} // namespace

bool readValue(const Json& j, std::pair<float, std::string>& out, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_string()) {
        ctx.error("expected an event [time, \"name\"]");
        return false;
    }
    out = {j[0].get<float>(), j[1].get<std::string>()};
    return true;
}

bool readValue(const Json& j, AnimatorEventBinding& out, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("event") || !j["event"].is_string()) {
        ctx.error("an animation event binding needs \"event\"");
        return false;
    }
    out.event = j["event"].get<std::string>();
    // The vector holding out is sized once, before its elements are read, so out stays put.
    auto* slot = &out;
    std::string where = ctx.objectPath;
    std::string field = ctx.field;
    // By the time this step runs the context has moved on, so the step carries its own path and
    // field and restores them before binding. The context itself is held by reference and must
    // outlive the step.
    ctx.defer([slot, j, where, field, &ctx] {
        ctx.objectPath = where;
        ctx.field = field;
        slot->call = bindOperation(j, ctx);
    });
    return true;
}

bool readValue(const Json& j, AnimatorPose& out, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("state") || !j["state"].is_string()) {
        ctx.error("a pose needs \"state\"");
        return false;
    }
    out.state = j["state"].get<std::string>();
    const std::string field = ctx.field;
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "state") continue;
        ctx.field = field + "." + it.key();
        // The read stands left of &&, so one bad field does not keep the later ones from being
        // read.
        ok = readPoseField(it.key(), it.value(), out, ctx) && ok;
    }
    ctx.field = field;
    return ok;
}

std::string kindName(const AnimatorEventBinding*) {
    return "{\"event\", \"target\", \"op\", \"arg\"}";
}

std::string kindName(const AnimatorPose*) {
    return "{\"state\", \"position\", \"rotation\", \"scale\", \"duration\"}";
}

} // namespace engine
