#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// The code of a delayed call: a move-only `void()` callable. Captures up to kInlineSize bytes (a
// member function and its object, a Ref, a std::function) live inside it, so a call started every
// few frames allocates nothing; larger ones are kept on the heap.
class DelayedCall {
  public:
    static constexpr std::size_t kInlineSize = 48;

    DelayedCall() noexcept = default;
    template <class F, class D = std::decay_t<F>>
    requires(!std::is_same_v<D, DelayedCall> && std::is_invocable_r_v<void, D&>) DelayedCall(F&& fn) {
        if constexpr (fitsInline<D>()) {
            ::new (static_cast<void*>(storage_)) D(std::forward<F>(fn));
            ops_ = &kOps<D>;
        } else {
            ::new (static_cast<void*>(storage_)) Boxed<D>{std::make_unique<D>(std::forward<F>(fn))};
            ops_ = &kOps<Boxed<D>>;
        }
    }
    DelayedCall(DelayedCall&& other) noexcept { take(other); }
    DelayedCall& operator=(DelayedCall&& other) noexcept {
        if (this != &other) {
            reset();
            take(other);
        }
        return *this;
    }
    DelayedCall(const DelayedCall&) = delete;
    DelayedCall& operator=(const DelayedCall&) = delete;
    ~DelayedCall() { reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }
    // An empty call does nothing.
    void operator()() {
        if (ops_) ops_->invoke(storage_);
    }
    void reset() noexcept {
        if (!ops_) return;
        if (ops_->destroy) ops_->destroy(storage_);
        ops_ = nullptr;
    }
    // Moves out a capture that has something to destroy, for its owner to drop later; a plain one
    // is dropped at once, unread.
    DelayedCall takeToDrop() noexcept {
        DelayedCall out;
        if (ops_ && ops_->destroy)
            out.take(*this);
        else
            ops_ = nullptr;
        return out;
    }

  private:
    // A capture of plain values (pointers, a member function) has no relocate or destroy: it moves
    // as bytes and ends with nothing to do, as cheap as a std::function's.
    struct Ops {
        void (*invoke)(void*);
        void (*relocate)(void* from, void* to) noexcept;
        void (*destroy)(void*) noexcept;
    };
    template <class D> struct Boxed {
        std::unique_ptr<D> fn;
        void operator()() { (*fn)(); }
    };

    template <class D> static constexpr bool fitsInline() {
        return sizeof(D) <= kInlineSize && alignof(D) <= kAlign && std::is_nothrow_move_constructible_v<D>;
    }
    template <class D> static constexpr bool isPlain() { return std::is_trivially_copyable_v<D>; }
    template <class D>
    static constexpr Ops kOps{
        [](void* p) { (*static_cast<D*>(p))(); },
        isPlain<D>() ? nullptr
                     : +[](void* from, void* to) noexcept {
                           ::new (to) D(std::move(*static_cast<D*>(from)));
                           static_cast<D*>(from)->~D();
                       },
        isPlain<D>() ? nullptr : +[](void* p) noexcept { static_cast<D*>(p)->~D(); },
    };

    void take(DelayedCall& other) noexcept {
        if (!other.ops_) return;
        if (other.ops_->relocate)
            other.ops_->relocate(other.storage_, storage_);
        else
            std::memcpy(storage_, other.storage_, kInlineSize);
        ops_ = std::exchange(other.ops_, nullptr);
    }

    static constexpr std::size_t kAlign = alignof(void*);
    const Ops* ops_ = nullptr; // first: a holder may keep it apart from the bytes in another cache line
    alignas(kAlign) std::byte storage_[kInlineSize];
};

} // namespace engine
