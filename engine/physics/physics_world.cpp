/*
 * Simulates bodies and colliders in fixed steps and answers overlap and ray queries on the same
 * shapes. A step rebuilds shapes, applies forces, gathers nearby pairs, solves velocities, moves
 * bodies, pushes out what still overlaps, then compares touching and trigger pairs with the
 * previous step's to queue events. contacts_ carries the pairs from gathering to the touching
 * test, and bodyDelta_, bodySweep_ and velocities_ are indexed by body slot, so the set of bodies
 * must stay the same during a step. Queued events wait for deliverPhysicsEvents, but removing a
 * collider sends its trigger exits at once.
 */
#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/read_context.hpp"
#include "engine/core/scene_data.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_body.hpp"

namespace sb {
namespace {

constexpr const char* kSettingsFile = "settings/physics.json";
constexpr int kVelocityIterations = 8;
// Overlap up to this depth is left in place, so resting bodies keep touching instead of being
// pushed clear and falling back.
constexpr float kPenetrationSlop = 0.001f;
// Keeps the end point of a ray finite when the caller passes an infinite distance.
constexpr float kRayLimit = 1.0e5f;

// A layer out of range gives 0, which matches no mask; callers also use that 0 as the test for a
// bad layer. It also avoids shifting by a negative or too large count, which is undefined.
uint32_t layerBit(int layer) {
    return layer >= 0 && layer < Layers::kCount ? 1u << layer : 0u;
}

bool passesFilter(const Collider& c, uint32_t mask, QueryTriggers triggers) {
    if (!(mask & layerBit(c.object().layer()))) return false;
    return !(c.isTrigger && triggers == QueryTriggers::Skip);
}

float inverseMass(const PhysicsBody& body) {
    // Mass can be changed after activation, so the fallback to 1 is repeated here and matches the
    // one in addForce.
    return body.mass > 0.0f ? 1.0f / body.mass : 1.0f;
}

// 1 along the axes the body moves on, 0 along those its position is frozen on.
glm::vec3 freeAxes(const PhysicsBody& body) {
    return {body.freezePositionX ? 0.0f : 1.0f, body.freezePositionY ? 0.0f : 1.0f,
            body.freezePositionZ ? 0.0f : 1.0f};
}

// A contact pushes each body along its free axes only, in proportion to its inverse mass there.
glm::vec3 inverseMassPerAxis(const PhysicsBody& body) {
    // Mass 2 with Z frozen gives (0.5, 0.5, 0): contacts then treat the body as immovable along Z.
    return freeAxes(body) * inverseMass(body);
}

// Accepts only an array of exactly n finite numbers. `out` may be partly written on failure, so
// callers use it only after a true result.
bool readVector(const nlohmann::json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

// Binary search, so `sorted` must be in ascending key order; the pair lists are sorted before they
// are swapped in, and erasing from them keeps the order.
template <class Records>
bool containsKey(const Records& sorted, uint64_t key) {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), key,
                               [](const auto& r, uint64_t k) { return r.key < k; });
    return it != sorted.end() && it->key == key;
}

// Calls `fn` for each record of `from` whose key `other` lacks. Both lists are sorted by key, so one
// walk along both does it (a crowd has thousands of pairs every step).
template <class Records, class Fn>
void forEachKeyMissing(const Records& from, const Records& other, const Fn& fn) {
    // `it` only moves forward. With keys 2, 5, 9 in `from` and 5, 7 in `other`, 2 is reported, 5
    // matches, and 9 is reported after `it` has run past 7.
    auto it = other.begin();
    for (const auto& record : from) {
        while (it != other.end() && it->key < record.key) ++it;
        if (it == other.end() || it->key != record.key) fn(record);
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
    // All layers collide until told otherwise. This comes before the settings are read, since they
    // only clear bits.
    collisionMatrix_.fill(Layers::kAll);
    loadSettings(world);
}

// Colliders and bodies can outlive this world, so their links back to it are cut; a body
// deactivated later then sees a null world_ and skips removeBody.
PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders_) {
        c->world_ = nullptr;
        c->body_ = nullptr;
        c->slot_ = -1;
    }
    for (PhysicsBody* b : bodies_) {
        b->world_ = nullptr;
        b->slot_ = -1;
        b->colliders_.clear();
    }
}

