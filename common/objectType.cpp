// Hands out the object indices from one counter, in the order of objectType.h.
#include "common/objectType.h"

namespace ObjectType {

namespace {
int counter = 0;
int next() { return counter++; }
} // namespace

// Definition order is initialisation order within this unit: keep it equal to the header's.
const int Unused0 = next();
const int Unused1 = next();
const int TreePlain = next();
const int Decoration = next();
const int Character = next();
const int SandWormPart = next();
const int SandWorm = next();
const int Scorpion = next();
const int Fourmilion = next();
const int Wesh = next();
const int Headcrab = next();
const int Yeti = next();
const int Batfrog = next();
const int Zombi = next();
const int Skeleton = next();
const int Bat = next();
const int Slime = next();
const int SlimeParticle = next();
const int GolemHell = next();
const int Butcher = next();
const int Mimic = next();
const int Wisp = next();
const int Eagle = next();
const int SpikeSpellDirectionnal = next();
const int GroundMagma = next();
const int Bullet = next();
const int Boomerang = next();
const int MagicBullet = next();
const int BulletDeath = next();
const int SonicWave = next();
const int Spirit = next();
const int DamageZone = next();
const int DroppedItem = next();
const int Soul = next();
const int Unused34 = next();
const int Explosion = next();
const int SeedHarvest = next();
const int Unused37 = next();
const int Unused38 = next();
const int DamageDigits = next();
const int Unused40 = next();

int count() { return counter; }

} // namespace ObjectType
