#pragma once

#include <functional>
#include <vector>

namespace engine {

// An ad's event: listeners run in the order added. Raising copies the list, so a listener may drop
// the ad or add listeners.
template <class... Args> class AdEvent {
  public:
    using Listener = std::function<void(Args...)>;

    void add(Listener listener) { listeners_.push_back(std::move(listener)); }
    void clear() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void raise(Args... args) const {
        auto copy = listeners_;
        for (auto& l : copy)
            l(args...);
    }

  private:
    std::vector<Listener> listeners_;
};

} // namespace engine