// A file that cannot be read leaves the defaults without a message. A bad entry is logged and
// skipped, and the other entries still apply.
void PhysicsWorld::loadSettings(World& world) {
    auto text = world.resources().readText(kSettingsFile);
    if (!text) return;
    std::vector<LoadError> errors;
    nlohmann::json doc;
    if (!parseJsonText(*text, kSettingsFile, doc, errors) || !doc.is_object()) {
        for (const auto& e : errors) Log::error("PHYS", e.text());
        // No parse errors here means that the text was valid JSON but not an object.
        if (errors.empty()) Log::error("PHYS", std::string(kSettingsFile) + ": expected an object");
        return;
    }
    for (const auto& [key, value] : doc.items()) {
        if (key == "gravity") {
            float g[3];
            if (readVector(value, g, 3))
                gravity_ = {g[0], g[1], g[2]};
            else
                Log::error("PHYS", std::string(kSettingsFile) +
                                       ": \"gravity\" must be 3 numbers, like [0, -9.81, 0]");
        } else if (key == "gravity2D") {
            float g[2];
            if (readVector(value, g, 2))
                gravity2D_ = {g[0], g[1]};
            else
                Log::error("PHYS",
                           std::string(kSettingsFile) + ": \"gravity2D\" must be 2 numbers, like [0, -9.81]");
        } else if (key == "ignoreLayerCollisions") {
            if (!value.is_array()) {
                Log::error("PHYS", std::string(kSettingsFile) +
                                       ": \"ignoreLayerCollisions\" must be a list of layer-name pairs");
                continue;
            }
            for (size_t i = 0; i < value.size(); ++i) {
                const auto& pair = value[i];
                const std::string where =
                    std::string(kSettingsFile) + ": ignoreLayerCollisions[" + std::to_string(i) + "]";
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                    Log::error("PHYS", where + ": expected two layer names");
                    continue;
                }
                const int a = Layers::index(pair[0].get<std::string>());
                const int b = Layers::index(pair[1].get<std::string>());
                if (a < 0 || b < 0) {
                    // Names the first unknown layer of the pair, so when both are unknown only
                    // pair[0] is reported.
                    Log::error("PHYS", where + ": no layer is named \"" +
                                           pair[a < 0 ? 0 : 1].get<std::string>() + "\"");
                    continue;
                }
                ignoreLayerCollision(a, b);
            }
        } else {
            Log::warning("PHYS", std::string(kSettingsFile) + ": unknown setting \"" + key + "\"");
        }
    }
}

void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerBit(layerA) == 0 || layerBit(layerB) == 0) {
        Log::warning("PHYS", "ignoreLayerCollision: layers must be 0 to 31, got " + std::to_string(layerA) +
                                 " and " + std::to_string(layerB));
        return;
    }
    // Both rows are changed to keep the matrix symmetric, so layersCollide can read either one and
    // the order of its arguments does not matter.
    auto set = [&](int row, int column) {
        auto& bits = collisionMatrix_[static_cast<size_t>(row)];
        if (ignore)
            bits &= ~layerBit(column);
        else
            bits |= layerBit(column);
    };
    set(layerA, layerB);
    set(layerB, layerA);
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
    if (layerBit(layerA) == 0 || layerBit(layerB) == 0) return false;
    return (collisionMatrix_[static_cast<size_t>(layerA)] & layerBit(layerB)) != 0;
}

// ---- registration ---------------------------------------------------------------------------------

uint64_t PhysicsWorld::pairKey(const Collider& a, const Collider& b) {
    // Ordering the ids gives a pair the same key from either side: ids 7 and 3 both ways give (3
    // << 32) | 7. An id must fit in 32 bits, or different pairs could share a key.
    const uint64_t lo = std::min(a.id_, b.id_), hi = std::max(a.id_, b.id_);
    return (lo << 32) | hi;
}

// Walks from the collider's own object up through its parents and takes the first body registered
// in this world. With none found the collider is static.
void PhysicsWorld::attachToNearestBody(Collider& c) {
    PhysicsBody* nearest = nullptr;
    for (SceneObject* o = &c.object(); o && !nearest; o = o->parent())
        for (size_t i = 0; i < o->componentCount() && !nearest; ++i)
            if (o->component(i).type().isA(typeOf<PhysicsBody>())) {
                auto& body = static_cast<PhysicsBody&>(o->component(i));
                // Passes over bodies that are not registered yet or are just being removed, which
                // is why addBody and removeBody set world_ before they call this.
                if (body.world_ == this) nearest = &body;
            }
    // Without this return an unchanged collider would be taken out of its body's list and appended
    // again. Detaching before attaching keeps it in one body's list at most.
    if (nearest == c.body_) return;
    detachFromBody(c);
    c.body_ = nearest;
    if (nearest) nearest->colliders_.push_back(&c);
}

void PhysicsWorld::detachFromBody(Collider& c) {
    if (!c.body_) return;
    auto& list = c.body_->colliders_;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    c.body_ = nullptr;
}

