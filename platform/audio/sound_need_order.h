#pragma once

#include <atomic>
#include <string>
#include <vector>

namespace engine {

class Assets;
struct SoundAsset;

// The catalogue's sounds in the order a run is likely to first play them, for making them ahead
// of time: the sounds each scene file names (its own and its prefabs'), scene by scene in the
// order given, then any sound no scene names. Within a scene the one-shots come first (they are
// quick to make, and a tap wants one at once), then the loops, each in the order the file names
// them. A scene or prefab that cannot be read only adds nothing: the game reports it elsewhere.
// Once `give_up` is set, no further scene file is read (a quit does not wait for the list).
std::vector<const SoundAsset*> SoundsInNeedOrder(const Assets& assets,
                                                 const std::vector<std::string>& scene_files,
                                                 const std::atomic<bool>* give_up = nullptr);

}  // namespace engine
