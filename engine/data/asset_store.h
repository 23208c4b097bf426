/*
 * Keeps a cache of shared assets keyed by type and id, filled on demand by one loader per type. A
 * lookup goes to the cache first, then to the type's loader, and a successful result is stored for
 * later callers. Loaders and assets of different types sit in the same maps because their types
 * are erased to void, and the type in the key says what to cast back to.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

// Assets by type and id (clips, sprites, materials, the game record, spawn templates...). Each type
// has one loader; what it loads is kept, so every holder of an id shares one instance.
class AssetStore {
  public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& id, std::string& error)>;

    template <class T> void addLoader(Loader<T> loader) {
        loaders_[std::type_index(typeid(T))] = [loader](const std::string& id, std::string& error) {
            return std::static_pointer_cast<void>(loader(id, error));
        };
    }

    // An entry already under this id is replaced; whoever holds the earlier asset keeps that one.
    template <class T> void put(const std::string& id, std::shared_ptr<T> asset) {
        cache_[{std::type_index(typeid(T)), id}] = std::move(asset);
    }

    template <class T> std::shared_ptr<T> get(const std::string& id, std::string& error) {
        std::type_index type(typeid(T));
        auto hit = cache_.find({type, id});
        if (hit != cache_.end()) return std::static_pointer_cast<T>(hit->second);
        auto loader = loaders_.find(type);
        if (loader == loaders_.end()) {
            error = "no loader for assets like '" + id + "'";
            return nullptr;
        }
        // A failed load is not cached, so the next request runs the loader again.
        auto loaded = loader->second(id, error);
        if (!loaded) {
            // The loader's own message wins over this general one.
            if (error.empty()) error = "asset '" + id + "' not found";
            return nullptr;
        }
        cache_[{type, id}] = loaded;
        return std::static_pointer_cast<T>(loaded);
    }

    template <class T> std::shared_ptr<T> find(const std::string& id) {
        std::string ignored;
        return get<T>(id, ignored);
    }

    // Loaders stay, and assets still held elsewhere live on, but the next request loads a new
    // instance.
    void clear() { cache_.clear(); }

  private:
    std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&, std::string&)>>
        loaders_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
};

} // namespace engine