void PhysicsWorld::addCollider(Collider& c) {
    if (c.world_) return;
    c.world_ = this;
    c.slot_ = static_cast<int32_t>(colliders_.size());
    // Ids rise and are handed out anew at each registration, so a collider that comes back never
    // matches a pair key from its earlier stay.
    c.id_ = nextId_++;
    colliders_.push_back(&c);
    // The shape has to exist before the broadphase is given the collider.
    c.rebuildShape();
    attachToNearestBody(c);
    broadphase_.add(c);
}

void PhysicsWorld::removeCollider(Collider& c) {
    if (c.world_ != this) return;
    // Its trigger partners hear the exit now: a destroyed or switched-off volume is left at once.
    std::vector<PairRecord> leaving;
    // Erasing one by one keeps triggerPairs_ sorted, which containsKey and forEachKeyMissing rely
    // on.
    for (size_t i = 0; i < triggerPairs_.size();) {
        const PairRecord& p = triggerPairs_[i];
        if (p.a.get() == &c || p.b.get() == &c) {
            leaving.push_back(p);
            triggerPairs_.erase(triggerPairs_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    touchingPairs_.erase(
        std::remove_if(touchingPairs_.begin(), touchingPairs_.end(),
                       [&](const PairRecord& p) { return p.a.get() == &c || p.b.get() == &c; }),
        touchingPairs_.end());
    detachFromBody(c);
    broadphase_.remove(c);
    // The last collider fills the gap, so removal needs no shifting but changes the order of
    // colliders_. If c is itself the last, it is assigned to its own place and then popped; its
    // slot is cleared only afterwards.
    Collider* last = colliders_.back();
    colliders_[static_cast<size_t>(c.slot_)] = last;
    last->slot_ = c.slot_;
    colliders_.pop_back();
    c.slot_ = -1;
    c.world_ = nullptr;
    // Exits go out last, when the lists and links no longer mention c, so a handler that calls
    // back into this world finds it consistent.
    for (const PairRecord& p : leaving) deliver({EventKind::TriggerExit, p}, false);
}

void PhysicsWorld::addBody(PhysicsBody& body) {
    if (body.world_) return;
    // Must be set before the adoption below, because attachToNearestBody recognises a body of this
    // world by it.
    body.world_ = this;
    body.slot_ = static_cast<int32_t>(bodies_.size());
    bodies_.push_back(&body);
    body.colliders_.clear();
    // Colliders already live on this object and its children now move with it.
    auto adopt = [this](auto& self, SceneObject& o) -> void {
        for (size_t i = 0; i < o.componentCount(); ++i)
            if (o.component(i).type().isA(typeOf<Collider>())) {
                auto& c = static_cast<Collider&>(o.component(i));
                // Searches again instead of attaching straight to this body, so a collider below a
                // nested body stays with the nearer one.
                if (c.world_ == this) attachToNearestBody(c);
            }
        for (size_t i = 0; i < o.childCount(); ++i) self(self, o.child(i));
    };
    adopt(adopt, body.object());
}

void PhysicsWorld::removeBody(PhysicsBody& body) {
    if (body.world_ != this) return;
    std::vector<Collider*> orphans;
    // Taken out first, since attaching the orphans to other bodies must not alter the list being
    // walked.
    orphans.swap(body.colliders_);
    PhysicsBody* last = bodies_.back();
    bodies_[static_cast<size_t>(body.slot_)] = last;
    last->slot_ = body.slot_;
    bodies_.pop_back();
    body.slot_ = -1;
    // Cleared before the orphans look for a new body, or they would find this one again.
    body.world_ = nullptr;
    for (Collider* c : orphans) {
        c->body_ = nullptr;
        attachToNearestBody(*c);  // a body further up, or static
    }
}

void PhysicsWorld::refileCollider(Collider& c) {
    broadphase_.remove(c);
    broadphase_.add(c);
}

// Picks up objects moved since the last step, such as by movePosition, before anything is measured
// against their shapes.
void PhysicsWorld::syncTransforms() {
    for (Collider* c : colliders_) c->rebuildShape();
    broadphase_.refresh();
}

// ---- queries --------------------------------------------------------------------------------------

size_t PhysicsWorld::overlap(const Shape& shape, std::vector<Collider*>& out, uint32_t mask,
                             QueryTriggers triggers) const {
    out.clear();
    // The bounds are widened by the touch tolerance so that shapes which barely meet still reach
    // the exact overlap test.
    broadphase_.query(shape.bounds().expanded(kTouchTolerance), [&](Collider& c) {
        if (passesFilter(c, mask, triggers) && overlaps(shape, c.worldShape())) out.push_back(&c);
        return true;
    });
    // Sorting by id gives callers registration order, whatever order the broadphase visits in.
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->id() < b->id(); });
    return out.size();
}

bool PhysicsWorld::check(const Shape& shape, uint32_t mask, QueryTriggers triggers) const {
    bool found = false;
    broadphase_.query(shape.bounds().expanded(kTouchTolerance), [&](Collider& c) {
        // `found` is overwritten for each candidate, so the answer depends on the query ending as
        // soon as the callback returns false.
        found = passesFilter(c, mask, triggers) && overlaps(shape, c.worldShape());
        return !found;
    });
    return found;
}

size_t PhysicsWorld::overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                const glm::quat& rotation, std::vector<Collider*>& out, uint32_t mask,
                                QueryTriggers triggers) const {
    return overlap(Shape::box(center, halfExtents, rotation), out, mask, triggers);
}

