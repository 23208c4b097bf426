/*
 * Turns scene and template JSON into object trees. The constructor gives the world a scene builder
 * and the asset store a template loader, and both read their files through readFile. A build has
 * two phases: buildObject recursively makes objects with their components and overrides while
 * reference fields queue fix-ups, then runDeferred resolves those against the finished roots. A
 * template placed inside a scene has its own LoadContext, whose fix-ups run as one step of the
 * enclosing context's queue. Most wrong values are logged and counted, and the build goes on
 * without them.
 */
#include "engine/data/scene_loader.h"

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/prefs/json_text.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Roots have depth 0 and the test is depth > 48, so a chain of 49 objects is still accepted and
// the next one is refused.
constexpr int kMaxObjectDepth = 48;
const JsonLimits kContentLimits{8u << 20, 128};

// The keys buildObject and its helpers read. A key added there must be added here too, or each use
// of it is reported as unknown. "comment" is accepted and has no effect.
bool isObjectKey(const std::string& k) {
    static const char* keys[] = {"name",     "tag",    "layer",    "active",     "position",
                                 "rotation", "scale",  "rect",     "components", "children",
                                 "template", "fields", "override", "comment"};
    for (const char* key : keys)
        if (k == key) return true;
    return false;
}

} // namespace

SceneLoader::SceneLoader(World& world, const Registry& registry, AssetStore& assets, ContentFolders content)
    : world_(world), registry_(registry), assets_(assets), content_(std::move(content)) {
    // This callback and the one below capture `this`, so the loader must outlive every use the
    // world and the asset store make of them.
    world_.setSceneBuilder(
        [this](World&, const std::string& name, std::vector<std::shared_ptr<Object>>& roots) {
            return buildScene(name, roots);
        });
    // A template asset is the parsed JSON, not a built object; each placement builds a fresh tree
    // from it. A null result tells the store that loading failed, with the reason in `error`.
    assets_.addLoader<SpawnTemplate>([this](const std::string& id, std::string& error) {
        std::string path = content_.find("templates/" + id + ".json");
        auto doc = readFile(path, error);
        if (!doc) return std::shared_ptr<SpawnTemplate>();
        auto t = std::make_shared<SpawnTemplate>();
        t->id = id;
        t->data = std::move(*doc);
        return t;
    });
}

std::optional<Json> SceneLoader::readFile(const std::string& path, std::string& error) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string parseError;
    auto doc = parseJson(text.str(), kContentLimits, parseError);
    if (!doc) {
        error = path + ": " + parseError;
        return std::nullopt;
    }
    return doc;
}

bool SceneLoader::buildScene(const std::string& name, std::vector<std::shared_ptr<Object>>& roots) {
    std::string error;
    std::string path = content_.find("scenes/" + name + ".json");
    auto doc = readFile(path, error);
    if (!doc) {
        Log::error("Scene '" + name + "' could not be loaded: " + error);
        return false;
    }
    return buildDocument(*doc, "scenes/" + name + ".json", roots);
}

// False means the document lacks its basic shape, and `roots` is then left untouched. Errors
// inside single objects still give true; their number goes to lastErrors_, which is taken after
// runDeferred so that unresolved references are counted as well.
bool SceneLoader::buildDocument(const Json& doc, const std::string& file,
                                std::vector<std::shared_ptr<Object>>& roots) {
    LoadContext ctx(world_, registry_, assets_, file);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        ctx.error("a scene is an object with an \"objects\" array");
        lastErrors_ = ctx.errorCount();
        return false;
    }
    declareLayers(doc, ctx);
    for (const auto& j : doc["objects"])
        if (auto o = buildObject(j, ctx, "", 0)) ctx.roots.push_back(o);
    // Reading left the place of the last object here; without this, a fix-up that sets no place of
    // its own would report its error there.
    ctx.objectPath.clear();
    ctx.field.clear();
    ctx.runDeferred();
    roots = ctx.roots;
    lastErrors_ = ctx.errorCount();
    return true;
}

