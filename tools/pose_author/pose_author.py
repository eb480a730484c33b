#!/usr/bin/env python3
"""Writes the fighters' pose tracks into their clip files.

The skeleton (bone names, rest offsets, shapes) is read from content/templates/FighterBody.json.
Below are the named key poses (joint angles in degrees) and, per clip, the list of (time, pose)
keys. For every clip the script writes a "bones" object with a rotation track per bone and a
position track for the Hips; it leaves the clip's length, loop flag, events and comments alone.

Angles are the engine's Euler angles [x, y, z] in degrees (applied x, then y, then z, in the parent's
axes). A single number is a z angle, which swings a bone in the side view: the model faces -x, so
for a bone that hangs down (arms, legs) a negative z swings it forward, and for a bone that points
up (chest, neck, head) a positive z tips it forward. Elbows bend with a negative z, knees with a
positive one, a positive foot angle points the toes down.

Standing poses are grounded: the Hips are lowered or raised so that the lowest point of the body
touches y = 0. Poses with "air" keep the Hips at their rest height plus "lift". Between keys the
script checks the interpolated body 60 times a second and adds Hips keys where it would sink into
the ground. Two objects follow bones: HandR (the weapon bone) follows FistR and KneePoint (where a
running kick's spark shows) follows the left knee; both are direct children of the model so the
fighter templates can name them, and they get as many keys as keep them on their bones.
"""

import json
import math
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BODY_TEMPLATE = os.path.join(ROOT, "content", "templates", "FighterBody.json")
CLIP_DIR = os.path.join(ROOT, "content", "anim")

# Short joint names -> bone paths under the model.
JOINTS = {
    "hips": "Hips",
    "chest": "Hips/Chest",
    "neck": "Hips/Chest/Neck",
    "head": "Hips/Chest/Neck/Head",
    "armL": "Hips/Chest/UpperArmL",
    "foreL": "Hips/Chest/UpperArmL/ForearmL",
    "fistL": "Hips/Chest/UpperArmL/ForearmL/FistL",
    "armR": "Hips/Chest/UpperArmR",
    "foreR": "Hips/Chest/UpperArmR/ForearmR",
    "fistR": "Hips/Chest/UpperArmR/ForearmR/FistR",
    "thighL": "Hips/ThighL",
    "shinL": "Hips/ThighL/ShinL",
    "footL": "Hips/ThighL/ShinL/FootL",
    "thighR": "Hips/ThighR",
    "shinR": "Hips/ThighR/ShinR",
    "footR": "Hips/ThighR/ShinR/FootR",
}
# Followers: (object under the model, bone it follows, offset in that bone's axes).
FOLLOWERS = [
    ("HandR", "Hips/Chest/UpperArmR/ForearmR/FistR", (0.0, 0.0, 0.0)),
    ("KneePoint", "Hips/ThighL/ShinL", (-0.08, 0.0, 0.0)),
]
SAMPLE_RATE = 60.0
CHECK_RATE = 120.0
FOLLOWER_TOLERANCE = 0.015  # metres
FOLLOWER_TURN = 5.0  # degrees
GROUND_TOLERANCE = 0.006

# ---- small vector and quaternion maths (w, x, y, z), matching glm ------------------------------


def quat_from_euler(deg):
    cx, cy, cz = (math.cos(math.radians(a) * 0.5) for a in deg)
    sx, sy, sz = (math.sin(math.radians(a) * 0.5) for a in deg)
    return (
        cx * cy * cz + sx * sy * sz,
        sx * cy * cz - cx * sy * sz,
        cx * sy * cz + sx * cy * sz,
        cx * cy * sz - sx * sy * cz,
    )


def quat_mul(a, b):
    aw, ax, ay, az = a
    bw, bx, by, bz = b
    return (
        aw * bw - ax * bx - ay * by - az * bz,
        aw * bx + ax * bw + ay * bz - az * by,
        aw * by - ax * bz + ay * bw + az * bx,
        aw * bz + ax * by - ay * bx + az * bw,
    )


def quat_rotate(q, v):
    w, x, y, z = q
    vx, vy, vz = v
    # v + 2w(u × v) + 2u × (u × v)
    tx = 2.0 * (y * vz - z * vy)
    ty = 2.0 * (z * vx - x * vz)
    tz = 2.0 * (x * vy - y * vx)
    return (
        vx + w * tx + (y * tz - z * ty),
        vy + w * ty + (z * tx - x * tz),
        vz + w * tz + (x * ty - y * tx),
    )


def quat_slerp(a, b, s):
    d = sum(p * q for p, q in zip(a, b))
    if d < 0.0:  # glm::slerp takes the short way round
        b = tuple(-c for c in b)
        d = -d
    if d > 1.0 - 1e-6:
        r = tuple(p + (q - p) * s for p, q in zip(a, b))
    else:
        angle = math.acos(d)
        sa = math.sin(angle)
        wa = math.sin((1.0 - s) * angle) / sa
        wb = math.sin(s * angle) / sa
        r = tuple(wa * p + wb * q for p, q in zip(a, b))
    n = math.sqrt(sum(c * c for c in r))
    return tuple(c / n for c in r)


def quat_to_euler(q):
    """Euler degrees [x, y, z] that glm turns back into q (x, then y, then z)."""
    w, x, y, z = q
    sy = max(-1.0, min(1.0, 2.0 * (w * y - x * z)))
    ex = math.atan2(2.0 * (w * x + y * z), 1.0 - 2.0 * (x * x + y * y))
    ey = math.asin(sy)
    ez = math.atan2(2.0 * (w * z + x * y), 1.0 - 2.0 * (y * y + z * z))
    return tuple(math.degrees(a) for a in (ex, ey, ez))


def add(a, b):
    return tuple(p + q for p, q in zip(a, b))


# ---- the skeleton ------------------------------------------------------------------------------


