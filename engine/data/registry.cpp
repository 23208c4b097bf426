#include "engine/data/registry.h"

namespace engine {

const Registry::Field* Registry::Type::findField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const Registry::Operation* Registry::Type::findOperation(std::string_view n) const {
    for (auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

const Registry::Type* Registry::findType(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

const Registry::Type* Registry::findType(std::type_index id) const {
    for (auto& [name, t] : types_)
        if (t->id == id) return t.get();
    return nullptr;
}

const Registry::Record* Registry::findRecord(std::type_index id) const {
    auto it = records_.find(id);
    return it == records_.end() ? nullptr : it->second.get();
}

std::vector<std::string> Registry::typeNames() const {
    std::vector<std::string> out;
    for (auto& [name, t] : types_)
        out.push_back(name);
    return out;
}

} // namespace engine