size_t PhysicsWorld::overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                std::vector<Collider*>& out, uint32_t mask, QueryTriggers triggers) const {
    return overlap(Shape::box(center, halfExtents), out, mask, triggers);
}

// A negative radius counts as its size, so -2 searches like 2; the capsule and check versions do
// the same.
size_t PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                   uint32_t mask, QueryTriggers triggers) const {
    return overlap(Shape::sphere(center, std::abs(radius)), out, mask, triggers);
}

size_t PhysicsWorld::overlapCapsule(const glm::vec3& a, const glm::vec3& b, float radius,
                                    std::vector<Collider*>& out, uint32_t mask,
                                    QueryTriggers triggers) const {
    return overlap(Shape::capsule(a, b, std::abs(radius)), out, mask, triggers);
}

bool PhysicsWorld::checkBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                            uint32_t mask, QueryTriggers triggers) const {
    return check(Shape::box(center, halfExtents, rotation), mask, triggers);
}

bool PhysicsWorld::checkSphere(const glm::vec3& center, float radius, uint32_t mask,
                               QueryTriggers triggers) const {
    return check(Shape::sphere(center, std::abs(radius)), mask, triggers);
}

bool PhysicsWorld::checkCapsule(const glm::vec3& a, const glm::vec3& b, float radius, uint32_t mask,
                                QueryTriggers triggers) const {
    return check(Shape::capsule(a, b, std::abs(radius)), mask, triggers);
}

size_t PhysicsWorld::raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                std::vector<RayHit>& out, uint32_t mask, QueryTriggers triggers) const {
    out.clear();
    const float len = glm::length(direction);
    // Written as negations so that NaN is refused as well, along with a zero direction and a
    // negative distance.
    if (!(len > 1e-12f) || !(maxDistance >= 0.0f)) return 0;
    // Normalising makes distances world units whatever the length passed in: direction (0, 0, 2)
    // with maxDistance 5 ends 5 units away, not 10.
    const glm::vec3 dir = direction / len;
    const float reach = std::min(maxDistance, kRayLimit);
    const glm::vec3 end = origin + dir * reach;
    const Aabb box{glm::min(origin, end), glm::max(origin, end)};
    broadphase_.query(box, [&](Collider& c) {
        RayShapeHit h;
        if (passesFilter(c, mask, triggers) && sb::raycast(c.worldShape(), origin, dir, reach, h))
            out.push_back({&c, origin + dir * h.distance, h.normal, h.distance});
        return true;
    });
    // Nearest first, with equal distances ordered by id so the result is repeatable.
    std::sort(out.begin(), out.end(), [](const RayHit& a, const RayHit& b) {
        return a.distance < b.distance || (a.distance == b.distance && a.collider->id() < b.collider->id());
    });
    return out.size();
}

// Finds the hit that raycastAll would list first, without building a list. `hit` is left untouched
// when nothing is struck.
bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RayHit& hit, uint32_t mask, QueryTriggers triggers) const {
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance >= 0.0f)) return false;
    const glm::vec3 dir = direction / len;
    const float reach = std::min(maxDistance, kRayLimit);
    const glm::vec3 end = origin + dir * reach;
    const Aabb box{glm::min(origin, end), glm::max(origin, end)};
    bool found = false;
    broadphase_.query(box, [&](Collider& c) {
        RayShapeHit h;
        if (!passesFilter(c, mask, triggers) || !sb::raycast(c.worldShape(), origin, dir, reach, h))
            return true;
        if (!found || h.distance < hit.distance ||
            (h.distance == hit.distance && c.id() < hit.collider->id())) {
            hit = {&c, origin + dir * h.distance, h.normal, h.distance};
            found = true;
        }
        // The search goes on after a hit, because candidates do not come in order of distance and
        // a later one may be nearer.
        return true;
    });
    return found;
}

// ---- the step -------------------------------------------------------------------------------------

