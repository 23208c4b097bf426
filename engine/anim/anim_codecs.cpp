#include "engine/anim/anim_codecs.h"

#include "engine/data/field_codec.h"

namespace engine {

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
    ctx.defer([slot, j, where, field, &ctx] {
        ctx.objectPath = where;
        ctx.field = field;
        slot->call = bindOperation(j, ctx);
    });
    return true;
}

} // namespace engine
