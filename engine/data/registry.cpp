/*
 * Stores component types by name and records by C++ type, and answers the lookups made while
 * content is read. Types are held through unique_ptr, so the addresses that builders and base
 * links keep stay valid as the map grows.
 */
#include "engine/data/registry.h"

#include "engine/core/log.h"

#include <algorithm>

namespace engine {

const Registry::Field* Registry::Type::findField(std::string_view n) const {
    // The walk stops at the first match, so a type's own field hides one of the same name in its
    // bases.
    for (const Type* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const Registry::Operation* Registry::Type::findOperation(std::string_view n) const {
    for (const Type* t = this; t; t = t->base)
        for (auto& o : t->operations)
            if (o.name == n) return &o;
    return nullptr;
}

// A name registered again is rebuilt in place, so the types built on it keep a valid base.
Registry::Type& Registry::add(std::string name, std::type_index id) {
    auto& slot = types_[name];
    if (!slot) slot = std::make_unique<Type>();
    *slot = Type{};
    // Moved only now, because the map lookup above still needs the name as its key.
    slot->name = std::move(name);
    slot->id = id;
    return *slot;
}

void Registry::reportMissingBase(const std::string& typeName) const {
    Log::error("Registry: the base of " + typeName + " is not registered before it");
}

std::string Registry::assetKind(std::type_index id) const {
    auto it = assets_.find(id);
    return it == assets_.end() ? "asset" : it->second;
}

const Registry::Type* Registry::findType(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

const Registry::Type* Registry::findType(std::type_index id) const {
    // Matches the exact C++ type; a derived class does not find its base's entry.
    for (auto& [name, t] : types_)
        if (t->id == id) return t.get();
    return nullptr;
}

const Registry::Record* Registry::findRecord(std::type_index id) const {
    auto it = records_.find(id);
    return it == records_.end() ? nullptr : it->second.get();
}

std::vector<const Registry::Type*> Registry::types() const {
    std::vector<const Type*> out;
    for (auto& [name, t] : types_)
        out.push_back(t.get());
    return out;
}

std::vector<const Registry::Record*> Registry::records() const {
    std::vector<const Record*> out;
    for (auto& [id, r] : records_)
        out.push_back(r.get());
    // The map is ordered by type_index, which says nothing about names, so this list needs sorting
    // where types() does not.
    std::sort(out.begin(), out.end(), [](const Record* a, const Record* b) { return a->name < b->name; });
    return out;
}

} // namespace engine
