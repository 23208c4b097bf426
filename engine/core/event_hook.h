#pragma once

#include <functional>
#include <vector>

namespace engine {

// An event other components raise. Listeners bound in scene data and listeners added at run time
// both run, the bound ones first, each in the order it was added.
class EventHook {
  public:
    using Listener = std::function<void()>;

    void addListener(Listener listener) { runtime_.push_back(std::move(listener)); }
    void removeAllListeners() { runtime_.clear(); }
    void addBound(Listener listener) { bound_.push_back(std::move(listener)); }
    int listenerCount() const { return static_cast<int>(runtime_.size() + bound_.size()); }

    void raise() const {
        // Copies: a listener may add listeners or destroy the hook's owner.
        auto bound = bound_;
        auto runtime = runtime_;
        for (auto& l : bound)
            l();
        for (auto& l : runtime)
            l();
    }

  private:
    std::vector<Listener> bound_;
    std::vector<Listener> runtime_;
};

} // namespace engine