bool PhysicsWorld::solidPairAllowed(const Collider& a, const Collider& b) const {
    if (&a == &b || a.isTrigger || b.isTrigger) return false;
    // Colliders of one body never push each other apart. A null b.body_ is a static collider and
    // passes, since `a` comes from a dynamic body.
    if (b.body_ == a.body_) return false;
    // Only b's body is tested, as gatherContacts has already skipped bodies whose own detection is
    // off.
    if (b.body_ && !b.body_->detectCollisions) return false;
    return layersCollide(a.object().layer(), b.object().layer());
}

bool PhysicsWorld::triggerPairAllowed(const Collider& a, const Collider& b) const {
    // Two static colliders never form a trigger pair; at least one side needs a body, and a
    // kinematic one will do.
    if (&a == &b || (!a.body_ && !b.body_)) return false;
    if (a.body_ == b.body_) return false;
    if ((a.body_ && !a.body_->detectCollisions) || (b.body_ && !b.body_->detectCollisions)) return false;
    return layersCollide(a.object().layer(), b.object().layer());
}

// Shifts the shapes now and records the move in bodyDelta_; the Transform is written once, at the
// end of the step. aabb_ is not updated here, so it stays at its swept size until stepPhysics
// tightens it.
void PhysicsWorld::moveBody(PhysicsBody& body, const glm::vec3& delta) {
    bodyDelta_[static_cast<size_t>(body.slot_)] += delta;
    for (Collider* c : body.colliders_) c->shape_.translate(delta);
}

void PhysicsWorld::gatherContacts() {
    contacts_.clear();
    for (PhysicsBody* body : bodies_) {
        // Kinematic bodies start no search of their own. They enter contacts only as the other
        // side, found by a dynamic body.
        if (!body->isDynamic() || !body->detectCollisions || body->colliders_.empty()) continue;
        const size_t slotA = static_cast<size_t>(body->slot_);
        Aabb box = body->colliders_[0]->aabb_;
        for (Collider* c : body->colliders_) box = box.merged(c->aabb_);
        // Bounds are swept by each body's own reach this step, so a fast body looks far and a slow
        // crowd looks only at its neighbours.
        broadphase_.query(box, [&](Collider& other) {
            PhysicsBody* otherBody = other.body_;
            const bool otherDynamic = otherBody && otherBody->isDynamic();
            if (otherDynamic && otherBody->slot_ < body->slot_) return true;  // taken from the other side
            // The furthest the two can close in this step, plus a margin. At speeds 10 and 5 with
            // a step of 0.02, the travel part is 0.2 + 0.1 = 0.3, and a pair further apart than
            // travel and margins is ignored.
            const float reach = bodySweep_[slotA] +
                                (otherDynamic ? bodySweep_[static_cast<size_t>(otherBody->slot_)] : 0.0f) +
                                kContactSkin;
            for (Collider* mine : body->colliders_) {
                if (!solidPairAllowed(*mine, other) || !mine->aabb_.overlaps(other.aabb_)) continue;
                // Distance is the gap between the shapes, negative when they overlap. The normal
                // points from the other collider towards mine, the way body A gets pushed.
                const ShapeProximity p = proximity(mine->shape_, other.shape_);
                if (p.distance >= reach) continue;
                ContactConstraint k;
                k.a = mine;
                k.b = &other;
                k.slotA = static_cast<int32_t>(slotA);
                // -1 marks a partner that contacts cannot move, whether static or kinematic; its
                // inverse mass is zero to match.
                k.slotB = otherDynamic ? otherBody->slot_ : -1;
                k.normal = p.normal;
                k.point = (p.pointOnA + p.pointOnB) * 0.5f;
                // Taken before solving, since afterwards the closing speed that the collision
                // handlers are told about would be gone.
                k.relativeVelocity = (otherDynamic ? otherBody->velocity : glm::vec3(0.0f)) - body->velocity;
                k.gap = p.distance;
                k.invMassA = inverseMassPerAxis(*body);
                k.invMassB = otherDynamic ? inverseMassPerAxis(*otherBody) : glm::vec3(0.0f);
                k.friction = (mine->friction + other.friction) * 0.5f;
                k.normalImpulse = 0.0f;
                contacts_.push_back(k);
            }
            return true;
        });
    }
}

