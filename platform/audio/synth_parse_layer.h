#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/audio/synth_description.h"
#include "platform/audio/synth_json_checks.h"

namespace engine::audio {

// An instrument is a layer whose pitch and timing come from a tune's notes, so the keys that
// set them are refused there rather than silently ignored.
enum class LayerRole { kEffect, kInstrument };

Layer ParseLayer(JsonChecker& checker, const nlohmann::json& json, const std::string& path,
                 LayerRole role);

}  // namespace engine::audio