// A scene names the layers it uses beyond the built-in ones, before any object refers to them.
void SceneLoader::declareLayers(const Json& doc, LoadContext& ctx) {
    auto found = doc.find("layers");
    if (found == doc.end()) return;
    if (!found->is_array()) {
        ctx.error("\"layers\" is an array of layer names");
        return;
    }
    for (const auto& name : *found) {
        if (!name.is_string() || name.get<std::string>().empty()) {
            ctx.error("a layer name is a non-empty string");
            continue;
        }
        if (!Layers::declare(name.get<std::string>()))
            ctx.error("no free layer for \"" + name.get<std::string>() + "\"");
    }
}

// Builds a template on its own, so its fix-ups run before it returns. With no enclosing build, a
// reference starting with "/" is reported as an error by resolve.
std::shared_ptr<Object> SceneLoader::buildTemplate(const SpawnTemplate& t) {
    LoadContext ctx(world_, registry_, assets_, "templates/" + t.id + ".json");
    auto root = buildObject(t.data, ctx, "", 0);
    if (!root) return nullptr;
    ctx.roots.push_back(root);
    ctx.runDeferred();
    lastErrors_ = ctx.errorCount();
    return root;
}

// Builds a template as part of another build. The context is shared because queued fix-ups refer
// to it after this function returns; the lambda given to `enclosing` keeps it alive until they
// have run.
std::shared_ptr<Object> SceneLoader::buildTemplate(const SpawnTemplate& t, LoadContext& enclosing) {
    auto ctx = std::make_shared<LoadContext>(world_, registry_, assets_, "templates/" + t.id + ".json");
    ctx->enclosing = &enclosing;
    auto root = buildObject(t.data, *ctx, "", 0);
    if (!root) return nullptr;
    ctx->roots.push_back(root);
    // Taken before buildObject applies the placing entry's "name", so the template's own paths
    // keep working after a rename.
    ctx->rootName = root->name();
    // Put off rather than run here, because a "/" path may name an object of the outer scene that
    // has not been built yet.
    enclosing.defer([ctx] { ctx->runDeferred(); });
    return root;
}

// The given position and rotation replace those the template's data set on its root. Ownership
// passes to the active scene in adopt, which empties `root`, so the plain pointer is taken before
// that.
Object* SceneLoader::instantiate(const SpawnTemplate& t, Vec3 position, Quat rotation, Object* parent) {
    auto root = buildTemplate(t);
    if (!root) return nullptr;
    root->setLocalPosition(position);
    root->setLocalRotation(rotation);
    Object* raw = root.get();
    world_.activeScene().adopt(std::move(root));
    if (parent) raw->setParent(parent, true);
    return raw;
}

// Makes one object and, through recursion, its children. The name is settled first because the
// path in error lines and the children's paths are built from it: parent "Room" and name "Lamp"
// give "Room/Lamp". Null means no object could be made; the callers then leave out that entry and
// go on with the next.
std::shared_ptr<Object> SceneLoader::buildObject(const Json& j, LoadContext& ctx,
                                                 const std::string& parentPath, int depth) {
    if (!j.is_object()) {
        ctx.error("an object entry must be a JSON object");
        return nullptr;
    }
    if (depth > kMaxObjectDepth) {
        ctx.error("objects nested deeper than " + std::to_string(kMaxObjectDepth));
        return nullptr;
    }
    std::shared_ptr<Object> o;
    if (j.contains("template")) {
        std::string id = j["template"].is_string() ? j["template"].get<std::string>() : "";
        std::string error;
        auto t = assets_.get<SpawnTemplate>(id, error);
        if (!t) {
            ctx.field = "template";
            ctx.error(error);
            return nullptr;
        }
        o = buildTemplate(*t, ctx);
        if (!o) return nullptr;
    } else {
        o = world_.makeDetached(j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>()
                                                                            : "Object");
    }
    if (j.contains("name") && j["name"].is_string()) o->setName(j["name"].get<std::string>());
    ctx.objectPath = parentPath.empty() ? o->name() : parentPath + "/" + o->name();
    ctx.field.clear();
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!isObjectKey(it.key())) {
            ctx.field = it.key();
            ctx.error("unknown object key");
        }
    // For a placed template these values land on its finished root, so the entry's keys win over
    // the template's, and "components" adds to those the template already attached.
    applyObjectFields(*o, j, ctx);
    if (j.contains("components")) buildComponents(*o, j["components"], ctx);
    // Runs after the components, so "fields" can also reach ones just attached, and before the
    // children, so an override path can find a template's children but not those listed in this
    // same entry.
    if (j.contains("fields") || j.contains("override")) applyOverrides(*o, j, ctx);
    // Each child's build overwrites ctx.objectPath, so the path is kept here, handed to the
    // children and put back at the end.
    std::string myPath = ctx.objectPath;
    if (j.contains("children")) {
        if (!j["children"].is_array()) {
            ctx.field = "children";
            ctx.error("expected an array");
        } else {
            for (const auto& c : j["children"]) {
                auto child = buildObject(c, ctx, myPath, depth + 1);
                if (child) child->setParent(o.get(), false);
            }
        }
    }
    ctx.objectPath = myPath;
    return o;
}