void PhysicsWorld::solveVelocities(float step) {
    // Speculative contacts: a pair may close its gap within the step but not cross it, so fast bodies
    // stop at a thin wall instead of passing it. Velocities are solved in a dense copy.
    velocities_.resize(bodies_.size() + 1);
    for (size_t i = 0; i < bodies_.size(); ++i) velocities_[i] = bodies_[i]->velocity;
    const size_t none = bodies_.size();  // a slot that stays still: static and kinematic partners
    velocities_[none] = glm::vec3(0.0f);
    auto slotOf = [none](int32_t slot) { return slot >= 0 ? static_cast<size_t>(slot) : none; };
    // Fixing one contact can disturb another that shares a body, so the whole list is swept
    // several times.
    for (int iteration = 0; iteration < kVelocityIterations; ++iteration) {
        float largest = 0.0f;
        for (ContactConstraint& k : contacts_) {
            glm::vec3& vA = velocities_[static_cast<size_t>(k.slotA)];
            glm::vec3& vB = velocities_[slotOf(k.slotB)];
            const float vn = glm::dot(vA - vB, k.normal);
            // A negative vn means closing. With gap 0.1 and step 0.02 the pair may close at up to
            // 5: at vn -8 and a total inverse mass of 2, the impulse is (-5 + 8) / 2 = 1.5, which
            // brings vn to -5. Touching or overlapping pairs may not close at all.
            const float target = k.gap > 0.0f ? -k.gap / step : 0.0f;
            const float total = glm::dot(k.normal * (k.invMassA + k.invMassB), k.normal);
            if (total <= 0.0f) continue;  // neither side can move along the normal
            // The running sum is clamped, not each impulse. A later sweep can thus take back part
            // of an earlier push, but a contact never pulls its bodies together.
            const float accumulated = std::max(k.normalImpulse + (target - vn) / total, 0.0f);
            const float impulse = accumulated - k.normalImpulse;
            k.normalImpulse = accumulated;
            vA += k.invMassA * k.normal * impulse;
            vB -= k.invMassB * k.normal * impulse;
            largest = std::max(largest, std::abs(impulse));
        }
        if (largest < 1e-6f) break;  // settled
    }
    // Friction follows in one pass, because its limit depends on the final normal impulse.
    for (ContactConstraint& k : contacts_) {
        if (k.friction <= 0.0f || k.normalImpulse <= 0.0f) continue;
        glm::vec3& vA = velocities_[static_cast<size_t>(k.slotA)];
        glm::vec3& vB = velocities_[slotOf(k.slotB)];
        const glm::vec3 rel = vA - vB;
        const glm::vec3 tangential = rel - k.normal * glm::dot(rel, k.normal);
        const float speed = glm::length(tangential);
        if (speed < 1e-6f) continue;
        const glm::vec3 t = tangential / speed;
        const float total = glm::dot(t * (k.invMassA + k.invMassB), t);
        if (total <= 0.0f) continue;
        // Enough to stop the sliding, up to friction times the normal impulse. With speed 4 and
        // total 2, stopping takes 2; friction 0.5 on a normal impulse of 3 allows 1.5, so some
        // sliding remains.
        const float impulse = std::min(speed / total, k.friction * k.normalImpulse);
        vA -= k.invMassA * t * impulse;
        vB += k.invMassB * t * impulse;
    }
    velocities_[none] = glm::vec3(0.0f);
    // Kinematic bodies keep the velocity they were given.
    for (size_t i = 0; i < bodies_.size(); ++i)
        if (bodies_[i]->isDynamic()) bodies_[i]->velocity = velocities_[i];
}

void PhysicsWorld::integratePositions(float step) {
    for (PhysicsBody* body : bodies_) {
        if (!body->isDynamic()) continue;
        const glm::vec3 delta = body->velocity * step;
        // Works on a copy, so freezing an axis stops the turning without erasing the stored
        // angular velocity.
        glm::vec3 w = body->angularVelocity;
        if (body->freezeRotation) w = glm::vec3(0.0f);
        if (body->freezeRotationX) w.x = 0.0f;
        if (body->freezeRotationY) w.y = 0.0f;
        if (body->freezeRotationZ) w.z = 0.0f;
        const float angle = glm::length(w) * step;
        // The threshold also keeps w / length(w) from dividing by zero. For w = (0, 3, 4) and step
        // 0.02, the turn is 0.1 radians about (0, 0.6, 0.8).
        if (angle > 1e-7f) {
            Transform& t = body->transform();
            t.setRotation(glm::angleAxis(angle, w / glm::length(w)) * t.rotation());
            // A turn cannot be made by shifting shapes, so the Transform is written now and the
            // shapes are rebuilt from it. bodyDelta_ is then zeroed, or stepPhysics would add the
            // same move twice.
            t.setPosition(t.position() + bodyDelta_[static_cast<size_t>(body->slot_)] + delta);
            bodyDelta_[static_cast<size_t>(body->slot_)] = glm::vec3(0.0f);
            for (Collider* c : body->colliders_) c->rebuildShape();
        } else if (delta != glm::vec3(0.0f)) {
            moveBody(*body, delta);
        }
    }
}

