#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// An event other components raise. Listeners bound in scene data and listeners added at run time
// both run, the bound ones first, each in the order it was added.
class EventHook {
  public:
    using Listener = std::function<void()>;

    void addListener(Listener listener) { add(runtime_, std::move(listener)); }
    void removeAllListeners() { runtime_.reset(); }
    void addBound(Listener listener) { add(bound_, std::move(listener)); }
    int listenerCount() const { return static_cast<int>(sizeOf(runtime_) + sizeOf(bound_)); }

    void raise() const {
        // The lists as they are now: a listener may add listeners or destroy the hook's owner. Holding
        // them copies no listener; a change made meanwhile goes to a list of its own.
        auto bound = bound_;
        auto runtime = runtime_;
        if (bound)
            for (auto& l : *bound)
                l();
        if (runtime)
            for (auto& l : *runtime)
                l();
    }

  private:
    using List = std::shared_ptr<std::vector<Listener>>;

    // A list no raise holds is changed in place; one held is copied first.
    static void add(List& list, Listener listener) {
        if (!list)
            list = std::make_shared<std::vector<Listener>>();
        else if (list.use_count() > 1)
            list = std::make_shared<std::vector<Listener>>(*list);
        list->push_back(std::move(listener));
    }
    static std::size_t sizeOf(const List& list) { return list ? list->size() : 0; }

    List bound_;
    List runtime_;
};

} // namespace engine
