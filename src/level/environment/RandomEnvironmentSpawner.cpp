/*
 * Reads the saved environment file and rebuilds its decor under this component's own object, once
 * on the first frame and again on each call of `GetValues`.
 */
#include "level/environment/RandomEnvironmentSpawner.h"

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/scene/Members.h"
#include "level/rebuild/Rebuild.h"

namespace dustline {
namespace {

const Registered<RandomEnvironmentSpawner> kRandomEnvironmentSpawner;

std::string EnvironmentFile() { return Application::DataFolder() + "/Env.json"; }

}  // namespace

void RandomEnvironmentSpawner::OnFirstFrame() { Spawn(true); }

void RandomEnvironmentSpawner::GetValues() {
    Log::Info("{}", Files::Read(EnvironmentFile()));
    Spawn(false);
}

void RandomEnvironmentSpawner::Spawn(bool collidersOff) {
    envPieces = ReadLevelFile(EnvironmentFile());
    // Only the environment pieces are copied over, so whatever else the record holds stays out of
    // the rebuild. That is why the level root below is null and the first two template lists are
    // empty.
    LevelData decor;
    decor.environmentPieces = envPieces.environmentPieces;
    RebuildOptions options = RebuildOptions::EnvironmentSpawn();
    options.environmentColliderOff = collidersOff;
    Rebuild(decor, nullptr, &Owner(), {{}, {}, envPieceList}, options);
}

void RandomEnvironmentSpawner::Describe(Members& members) {
    members.Field("envPieceList", envPieceList);
    members.Handler("GetValues", &RandomEnvironmentSpawner::GetValues);
}

}  // namespace dustline
