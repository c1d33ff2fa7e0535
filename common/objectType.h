// The object index of every kind of game object: the number each class hands the engine's
// object model and by which the world draw walks the scene.
#pragma once

namespace ObjectType {

// Handed out in this order from 0 by the static initialiser of objectType.cpp.
extern const int Unused0;
extern const int Unused1;
extern const int TreePlain;
extern const int Decoration; // with Chest, Door and Trap; the decorations' collision grid sits here
extern const int Character;
extern const int SandWormPart;
extern const int SandWorm;
extern const int Scorpion;
extern const int Fourmilion;
extern const int Wesh;
extern const int Headcrab;
extern const int Yeti; // and SuperYeti
extern const int Batfrog;
extern const int Zombi;
extern const int Skeleton;
extern const int Bat;
extern const int Slime;
extern const int SlimeParticle;
extern const int GolemHell;
extern const int Butcher;
extern const int Mimic;
extern const int Wisp;
extern const int Eagle;
extern const int SpikeSpellDirectionnal; // never drawn by the world draw
extern const int GroundMagma;
extern const int Bullet;
extern const int Boomerang;
extern const int MagicBullet;
extern const int BulletDeath;
extern const int SonicWave;
extern const int Spirit;
extern const int DamageZone; // every damage zone kind
extern const int DroppedItem;
extern const int Soul;
extern const int Unused34;
extern const int Explosion; // never drawn by the world draw
extern const int SeedHarvest;
extern const int Unused37;
extern const int Unused38;
extern const int DamageDigits;
extern const int Unused40;

// How many indices the counter handed out (41 once static initialisation is done).
int count();

} // namespace ObjectType
