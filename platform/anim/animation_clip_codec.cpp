/*
 * Converts animation states between scene JSON and AnimationClip. Reading resets the output, then
 * ClipReader fills it: tracks with their keys, then events, then the length, which depends on
 * both, and last the events are put in order of time. Problems go to the context, and a key, track
 * or event that can't be used is left out while the rest is still read. Read returns false only
 * for a value that is no object, so a true result can come with reported errors. Writing rebuilds
 * the same JSON shape from the clip.
 */
#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <string_view>

#include "platform/anim/animation_clip.h"
#include "platform/core/object.h"

namespace engine {
namespace {

using nlohmann::json;

// Streamed rather than passed to std::to_string, so that a message says 0.9 and not 0.900000.
std::string Seconds(float time) {
  std::ostringstream out;
  out << time;
  return out.str();
}

// Reads one state, reporting each problem with the state and the track or event it is in, and
// keeps going so that a scene author sees every problem at once.
class ClipReader {
 public:
  // Keeps references only, so the clip and the context must outlive the reader.
  ClipReader(AnimationClip& clip, FieldContext& ctx) : clip_(clip), ctx_(ctx) {}

  void Read(const json& v) {
    // The name is read first because Error puts clip_.name in front of each message.
    if (v.contains("name") && v["name"].is_string()) {
      clip_.name = v["name"].get<std::string>();
    } else {
      Error("a state needs a \"name\" (a string)");
    }
    CheckKeys(v, {"name", "length", "loop", "tracks", "events"}, "");
    if (v.contains("loop")) {
      if (v["loop"].is_boolean()) {
        clip_.loop = v["loop"].get<bool>();
      } else {
        Error("\"loop\" should be true or false");
      }
    }
    if (const json* tracks = List(v, "tracks")) {
      for (std::size_t i = 0; i < tracks->size(); ++i) ReadTrack((*tracks)[i], i);
    }
    if (const json* events = List(v, "events")) {
      for (std::size_t i = 0; i < events->size(); ++i) ReadEvent((*events)[i], i);
    }
    // Needs the tracks and events already read, since the default length is the latest time among
    // them.
    ReadLength(v);
    // The file may list events in any order; the stable sort keeps those with equal times in the
    // order written.
    std::stable_sort(
        clip_.events.begin(), clip_.events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }

 private:
  void Error(const std::string& message) { ctx_.Error("state \"" + clip_.name + "\": " + message); }

  // A misspelt key would otherwise quietly leave its default in place: "lop" instead of "loop"
  // gives a state that doesn't loop. The report doesn't stop the read.
  void CheckKeys(const json& v, std::initializer_list<std::string_view> known,
                 const std::string& where) {
    for (const auto& [key, value] : v.items()) {
      if (std::find(known.begin(), known.end(), key) == known.end()) {
        Error(where + "unknown key \"" + key + "\"");
      }
    }
  }

  // Null means there is nothing to go through: a missing key is accepted silently, a value of
  // another type is reported. The pointer reaches into v and is valid only as long as v is.
  const json* List(const json& v, const char* key) {
    if (!v.contains(key)) return nullptr;
    if (!v[key].is_array()) {
      Error(std::string("\"") + key + "\" should be a list");
      return nullptr;
    }
    return &v[key];
  }

  // Compares the value with the names in EnumNames<E>, gathering them for the error message on the
  // way. On failure out keeps what it had, so a bad interpolation leaves the track linear.
  template <class E>
  bool ReadName(const json& v, E& out, const std::string& where) {
    std::string all;
    for (const auto& [name, value] : EnumNames<E>::values) {
      if (v.is_string() && v.get<std::string>() == name) {
        out = value;
        return true;
      }
      all += all.empty() ? name : std::string(", ") + name;
    }
    Error(where + "expected one of: " + all + ", not " + v.dump());
    return false;
  }

  void ReadTrack(const json& t, std::size_t index) {
    const std::string where = "track " + std::to_string(index) + ": ";
    if (!t.is_object()) {
      Error(where + "should be {\"path\", \"property\", \"keys\"}");
      return;
    }
    CheckKeys(t, {"path", "property", "interpolation", "keys"}, where);
    AnimationTrack track;
    if (t.contains("path") && !t["path"].is_string()) {
      Error(where + "\"path\" should be a string");
    } else if (t.contains("path")) {
      track.path = t["path"].get<std::string>();
    }
    if (!t.contains("property")) {
      Error(where + "needs a \"property\"");
      return;
    }
    // The property has to be known before the keys, because ReadValue chooses the form of a value
    // by it.
    if (!ReadName(t["property"], track.property, where + "\"property\": ")) return;
    if (t.contains("interpolation")) {
      ReadName(t["interpolation"], track.interpolation, where + "\"interpolation\": ");
    }
    const json* keys = t.contains("keys") ? &t["keys"] : nullptr;
    if (!keys || !keys->is_array() || keys->empty()) {
      Error(where + "needs \"keys\", a list of [time, value]");
      return;
    }
    for (std::size_t k = 0; k < keys->size(); ++k) {
      ReadKey((*keys)[k], track, where + "key " + std::to_string(k) + ": ");
    }
    // ReadLength calls keys.back() on each stored track, so a track without keys must not be
    // stored.
    if (track.keys.empty()) return;  // every key was reported
    Resolve(track, where);
    clip_.tracks.push_back(std::move(track));
  }

  void ReadKey(const json& k, AnimationTrack& track, const std::string& where) {
    if (!k.is_array() || k.size() != 2 || !HoldsNumber<float>(k[0])) {
      Error(where + "should be [time, value]");
      return;
    }
    AnimationKey key;
    key.time = k[0].get<float>();
    if (key.time < 0) {
      Error(where + "the time should not be negative");
      return;
    }
    // Sample's binary search needs this order. The comparison is with the last accepted key: after
    // 0 and 2, a key at 1 is dropped, and another at 2 passes. Equal times are allowed and make a
    // jump.
    if (!track.keys.empty() && key.time < track.keys.back().time) {
      Error(where + "keys should be in order of time");
      return;
    }
    if (!ReadValue(k[1], track, key, where)) return;
    track.keys.push_back(key);
  }

  // Fills the key in the form the track's property calls for. False means the error has been
  // reported and the key must be dropped. For position and scale it also settles track.dimensions.
  bool ReadValue(const json& v, AnimationTrack& track, AnimationKey& key,
                 const std::string& where) {
    switch (track.property) {
      case AnimatedProperty::kPosition:
      case AnimatedProperty::kScale: {
        const bool uniform = track.property == AnimatedProperty::kScale && HoldsNumber<float>(v);
        // A scale of 1.5 gives dimensions 1 and is stored in value[0] alone; Placed later copies
        // it to x and y.
        int dimensions = uniform ? 1 : Numbers(v, key);
        if (dimensions == 0) {
          Error(where + (track.property == AnimatedProperty::kScale
                             ? "a scale should be a number, [x, y] or [x, y, z]"
                             : "a position should be [x, y] or [x, y, z]"));
          return false;
        }
        if (uniform) key.value[0] = v.get<float>();
        // The first accepted key sets the form for the whole track, because Apply and Write go by
        // a single dimensions value. After [1, 2], a key [1, 2, 3] is rejected.
        if (!track.keys.empty() && dimensions != track.dimensions) {
          Error(where + "every key of a track should have the same form");
          return false;
        }
        track.dimensions = dimensions;
        return true;
      }
      case AnimatedProperty::kRotation:
      case AnimatedProperty::kAlpha:
        if (!HoldsNumber<float>(v)) {
          Error(where + "should be a number");
          return false;
        }
        key.value[0] = v.get<float>();
        return true;
      case AnimatedProperty::kColor: {
        Color c;
        if (!ParseColor(v, c)) {
          Error(where + "should be a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])");
          return false;
        }
        key.value = {c.r, c.g, c.b, c.a};
        return true;
      }
      case AnimatedProperty::kActive:
        if (!v.is_boolean()) {
          Error(where + "should be true or false");
          return false;
        }
        // Apply reads this back as true above 0.5, Write as true when not 0.
        key.value[0] = v.get<bool>() ? 1.0f : 0.0f;
        return true;
      case AnimatedProperty::kSprite:
        // Null is accepted as a key that names no sprite: key.sprite stays null, and Apply passes
        // that on to SetSprite.
        if (v.is_null()) return true;
        if (!v.is_string()) {
          Error(where + "should be a sprite name");
          return false;
        }
        key.sprite = ctx_.ResolveSprite(v.get<std::string>());  // a missing one is reported
        return true;
    }
    return false;
  }

  // [x, y] or [x, y, z] into the key: how many numbers, or 0 if it is neither.
  static int Numbers(const json& v, AnimationKey& key) {
    // A 0 can come after some numbers are already in the key, so the caller has to drop the key
    // then, as ReadValue's false makes ReadKey do.
    if (!v.is_array() || v.size() < 2 || v.size() > 3) return 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!HoldsNumber<float>(v[i])) return 0;
      key.value[i] = v[i].get<float>();
    }
    return static_cast<int>(v.size());
  }

