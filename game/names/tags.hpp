// The tags the game's code looks objects up by and tells them apart by, each named once. All of
// them are in the content's list, settings/tags.json (a test checks it).
#pragma once

#include "engine/core/tag.hpp"

namespace sb::tags {

// Fighters: a dying enemy is retagged "dead", so the lookups for "Enemy" skip it.
inline const Tag Player = Tag::declare("Player");
inline const Tag Enemy = Tag::declare("Enemy");
inline const Tag dead = Tag::declare("dead");
inline const Tag Knife = Tag::declare("Knife");
inline const Tag Stone = Tag::declare("Stone");
inline const Tag Hand_Knife = Tag::declare("Hand_Knife");
inline const Tag health_bar = Tag::declare("health_bar");

// The level: cameras, the HUD and its counters, the waves and the area walls.
inline const Tag MainCamera = Tag::declare("MainCamera");
inline const Tag MC_gb = Tag::declare("MC_gb");
inline const Tag ingamegui = Tag::declare("ingamegui");
inline const Tag JoyStick = Tag::declare("JoyStick");
inline const Tag level_bar = Tag::declare("level_bar");
inline const Tag store_item_controller = Tag::declare("store_item_controller");
inline const Tag Time_Controller = Tag::declare("Time_Controller");
inline const Tag Time_Controller_sword = Tag::declare("Time_Controller_sword");
inline const Tag wavesystem = Tag::declare("wavesystem");
inline const Tag areaRestrict = Tag::declare("areaRestrict");
inline const Tag ads_obj = Tag::declare("ads_obj");
inline const Tag custom_banner_timer = Tag::declare("custom_banner_timer");
inline const Tag custom_banner = Tag::declare("custom_banner");
inline const Tag interactive_sound = Tag::declare("interactive_sound");
inline const Tag enemy_soldier = Tag::declare("enemy_soldier");

// Level 1's scripted opening: the markers along the runner's path.
inline const Tag ground = Tag::declare("ground");
inline const Tag SideLeftJump = Tag::declare("SideLeftJump");
inline const Tag SideRightJump = Tag::declare("SideRightJump");
inline const Tag LastWall = Tag::declare("LastWall");
inline const Tag ColForce = Tag::declare("ColForce");
inline const Tag SecondJumpPoint = Tag::declare("SecondJumpPoint");
inline const Tag NextJump = Tag::declare("NextJump");
inline const Tag JumpToGamePlay = Tag::declare("JumpToGamePlay");
inline const Tag lastground = Tag::declare("lastground");

// The main menu: the fighters' showroom.
inline const Tag characters = Tag::declare("characters");

// The sandbox scene.
inline const Tag Spawner = Tag::declare("Spawner");

}  // namespace sb::tags
