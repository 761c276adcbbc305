#pragma once
// An owning, move-only callable held inside the object itself: for callbacks that are
// queued and dropped many times over a long session, where std::function would take
// the heap for anything larger than two pointers or not trivially copyable (a weak
// pointer, a captured handle). A callable too large for `Capacity` does not compile.

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 32>
class InplaceFunction;

template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
 public:
  InplaceFunction() = default;

  template <class F, class Stored = std::decay_t<F>>
  requires(!std::is_same_v<Stored, InplaceFunction> && std::is_invocable_r_v<R, Stored&, Args...>)
      InplaceFunction(F&& f) {  // NOLINT: implicit so lambdas pass straight in
    static_assert(sizeof(Stored) <= Capacity, "the callable is larger than this function holds");
    static_assert(alignof(Stored) <= alignof(std::max_align_t), "the callable is over-aligned");
    static_assert(std::is_nothrow_move_constructible_v<Stored>, "moves must not throw");
    ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(f));
    ops_ = &kOps<Stored>;
  }

  InplaceFunction(InplaceFunction&& other) noexcept { TakeFrom(other); }
  InplaceFunction& operator=(InplaceFunction&& other) noexcept {
    if (this != &other) {
      Clear();
      TakeFrom(other);
    }
    return *this;
  }
  InplaceFunction(const InplaceFunction&) = delete;
  InplaceFunction& operator=(const InplaceFunction&) = delete;
  ~InplaceFunction() { Clear(); }

  explicit operator bool() const { return ops_ != nullptr; }

  R operator()(Args... args) {
    if (ops_ == nullptr)
      throw std::bad_function_call();
    return ops_->call(storage_, std::forward<Args>(args)...);
  }

 private:
  struct Ops {
    R (*call)(void* self, Args&&... args);
    void (*moveTo)(void* from, void* to) noexcept;
    void (*destroy)(void* self) noexcept;
  };

  template <class Stored>
  static constexpr Ops kOps{
      [](void* self, Args&&... args) -> R {
        return std::invoke(*static_cast<Stored*>(self), std::forward<Args>(args)...);
      },
      [](void* from, void* to) noexcept {
        ::new (to) Stored(std::move(*static_cast<Stored*>(from)));
        static_cast<Stored*>(from)->~Stored();
      },
      [](void* self) noexcept { static_cast<Stored*>(self)->~Stored(); },
  };

  void TakeFrom(InplaceFunction& other) noexcept {
    if (other.ops_ == nullptr)
      return;
    other.ops_->moveTo(other.storage_, storage_);
    ops_ = std::exchange(other.ops_, nullptr);
  }
  void Clear() noexcept {
    if (ops_ != nullptr)
      std::exchange(ops_, nullptr)->destroy(storage_);
  }

  alignas(std::max_align_t) unsigned char storage_[Capacity];
  const Ops* ops_ = nullptr;
};

}  // namespace engine