  // A path that finds nothing is reported, but the track is still stored without a target; Apply
  // then skips it, and Write can still give the path back.
  void Resolve(AnimationTrack& track, const std::string& where) {
    Object* owner = BindingOwner();
    if (!owner) return;  // the Animator resolves its own tracks when it is created
    track.target = track.path.empty() ? owner : owner->Find(track.path);
    if (!track.target) {
      Error(where + "no object \"" + track.path + "\" under \"" + owner->Path() + "\"");
    }
  }

  void ReadEvent(const json& e, std::size_t index) {
    const std::string where = "event " + std::to_string(index) + ": ";
    if (!e.is_object() || !e.contains("time") || !HoldsNumber<float>(e["time"])) {
      Error(where + "should be {\"time\", \"operation\", \"arg\"}");
      return;
    }
    if (e.contains("target")) {
      Error(where + "events call the animator's own object; remove \"target\"");
      return;
    }
    AnimationEvent event;
    event.time = e["time"].get<float>();
    // What remains without "time" is read as an operation binding by that type's own codec. It
    // works on a copy because e is const.
    json binding = e;
    binding.erase("time");
    if (!FieldCodec<OperationBinding>::Read(binding, event.call, ctx_)) {
      Error(where + "should be {\"time\", \"operation\", \"arg\"}");
      return;
    }
    clip_.events.push_back(std::move(event));
  }