void SceneLoader::applyObjectFields(Object& o, const Json& j, LoadContext& ctx) {
    // Runs `fn` only for a key that is present, which leaves a template's value alone when the
    // entry does not mention it. The readers below fill a local first, so a wrong value never
    // reaches the object.
    auto with = [&](const char* key, auto fn) {
        if (!j.contains(key)) return;
        ctx.field = key;
        fn(j[key]);
    };
    with("tag", [&](const Json& v) {
        std::string tag;
        if (readValue(v, tag, ctx)) o.setTag(tag);
    });
    with("layer", [&](const Json& v) {
        // A whole number goes straight to setLayer, while a string is looked up by name. Other
        // kinds of value become nullopt and end in the same error as an unknown name.
        if (v.is_number_integer()) {
            o.setLayer(v.get<int>());
            return;
        }
        auto layer = v.is_string() ? Layers::fromName(v.get<std::string>()) : std::nullopt;
        if (layer)
            o.setLayer(*layer);
        else
            ctx.error("unknown layer");
    });
    with("active", [&](const Json& v) {
        bool active = true;
        if (readValue(v, active, ctx)) o.setActive(active);
    });
    with("position", [&](const Json& v) {
        Vec3 p;
        if (readValue(v, p, ctx)) o.setLocalPosition(p);
    });
    with("rotation", [&](const Json& v) {
        Quat q;
        if (readValue(v, q, ctx)) o.setLocalRotation(q);
    });
    with("scale", [&](const Json& v) {
        Vec3 s;
        if (readValue(v, s, ctx)) o.setLocalScale(s);
    });
    with("rect", [&](const Json& v) {
        if (!v.is_object()) {
            ctx.error("expected an object");
            return;
        }
        // A reference, so the keys write directly into the object's rect and those not given keep
        // their values.
        UiRect& r = o.rect();
        for (auto it = v.begin(); it != v.end(); ++it) {
            ctx.field = "rect." + it.key();
            const std::string& k = it.key();
            if (k == "anchorFrom")
                readValue(it.value(), r.anchorFrom, ctx);
            else if (k == "anchorTo")
                readValue(it.value(), r.anchorTo, ctx);
            else if (k == "anchor") {
                // Sets both anchors, or neither if the value is wrong. Keys apply in document
                // order: "anchor": [0, 1] followed by "anchorTo": [1, 1] leaves anchorFrom at [0,
                // 1] and anchorTo at [1, 1], while the reverse order leaves both at [0, 1].
                Vec2 a;
                if (readValue(it.value(), a, ctx)) r.anchorFrom = r.anchorTo = a;
            } else if (k == "origin")
                readValue(it.value(), r.origin, ctx);
            else if (k == "pos")
                readValue(it.value(), r.offset, ctx);
            else if (k == "size")
                readValue(it.value(), r.extraSize, ctx);
            else
                ctx.error("unknown rect key");
        }
    });
    ctx.field.clear();
}

