/*
 * Wires one World to the services its components use, boots the first scene and runs the frames.
 * The constructor builds the services around the World and then hands it pointers to them, which
 * is how components reach them. Boot comes before the first Frame: it loads the texts and the
 * scene list but only requests a scene, which the next Frame builds. If that build fails, the
 * frame ends there, with the clock already advanced.
 */
#include "platform/runtime/runtime.h"

#include <filesystem>

#include "platform/audio/headless_audio.h"

namespace engine {
namespace {

std::unique_ptr<Prefs> TracedStore(std::unique_ptr<Prefs> store, Trace& trace) {
  if (!store) store = std::make_unique<MemoryPrefs>();
  return std::make_unique<TracedPrefs>(std::move(store), trace);
}

std::unique_ptr<AudioDevice> OrSilent(std::unique_ptr<AudioDevice> device) {
  return device ? std::move(device) : std::make_unique<HeadlessAudio>();
}

}  // namespace

// Members are built in the order the header declares them: world_ first for its trace, then
// assets_, whose folder app_ is given.
Runtime::Runtime(TypeRegistry& types, RuntimeOptions options)
    : world_(types),
      assets_(options.assets ? std::move(options.assets) : std::make_unique<Assets>()),
      prefs_(TracedStore(std::move(options.prefs), world_.trace())),
      app_(world_.trace(), assets_->Folder()),
      audio_(OrSilent(std::move(options.audio)), world_.trace()),
      input_(world_, camera_),
      back_key_(world_),
      physics_(world_),
      tweens_(world_),
      scenes_(world_, *assets_),
      first_scene_(std::move(options.first_scene)),
      preferred_languages_(std::move(options.preferred_languages)) {
  if (options.seed) world_.random().Seed(*options.seed);
  world_.SetTweens(&tweens_);
  world_.SetPhysics(&physics_);
  world_.SetInput(&input_);
  world_.SetBackKey(&back_key_);
  world_.SetDigitKeys(&digit_keys_);
  world_.SetCamera(&camera_);
  world_.SetAudio(&audio_);
  world_.SetScenes(&scenes_);
  world_.SetPrefs(prefs_.get());
  world_.SetApp(&app_);
  world_.SetAssets(assets_.get());
}

Runtime::~Runtime() {
  // Whoever listened (a runner, a test) may be gone already, and a teardown is no event.
  world_.trace().StopListening();
  // Done here, while every member still exists: world_ is destroyed last, so objects left to it
  // would outlive the services it points to.
  world_.DestroyAll();
  world_.Sweep();
}

std::vector<std::string> Runtime::Boot() {
  std::vector<std::string> problems = LoadCatalogue();
  if (!problems.empty()) return problems;
  problems = scenes_.LoadSceneList(assets_->Folder() + "/scenes");
  if (!problems.empty()) return problems;
  if (first_scene_.empty()) {
    scenes_.Load(0);
  } else if (scenes_.IndexOf(first_scene_)) {
    scenes_.Load(first_scene_);
  } else {
    problems.push_back("no scene \"" + first_scene_ + "\" in the scene list");
  }
  return problems;
}

std::vector<std::string> Runtime::LoadCatalogue() {
  const std::string folder = assets_->Folder() + "/" + kLocaleFolder;
  // A fixture's asset folder without catalogues shows its texts as they are written.
  if (!std::filesystem::is_directory(folder)) return {};
  const std::vector<std::string> available = CatalogueLanguages(folder);
  std::vector<std::string> wanted = preferred_languages_;
  const std::string chosen = Catalogue::PreferenceCode(prefs_->GetInt(Catalogue::kPreference, 0));
  // A stored choice of de before the device's fr and en gives de, fr, en; an empty code leaves the
  // device's order alone.
  if (!chosen.empty()) wanted.insert(wanted.begin(), chosen);
  return world_.catalogue().Load(folder, ChooseLanguage(wanted, available));
}

bool Runtime::Frame(double real_delta) {
  world_.clock().Advance(real_delta);
  const double now = world_.clock().Now();
  const double delta = world_.clock().Delta();

  // Looked at once per frame, so a scene requested further down is built at the start of the next
  // one. The tweens go first, or those of the old scene would run on into the new one.
  if (scenes_.HasPendingLoad()) {
    tweens_.Clear();
    if (!scenes_.ApplyPendingLoad()) return false;
  }
  world_.RunStarts();
  input_.Dispatch();
  world_.RunUpdates(delta);
  physics_.StepUntil(now);
  world_.routines().Resume(now);
  tweens_.Update(delta);
  world_.delayed_calls().RunDue(now);
  audio_.Update();
  app_.DeliverQueued();
  world_.Sweep();
  return true;
}

}  // namespace engine
