/*
 * Turns JSON values into typed C++ values, one readValue overload per target type, and reports a
 * mismatch through the load context while returning false. Records are read field by field through
 * the registry, whose readers get the same context. Event hooks work in two stages: reading one
 * only queues its bindings, and bindOperation turns each into a callable when the deferred work
 * runs.
 */
#include "engine/data/field_codec.h"

#include "engine/core/component.h"
#include "engine/data/registry.h"

#include <charconv>

namespace engine {
namespace {

// Checks the whole array before writing, so a refused one leaves the target untouched. The target
// must have room for n floats in a row.
bool readFloats(const Json& j, float* out, int n, LoadContext& ctx) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) {
        ctx.error("expected an array of " + std::to_string(n) + " numbers");
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!j[i].is_number()) {
            ctx.error("expected an array of " + std::to_string(n) + " numbers");
            return false;
        }
    }
    for (int i = 0; i < n; ++i)
        out[i] = j[i].get<float>();
    return true;
}

// Skips the first character and reads the rest as hex. Six digits get an opaque alpha appended:
// "#ff8000" gives 0xff8000, then 0xff8000ff, so about (1, 0.5, 0, 1).
bool hexColor(std::string_view s, Vec4& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), value, 16);
    // Parsing stops at the first character that is not a hex digit and still reports success, so
    // the end check is what refuses "#12345g".
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    if (s.size() == 7) value = (value << 8) | 0xFF;
    out = Vec4(((value >> 24) & 0xFF) / 255.0f, ((value >> 16) & 0xFF) / 255.0f,
               ((value >> 8) & 0xFF) / 255.0f, (value & 0xFF) / 255.0f);
    return true;
}

} // namespace

bool readValue(const Json& j, bool& out, LoadContext& ctx) {
    if (!j.is_boolean()) {
        ctx.error("expected true or false");
        return false;
    }
    out = j.get<bool>();
    return true;
}

bool readValue(const Json& j, int& out, LoadContext& ctx) {
    if (!j.is_number_integer()) {
        ctx.error("expected a whole number");
        return false;
    }
    // Read wide first, so that 3000000000 is reported as out of range instead of being cut to an
    // int.
    auto v = j.get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) {
        ctx.error("number out of range");
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

bool readValue(const Json& j, float& out, LoadContext& ctx) {
    if (!j.is_number()) {
        ctx.error("expected a number");
        return false;
    }
    out = j.get<float>();
    return true;
}

bool readValue(const Json& j, double& out, LoadContext& ctx) {
    if (!j.is_number()) {
        ctx.error("expected a number");
        return false;
    }
    out = j.get<double>();
    return true;
}

bool readValue(const Json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) {
        ctx.error("expected a text");
        return false;
    }
    out = j.get<std::string>();
    return true;
}

// Null is a valid value here and clears the target; a value of the wrong kind leaves it as it was.
bool readValue(const Json& j, std::optional<std::string>& out, LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    std::string s;
    if (!readValue(j, s, ctx)) return false;
    out = std::move(s);
    return true;
}

bool readValue(const Json& j, Vec2& out, LoadContext& ctx) {
    return readFloats(j, &out.x, 2, ctx);
}
// A bare number is taken too, through the vector's one-float constructor.
bool readValue(const Json& j, Vec3& out, LoadContext& ctx) {
    if (j.is_number()) {
        out = Vec3(j.get<float>());
        return true;
    }
    return readFloats(j, &out.x, 3, ctx);
}