  // The length is the latest key or event time unless the state gives a valid one of its own. Keys
  // at 0 and 1 with an event at 1.2 give 1.2; adding "length": 1 makes it 1, and the event is
  // reported. Keys past the length are not.
  void ReadLength(const json& v) {
    float last = 0;
    for (const AnimationTrack& track : clip_.tracks) last = std::max(last, track.keys.back().time);
    for (const AnimationEvent& event : clip_.events) last = std::max(last, event.time);
    clip_.length = last;
    if (v.contains("length")) {
      if (!HoldsNumber<float>(v["length"]) || v["length"].get<float>() < 0) {
        Error("\"length\" should be a number of seconds, not negative");
      } else {
        clip_.length = v["length"].get<float>();
      }
    }
    // Events outside the length are reported but stay in the clip. With a derived length only a
    // negative time can be caught here, as the length already covers the latest event.
    for (const AnimationEvent& event : clip_.events) {
      if (event.time < 0 || event.time > clip_.length) {
        Error("the event \"" + event.call.operation + "\" at " + Seconds(event.time) +
              " s lies outside the state's length");
      }
    }
  }

  AnimationClip& clip_;
  FieldContext& ctx_;
};

// The inverse of ReadValue: dimensions brings position and scale back in the form they were read
// in, so a uniform scale is one number again, not [x, y].
json KeyValue(const AnimationTrack& track, const AnimationKey& key) {
  const auto& v = key.value;
  switch (track.property) {
    case AnimatedProperty::kPosition:
    case AnimatedProperty::kScale:
      if (track.dimensions == 1) return NumberJson(v[0]);
      if (track.dimensions == 2) return {NumberJson(v[0]), NumberJson(v[1])};
      return {NumberJson(v[0]), NumberJson(v[1]), NumberJson(v[2])};
    case AnimatedProperty::kRotation:
    case AnimatedProperty::kAlpha:
      return NumberJson(v[0]);
    case AnimatedProperty::kColor:
      return ColorText({v[0], v[1], v[2], v[3]});
    case AnimatedProperty::kActive:
      return v[0] != 0;
    case AnimatedProperty::kSprite:
      return SpriteNameJson(key.sprite);
  }
  return nullptr;
}

}  // namespace

bool FieldCodec<AnimationClip>::Read(const json& v, AnimationClip& out, FieldContext& ctx) {
  if (!v.is_object()) return false;
  // Clears whatever out held, since the reader appends to its lists and leaves absent settings
  // alone.
  out = AnimationClip{};
  ClipReader(out, ctx).Read(v);
  return true;
}

json FieldCodec<AnimationClip>::Write(const AnimationClip& value) {
  json tracks = json::array();
  for (const AnimationTrack& track : value.tracks) {
    json keys = json::array();
    for (const AnimationKey& key : track.keys) {
      keys.push_back({NumberJson(key.time), KeyValue(track, key)});
    }
    tracks.push_back({{"path", track.path},
                      {"property", FieldCodec<AnimatedProperty>::Write(track.property)},
                      {"interpolation", FieldCodec<KeyInterpolation>::Write(track.interpolation)},
                      {"keys", std::move(keys)}});
  }
  json events = json::array();
  for (const AnimationEvent& event : value.events) {
    // Events call the animator's own object, so the file names no target.
    json e = FieldCodec<OperationBinding>::Write(event.call);
    e.erase("target");
    e["time"] = NumberJson(event.time);
    events.push_back(std::move(e));
  }
  // The length is written even if it was derived on reading, so a state that left it out comes
  // back with it spelled out.
  return {{"name", value.name},
          {"length", NumberJson(value.length)},
          {"loop", value.loop},
          {"tracks", std::move(tracks)},
          {"events", std::move(events)}};
}

}  // namespace engine