void SceneLoader::buildComponents(Object& o, const Json& list, LoadContext& ctx) {
    if (!list.is_array()) {
        ctx.field = "components";
        ctx.error("expected an array");
        return;
    }
    for (const auto& cj : list) {
        // Set again for each entry, since applyComponentFields leaves the last "Type.key" here.
        ctx.field = "components";
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            ctx.error("a component needs a \"type\"");
            continue;
        }
        std::string typeName = cj["type"].get<std::string>();
        const auto* type = registry_.findType(typeName);
        if (!type) {
            ctx.error("unknown component type '" + typeName + "'");
            continue;
        }
        // Types registered through Registry::base have no `make`.
        if (!type->make) {
            ctx.error("'" + typeName + "' only lends its fields to other types and cannot be placed");
            continue;
        }
        auto c = type->make(world_.pool());
        c->setTypeName(type->name);
        // Fields are read before the component is attached; references are still waiting for their
        // fix-ups then. Those hold addresses inside the component, which stay valid because only
        // the pointer to it is moved.
        applyComponentFields(*c, *type, cj, ctx);
        o.attachComponent(std::move(c));
    }
    ctx.field.clear();
}

void SceneLoader::applyComponentFields(Component& c, const Registry::Type& type, const Json& j,
                                       LoadContext& ctx) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type" || key == "comment") continue;
        ctx.field = type.name + "." + key;
        if (key == "enabled") {
            bool enabled = true;
            if (readValue(it.value(), enabled, ctx)) c.setEnabled(enabled);
            continue;
        }
        const auto* field = type.findField(key);
        if (!field) {
            ctx.error("unknown field");
            continue;
        }
        // The reader takes a void* and casts it back to Component* before going to the concrete
        // type, so exactly a Component* must be passed. Its result can be ignored because it
        // reports its own errors.
        field->read(&c, it.value(), ctx);
    }
}

// "fields": {"Type": {...}} sets fields of the root's components, "override": [{"path": "Child/X",
// "Type": {...}}] of components further down; both after a template has been built.
void SceneLoader::applyOverrides(Object& o, const Json& j, LoadContext& ctx) {
    auto applyTo = [&](Object& target, const Json& byType) {
        if (!byType.is_object()) {
            ctx.error("expected an object of component types");
            return;
        }
        for (auto it = byType.begin(); it != byType.end(); ++it) {
            if (it.key() == "path") continue;
            const auto* type = registry_.findType(it.key());
            Component* c = nullptr;
            for (auto& comp : target.components()) {
                const Component& candidate = *comp;
                // Compares the component's dynamic type, so naming a base type does not match a
                // component derived from it. The loop runs on after a match, so among several of
                // one type the last is taken.
                if (type && registry_.findType(std::type_index(typeid(candidate))) == type) c = comp.get();
            }
            if (!type || !c) {
                ctx.field = it.key();
                ctx.error("no such component to override");
                continue;
            }
            // When a path replaces a single reference field of a template, the override wins: the
            // template's fix-ups were queued earlier in this context and run first.
            applyComponentFields(*c, *type, it.value(), ctx);
        }
    };
    if (j.contains("fields")) applyTo(o, j["fields"]);
    if (!j.contains("override")) return;
    if (!j["override"].is_array()) {
        ctx.field = "override";
        ctx.error("expected an array");
        return;
    }
    for (const auto& entry : j["override"]) {
        if (!entry.is_object()) {
            ctx.field = "override";
            ctx.error("expected an object");
            continue;
        }
        std::string path =
            entry.contains("path") && entry["path"].is_string() ? entry["path"].get<std::string>() : "";
        // Paths are relative to this object. A missing, empty or non-string one means the object
        // itself.
        Object* target = path.empty() ? &o : o.findPath(path);
        if (!target) {
            ctx.field = "override";
            ctx.error("no child at '" + path + "'");
            continue;
        }
        if (entry.contains("active") && entry["active"].is_boolean())
            target->setActive(entry["active"].get<bool>());
        // Copied because the entry is const. "active" must be removed, or applyTo would take it
        // for a component type and report it.
        Json byType = entry;
        byType.erase("path");
        byType.erase("active");
        applyTo(*target, byType);
    }
}

// Lets code that has only the world spawn a template, through the loader registered as one of its
// systems. Null when there is no loader or the template gives no root.
Object* instantiate(World& world, const SpawnTemplate& t, Vec3 position, Quat rotation, Object* parent) {
    auto* loader = world.system<SceneLoader>();
    if (!loader) {
        Log::error("No scene loader: cannot spawn '" + t.id + "'");
        return nullptr;
    }
    return loader->instantiate(t, position, rotation, parent);
}

} // namespace engine
