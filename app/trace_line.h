#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace cakeparty {

// One line of the headless trace: {"t":T,"event":NAME,...the other fields in the order given}.
// `t` has two decimals. Every other number prints as a scene file writes it: whole numbers
// without a point, floats in the shortest form that reads back as the same float (0.3, not
// 0.30000001192092896).
std::string TraceLine(double t, const nlohmann::ordered_json& event);

// A runtime event's fields in print order: by name, except the fields a sound event gained
// after scripts were first written against it ("volume", "mute"), which come last so that
// older lines still read the same.
nlohmann::ordered_json PrintOrder(const nlohmann::json& event);

}  // namespace cakeparty
