#pragma once

#include "engine/core/object.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Registry;
class AssetStore;
class World;
using Json = nlohmann::ordered_json;

// State of one scene or template build: where we are (for error lines), the objects built so far
// (for references by path), and the fix-ups that run once the whole tree exists.
class LoadContext {
  public:
    LoadContext(World& world, const Registry& registry, AssetStore& assets, std::string file);

    World& world() const { return world_; }
    const Registry& registry() const { return registry_; }
    AssetStore& assets() const { return assets_; }

    // Where the reader is; error lines name all three.
    const std::string& file() const { return file_; }
    std::string objectPath;
    std::string field;

    void error(const std::string& message);
    int errorCount() const { return errors_; }

    // References are resolved against these roots once everything is built.
    std::vector<std::shared_ptr<Object>> roots;
    void defer(std::function<void()> fixup);
    void runDeferred();
    // Resolves "Root/Child/Grandchild" against the roots, and "/Root/Child" against the roots of the
    // scene a template is placed in; logs and returns null when missing.
    Object* resolve(const std::string& path);

    // The build of the scene (or template) this template is placed in; its errors count there too.
    LoadContext* enclosing = nullptr;
    // The name a template's own paths give its root, which the placing scene may rename.
    std::string rootName;

  private:
    Object* find(const std::string& path) const;

    World& world_;
    const Registry& registry_;
    AssetStore& assets_;
    std::string file_;
    int errors_ = 0;
    std::vector<std::function<void()>> deferred_;
};

} // namespace engine
