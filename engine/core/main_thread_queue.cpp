#include "engine/core/main_thread_queue.h"

#include "engine/core/log.h"

namespace engine {

bool MainThreadQueue::post(std::function<void()> fn) {
    return push(Item{{}, false, std::move(fn)});
}

bool MainThreadQueue::post(std::weak_ptr<const void> target, std::function<void()> fn) {
    return push(Item{std::move(target), true, std::move(fn)});
}

bool MainThreadQueue::push(Item item) {
    {
        std::lock_guard lock(mutex_);
        if (items_.size() < capacity_) {
            items_.push_back(std::move(item));
            return true;
        }
    }
    Log::warning("Main-thread queue is full: a posted call was dropped");
    return false;
}

std::size_t MainThreadQueue::drain() {
    // Last drain's emptied list takes the posts from now on, so a post after a drain finds room.
    std::vector<Item> batch = std::move(spare_);
    {
        std::lock_guard lock(mutex_);
        batch.swap(items_);
    }
    // Runs outside the lock, so a call may post again without deadlocking.
    std::size_t ran = 0;
    for (auto& item : batch) {
        if (item.hasTarget && item.target.expired()) continue;
        item.fn();
        ++ran;
    }
    batch.clear();
    spare_ = std::move(batch);
    return ran;
}

std::size_t MainThreadQueue::size() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

} // namespace engine
