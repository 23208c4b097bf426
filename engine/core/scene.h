#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;
class World;

// A loaded scene: its name and its root objects in order.
class Scene {
  public:
    Scene(World& world, std::string name, bool persistent)
        : world_(world), name_(std::move(name)), persistent_(persistent) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool persistent() const { return persistent_; }
    const std::vector<std::shared_ptr<Object>>& roots() const { return roots_; }

    // Makes a detached object a root of this scene; its components wake as it becomes active.
    void adopt(std::shared_ptr<Object> root);
    Object* findRoot(std::string_view name) const;

  private:
    friend class Object;
    friend class World;
    std::shared_ptr<Object> release(Object* root);

    World& world_;
    std::string name_;
    bool persistent_;
    std::vector<std::shared_ptr<Object>> roots_;
};

} // namespace engine
