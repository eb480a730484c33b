// Generation-checked handles. Every scene object and component owns a slot in one process-wide
// table; a Ref<T> is that slot's index plus the generation it was taken at, so it reads as null as
// soon as its target has been destroyed, never as a dangling pointer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace sb {

class HandleTable;

// Base of everything a Ref can point at.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t handleIndex() const { return index_; }
    uint32_t handleGeneration() const { return generation_; }

  private:
    uint32_t index_;
    uint32_t generation_;
};

class HandleTable {
  public:
    static uint32_t acquire(Object* object, uint32_t& generation);
    static void release(uint32_t index);
    static Object* resolve(uint32_t index, uint32_t generation) {
        auto& s = slots();
        if (index >= s.size()) return nullptr;
        const Slot& slot = s[index];
        return slot.generation == generation ? slot.object : nullptr;
    }

  private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    static std::vector<Slot>& slots();
    static std::vector<uint32_t>& freeList();
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT(google-explicit-constructor): a pointer becomes a handle implicitly
        if (target) {
            index_ = target->handleIndex();
            generation_ = target->handleGeneration();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    // Null once the target is destroyed.
    T* get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(HandleTable::resolve(index_, generation_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const {
        return index_ == other.index_ && generation_ == other.generation_;
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    // True when the ref was set to something, alive or not.
    bool wasSet() const { return generation_ != 0; }

  private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0 is never a live generation
};

}  // namespace sb
