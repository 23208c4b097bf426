// crater_component_reference <output file>: writes the reference of every component type and record
// that content may name (docs/components.md).
#include "engine/data/registry.h"
#include "tools/component_reference/component_reference.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: crater_component_reference <output file>\n";
        return 2;
    }
    engine::Registry registry;
    component_reference::registerEveryType(registry);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << component_reference::write(registry);
    if (!out) {
        std::cerr << "crater_component_reference: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
