#pragma once

namespace engine::audio {

// Attack rises in a straight line; decay and release fall on a curve that sounds like a struck
// or plucked body dying away, and still lands exactly on the target at the end of the segment.
struct AdsrEnvelope {
  double attack = 0.005;
  double decay = 0.0;
  double sustain = 1.0;
  double release = 0.05;

  // Level at `t` seconds after note-on for a note held `gate` seconds; zero once released.
  double Level(double t, double gate) const;
  double Length(double gate) const { return gate + release; }

 private:
  double HeldLevel(double t) const;
};

}  // namespace engine::audio