void PhysicsWorld::correctPositions() {
    for (ContactConstraint& k : contacts_) {
        PhysicsBody* bodyB = k.slotB >= 0 ? bodies_[static_cast<size_t>(k.slotB)] : nullptr;
        // Pairs the solved velocities keep well apart need no second look.
        const glm::vec3 vA = bodies_[static_cast<size_t>(k.slotA)]->velocity;
        const glm::vec3 vB = bodyB ? bodyB->velocity : glm::vec3(0.0f);
        const float predicted = k.gap + glm::dot(vA - vB, k.normal) * Clock::kPhysicsStep;
        // The estimate is stored because updateTouching reads k.gap, and this value is too wide to
        // count as touching.
        if (predicted > 2.0f * kContactSkin) {
            k.gap = predicted;
            continue;
        }
        // Measured again, since the shapes have moved and earlier corrections in this loop may
        // have shifted them further.
        const ShapeProximity p = proximity(k.a->shape_, k.b->shape_);
        k.gap = p.distance;
        k.point = (p.pointOnA + p.pointOnB) * 0.5f;
        if (p.distance < -kPenetrationSlop) {
            const float depth = -p.distance - kPenetrationSlop;
            const float total = glm::dot(p.normal * (k.invMassA + k.invMassB), p.normal);
            if (total <= 0.0f) continue;
            // The push is shared by inverse mass. For an overlap of 0.011 the depth to remove is
            // 0.010: masses 1 and 3 give a total of 4/3, so A moves 0.0075 and B 0.0025 the other
            // way.
            moveBody(*bodies_[static_cast<size_t>(k.slotA)], k.invMassA * p.normal * (depth / total));
            if (bodyB) moveBody(*bodyB, -k.invMassB * p.normal * (depth / total));
            k.gap = -kPenetrationSlop;
        }
    }
}

void PhysicsWorld::stepPhysics(float step) {
    // Shapes must be current first, because the bounds are widened below from where the objects
    // now stand.
    syncTransforms();
    bodyDelta_.assign(bodies_.size(), glm::vec3(0.0f));
    bodySweep_.assign(bodies_.size(), 0.0f);
    for (PhysicsBody* body : bodies_) {
        if (body->isDynamic()) {
            if (body->useGravity) body->velocity += gravity_ * step;
            // Force 10 on mass 2 over a step of 0.02 adds 0.1 to the velocity.
            body->velocity += body->pendingForce_ * (inverseMass(*body) * step);
            // Comes after gravity, forces and earlier impulses have been added, so none of them
            // can move the body along a frozen axis.
            body->velocity *= freeAxes(*body);
            const float sweep = glm::length(body->velocity) * step + kContactSkin;
            bodySweep_[static_cast<size_t>(body->slot_)] = sweep;
            for (Collider* c : body->colliders_) c->aabb_ = c->aabb_.expanded(sweep);
        }
        // Cleared for kinematic bodies too, so force gathered before a switch to kinematic does
        // not act when the body becomes dynamic again.
        body->pendingForce_ = glm::vec3(0.0f);
    }
    // The broadphase has to take in the widened bounds before gatherContacts searches it, or fast
    // bodies would miss what lies ahead.
    broadphase_.refresh();
    gatherContacts();
    solveVelocities(step);
    integratePositions(step);
    correctPositions();
    // Write the moves back to the objects, and tight bounds back to the broadphase.
    for (PhysicsBody* body : bodies_) {
        const glm::vec3 delta = bodyDelta_[static_cast<size_t>(body->slot_)];
        if (delta != glm::vec3(0.0f)) {
            Transform& t = body->transform();
            t.setPosition(t.position() + delta);
        }
        for (Collider* c : body->colliders_) c->aabb_ = c->shape_.bounds();
    }
    // Trigger tests below query the broadphase, so it needs the final bounds rather than the swept
    // ones.
    broadphase_.refresh();
    updateTouching();
    updateTriggers();
}

void PhysicsWorld::updateTouching() {
    newTouchingPairs_.clear();
    for (const ContactConstraint& k : contacts_) {
        // contacts_ also holds pairs that were merely near enough to meet; only those within the
        // skin after the moves count as touching.
        if (k.gap > kContactSkin) continue;
        newTouchingPairs_.push_back({pairKey(*k.a, *k.b), k.a, k.b, k.point, k.normal, k.relativeVelocity});
    }
    std::sort(newTouchingPairs_.begin(), newTouchingPairs_.end(),
              [](const PairRecord& x, const PairRecord& y) { return x.key < y.key; });
    // Keeps one record per key, so a pair gets a single enter event.
    newTouchingPairs_.erase(
        std::unique(newTouchingPairs_.begin(), newTouchingPairs_.end(),
                    [](const PairRecord& x, const PairRecord& y) { return x.key == y.key; }),
        newTouchingPairs_.end());
    forEachKeyMissing(newTouchingPairs_, touchingPairs_, [&](const PairRecord& p) {
        events_.push_back({EventKind::ContactEnter, p});
    });
    // The old list becomes the scratch buffer for the next step, which reuses its memory. A pair
    // that has parted simply drops out, with no event.
    touchingPairs_.swap(newTouchingPairs_);
}

void PhysicsWorld::updateTriggers() {
    newTriggerPairs_.clear();
    for (Collider* trigger : colliders_) {
        if (!trigger->isTrigger) continue;
        broadphase_.query(trigger->aabb_.expanded(kTouchTolerance), [&](Collider& other) {
            // Two volumes meet once, from the one registered first.
            if (other.isTrigger && other.id_ < trigger->id_) return true;
            if (triggerPairAllowed(*trigger, other) && overlaps(trigger->shape_, other.shape_))
                newTriggerPairs_.push_back({pairKey(*trigger, other), trigger, &other, {}, {}, {}});
            return true;
        });
    }
    std::sort(newTriggerPairs_.begin(), newTriggerPairs_.end(),
              [](const PairRecord& x, const PairRecord& y) { return x.key < y.key; });
    // Exits are queued before enters, so a handler hears what it left before what it entered.
    forEachKeyMissing(triggerPairs_, newTriggerPairs_, [&](const PairRecord& p) {
        events_.push_back({EventKind::TriggerExit, p});
    });
    forEachKeyMissing(newTriggerPairs_, triggerPairs_, [&](const PairRecord& p) {
        events_.push_back({EventKind::TriggerEnter, p});
    });
    triggerPairs_.swap(newTriggerPairs_);
}

// ---- events ---------------------------------------------------------------------------------------

namespace {

// Every component of the collider's object, and of its body's object when that is another one.
template <class Fn>
void forEachReceiver(Collider& side, const Fn& fn) {
    SceneObject& own = side.object();
    auto call = [&](SceneObject& o) {
        // The count is taken once, so components added by a handler are not called for this event,
        // and it is compared with the live count in case some were removed.
        const size_t count = o.componentCount();
        for (size_t i = 0; i < count && i < o.componentCount(); ++i) fn(o.component(i));
    };
    call(own);
    if (PhysicsBody* body = side.attachedBody(); body && &body->object() != &own) call(body->object());
}

}  // namespace

void PhysicsWorld::deliver(const PendingEvent& event, bool leavingSideToo) {
    Collider* a = event.pair.a.get();
    Collider* b = event.pair.b.get();
    if (!a || !b) return;
    switch (event.kind) {
        case EventKind::TriggerEnter:
            // Delivery comes after the step, and an earlier handler may have removed a collider.
            // Its pairs are then gone from triggerPairs_, and the enter is dropped.
            if (!a->isRegistered() || !b->isRegistered() || !containsKey(triggerPairs_, event.pair.key))
                return;
            forEachReceiver(*a, [&](Component& c) { c.onTriggerEnter(*b); });
            forEachReceiver(*b, [&](Component& c) { c.onTriggerEnter(*a); });
            return;
        case EventKind::TriggerExit: {
            // When one side is leaving the world, only a side still active hears it.
            auto hears = [&](Collider& side) {
                // In a removal, a collider whose object is still active hears the exit even though
                // it is no longer registered; one whose object has been deactivated does not.
                return leavingSideToo || (side.isRegistered() || side.object().activeInHierarchy());
            };
            if (hears(*a)) forEachReceiver(*a, [&](Component& c) { c.onTriggerExit(*b); });
            if (hears(*b)) forEachReceiver(*b, [&](Component& c) { c.onTriggerExit(*a); });
            return;
        }
        case EventKind::ContactEnter: {
            if (!a->isRegistered() || !b->isRegistered() || !containsKey(touchingPairs_, event.pair.key))
                return;
            // Each side gets the other collider first, with a normal pointing towards itself. The
            // stored normal points at a, so it and the relative velocity are negated for b.
            const Contact forA{b, a, event.pair.point, event.pair.normal, event.pair.relativeVelocity};
            const Contact forB{a, b, event.pair.point, -event.pair.normal, -event.pair.relativeVelocity};
            forEachReceiver(*a, [&](Component& c) { c.onCollisionEnter(forA); });
            forEachReceiver(*b, [&](Component& c) { c.onCollisionEnter(forB); });
            return;
        }
    }
}

void PhysicsWorld::deliverPhysicsEvents() {
    delivering_.clear();
    // Events are swapped out before delivery, so anything queued while handlers run goes into
    // events_ and waits for the next call, and the list being walked is not changed.
    delivering_.swap(events_);
    for (const PendingEvent& e : delivering_) deliver(e);
    delivering_.clear();
}

}  // namespace sb
