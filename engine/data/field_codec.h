#pragma once

#include "engine/core/event_hook.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/data/asset_store.h"
#include "engine/data/load_context.h"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// Reads scene-data values into C++ fields. Each overload reports through the context and returns
// false on a wrong value; the field then keeps its previous value.
bool readValue(const Json& j, bool& out, LoadContext& ctx);
bool readValue(const Json& j, int& out, LoadContext& ctx);
bool readValue(const Json& j, float& out, LoadContext& ctx);
bool readValue(const Json& j, double& out, LoadContext& ctx);
bool readValue(const Json& j, std::string& out, LoadContext& ctx);
bool readValue(const Json& j, std::optional<std::string>& out, LoadContext& ctx);
bool readValue(const Json& j, Vec2& out, LoadContext& ctx);
bool readValue(const Json& j, Vec3& out, LoadContext& ctx);
bool readValue(const Json& j, Vec4& out, LoadContext& ctx); // [r,g,b,a] or "#rrggbb" / "#rrggbbaa"
bool readValue(const Json& j, Quat& out, LoadContext& ctx); // Euler degrees
bool readValue(const Json& j, Ref<Object>& out, LoadContext& ctx);
bool readValue(const Json& j, EventHook& out, LoadContext& ctx);

// Builds the call a binding names: {"target": path, "component": type, "op": name, "arg": value}.
// Null when the binding is wrong (reported).
std::function<void()> bindOperation(const Json& binding, LoadContext& ctx);

bool readRecord(const Json& j, void* out, const std::type_info& type, LoadContext& ctx);

template <class T> bool readValue(const Json& j, Ref<T>& out, LoadContext& ctx);
template <class T> bool readValue(const Json& j, std::vector<T>& out, LoadContext& ctx);
template <class T> bool readValue(const Json& j, std::shared_ptr<T>& out, LoadContext& ctx);

// Records: plain structs registered with Registry::record.
template <class T>
requires std::is_class_v<T>
bool readValue(const Json& j, T& out, LoadContext& ctx) {
    return readRecord(j, &out, typeid(T), ctx);
}

// A component reference: the path of an object carrying a T. Resolved once the tree exists.
template <class T> bool readValue(const Json& j, Ref<T>& out, LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!(j.is_object() && j.contains("ref")) && !j.is_string()) {
        ctx.error("expected a reference {\"ref\": path}");
        return false;
    }
    std::string path = j.is_string()          ? j.get<std::string>()
                       : j["ref"].is_string() ? j["ref"].get<std::string>()
                                              : "";
    std::string where = ctx.objectPath;
    std::string field = ctx.field;
    ctx.defer([&out, path, where, field, &ctx] {
        ctx.objectPath = where;
        ctx.field = field;
        Object* o = ctx.resolve(path);
        if (!o) return;
        if constexpr (std::is_same_v<T, Object>) {
            out = o->ref();
        } else {
            out = o->getComponentRef<T>();
            if (!out) ctx.error("object '" + path + "' has no component of the referenced type");
        }
    });
    return true;
}

template <class T> bool readValue(const Json& j, std::vector<T>& out, LoadContext& ctx) {
    if (!j.is_array()) {
        ctx.error("expected an array");
        return false;
    }
    // Sized once: deferred references point into the elements.
    out.clear();
    out.resize(j.size());
    std::string field = ctx.field;
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
        ctx.field = field + "[" + std::to_string(i) + "]";
        ok = readValue(j[i], out[i], ctx) && ok;
    }
    ctx.field = field;
    return ok;
}

// Assets by id: "id" or {"asset": "id"}.
template <class T> bool readValue(const Json& j, std::shared_ptr<T>& out, LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    std::string id;
    if (j.is_string())
        id = j.get<std::string>();
    else if (j.is_object() && j.contains("asset") && j["asset"].is_string())
        id = j["asset"].get<std::string>();
    else {
        ctx.error("expected an asset id");
        return false;
    }
    std::string error;
    out = ctx.assets().get<T>(id, error);
    if (!out) {
        ctx.error(error);
        return false;
    }
    return true;
}

} // namespace engine
