#pragma once

#include <memory>
#include <type_traits>

namespace engine {

// Base of everything a Ref can point at: destruction is marked at once and the memory goes later.
class Lifetime {
  public:
    bool isDestroyed() const { return destroyed_; }

  protected:
    void markDestroyed() { destroyed_ = true; }

  private:
    bool destroyed_ = false;
};

// A reference that knows when its object is gone: get() is null once the target has been destroyed
// (from the moment destroy is called) or freed. Never owns.
template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : weak_(p), raw_(p.get()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : weak_(other.weak()), raw_(other.rawUnchecked()) {}

    T* get() const {
        if (raw_ == nullptr || weak_.expired() || raw_->isDestroyed()) return nullptr;
        return raw_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    std::shared_ptr<T> lock() const { return get() ? weak_.lock() : nullptr; }
    void reset() {
        weak_.reset();
        raw_ = nullptr;
    }
    // True when the reference was ever set, even if the target is gone now.
    bool wasSet() const { return raw_ != nullptr; }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    const std::weak_ptr<T>& weak() const { return weak_; }
    T* rawUnchecked() const { return raw_; }

  private:
    std::weak_ptr<T> weak_;
    T* raw_ = nullptr;
};

// Downcasts a reference; empty when the target is not a T.
template <class T, class U> Ref<T> refCast(const Ref<U>& from) {
    auto locked = from.lock();
    auto cast = std::dynamic_pointer_cast<T>(locked);
    return cast ? Ref<T>(cast) : Ref<T>();
}

} // namespace engine
