#pragma once

#include <memory>

namespace engine {

// Objects and components share a liveness flag with every reference to them, so a reference
// to something destroyed reads as none even before its memory is swept.
class Lifetime {
 public:
  Lifetime() : alive_(std::make_shared<bool>(true)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  bool IsAlive() const { return *alive_; }
  const std::shared_ptr<bool>& alive_flag() const { return alive_; }

 protected:
  void MarkDead() { *alive_ = false; }

 private:
  std::shared_ptr<bool> alive_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), alive_(target ? target->alive_flag() : nullptr) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return alive_ && *alive_ ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* target_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine
