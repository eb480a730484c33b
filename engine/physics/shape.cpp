/*
 * Builds collision shapes and answers distance, overlap, containment and ray questions about them.
 * Pair tests treat a sphere or capsule as a point or segment core plus a radius, and a box or
 * convex as a core with radius zero. Both proximity and overlaps go through closestCores, which
 * picks a closed form or GJK; when the cores meet, overlaps is already true while proximity falls
 * back to separating axes in penetration. Rays skip the core machinery and are solved per shape
 * kind. Nothing is cached between calls.
 */
#include "engine/physics/shape.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sb {
namespace {

// Used at two scales: the segment pair test compares it with squared lengths, so segments up to
// 0.001 long count as points there, while closestOnSegment squares it first and gives up only
// below a length of 1e-6.
constexpr float kEpsilon = 1e-6f;

bool isRound(const Shape& s) {
    return s.kind == ShapeKind::Sphere || s.kind == ShapeKind::Capsule;
}

// Zero for boxes and convexes, whatever their radius field holds, so callers can add the radius of
// either shape without checking its kind.
float radiusOf(const Shape& s) {
    return isRound(s) ? s.radius : 0.0f;
}

glm::vec3 closestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment this short would divide by almost zero. Spheres rely on this branch, since their a
    // and b are the same point.
    if (len2 < kEpsilon * kEpsilon) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Closest points of segments p1q1 and p2q2 (Ericson, Real-Time Collision Detection 5.1.9).
void closestSegmentSegment(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2,
                           glm::vec3& c1, glm::vec3& c2) {
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= kEpsilon && e <= kEpsilon) {
        c1 = p1;
        c2 = p2;
        return;
    }
    // Only the first segment is a point, so s stays 0 and the problem becomes projecting p1 onto
    // the second segment.
    if (a <= kEpsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments have no single answer, so s starts at 0 and the clamps below
            // repair it. For (0,0,0)-(2,0,0) against (1,1,0)-(3,1,0), t comes out as -0.5, is
            // clamped to 0, and s is solved again as 0.5, giving (1,0,0) and (1,1,0).
            s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the point on the second segment, so the s found before no longer
            // belongs to it and has to be solved again for that end.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// The axes form a rotation, so the transpose takes the point into box space. A point inside the
// box comes back unchanged apart from rounding, which closestCores later sees as a zero gap.
glm::vec3 closestOnBox(const Shape& box, const glm::vec3& p) {
    const glm::vec3 local = glm::transpose(box.axes) * (p - box.center);
    return box.center + box.axes * glm::clamp(local, -box.half, box.half);
}

// Closest points of a segment and a box by alternating projections. A point of the segment that
// projecting onto the box and back does not move is a closest point (the two are convex), and for an
// upright capsule over a floor or beside a wall that happens in two or three rounds. False when it has
// not settled after a few rounds; the caller then asks GJK.
bool closestSegmentBox(const glm::vec3& a, const glm::vec3& b, const Shape& box, glm::vec3& onSegment,
                       glm::vec3& onBox) {
    constexpr int kRounds = 6;
    constexpr float kSettled = 1e-10f;  // squared movement, well above float noise at street scale
    glm::vec3 p = closestOnSegment(box.center, a, b);
    for (int round = 0; round < kRounds; ++round) {
        const glm::vec3 q = closestOnBox(box, p);
        const glm::vec3 next = closestOnSegment(q, a, b);
        const glm::vec3 moved = next - p;
        p = next;
        if (glm::dot(moved, moved) <= kSettled) {
            onSegment = p;
            // Projected again from the final p, so that the two outputs belong together; q was
            // found for the previous p. A segment that crosses the box can settle here with both
            // points equal, which the caller must treat as intersecting.
            onBox = closestOnBox(box, p);
            return true;
        }
    }
    // Neither output has been written at this point, so the caller must not read them before GJK
    // has filled them.
    return false;
}

// ---- GJK distance between the cores of two convex shapes -----------------------------------------

struct Vertex {
    glm::vec3 w{0.0f}, pa{0.0f}, pb{0.0f};  // w = pa - pb
};

// Only the first count entries mean anything, and after a reduction their weights sum to one. Each
// vertex keeps the points of A and B it came from, so the weights that give the closest point of
// the difference also give the matching point on each core.
struct Simplex {
    Vertex v[4];
    float weight[4] = {1, 0, 0, 0};
    int count = 0;
};

// The difference A minus B reaches farthest along dir where A is farthest along dir and B is
// farthest against it, hence the negated direction for B.
Vertex supportOf(const Shape& a, const Shape& b, const glm::vec3& dir) {
    Vertex out;
    out.pa = a.coreSupport(dir);
    out.pb = b.coreSupport(-dir);
    out.w = out.pa - out.pb;
    return out;
}

// Reduces the simplex to the feature closest to the origin, with barycentric weights.
void closestOnSegmentSimplex(Simplex& s) {
    const glm::vec3 a = s.v[0].w, b = s.v[1].w, ab = b - a;
    // Left undivided so the end cases need no division. With a at x = -1 and b at x = 3, t is 4
    // and len2 is 16, so b gets weight 0.25 and a gets 0.75, which lands on the origin.
    const float t = glm::dot(-a, ab);
    const float len2 = glm::dot(ab, ab);
    if (t <= 0.0f || len2 < kEpsilon * kEpsilon) {
        s.count = 1;
        s.weight[0] = 1.0f;
    } else if (t >= len2) {
        s.v[0] = s.v[1];
        s.count = 1;
        s.weight[0] = 1.0f;
    } else {
        s.weight[1] = t / len2;
        s.weight[0] = 1.0f - s.weight[1];
    }
}

void closestOnTriangleSimplex(Simplex& s) {
    // Ericson 5.1.5 with the query point at the origin.
    const Vertex A = s.v[0], B = s.v[1], C = s.v[2];
    const glm::vec3 a = A.w, b = B.w, c = C.w;
    const glm::vec3 ab = b - a, ac = c - a, ap = -a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    // A, B and C are copies, so overwriting the simplex slots here cannot destroy a vertex that is
    // still to be read.
    auto keep1 = [&](const Vertex& x) {
        s.v[0] = x;
        s.count = 1;
        s.weight[0] = 1.0f;
    };
    auto keep2 = [&](const Vertex& x, const Vertex& y, float t) {
        s.v[0] = x;
        s.v[1] = y;
        s.count = 2;
        s.weight[0] = 1.0f - t;
        s.weight[1] = t;
    };
    // The tests run corner, edge, corner, edge, edge and then the face; a region that matches
    // drops the vertices that do not support the closest point. Only the face case keeps all
    // three.
    if (d1 <= 0.0f && d2 <= 0.0f) return keep1(A);
    const glm::vec3 bp = -b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return keep1(B);
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return keep2(A, B, d1 / (d1 - d3));
    const glm::vec3 cp = -c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return keep1(C);
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return keep2(A, C, d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return keep2(B, C, (d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float sum = va + vb + vc;
    if (std::abs(sum) < 1e-12f) return keep1(A);  // degenerate triangle
    const float denom = 1.0f / sum;
    s.weight[1] = vb * denom;
    s.weight[2] = vc * denom;
    s.weight[0] = 1.0f - s.weight[1] - s.weight[2];
}

// True when the origin is inside the tetrahedron; otherwise reduces to its closest face feature.
bool closestOnTetrahedronSimplex(Simplex& s) {
    // Each row lists the three corners of a face and then the opposite corner, which tells which
    // side of that face is the inside.
    const int faces[4][4] = {{0, 1, 2, 3}, {0, 2, 3, 1}, {0, 3, 1, 2}, {1, 3, 2, 0}};
    float best = std::numeric_limits<float>::max();
    Simplex bestSimplex;
    bool outside = false;
    for (const auto& f : faces) {
        const glm::vec3 a = s.v[f[0]].w, b = s.v[f[1]].w, c = s.v[f[2]].w, d = s.v[f[3]].w;
        const glm::vec3 n = glm::cross(b - a, c - a);
        const float sideOrigin = glm::dot(-a, n), sideD = glm::dot(d - a, n);
        // Comparing signs makes the winding of the face irrelevant. When sideD is almost zero the
        // tetrahedron is flat and has no inner side, so the face is treated as facing the origin
        // instead of letting a flat simplex report an intersection.
        if (sideOrigin * sideD >= 0.0f && std::abs(sideD) > 1e-12f) continue;  // origin on the inner side
        outside = true;
        Simplex t;
        t.v[0] = s.v[f[0]];
        t.v[1] = s.v[f[1]];
        t.v[2] = s.v[f[2]];
        t.count = 3;
        closestOnTriangleSimplex(t);
        glm::vec3 p(0.0f);
        for (int i = 0; i < t.count; ++i) p += t.v[i].w * t.weight[i];
        const float d2 = glm::dot(p, p);
        // The origin can lie outside several faces at once, so each of those is reduced and the
        // nearest result wins.
        if (d2 < best) {
            best = d2;
            bestSimplex = t;
        }
    }
    if (!outside) return true;
    s = bestSimplex;
    return false;
}

// Distance between the cores; false when they intersect. Fills the closest core points.
bool coreDistance(const Shape& a, const Shape& b, float& dist, glm::vec3& pa, glm::vec3& pb) {
    glm::vec3 dir = a.center - b.center;
    // Coinciding centres give no direction to start from; any non-zero one will do, since the loop
    // corrects it.
    if (glm::dot(dir, dir) < kEpsilon) dir = glm::vec3(1, 0, 0);
    Simplex s;
    s.v[0] = supportOf(a, b, -dir);
    s.count = 1;
    s.weight[0] = 1.0f;
    glm::vec3 v = s.v[0].w;
    for (int iteration = 0; iteration < 48; ++iteration) {
        const float vv = glm::dot(v, v);
        // The closest point of the difference is the origin itself, so the cores share a point.
        if (vv < 1e-12f) return false;
        // Searches from the current closest point back towards the origin, the direction in which
        // a nearer point would have to lie.
        const Vertex w = supportOf(a, b, -v);
        // No support point gets meaningfully closer: v is the closest point.
        if (vv - glm::dot(v, w.w) <= 1e-6f * vv + 1e-9f) break;
        bool duplicate = false;
        for (int i = 0; i < s.count; ++i)
            if (glm::dot(s.v[i].w - w.w, s.v[i].w - w.w) < 1e-12f) duplicate = true;
        // Adding a vertex the simplex already has would make it degenerate and bring no progress.
        if (duplicate) break;
        // The reductions leave at most three vertices, so the new one always fits in the four
        // slots.
        s.v[s.count++] = w;
        if (s.count == 2)
            closestOnSegmentSimplex(s);
        else if (s.count == 3)
            closestOnTriangleSimplex(s);
        else if (closestOnTetrahedronSimplex(s))
            return false;
        glm::vec3 next(0.0f);
        for (int i = 0; i < s.count; ++i) next += s.v[i].w * s.weight[i];
        // Each round must bring the point strictly nearer, otherwise rounding could make the loop
        // cycle until its iteration limit.
        if (glm::dot(next, next) >= vv) break;  // no progress: rounding
        v = next;
    }
    pa = glm::vec3(0.0f);
    pb = glm::vec3(0.0f);
    for (int i = 0; i < s.count; ++i) {
        pa += s.v[i].pa * s.weight[i];
        pb += s.v[i].pb * s.weight[i];
    }
    dist = glm::length(v);
    // Gaps up to 1e-5 count as intersecting, because a direction taken from so short a vector
    // would be mostly rounding. closestCores applies the same limit, squared, to its points.
    return dist > 1e-5f;
}

// ---- penetration when the cores intersect: separating axes over candidate directions --------------

void projection(const Shape& s, const glm::vec3& axis, float& lo, float& hi) {
    // The radius can be added to the core's extent as it stands only because the axis is unit
    // length.
    const float r = radiusOf(s);
    hi = glm::dot(s.coreSupport(axis), axis) + r;
    lo = glm::dot(s.coreSupport(-axis), axis) - r;
}

// Opposite box faces share a direction, so three axes cover all six. Convex planes beyond the
// capacity are left out.
void addAxes(const Shape& s, glm::vec3* axes, int& n, int capacity) {
    if (s.kind == ShapeKind::Box) {
        for (int i = 0; i < 3 && n < capacity; ++i) axes[n++] = s.axes[i];
    } else if (s.kind == ShapeKind::Convex) {
        for (uint32_t i = 0; i < s.planeCount && n < capacity; ++i) axes[n++] = glm::vec3(s.planes[i]);
    }
}

// A zero vector means there is no edge for that index. Its cross products are zero too and are
// skipped by the length test in penetration. Convex shapes give no edges, so they contribute only
// face directions.
glm::vec3 edgeDirection(const Shape& s, int i) {
    if (s.kind == ShapeKind::Box) return s.axes[i];
    if (s.kind == ShapeKind::Capsule) return i == 0 ? s.b - s.a : glm::vec3(0.0f);
    return glm::vec3(0.0f);
}

ShapeProximity penetration(const Shape& a, const Shape& b) {
    constexpr int kCapacity = 96;
    glm::vec3 axes[kCapacity];
    int n = 0;
    // May be zero when the centres coincide; the three world axes after it make sure at least one
    // usable direction remains.
    axes[n++] = a.center - b.center;
    axes[n++] = glm::vec3(1, 0, 0);
    axes[n++] = glm::vec3(0, 1, 0);
    axes[n++] = glm::vec3(0, 0, 1);
    addAxes(a, axes, n, kCapacity);
    addAxes(b, axes, n, kCapacity);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const glm::vec3 c = glm::cross(edgeDirection(a, i), edgeDirection(b, j));
            if (n < kCapacity) axes[n++] = c;
        }
    ShapeProximity best;
    best.distance = -std::numeric_limits<float>::max();
    for (int i = 0; i < n; ++i) {
        const float len2 = glm::dot(axes[i], axes[i]);
        if (len2 < 1e-10f) continue;
        // Depths along different axes can only be compared when the axes are unit length.
        const glm::vec3 axis = axes[i] / std::sqrt(len2);
        float aLo, aHi, bLo, bHi;
        projection(a, axis, aLo, aHi);
        projection(b, axis, bLo, bHi);
        const float pushPositive = bHi - aLo;  // moving A along +axis by this separates them
        const float pushNegative = aHi - bLo;
        // The cheaper of the two ways out along this axis. If A spans 0 to 2 and B spans 1.5 to 4,
        // pushing A forward takes 4 and back takes 0.5, so the depth is 0.5 and the normal is the
        // negated axis.
        const float depth = std::min(pushPositive, pushNegative);
        // Keeps the axis of least depth, which is the shortest way out among the candidates. The
        // distance is stored negated, so overlap reads as negative.
        if (-depth > best.distance) {
            best.distance = -depth;
            best.normal = pushPositive < pushNegative ? axis : -axis;
        }
    }
    // A's farthest point against the normal, meaning deepest into B. The point on B is placed from
    // it by the signed distance, so the two always differ by exactly the reported depth along the
    // normal.
    best.pointOnA = a.coreSupport(-best.normal) - best.normal * radiusOf(a);
    best.pointOnB = best.pointOnA - best.normal * best.distance;
    return best;
}

// Divides by the gap between the points, so they must be distinct; closestCores guarantees this by
// returning false below 1e-5. Cores 2 apart with radii 1 and 1.5 give a distance of -0.5, so round
// shapes can overlap without reaching penetration.
ShapeProximity fromCores(const glm::vec3& pa, const glm::vec3& pb, float ra, float rb) {
    ShapeProximity out;
    const glm::vec3 d = pa - pb;
    const float len = glm::length(d);
    out.normal = d / len;
    out.distance = len - ra - rb;
    out.pointOnA = pa - out.normal * ra;
    out.pointOnB = pb + out.normal * rb;
    return out;
}

// Needs a unit d, because the quadratic is solved without its leading coefficient. From x = -3
// towards a unit sphere at the origin, b is -3, cc is 8 and disc is 1, so t is 2.
bool raySphere(const glm::vec3& c, float r, const glm::vec3& o, const glm::vec3& d, float& t) {
    const glm::vec3 m = o - c;
    const float b = glm::dot(m, d), cc = glm::dot(m, m) - r * r;
    // The origin is outside and the ray points away from the centre, so it cannot hit.
    if (cc > 0.0f && b > 0.0f) return false;
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f;  // a negative t means the ray starts inside
}

}  // namespace

Shape Shape::sphere(const glm::vec3& c, float r) {
    Shape s;
    s.kind = ShapeKind::Sphere;
    // Setting both segment ends to the centre lets the segment code handle a sphere as a capsule
    // of no length.
    s.center = s.a = s.b = c;
    s.radius = r;
    return s;
}

Shape Shape::capsule(const glm::vec3& p, const glm::vec3& q, float r) {
    Shape s;
    s.kind = ShapeKind::Capsule;
    s.a = p;
    s.b = q;
    s.center = (p + q) * 0.5f;
    s.radius = r;
    return s;
}

Shape Shape::box(const glm::vec3& c, const glm::vec3& halfExtents, const glm::quat& rotation) {
    Shape s;
    s.kind = ShapeKind::Box;
    s.center = c;
    // A negative extent would turn the clamp and slab ranges inside out, so the sign is dropped
    // here.
    s.half = glm::abs(halfExtents);
    s.axes = glm::mat3_cast(rotation);
    return s;
}

Aabb Shape::bounds() const {
    switch (kind) {
        case ShapeKind::Sphere:
        case ShapeKind::Capsule:
            return {glm::min(a, b) - glm::vec3(radius), glm::max(a, b) + glm::vec3(radius)};
        case ShapeKind::Box: {
            // Each axis adds its absolute reach along x, y and z. A box with half extents of 1
            // turned 45 degrees about z reaches about 1.414 along x and y.
            const glm::vec3 e =
                glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z;
            return {center - e, center + e};
        }
        case ShapeKind::Convex: {
            if (pointCount == 0) return {center, center};
            Aabb box{points[0], points[0]};
            for (uint32_t i = 1; i < pointCount; ++i) {
                box.min = glm::min(box.min, points[i]);
                box.max = glm::max(box.max, points[i]);
            }
            return box;
        }
    }
    return {center, center};
}

void Shape::translate(const glm::vec3& delta) {
    center += delta;
    a += delta;
    b += delta;
    for (uint32_t i = 0; i < pointCount; ++i) points[i] += delta;
    // Planes hold the points where dot(n, p) is at most w, so moving the shape shifts w by the
    // travel along the normal. An upward plane with w = 2 moved up by 3 gets w = 5.
    for (uint32_t i = 0; i < planeCount; ++i) planes[i].w += glm::dot(glm::vec3(planes[i]), delta);
}

// Leaves out the radius of round shapes; callers add it afterwards. The direction need not be
// unit, since only signs and comparisons of dot products matter.
glm::vec3 Shape::coreSupport(const glm::vec3& dir) const {
    switch (kind) {
        case ShapeKind::Sphere:
            return center;
        case ShapeKind::Capsule:
            return glm::dot(a, dir) >= glm::dot(b, dir) ? a : b;
        case ShapeKind::Box: {
            glm::vec3 p = center;
            for (int i = 0; i < 3; ++i) p += axes[i] * (glm::dot(axes[i], dir) >= 0.0f ? half[i] : -half[i]);
            return p;
        }
        case ShapeKind::Convex: {
            if (pointCount == 0) return center;
            uint32_t best = 0;
            float bestDot = glm::dot(points[0], dir);
            for (uint32_t i = 1; i < pointCount; ++i) {
                const float d = glm::dot(points[i], dir);
                if (d > bestDot) {
                    bestDot = d;
                    best = i;
                }
            }
            return points[best];
        }
    }
    return center;
}

bool Shape::contains(const glm::vec3& p) const {
    switch (kind) {
        case ShapeKind::Sphere:
        case ShapeKind::Capsule: {
            const glm::vec3 c = closestOnSegment(p, a, b);
            return glm::dot(p - c, p - c) <= radius * radius;
        }
        case ShapeKind::Box: {
            const glm::vec3 local = glm::abs(glm::transpose(axes) * (p - center));
            return local.x <= half.x && local.y <= half.y && local.z <= half.z;
        }
        case ShapeKind::Convex:
            for (uint32_t i = 0; i < planeCount; ++i)
                if (glm::dot(glm::vec3(planes[i]), p) > planes[i].w) return false;
            // Without planes nothing has been tested, so an empty convex contains no point.
            return planeCount > 0;
    }
    return false;
}

namespace {

// Closest points of the two cores; false when the cores intersect.
bool closestCores(const Shape& a, const Shape& b, glm::vec3& pa, glm::vec3& pb) {
    // Closed forms for the common pairs; GJK for the rest.
    const auto byGjk = [&] {
        float dist;
        return coreDistance(a, b, dist, pa, pb);
    };
    // Covers sphere and capsule in any combination, because both fill in a and b.
    if (isRound(a) && isRound(b)) {
        closestSegmentSegment(a.a, a.b, b.a, b.b, pa, pb);
    } else if (a.kind == ShapeKind::Sphere && b.kind == ShapeKind::Box) {
        pa = a.center;
        pb = closestOnBox(b, pa);
    } else if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Sphere) {
        pb = b.center;
        pa = closestOnBox(a, pb);
    } else if (a.kind == ShapeKind::Capsule && b.kind == ShapeKind::Box) {
        if (!closestSegmentBox(a.a, a.b, b, pa, pb)) return byGjk();
    } else if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Capsule) {
        // The shapes are swapped for the call, and so are the outputs, which keeps pa on a and pb
        // on b.
        if (!closestSegmentBox(b.a, b.b, a, pb, pa)) return byGjk();
    } else if (!byGjk()) {
        return false;
    }
    // GJK's points are rebuilt from its simplex, so far from the origin (a long street) two touching
    // faces can give the same point for both while the distance says apart: no direction to push
    // along, and the separating-axis test has to say which way they touch.
    return glm::dot(pa - pb, pa - pb) >= 1e-10f;
}

}  // namespace

// The normal points from b towards a, and the distance is negative on overlap. Both paths keep
// that convention.
ShapeProximity proximity(const Shape& a, const Shape& b) {
    glm::vec3 pa, pb;
    if (!closestCores(a, b, pa, pb)) return penetration(a, b);
    return fromCores(pa, pb, radiusOf(a), radiusOf(b));
}

bool overlaps(const Shape& a, const Shape& b) {
    glm::vec3 pa, pb;
    if (!closestCores(a, b, pa, pb)) return true;
    // Shapes a hair apart still count as overlapping, within the tolerance. Comparing squares
    // avoids a square root.
    const float reach = radiusOf(a) + radiusOf(b) + kTouchTolerance;
    return glm::dot(pa - pb, pa - pb) <= reach * reach;
}

// The direction must be unit, both for the sphere formula and for hit.distance to be a length. A
// hit is written only when the result is true.
bool raycast(const Shape& s, const glm::vec3& o, const glm::vec3& d, float maxDistance, RayShapeHit& hit) {
    switch (s.kind) {
        case ShapeKind::Sphere: {
            float t;
            if (!raySphere(s.center, s.radius, o, d, t) || t > maxDistance) return false;
            hit.distance = t;
            hit.normal = glm::normalize(o + d * t - s.center);
            return true;
        }
        case ShapeKind::Capsule: {
            // Needed before the parts are tested: an origin between the caps can be inside the
            // capsule yet outside both cap spheres, and would then hit a cap from within.
            if (s.contains(o)) return false;
            float best = std::numeric_limits<float>::max();
            float t;
            if (raySphere(s.a, s.radius, o, d, t)) best = std::min(best, t);
            if (raySphere(s.b, s.radius, o, d, t)) best = std::min(best, t);
            // The cylinder between the caps.
            const glm::vec3 axis = s.b - s.a;
            const float len2 = glm::dot(axis, axis);
            if (len2 > kEpsilon * kEpsilon) {
                const glm::vec3 u = axis / std::sqrt(len2);
                const glm::vec3 m = o - s.a;
                // Removing the part along the axis turns the cylinder into a circle, leaving a
                // plain quadratic. A ray parallel to the axis has qa near zero and can only enter
                // through a cap.
                const glm::vec3 dp = d - u * glm::dot(d, u), mp = m - u * glm::dot(m, u);
                const float qa = glm::dot(dp, dp), qb = glm::dot(dp, mp),
                            qc = glm::dot(mp, mp) - s.radius * s.radius;
                const float disc = qb * qb - qa * qc;
                if (qa > 1e-12f && disc >= 0.0f) {
                    const float tc = (-qb - std::sqrt(disc)) / qa;
                    const float along = glm::dot(m + d * tc, u);
                    // The quadratic describes an endless cylinder, so hits beyond either end of
                    // the segment are dropped. The nearest remaining candidate is where the ray
                    // enters the capsule.
                    if (tc >= 0.0f && along >= 0.0f && along * along <= len2) best = std::min(best, tc);
                }
            }
            if (best > maxDistance) return false;
            const glm::vec3 p = o + d * best;
            hit.distance = best;
            hit.normal = glm::normalize(p - closestOnSegment(p, s.a, s.b));
            return true;
        }
        case ShapeKind::Box: {
            const glm::mat3 toLocal = glm::transpose(s.axes);
            const glm::vec3 lo = toLocal * (o - s.center), ld = toLocal * d;
            float tEnter = -std::numeric_limits<float>::max(), tExit = std::numeric_limits<float>::max();
            int enterAxis = -1;
            float enterSign = 0.0f;
            for (int i = 0; i < 3; ++i) {
                // Parallel to this pair of faces: the ray is between them for its whole length or
                // never, and dividing would blow up.
                if (std::abs(ld[i]) < 1e-12f) {
                    if (lo[i] < -s.half[i] || lo[i] > s.half[i]) return false;
                    continue;
                }
                float t1 = (-s.half[i] - lo[i]) / ld[i], t2 = (s.half[i] - lo[i]) / ld[i];
                float sign = -1.0f;  // entering through the negative face
                if (t1 > t2) {
                    std::swap(t1, t2);
                    sign = 1.0f;
                }
                // The ray is inside the box only once it has entered all three slabs, so the
                // latest entry is the hit and its face gives the normal. From x = -3 heading along
                // +x at a box with half extent 1, t1 is 2 and the normal is -x.
                if (t1 > tEnter) {
                    tEnter = t1;
                    enterAxis = i;
                    enterSign = sign;
                }
                tExit = std::min(tExit, t2);
            }
            // Leaving one slab before entering another is a miss. A negative entry means the box
            // is behind the origin or contains it, and neither counts as a hit.
            if (enterAxis < 0 || tEnter > tExit || tEnter < 0.0f || tEnter > maxDistance) return false;
            hit.distance = tEnter;
            hit.normal = s.axes[enterAxis] * enterSign;
            return true;
        }
        case ShapeKind::Convex: {
            float tEnter = -std::numeric_limits<float>::max(), tExit = std::numeric_limits<float>::max();
            glm::vec3 normal(0.0f);
            for (uint32_t i = 0; i < s.planeCount; ++i) {
                const glm::vec3 n(s.planes[i]);
                // inside is positive while the origin is behind the plane, and denom is negative
                // when the ray heads into it. As with the box, the latest entry and the earliest
                // exit bound the stretch inside.
                const float denom = glm::dot(n, d), inside = s.planes[i].w - glm::dot(n, o);
                if (std::abs(denom) < 1e-12f) {
                    if (inside < 0.0f) return false;
                    continue;
                }
                const float t = inside / denom;
                if (denom < 0.0f) {
                    if (t > tEnter) {
                        tEnter = t;
                        normal = n;
                    }
                } else {
                    tExit = std::min(tExit, t);
                }
            }
            if (s.planeCount == 0 || tEnter > tExit || tEnter < 0.0f || tEnter > maxDistance) return false;
            hit.distance = tEnter;
            hit.normal = normal;
            return true;
        }
    }
    return false;
}

}  // namespace sb
