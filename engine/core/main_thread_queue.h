#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Work posted from any thread, run on the main thread at the next frame. Bounded: a post to a full
// queue is refused with a warning. A post tied to a target is dropped when the target has gone.
class MainThreadQueue {
  public:
    explicit MainThreadQueue(std::size_t capacity = 4096) : capacity_(capacity) {}

    bool post(std::function<void()> fn);
    bool post(std::weak_ptr<const void> target, std::function<void()> fn);
    // Runs what was posted before the call; posts made while draining wait for the next drain.
    std::size_t drain();
    std::size_t size() const;

  private:
    struct Item {
        std::weak_ptr<const void> target;
        bool hasTarget = false;
        std::function<void()> fn;
    };
    bool push(Item item);

    mutable std::mutex mutex_;
    std::vector<Item> items_;
    std::vector<Item> spare_; // drain's own: the main thread's alone
    std::size_t capacity_;
};

} // namespace engine