// Takes a hex text, three numbers with alpha set to 1, or four numbers.
bool readValue(const Json& j, Vec4& out, LoadContext& ctx) {
    if (j.is_string()) {
        if (hexColor(j.get<std::string>(), out)) return true;
        ctx.error("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return false;
    }
    if (j.is_array() && j.size() == 3) {
        Vec3 rgb;
        if (!readFloats(j, &rgb.x, 3, ctx)) return false;
        out = Vec4(rgb, 1.0f);
        return true;
    }
    return readFloats(j, &out.x, 4, ctx);
}

// Rotations are written as three angles in degrees; an array of four numbers is refused.
bool readValue(const Json& j, Quat& out, LoadContext& ctx) {
    Vec3 euler;
    if (!readFloats(j, &euler.x, 3, ctx)) return false;
    out = eulerDegrees(euler);
    return true;
}

bool readValue(const Json& j, Ref<Object>& out, LoadContext& ctx) {
    // Naming the template argument picks the template; a plain call would choose this overload
    // again and never end.
    return readValue<Object>(j, out, ctx);
}

// True means only that the value is an array: faults within a binding are reported later. The hook
// must stay at its address, and the context alive, until the deferred calls have run.
bool readValue(const Json& j, EventHook& out, LoadContext& ctx) {
    if (!j.is_array()) {
        ctx.error("expected an array of bindings");
        return false;
    }
    auto hook = &out;
    for (const auto& binding : j) {
        // Bindings resolve once the targets exist.
        auto copy = binding;
        // The context moves on to other objects before the deferred call runs, so the place is
        // saved and put back for error messages.
        std::string where = ctx.objectPath;
        std::string field = ctx.field;
        ctx.defer([hook, copy, where, field, &ctx] {
            ctx.objectPath = where;
            ctx.field = field;
            if (auto call = bindOperation(copy, ctx)) hook->addBound(std::move(call));
        });
    }
    return true;
}

// Searches the target's components in order and binds the first whose registered type has the
// operation; an optional "component" name narrows the search. An empty function means failure,
// which callers must check before use.
std::function<void()> bindOperation(const Json& binding, LoadContext& ctx) {
    if (!binding.is_object() || !binding.contains("target") || !binding["target"].is_string() ||
        !binding.contains("op") || !binding["op"].is_string()) {
        ctx.error("a binding needs \"target\" and \"op\"");
        return {};
    }
    Object* target = ctx.resolve(binding["target"].get<std::string>());
    if (!target) return {};
    std::string op = binding["op"].get<std::string>();
    std::string wanted = binding.contains("component") && binding["component"].is_string()
                             ? binding["component"].get<std::string>()
                             : std::string();
    for (auto& component : target->components()) {
        const Component& c = *component;
        // The reference makes typeid give the component's actual class, not the base.
        const auto* type = ctx.registry().findType(std::type_index(typeid(c)));
        if (!type || (!wanted.empty() && type->name != wanted)) continue;
        const auto* operation = type->findOperation(op);
        if (!operation) continue;
        const Json* arg = binding.contains("arg") ? &binding["arg"] : nullptr;
        return operation->bind(Ref<Component>(component), arg, ctx);
    }
    ctx.error("no operation '" + op + "' on '" + binding["target"].get<std::string>() + "'");
    return {};
}

// The target must point to a live object of the given type. Fields the JSON leaves out keep their
// current values, and reading goes on after a bad key, so one pass reports them all.
bool readRecord(const Json& j, void* out, const std::type_info& type, LoadContext& ctx) {
    const auto* record = ctx.registry().findRecord(std::type_index(type));
    if (!record) {
        ctx.error("this kind of value cannot be read from data");
        return false;
    }
    if (!j.is_object()) {
        ctx.error("expected an object for " + record->name);
        return false;
    }
    std::string field = ctx.field;
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Built from the saved name, so keys do not pile up: under "spawn", the keys "a" and "b"
        // give "spawn.a" and "spawn.b".
        ctx.field = field + "." + it.key();
        auto f = std::find_if(record->fields.begin(), record->fields.end(),
                              [&](const auto& rf) { return rf.name == it.key(); });
        if (f == record->fields.end()) {
            ctx.error("unknown field of " + record->name);
            ok = false;
            continue;
        }
        // The read comes first in the condition, so it still runs after an earlier field has
        // failed.
        ok = f->read(out, it.value(), ctx) && ok;
    }
    ctx.field = field;
    return ok;
}

} // namespace engine