def read_json_with_comments(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    lines = [ln for ln in text.splitlines() if not ln.lstrip().startswith("//")]
    return json.loads("\n".join(lines))


class Bone:
    def __init__(self, path, parent, position, shapes):
        self.path = path
        self.parent = parent
        self.position = tuple(position)
        self.shapes = shapes  # [(kind, size, offset)]


def read_skeleton():
    body = read_json_with_comments(BODY_TEMPLATE)
    bones = {}

    def visit(obj, parent_path):
        name = obj["name"]
        path = name if parent_path is None else parent_path + "/" + name
        shapes = []
        for c in obj.get("components", []):
            if c.get("type") == "ShapeRenderer":
                shapes.append((c.get("shape", "Box"), tuple(c.get("size", [1, 1, 1])),
                               tuple(c.get("offset", [0, 0, 0]))))
        bones[path] = Bone(path, parent_path, obj.get("position", [0, 0, 0]), shapes)
        for child in obj.get("children", []):
            visit(child, path)

    for child in body.get("children", []):
        visit(child, None)
    for joint, path in JOINTS.items():
        if path not in bones:
            sys.exit(f"pose_author: {BODY_TEMPLATE}: no bone \"{path}\" for joint \"{joint}\"")
    return bones


def world_transforms(bones, rotations, hips_position):
    """Model-space (position, rotation) of every bone for the given local rotations."""
    out = {}
    for path in sorted(bones, key=lambda p: p.count("/")):
        bone = bones[path]
        local_q = rotations.get(path, (1.0, 0.0, 0.0, 0.0))
        local_p = hips_position if path == "Hips" else bone.position
        if bone.parent is None:
            out[path] = (local_p, local_q)
        else:
            pp, pq = out[bone.parent]
            out[path] = (add(pp, quat_rotate(pq, local_p)), quat_mul(pq, local_q))
    return out


def lowest_point(bones, transforms):
    """The lowest y of every shape of the body (exact for boxes, spheres and capsules)."""
    low = float("inf")
    for path, bone in bones.items():
        p, q = transforms[path]
        axes = [quat_rotate(q, a) for a in ((1, 0, 0), (0, 1, 0), (0, 0, 1))]
        for kind, size, offset in bone.shapes:
            centre = add(p, quat_rotate(q, offset))
            half = [s * 0.5 for s in size]
            if kind == "Box":
                reach = sum(abs(axes[i][1]) * half[i] for i in range(3))
                low = min(low, centre[1] - reach)
            elif kind in ("Sphere", "Capsule", "Cylinder"):
                reach = math.sqrt(sum((axes[i][1] * half[i]) ** 2 for i in range(3)))
                if kind == "Sphere":
                    low = min(low, centre[1] - reach)
                else:  # caps of the unit capsule sit at ±0.5 along y, scaled by the size
                    along = axes[1][1] * size[1] * 0.5
                    low = min(low, centre[1] - abs(along) - reach)
    return low


# ---- poses -------------------------------------------------------------------------------------


def P(base=None, **joints):
    """A pose: a base pose with some joints replaced. Special keys: "lift" (metres, added to the
    Hips height), "shift" (metres along x, + is backwards), "air" (not grounded)."""
    pose = dict(base) if base else {}
    pose.update(joints)
    return pose


def mirror(pose):
    """The same pose with left and right swapped (sideways angles flip sign)."""
    out = {}
    for key, value in pose.items():
        target = key
        if key.endswith("L") and key[:-1] + "R" in JOINTS:
            target = key[:-1] + "R"
        elif key.endswith("R") and key[:-1] + "L" in JOINTS:
            target = key[:-1] + "L"
        if key in JOINTS and not isinstance(value, (int, float)):
            value = (-value[0], -value[1], value[2])
        out[target] = value
    return out


# The fighting stance: left foot and left hand lead, fists at the chin, knees soft.
GUARD = P(
    chest=(0, -8, 8), neck=-4, head=(0, 6, 0),
    armL=(12, 0, -50), foreL=-98, fistL=0,
    armR=(-14, 0, -36), foreR=-122, fistR=0,
    thighL=-18, shinL=22, footL=-4,
    thighR=14, shinR=20, footR=-12,
)
GUARD_BREATHE = P(GUARD, chest=(0, -8, 11), armL=(12, 0, -47), foreL=-102, armR=(-14, 0, -33),
                  foreR=-126, thighL=-20, shinL=28, thighR=16, shinR=26)
# An open stance for the moments between blows.
READY = P(GUARD, armL=(10, 0, -40), foreL=-75, armR=(-10, 0, -25), foreR=-105)

# Walking: contact (left heel forward) and passing (right leg swinging through).
WALK_CONTACT = P(GUARD, thighL=-26, shinL=8, footL=-2, thighR=20, shinR=18, footR=8,
                 armL=(12, 0, -52), armR=(-14, 0, -40))
WALK_PASS = P(GUARD, thighL=-4, shinL=10, footL=-4, thighR=-14, shinR=52, footR=6, lift=0.02)
# Running: long strides, arms pumping, leaning in.
RUN_STRIDE = P(chest=(0, -10, 18), neck=-10, head=(0, 0, -4),
               armL=(10, 0, 38), foreL=-95, armR=(-10, 0, -55), foreR=-95,
               thighL=-50, shinL=30, footL=-10, thighR=30, shinR=55, footR=20)
RUN_FLIGHT = P(RUN_STRIDE, armL=(10, 0, 5), armR=(-10, 0, -15),
               thighL=-25, shinL=25, footL=0, thighR=-20, shinR=110, footR=10, lift=0.05)

CROUCH = P(GUARD, chest=(0, -8, 22), thighL=-55, shinL=80, footL=-25, thighR=-20, shinR=85, footR=-20)
TUCK = P(GUARD, air=True, lift=0.1, chest=(0, -5, 12), thighL=-75, shinL=95, footL=10,
         thighR=-55, shinR=105, footR=15, armL=(15, 0, -70), armR=(-15, 0, -55))
STRETCH = P(GUARD, air=True, chest=(0, -5, 2), thighL=-10, shinL=15, footL=25, thighR=8, shinR=20,
            footR=30, armL=(15, 0, -120), foreL=-30, armR=(-15, 0, -100), foreR=-40)

# Punches, at the moment they land.
JAB = P(GUARD, chest=(0, -34, 12), neck=-4, head=(0, 24, 0), armL=(4, 0, -88), foreL=-4, fistL=0,
        armR=(-14, 0, -40), foreR=-125, thighL=-24, shinL=20, thighR=22, shinR=12, footR=-18, shift=-0.06)
JAB_CHAMBER = P(GUARD, chest=(0, -14, 9), armL=(8, 0, -70), foreL=-60)
CROSS = P(GUARD, chest=(0, 28, 14), head=(0, -20, 0), armR=(6, 0, -90), foreR=-2,
          armL=(14, 0, -45), foreL=-120, thighL=-24, shinL=24, thighR=24, shinR=8, footR=-30, shift=-0.06)
CROSS_CHAMBER = P(GUARD, chest=(0, 10, 10), armR=(-10, 0, -50), foreR=-90)
HOOK = P(GUARD, chest=(0, -45, 12), head=(0, 25, 0), armL=(-20, 0, -95), foreL=-55,
         armR=(-14, 0, -40), foreR=-125, thighL=-20, shinL=25, shift=-0.03)
HOOK_CHAMBER = P(GUARD, chest=(0, 15, 10), armL=(-30, 0, -40), foreL=-95)
UPPERCUT_LOAD = P(CROUCH, chest=(0, 20, 20), armR=(-10, 0, 10), foreR=-110)
UPPERCUT = P(GUARD, chest=(0, 24, -2), neck=4, head=(0, -10, -6), armR=(-8, 0, -98), foreR=-78,
             armL=(14, 0, -45), foreL=-115, thighL=-14, shinL=10, thighR=10, shinR=6, footR=-25, shift=-0.08)
HAYMAKER_LOAD = P(GUARD, chest=(0, 40, -5), armR=(-40, 0, 60), foreR=-70, armL=(14, 0, -70), foreL=-60,
                  thighL=-20, shinL=30, thighR=10, shinR=20, shift=0.05)
HAYMAKER = P(GUARD, chest=(0, -35, 22), head=(0, 20, 4), armR=(-30, 0, -95), foreR=-25,
             armL=(14, 0, 10), foreL=-70, thighL=-35, shinL=40, footL=-10, thighR=30, shinR=10, footR=-30,
             shift=-0.12)

# Kicks, at the moment they land.
FRONT_KICK_CHAMBER = P(GUARD, chest=(0, -8, 0), thighL=-95, shinL=105, footL=20, thighR=6, shinR=12)
FRONT_KICK = P(GUARD, chest=(0, -8, -14), head=(0, 6, 6), thighL=-92, shinL=6, footL=-15,
               thighR=4, shinR=6, footR=-5, armL=(20, 0, -40), foreL=-100, armR=(-25, 0, 10), foreR=-80)
ROUND_KICK_CHAMBER = P(GUARD, chest=(0, 20, -4), thighR=(-40, 0, -80), shinR=(0, 0, 100), footR=30,
                       thighL=4, shinL=10)
ROUND_KICK = P(GUARD, chest=(0, 45, -22), head=(0, -30, 10), thighR=(-30, 0, -92), shinR=(0, 0, 8),
               footR=30, thighL=2, shinL=6, footL=-10, armL=(-30, 0, 20), foreL=-60, armR=(-30, 0, 30),
               foreR=-40)
SIDE_KICK_CHAMBER = P(GUARD, chest=(0, 40, -10), thighL=-100, shinL=120, footL=10, thighR=8, shinR=20)
SIDE_KICK = P(GUARD, chest=(0, 55, -32), head=(0, -40, 18), thighL=(0, 0, -98), shinL=0, footL=-30,
              thighR=6, shinR=8, footR=-20, armL=(-40, 0, 30), foreL=-40, armR=(-30, 0, -30), foreR=-90,
              shift=-0.08)
STOMP_RAISE = P(GUARD, chest=(0, -8, 16), thighR=-85, shinR=85, footR=5, thighL=2, shinL=12)
STOMP = P(GUARD, chest=(0, -8, 28), head=(0, 0, 14), thighR=-42, shinR=38, footR=-4, thighL=10, shinL=16,
          footL=-20, armL=(12, 0, -30), armR=(-14, 0, -20), foreR=-100)

# Hitting an enemy on the ground: a hammer fist from one knee.
GROUND_PUNCH_LOAD = P(CROUCH, chest=(0, 0, 35), armR=(-10, 0, 150), foreR=-50)
GROUND_PUNCH = P(GUARD, chest=(0, 0, 58), neck=-10, head=(0, 0, 0), armR=(-10, 0, -75), foreR=-10,
                 armL=(12, 0, -30), foreL=-90, thighL=-80, shinL=85, footL=-5, thighR=-5, shinR=110,
                 footR=50)

# Grabs: reaching, holding the collar, knees and the throw-off kick.
REACH = P(GUARD, chest=(0, 0, 16), armL=(8, 0, -82), foreL=-18, armR=(-8, 0, -78), foreR=-22,
          thighL=-28, shinL=26, shift=-0.05)
HOLD = P(GUARD, chest=(0, 0, 10), armL=(10, 0, -88), foreL=-55, armR=(-10, 0, -84), foreR=-60)
KNEE_R = P(HOLD, chest=(0, 0, 16), thighR=-100, shinR=110, footR=30, thighL=4, shinL=10, footL=-8)
KNEE_L = mirror(KNEE_R)
PUSH_KICK = P(GUARD, chest=(0, 0, -26), head=(0, 0, 10), thighR=-95, shinR=4, footR=-20, thighL=4,
              shinL=8, footL=-12, armL=(-30, 0, -60), foreL=-30, armR=(30, 0, -60), foreR=-30, shift=0.05)

# The magic kick: a long charge, a leap and a flying kick at the peak.
CHARGE = P(CROUCH, chest=(0, 30, 30), armL=(-30, 0, 40), foreL=-100, armR=(30, 0, 50), foreR=-100)
FLYING_KICK = P(GUARD, air=True, lift=0.45, hips=(0, 0, -15), chest=(0, 20, -18), head=(0, -20, 18),
                thighR=-95, shinR=0, footR=-20, thighL=-40, shinL=120, footL=20,
                armL=(-50, 0, -40), foreL=-20, armR=(50, 0, 20), foreR=-30)
FLYING_KNEE_UP = P(FLYING_KICK, thighR=-110, shinR=120, footR=20)

# Weapons in the right hand.
PICKUP_LOW = P(CROUCH, chest=(0, 0, 55), neck=-20, armR=(-5, 0, -30), foreR=-5, armL=(10, 0, -10),
               foreL=-40, thighL=-85, shinL=115, thighR=-40, shinR=120, footR=10)
THROW_LOAD = P(GUARD, chest=(0, 35, -8), armR=(-20, 0, 150), foreR=-80, armL=(10, 0, -80), foreL=-20,
               thighL=-30, shinL=20, thighR=15, shinR=20, shift=0.04)
THROW_RELEASE = P(GUARD, chest=(0, -30, 22), armR=(-8, 0, -115), foreR=-10, armL=(10, 0, -20),
                  foreL=-60, thighL=-32, shinL=30, thighR=25, shinR=10, footR=-25, shift=-0.06)
AIM = P(GUARD, chest=(0, 30, 4), head=(0, -25, 0), armR=(0, 0, -90), foreR=0, armL=(12, 0, -40),
        foreL=-110)
AIM_RECOIL = P(AIM, armR=(0, 0, -100), foreR=-12, chest=(0, 30, 0))
SWORD_HIGH = P(GUARD, chest=(0, 10, -6), armR=(-10, 0, -165), foreR=-20, armL=(12, 0, -50), foreL=-90)
SWORD_DOWN = P(GUARD, chest=(0, -15, 22), armR=(-6, 0, -55), foreR=-5, armL=(12, 0, -30), foreL=-80,
               thighL=-30, shinL=30, shift=-0.05)
SWORD_WIDE = P(GUARD, chest=(0, 45, 5), armR=(70, 0, -80), foreR=-20)
SWORD_ACROSS = P(GUARD, chest=(0, -40, 12), armR=(-40, 0, -85), foreR=-10, thighL=-28, shinL=26, shift=-0.04)
SWORD_THRUST = P(GUARD, chest=(0, 25, 18), armR=(0, 0, -92), foreR=0, armL=(12, 0, 30), foreL=-60,
                 thighL=-45, shinL=50, footL=-10, thighR=35, shinR=5, footR=-30, shift=-0.12)
BAT_BACK = P(GUARD, chest=(0, 55, -5), armR=(-30, 0, 60), foreR=-100, armL=(-20, 0, 20), foreL=-110,
             thighL=-20, shinL=25, thighR=15, shinR=25)
BAT_THROUGH = P(GUARD, chest=(0, -50, 14), armR=(-60, 0, -80), foreR=-10, armL=(-40, 0, -70), foreL=-40,
                thighL=-30, shinL=26, thighR=25, shinR=10, footR=-30, shift=-0.05)
BAT_HIGH = P(GUARD, chest=(0, 10, -10), armR=(-10, 0, -170), foreR=-30, armL=(10, 0, -160), foreL=-30)
BAT_SMASH = P(CROUCH, chest=(0, 0, 40), armR=(-8, 0, -60), foreR=0, armL=(8, 0, -60), foreL=0, shift=-0.05)

# Defence and reactions.
BLOCK = P(GUARD, chest=(0, 0, 14), head=(0, 0, 12), armL=(14, 0, -62), foreL=-135, armR=(-14, 0, -55),
          foreR=-140, thighL=-24, shinL=32, thighR=16, shinR=30)
BLOCK_BRACE = P(BLOCK, chest=(0, 0, 10), shinL=36, shinR=34)
HEAD_SNAP = P(GUARD, chest=(0, 10, -18), neck=-15, head=(0, -10, -20), armL=(25, 0, -20), foreL=-70,
              armR=(-25, 0, 5), foreR=-60, thighL=-10, shinL=26, thighR=20, shinR=28, shift=0.1)
DOUBLED = P(GUARD, chest=(0, 0, 35), neck=10, head=(0, 0, 15), armL=(15, 0, -20), foreL=-110,
            armR=(-15, 0, -15), foreR=-110, thighL=-30, shinL=45, thighR=5, shinR=40, shift=0.08)
# Thrown off the feet, falling on the back, lying, getting up.
LAUNCHED = P(air=True, lift=0.1, hips=(0, 0, -45), chest=(0, 0, -10), neck=-10, head=(0, 0, -20),
             armL=(30, 0, -150), foreL=-30, armR=(-30, 0, -140), foreR=-30,
             thighL=-50, shinL=40, footL=20, thighR=-35, shinR=50, footR=20)
FALLING = P(LAUNCHED, hips=(0, 0, -75), chest=(0, 0, -5), armL=(40, 0, -170), armR=(-40, 0, -160),
            thighL=-40, thighR=-25)
FALLING_2 = P(FALLING, armL=(50, 0, -150), armR=(-50, 0, -175), thighL=-30, thighR=-40, shinL=55)
IMPACT = P(hips=(0, 0, -90), chest=(0, 0, -4), neck=8, head=(0, 0, 8), armL=(-30, 0, -120), foreL=-20,
           armR=(30, 0, -110), foreR=-25, thighL=-25, shinL=20, footL=20, thighR=-15, shinR=15, footR=25)
LYING = P(hips=(0, 0, -90), chest=(0, 0, 0), neck=0, head=(0, 0, -6), armL=(-60, 0, -10), foreL=-25,
          armR=(55, 0, -20), foreR=-35, thighL=-12, shinL=18, footL=30, thighR=-4, shinR=8, footR=35)
LYING_JOLT = P(LYING, chest=(0, 0, 14), neck=10, head=(0, 0, 10), thighL=-35, shinL=40, thighR=-25,
               shinR=35, armL=(-45, 0, -40), armR=(40, 0, -50))
SIT_UP = P(hips=(0, 0, -30), chest=(0, 0, 60), neck=5, head=(0, 0, 5), armL=(20, 0, 30), foreL=-20,
           armR=(-20, 0, 40), foreR=-20, thighL=-60, shinL=110, footL=-10, thighR=-80, shinR=60, footR=20)
KNEEL = P(chest=(0, 0, 30), neck=-10, armL=(12, 0, -40), foreL=-60, armR=(-12, 0, -20), foreR=-40,
          thighL=-80, shinL=95, footL=-10, thighR=-10, shinR=110, footR=55)
BUCKLE = P(GUARD, chest=(0, 0, 20), neck=20, head=(0, 0, 15), armL=(20, 0, 10), foreL=-20,
           armR=(-20, 0, 15), foreR=-20, thighL=-40, shinL=70, thighR=-20, shinR=60)
TOPPLE = P(air=True, lift=-0.35, hips=(0, 0, -55), chest=(0, 0, 10), neck=15, head=(0, 0, 10),
           armL=(30, 0, -60), foreL=-20, armR=(-30, 0, -50), foreR=-20, thighL=-50, shinL=50,
           thighR=-40, shinR=60)
DEAD = P(LYING, head=(0, 25, -12), armL=(-75, 0, -5), foreL=-10, armR=(80, 0, -25), foreR=-10,
         thighL=-8, shinL=10, thighR=0, shinR=4)
# Held by the collar: hands up at the grabber's wrists, knees buckling, swaying.
HELD = P(GUARD, chest=(0, 0, -8), neck=10, head=(0, 0, 14), armL=(10, 0, -70), foreL=-70,
         armR=(-10, 0, -60), foreR=-80, thighL=-15, shinL=40, footL=10, thighR=-5, shinR=35, footR=15)
HELD_SWAY = P(HELD, chest=(0, 8, -12), head=(0, 0, 6), armL=(10, 0, -60), foreL=-80, shinL=34, shinR=42)
HELD_HIT = P(HELD, chest=(0, 0, 32), neck=18, head=(0, 0, 18), armL=(20, 0, -20), foreL=-110,
             armR=(-20, 0, -25), foreR=-110, thighL=-35, shinL=55, thighR=-20, shinR=50)

# ---- clips -------------------------------------------------------------------------------------

# Each clip: [(time, pose), ...]; an attack's striking pose sits at its "Check4Hit" time.
PLAYER = {
    "idle": [(0.0, GUARD), (0.6, GUARD_BREATHE), (1.2, GUARD)],
    "walk": [(0.0, WALK_CONTACT), (0.2, WALK_PASS), (0.4, mirror(WALK_CONTACT)), (0.6, mirror(WALK_PASS)),
             (0.8, WALK_CONTACT)],
    "run": [(0.0, RUN_FLIGHT), (0.1, RUN_STRIDE), (0.25, mirror(RUN_FLIGHT)), (0.35, mirror(RUN_STRIDE)),
            (0.5, RUN_FLIGHT)],
    "jump_up": [(0.0, CROUCH), (0.12, STRETCH), (0.25, TUCK)],
    "jump_air": [(0.0, TUCK), (0.3, P(TUCK, lift=0.12, chest=(0, -5, 8))), (0.6, TUCK)],
    "land": [(0.0, CROUCH), (0.15, P(GUARD, thighL=-30, shinL=45, thighR=5, shinR=40))],
    "jump_kick": [(0.0, TUCK), (0.05, P(FLYING_KNEE_UP, lift=0.1)), (0.15, P(FLYING_KICK, lift=0.1)),
                  (0.38, P(FLYING_KICK, lift=0.1)), (0.5, TUCK)],
    "defend": [(0.0, BLOCK), (0.25, BLOCK_BRACE), (0.5, BLOCK)],
    "death": [(0.0, HEAD_SNAP), (0.3, BUCKLE), (0.65, TOPPLE), (0.9, IMPACT), (1.1, P(LYING_JOLT)),
              (1.5, DEAD)],
    "punch_1": [(0.0, GUARD), (0.07, JAB_CHAMBER), (0.14, JAB), (0.22, JAB), (0.35, GUARD)],
    "punch_2": [(0.0, GUARD), (0.07, CROSS_CHAMBER), (0.14, CROSS), (0.22, CROSS), (0.35, GUARD)],
    "punch_3": [(0.0, GUARD), (0.09, HOOK_CHAMBER), (0.18, HOOK), (0.28, HOOK), (0.45, GUARD)],
    "punch_4": [(0.0, GUARD), (0.12, UPPERCUT_LOAD), (0.24, UPPERCUT), (0.36, UPPERCUT), (0.6, GUARD)],
    "kick_1": [(0.0, GUARD), (0.1, FRONT_KICK_CHAMBER), (0.18, FRONT_KICK), (0.28, FRONT_KICK_CHAMBER),
               (0.45, GUARD)],
    "kick_2": [(0.0, GUARD), (0.12, ROUND_KICK_CHAMBER), (0.2, ROUND_KICK), (0.32, ROUND_KICK_CHAMBER),
               (0.5, GUARD)],
    "kick_3": [(0.0, GUARD), (0.14, SIDE_KICK_CHAMBER), (0.26, SIDE_KICK), (0.4, SIDE_KICK),
               (0.52, SIDE_KICK_CHAMBER), (0.65, GUARD)],
    "running_punch": [(0.0, RUN_STRIDE), (0.12, CROSS_CHAMBER),
                      (0.24, P(CROSS, chest=(0, 30, 24), thighL=-45, shinL=45, thighR=40, shinR=15, shift=-0.15)),
                      (0.4, CROSS), (0.6, GUARD)],
    "running_kick": [(0.0, RUN_STRIDE), (0.12, P(SIDE_KICK_CHAMBER, air=True, lift=0.2)),
                     (0.28, P(SIDE_KICK, air=True, lift=0.3, thighR=-60, shinR=110)),
                     (0.45, P(SIDE_KICK, air=True, lift=0.15, thighR=-50, shinR=100)),
                     (0.55, CROUCH), (0.7, GUARD)],
    "ground_punch": [(0.0, GUARD), (0.15, GROUND_PUNCH_LOAD), (0.3, GROUND_PUNCH), (0.42, GROUND_PUNCH),
                     (0.6, GUARD)],
    "ground_kick": [(0.0, GUARD), (0.15, STOMP_RAISE), (0.28, STOMP), (0.4, STOMP), (0.6, GUARD)],
    "grab_combo": [(0.0, GUARD), (0.2, REACH), (0.35, HOLD), (0.5, HOLD)],
    "grab_combo_grab": [(0.0, REACH), (0.2, HOLD), (0.5, P(HOLD, chest=(0, 5, 12)))],
    "grab_combo_hit_1": [(0.0, HOLD), (0.1, P(HOLD, thighR=-40, shinR=80)), (0.18, KNEE_R), (0.3, KNEE_R),
                         (0.45, HOLD)],
    "grab_combo_hit_2": [(0.0, HOLD), (0.1, P(HOLD, thighL=-40, shinL=80)), (0.18, KNEE_L), (0.3, KNEE_L),
                         (0.45, HOLD)],
    "grab_combo_hit_3_knock": [(0.0, HOLD), (0.15, P(HOLD, thighR=-100, shinR=120, chest=(0, 0, -5))),
                               (0.28, PUSH_KICK), (0.45, PUSH_KICK), (0.7, GUARD)],
    "magic_kick": [(0.0, GUARD), (0.2, CHARGE), (0.45, CHARGE), (0.55, FLYING_KNEE_UP), (0.7, FLYING_KICK),
                   (0.95, FLYING_KICK), (1.2, CROUCH), (1.5, GUARD), (1.6, GUARD)],
    "pickup": [(0.0, GUARD), (0.15, PICKUP_LOW), (0.3, GUARD)],
    "throw": [(0.0, GUARD), (0.1, THROW_LOAD), (0.2, THROW_RELEASE), (0.35, THROW_RELEASE), (0.5, GUARD)],
    "shoot": [(0.0, GUARD), (0.06, AIM), (0.1, AIM), (0.14, AIM_RECOIL), (0.3, AIM), (0.4, GUARD)],
    "sword_1": [(0.0, GUARD), (0.1, SWORD_HIGH), (0.2, SWORD_DOWN), (0.35, SWORD_DOWN), (0.5, GUARD)],
    "sword_2": [(0.0, GUARD), (0.1, SWORD_WIDE), (0.2, SWORD_ACROSS), (0.35, SWORD_ACROSS), (0.5, GUARD)],
    "sword_3": [(0.0, GUARD), (0.12, P(SWORD_HIGH, chest=(0, 30, -8))), (0.24, SWORD_THRUST),
                (0.4, SWORD_THRUST), (0.6, GUARD)],
    "bat_1": [(0.0, GUARD), (0.12, BAT_BACK), (0.25, BAT_THROUGH), (0.4, BAT_THROUGH), (0.6, GUARD)],
    "bat_2": [(0.0, GUARD), (0.12, P(BAT_THROUGH, shift=0.0)), (0.25, P(BAT_BACK, chest=(0, 40, 10))),
              (0.4, BAT_BACK), (0.6, GUARD)],
    "bat_3": [(0.0, GUARD), (0.15, BAT_HIGH), (0.3, BAT_SMASH), (0.45, BAT_SMASH), (0.7, GUARD)],
    "hit_1": [(0.0, GUARD), (0.08, HEAD_SNAP), (0.2, HEAD_SNAP), (0.4, GUARD)],
    "hit_2": [(0.0, GUARD), (0.08, DOUBLED), (0.2, DOUBLED), (0.4, GUARD)],
    "knockdown_up": [(0.0, HEAD_SNAP), (0.15, P(LAUNCHED, hips=(0, 0, -25))), (0.4, LAUNCHED)],
    "knockdown_down": [(0.0, FALLING), (0.2, FALLING_2), (0.4, FALLING)],
    "knockdown_end": [(0.0, IMPACT), (0.12, LYING_JOLT), (0.3, LYING), (0.5, LYING)],
    "standup": [(0.0, LYING), (0.25, SIT_UP), (0.5, KNEEL), (0.8, GUARD)],
}

ENEMY = {
    "idle": [(0.0, GUARD), (0.6, GUARD_BREATHE), (1.2, GUARD)],
    "walk": [(0.0, WALK_CONTACT), (0.225, WALK_PASS), (0.45, mirror(WALK_CONTACT)),
             (0.675, mirror(WALK_PASS)), (0.9, WALK_CONTACT)],
    "walk_back": [(0.0, mirror(WALK_CONTACT)), (0.25, WALK_PASS), (0.5, WALK_CONTACT),
                  (0.75, mirror(WALK_PASS)), (1.0, mirror(WALK_CONTACT))],
    "move_wall": [(0.0, P(WALK_CONTACT, chest=(0, -30, 8))), (0.2, P(WALK_PASS, chest=(0, -30, 8))),
                  (0.4, P(mirror(WALK_CONTACT), chest=(0, -30, 8))),
                  (0.6, P(mirror(WALK_PASS), chest=(0, -30, 8))), (0.8, P(WALK_CONTACT, chest=(0, -30, 8)))],
    "defend": [(0.0, GUARD), (0.08, BLOCK), (0.3, BLOCK_BRACE), (0.4, BLOCK)],
    "death": [(0.0, HEAD_SNAP), (0.25, BUCKLE), (0.55, TOPPLE), (0.75, IMPACT), (0.9, LYING_JOLT),
              (1.2, DEAD)],
    "punch_1": [(0.0, GUARD), (0.12, JAB_CHAMBER), (0.2, JAB), (0.3, JAB), (0.5, GUARD)],
    "punch_2": [(0.0, GUARD), (0.14, CROSS_CHAMBER), (0.24, CROSS), (0.36, CROSS), (0.6, GUARD)],
    "kick_1": [(0.0, GUARD), (0.16, FRONT_KICK_CHAMBER), (0.28, FRONT_KICK), (0.42, FRONT_KICK_CHAMBER),
               (0.7, GUARD)],
    "kick_2": [(0.0, GUARD), (0.18, ROUND_KICK_CHAMBER), (0.32, ROUND_KICK), (0.48, ROUND_KICK_CHAMBER),
               (0.8, GUARD)],
    "uppercut": [(0.0, GUARD), (0.2, UPPERCUT_LOAD), (0.34, UPPERCUT), (0.5, UPPERCUT), (0.8, GUARD)],
    "heavy_punch": [(0.0, GUARD), (0.3, HAYMAKER_LOAD), (0.45, HAYMAKER), (0.65, HAYMAKER), (1.0, GUARD)],
    "hit_1": [(0.0, GUARD), (0.08, HEAD_SNAP), (0.2, HEAD_SNAP), (0.4, GUARD)],
    "hit_2": [(0.0, GUARD), (0.08, DOUBLED), (0.2, DOUBLED), (0.4, GUARD)],
    "knockdown_up": [(0.0, HEAD_SNAP), (0.15, P(LAUNCHED, hips=(0, 0, -25))), (0.4, LAUNCHED)],
    "knockdown_down": [(0.0, FALLING), (0.2, FALLING_2), (0.4, FALLING)],
    "knockdown_end": [(0.0, IMPACT), (0.12, LYING_JOLT), (0.3, LYING), (0.6, LYING)],
    "standup": [(0.0, LYING), (0.35, SIT_UP), (0.7, KNEEL), (1.1, GUARD)],
    "ground_hit": [(0.0, LYING), (0.1, LYING_JOLT), (0.25, LYING), (0.5, LYING)],
    "grabbed": [(0.0, HELD), (0.5, HELD_SWAY), (1.0, HELD)],
    "grab_hit": [(0.0, HELD), (0.1, HELD_HIT), (0.25, HELD_HIT), (0.4, HELD)],
    "pickup": [(0.0, GUARD), (0.15, PICKUP_LOW), (0.3, GUARD)],
    "throw": [(0.0, GUARD), (0.15, THROW_LOAD), (0.3, THROW_RELEASE), (0.42, THROW_RELEASE), (0.6, GUARD)],
}

# ---- writing -----------------------------------------------------------------------------------


def pose_rotations(pose):
    rot = {}
    for joint, path in JOINTS.items():
        value = pose.get(joint, 0)
        euler = (0, 0, value) if isinstance(value, (int, float)) else tuple(value)
        rot[path] = quat_from_euler(euler)
    return rot


def hips_for(bones, pose, rot):
    rest = bones["Hips"].position
    base = (rest[0] + pose.get("shift", 0.0), rest[1] + pose.get("lift", 0.0), rest[2])
    if pose.get("air"):
        return base
    low = lowest_point(bones, world_transforms(bones, rot, base))
    return (base[0], base[1] - low, base[2])


def sample_track(keys, t, lerp):
    if t <= keys[0][0]:
        return keys[0][1]
    if t >= keys[-1][0]:
        return keys[-1][1]
    for (ta, va), (tb, vb) in zip(keys, keys[1:]):
        if ta <= t <= tb:
            return vb if tb <= ta else lerp(va, vb, (t - ta) / (tb - ta))
    return keys[-1][1]


def lerp3(a, b, s):
    return tuple(p + (q - p) * s for p, q in zip(a, b))


def build_clip(bones, keys, length):
    for (t, _) in keys:
        if t < 0 or t > length + 1e-9:
            raise ValueError(f"key time {t} outside the clip (0 to {length} s)")
    rot_tracks = {path: [] for path in JOINTS.values()}
    hips_track = []
    for t, pose in keys:
        rot = pose_rotations(pose)
        for path in JOINTS.values():
            rot_tracks[path].append((t, rot[path]))
        hips_track.append((t, hips_for(bones, pose, rot)))

    def rotations_at(t):
        return {p: sample_track(k, t, quat_slerp) for p, k in rot_tracks.items()}

    # Keep the interpolated body out of the ground between keys.
    steps = int(math.floor(length * SAMPLE_RATE + 1e-6))
    for i in range(steps + 1):
        t = min(length, i / SAMPLE_RATE)
        hips = sample_track(hips_track, t, lerp3)
        low = lowest_point(bones, world_transforms(bones, rotations_at(t), hips))
        if low < -GROUND_TOLERANCE:
            lifted = (t, (hips[0], hips[1] - low, hips[2]))
            same = [k for k, (tk, _) in enumerate(hips_track) if abs(tk - t) < 1e-6]
            if same:
                hips_track[same[0]] = lifted
            else:
                hips_track.append(lifted)
                hips_track.sort(key=lambda k: k[0])

    out = {}
    out["Hips"] = {"position": [[t, list(v)] for t, v in hips_track],
                   "rotation": [[t, list(quat_to_euler(q))] for t, q in rot_tracks["Hips"]]}
    for path in JOINTS.values():
        if path == "Hips":
            continue
        out[path] = {"rotation": [[t, list(quat_to_euler(q))] for t, q in rot_tracks[path]]}

    # Followers: keys at the pose keys, then wherever their linear keys would leave the bone most,
    # until they stay within FOLLOWER_TOLERANCE of it (and FOLLOWER_TURN degrees) everywhere.
    grid = [min(length, i / CHECK_RATE) for i in range(int(math.floor(length * CHECK_RATE + 1e-6)) + 1)]
    grid.append(length)
    for name, bone, offset in FOLLOWERS:
        def exact(t):
            tr = world_transforms(bones, rotations_at(t), sample_track(hips_track, t, lerp3))
            p, q = tr[bone]
            return add(p, quat_rotate(q, offset)), q
        truth = {t: exact(t) for t in grid}
        for t, _ in keys:
            truth.setdefault(t, exact(t))
        chosen = sorted({t for t, _ in keys} | {0.0, length})
        while True:
            pos = [(t, truth[t][0]) for t in chosen]
            rot = [(t, truth[t][1]) for t in chosen]
            worst, worst_t = 0.0, None
            for t in grid:
                p, q = truth[t]
                dp = math.dist(sample_track(pos, t, lerp3), p) / FOLLOWER_TOLERANCE
                dot = min(1.0, abs(sum(a * b for a, b in zip(sample_track(rot, t, quat_slerp), q))))
                dq = math.degrees(2.0 * math.acos(dot)) / FOLLOWER_TURN
                if max(dp, dq) > worst:
                    worst, worst_t = max(dp, dq), t
            if worst <= 1.0 or worst_t in chosen:
                break
            chosen = sorted(set(chosen) | {worst_t})
        out[name] = {"position": [[t, list(truth[t][0])] for t in chosen],
                     "rotation": [[t, list(quat_to_euler(truth[t][1]))] for t in chosen]}
    return out


def simplify(keys, rotation):
    """Drops the keys that lie on the line (or the arc) between their neighbours: the track samples
    the same, and smaller files load faster."""
    if len(keys) <= 2:
        if len(keys) == 2 and max(abs(a - b) for a, b in zip(keys[0][1], keys[1][1])) < 1e-6:
            return keys[:1]
        return keys
    kept = [keys[0]]
    for i in range(1, len(keys) - 1):
        (ta, va), (t, v), (tb, vb) = kept[-1], keys[i], keys[i + 1]
        s = (t - ta) / (tb - ta) if tb > ta else 0.0
        if rotation:
            qa, q, qb = (quat_from_euler(x) for x in (va, v, vb))
            mid = quat_slerp(qa, qb, s)
            off = math.degrees(2.0 * math.acos(min(1.0, abs(sum(a * b for a, b in zip(mid, q))))))
            redundant = off < 0.01
        else:
            redundant = math.dist(lerp3(va, vb, s), v) < 1e-4
        if not redundant:
            kept.append(keys[i])
    kept.append(keys[-1])
    if all(max(abs(a - b) for a, b in zip(k[1], kept[0][1])) < 1e-6 for k in kept):
        return kept[:1]
    return kept


def fmt_number(x):
    x = round(x, 3)
    if x == 0:
        x = 0.0
    s = f"{x:.3f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def fmt_key(key):
    t, v = key
    return "[" + fmt_number(t) + ", [" + ", ".join(fmt_number(c) for c in v) + "]]"


def write_clip(path, bones_json):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    lines = text.splitlines()
    header = [ln for ln in lines if ln.lstrip().startswith("//")]
    doc = json.loads("\n".join(ln for ln in lines if not ln.lstrip().startswith("//")))
    parts = ["  \"length\": " + json.dumps(doc["length"]), "  \"loop\": " + json.dumps(doc.get("loop", False))]
    if "events" in doc:
        events = ",\n".join("    " + json.dumps(e) for e in doc["events"])
        parts.append("  \"events\": [\n" + events + "\n  ]")
    if "rootMotion" in doc:
        parts.append("  \"rootMotion\": [" + ", ".join(fmt_key(k) for k in doc["rootMotion"]) + "]")
    bone_lines = []
    for bone, tracks in bones_json.items():
        tracks = {kind: simplify([(k[0], tuple(round(c, 3) for c in k[1])) for k in keys], kind == "rotation")
                  for kind, keys in tracks.items()}
        track_text = ", ".join(
            "\"" + kind + "\": [" + ", ".join(fmt_key(k) for k in keys) + "]" for kind, keys in tracks.items())
        bone_lines.append("    \"" + bone + "\": {" + track_text + "}")
    parts.append("  \"bones\": {\n" + ",\n".join(bone_lines) + "\n  }")
    body = "{\n" + ",\n".join(parts) + "\n}\n"
    new_text = ("\n".join(header) + "\n" if header else "") + body
    if new_text != text:
        with open(path, "w", encoding="utf-8") as f:
            f.write(new_text)
        return True
    return False


def feet_height(bones, transforms):
    feet = {p: bones[p] for p in (JOINTS["footL"], JOINTS["footR"])}
    return lowest_point(feet, transforms)


def report(bones, folder, name, keys):
    """Grounded keys whose feet float (the hands or the knees touch first) are worth a look."""
    for t, pose in keys:
        if pose.get("air"):
            continue
        rot = pose_rotations(pose)
        hips = hips_for(bones, pose, rot)
        feet = feet_height(bones, world_transforms(bones, rot, hips))
        if feet > 0.05 and pose.get("hips", 0) == 0:
            print(f"pose_author: {folder}/{name} at {t} s: the feet are {feet:.2f} m above the ground")


def main():
    dry_run = "--dry-run" in sys.argv[1:]
    bones = read_skeleton()
    changed = 0
    for folder, clips in (("player", PLAYER), ("enemy", ENEMY)):
        for name, keys in clips.items():
            path = os.path.join(CLIP_DIR, folder, name + ".clip.json")
            if not os.path.exists(path):
                sys.exit(f"pose_author: no clip file {path}")
            length = read_json_with_comments(path)["length"]
            try:
                tracks = build_clip(bones, keys, length)
            except ValueError as e:
                sys.exit(f"pose_author: {folder}/{name}: {e}")
            report(bones, folder, name, keys)
            if not dry_run:
                changed += write_clip(path, tracks)
    missing = []
    for folder, clips in (("player", PLAYER), ("enemy", ENEMY)):
        for fname in sorted(os.listdir(os.path.join(CLIP_DIR, folder))):
            m = re.match(r"(.*)\.clip\.json$", fname)
            if m and m.group(1) not in clips:
                missing.append(folder + "/" + m.group(1))
    print(f"pose_author: {changed} clip files written")
    if missing:
        print("pose_author: clips without poses: " + ", ".join(missing))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
