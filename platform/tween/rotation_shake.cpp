/*
 * Reads the settings of a rotation shake from JSON and makes the tween that plays them. FromTable
 * starts from the defaults and replaces them key by key, so a bad value costs only its own
 * setting. ShakeRotation then stores the swing and the number of swings with the tween, and the
 * engine passes both to RotationShakeOffset whenever it applies the shake.
 */
#include "platform/tween/rotation_shake.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/tween/tween_engine.h"

namespace engine {
namespace {

constexpr double kSwingsPerSecond = 6;

// Compared letter for letter, so "Loop" is unknown, while curve names go through FindEase and may
// vary in case.
constexpr std::pair<const char*, ShakeLoop> kLoopNames[] = {
    {"none", ShakeLoop::kNone}, {"loop", ShakeLoop::kLoop}, {"pingpong", ShakeLoop::kPingPong}};

// A missing key is no problem and leaves `out` as it was; a value of the wrong kind leaves it too,
// but is reported.
void ReadNumber(const nlohmann::json& table, const char* key, double& out,
                std::vector<std::string>* problems) {
  auto it = table.find(key);
  if (it == table.end()) return;
  if (it->is_number()) {
    out = it->get<double>();
  } else if (problems) {
    problems->push_back(std::string("\"") + key + "\" should be a number");
  }
}

// The result points into `table` and is valid only as long as that value stays there. Null stands
// for both a missing key and a wrong kind of value.
const std::string* ReadName(const nlohmann::json& table, const char* key,
                            std::vector<std::string>* problems) {
  auto it = table.find(key);
  if (it == table.end()) return nullptr;
  if (it->is_string()) return it->get_ptr<const std::string*>();
  if (problems) problems->push_back(std::string("\"") + key + "\" should be a name");
  return nullptr;
}

}  // namespace

ShakeSettings ShakeSettings::FromTable(const nlohmann::json& table,
                                       std::vector<std::string>* problems) {
  ShakeSettings s;
  if (!table.is_object()) {
    if (problems) problems->push_back("shake settings should be a table");
    return s;
  }
  // ReadNumber writes a double and z is a float, so it goes through a local that starts at the
  // default.
  double z = s.z;
  ReadNumber(table, "z", z, problems);
  s.z = static_cast<float>(z);
  ReadNumber(table, "time", s.time, problems);
  ReadNumber(table, "delay", s.delay, problems);
  if (const std::string* name = ReadName(table, "looptype", problems)) {
    auto it = std::find_if(std::begin(kLoopNames), std::end(kLoopNames),
                           [name](const auto& entry) { return *name == entry.first; });
    if (it != std::end(kLoopNames)) {
      s.loop = it->second;
    } else if (problems) {
      problems->push_back("unknown looptype \"" + *name + "\" (expected none, loop or pingpong)");
    }
  }
  if (const std::string* name = ReadName(table, "easetype", problems)) {
    if (auto ease = FindEase(*name)) {
      s.ease = *ease;
    } else if (problems) {
      problems->push_back("unknown easetype \"" + *name + "\"");
    }
  }
  return s;
}

// 0.6 seconds give 3.6, rounded to 4 swings; 0.05 seconds give 0.3, which rounds to 0 and is
// raised to 1.
int ShakeSwings(double seconds) {
  return std::max(1, static_cast<int>(std::lround(seconds * kSwingsPerSecond)));
}

// With amplitude 12 and 4 swings, the first peak is at e = 1/16: the sine is 1 and the offset 12 *
// 15/16 = 11.25.
float RotationShakeOffset(float amplitude, float swings, float e) {
  constexpr float kTwoPi = 6.28318530717958647692f;
  return amplitude * (1.0f - e) * std::sin(kTwoPi * swings * e);
}

TweenRef TweenEngine::ShakeRotation(Transform& target, const ShakeSettings& settings) {
  TweenRef ref = Add(Kind::kShakeRotation, &target, target.object().alive_flag(), {},
                     std::max(0.0, settings.time));
  // Add has just appended this tween, so its data is at the back of both vectors.
  Extras& extras = extras_.back();
  extras.aux[0] = settings.z;
  extras.aux[1] = static_cast<float>(ShakeSwings(settings.time));
  extras.delay = std::max(0.0, settings.delay);
  tweens_.back().ease = settings.ease;
  // A count of -1 repeats endlessly, as Step counts down only values above zero.
  if (settings.loop == ShakeLoop::kLoop) ref.SetLoops(-1, LoopType::kRestart);
  if (settings.loop == ShakeLoop::kPingPong) ref.SetLoops(-1, LoopType::kYoyo);
  return ref;
}

}  // namespace engine
