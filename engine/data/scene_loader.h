#pragma once

#include "engine/core/world.h"
#include "engine/data/asset_store.h"
#include "engine/data/content_folders.h"
#include "engine/data/load_context.h"
#include "engine/data/registry.h"

#include <memory>
#include <string>

namespace engine {

// A spawn template: an object tree kept as data, built anew for every clone.
struct SpawnTemplate {
    std::string id;
    Json data;
};

// Builds scenes (scenes/<Name>.json) and spawn templates (templates/<id>.json), each taken from the
// first content folder that has it, from data through the component registry. Installs itself as the world's
// scene builder and as the loader of SpawnTemplate assets. Content errors are logged with file, object path
// and field; what is right in the file still loads.
class SceneLoader : public System {
  public:
    SceneLoader(World& world, const Registry& registry, AssetStore& assets, ContentFolders content);

    bool buildScene(const std::string& name, std::vector<std::shared_ptr<Object>>& roots);
    // Builds a document that is already parsed; `file` names it in error lines.
    bool buildDocument(const Json& doc, const std::string& file, std::vector<std::shared_ptr<Object>>& roots);
    // A detached clone of the template, references resolved.
    std::shared_ptr<Object> buildTemplate(const SpawnTemplate& t);
    // A clone placed in a build under way: its references resolve when that build's do, so that paths
    // from the scene root ("/UIManager") reach the objects around it.
    std::shared_ptr<Object> buildTemplate(const SpawnTemplate& t, LoadContext& enclosing);
    // Builds and places a clone in the active scene (or under parent).
    Object* instantiate(const SpawnTemplate& t, Vec3 position, Quat rotation, Object* parent = nullptr);

    int errorsOfLastBuild() const { return lastErrors_; }
    const ContentFolders& content() const { return content_; }
    std::optional<Json> readFile(const std::string& path, std::string& error) const;

  private:
    static void declareLayers(const Json& doc, LoadContext& ctx);
    std::shared_ptr<Object> buildObject(const Json& j, LoadContext& ctx, const std::string& parentPath,
                                        int depth);
    void applyObjectFields(Object& o, const Json& j, LoadContext& ctx);
    void buildComponents(Object& o, const Json& list, LoadContext& ctx);
    void applyComponentFields(Component& c, const Registry::Type& type, const Json& j, LoadContext& ctx);
    void applyOverrides(Object& o, const Json& j, LoadContext& ctx);

    World& world_;
    const Registry& registry_;
    AssetStore& assets_;
    ContentFolders content_;
    int lastErrors_ = 0;
};

// Clones a spawn template through the world's scene loader.
Object* instantiate(World& world, const SpawnTemplate& t, Vec3 position, Quat rotation,
                    Object* parent = nullptr);

} // namespace engine
