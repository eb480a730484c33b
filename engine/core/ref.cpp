/*
 * Gives every Object a table slot on construction and takes it back on destruction, raising the
 * slot's generation both times so that handles taken earlier stop resolving. Freed indices are
 * reused, last freed first.
 */
#include "engine/core/ref.hpp"

namespace sb {

std::vector<HandleTable::Slot>& HandleTable::slots() {
    static std::vector<Slot> s;
    return s;
}

std::vector<uint32_t>& HandleTable::freeList() {
    static std::vector<uint32_t> f;
    return f;
}

uint32_t HandleTable::acquire(Object* object, uint32_t& generation) {
    auto& s = slots();
    auto& f = freeList();
    uint32_t index;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.push_back({});
    }
    // Taken after the push, which may move the slots.
    Slot& slot = s[index];
    // Generations only grow, even across Worlds, so a handle from an earlier test never revives.
    if (++slot.generation == 0) slot.generation = 1;
    slot.object = object;
    generation = slot.generation;
    return index;
}

void HandleTable::release(uint32_t index) {
    Slot& slot = slots()[index];
    slot.object = nullptr;
    ++slot.generation;
    // Generation 0 marks an unset Ref, so the counter wraps from 4294967295 to 1.
    if (slot.generation == 0) slot.generation = 1;
    freeList().push_back(index);
}

Object::Object() : index_(0), generation_(0) {
    index_ = HandleTable::acquire(this, generation_);
}

Object::~Object() {
    HandleTable::release(index_);
}

}  // namespace sb
