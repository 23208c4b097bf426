#include "tools/component_reference/component_reference.h"

#include "app/engine_types.h"
#include "engine/data/registry.h"
#include "game/setup/game_setup.h"

#include <sstream>

namespace component_reference {

namespace {

using Registry = engine::Registry;

const char* kIntroduction = R"(# Component reference

Every component type and record that scene data may name, with its fields and operations. Written from
the registry by `scripts/component-reference`: do not edit it by hand; a test fails when it is stale.

Every component also takes `"type"` (its type name), `"enabled"` (true or false) and `"comment"`
(ignored). A type built on a base takes the base's fields and operations too; a base marked "not placed"
cannot be named as a `"type"` itself, only through the types built on it. Fields whose value is a record
take an object of that record's fields (see Records). Operations are what bindings (`"op"`) may call;
one with an argument takes it in `"arg"`.
)";

std::string cell(std::string text) {
    std::string out;
    for (char c : text)
        out += c == '|' ? std::string("\\|") : std::string(1, c);
    return out;
}

// One row per field; a type built on a base has a third column naming where each field comes from.
void writeFields(std::ostringstream& out, const Registry& registry, const Registry::Type& type) {
    bool anyField = false;
    for (const Registry::Type* t = &type; t; t = t->base)
        anyField = anyField || !t->fields.empty();
    if (!anyField) {
        out << "No fields.\n";
        return;
    }
    out << (type.base ? "| field | value | from |\n|---|---|---|\n" : "| field | value |\n|---|---|\n");
    for (const Registry::Type* t = &type; t; t = t->base) {
        for (const auto& field : t->fields) {
            out << "| `" << field.name << "` | " << cell(field.kind(registry)) << " |";
            if (type.base) out << " " << (t == &type ? "" : t->name) << " |";
            out << "\n";
        }
    }
}

void writeOperations(std::ostringstream& out, const Registry& registry, const Registry::Type& type) {
    std::string operations;
    for (const Registry::Type* t = &type; t; t = t->base) {
        for (const auto& op : t->operations) {
            operations += operations.empty() ? "" : ", ";
            operations += "`" + op.name + "`";
            if (op.argument) operations += " (" + op.argument(registry) + ")";
            if (t != &type) operations += " from " + t->name;
        }
    }
    if (!operations.empty()) out << "\nOperations: " << operations << ".\n";
}

void writeType(std::ostringstream& out, const Registry& registry, const Registry::Type& type) {
    out << "\n### " << type.name << "\n\n";
    if (type.base) out << "Built on " << type.base->name << "." << (type.make ? "\n\n" : " ");
    if (!type.make) out << "A base, not placed.\n\n";
    writeFields(out, registry, type);
    writeOperations(out, registry, type);
}

void writeRecord(std::ostringstream& out, const Registry& registry, const Registry::Record& record) {
    out << "\n### " << record.name << "\n\n| field | value |\n|---|---|\n";
    for (const auto& field : record.fields)
        out << "| `" << field.name << "` | " << cell(field.kind(registry)) << " |\n";
}

} // namespace

void registerEveryType(engine::Registry& registry) {
    crater::registerEngineTypes(registry);
    crater::registerGameTypes(registry);
}

std::string write(const engine::Registry& registry) {
    std::ostringstream out;
    out << kIntroduction << "\n## Component types\n";
    for (const auto* type : registry.types())
        writeType(out, registry, *type);
    out << "\n## Records\n";
    for (const auto* record : registry.records())
        writeRecord(out, registry, *record);
    return out.str();
}

} // namespace component_reference
