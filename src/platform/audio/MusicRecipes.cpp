#include <cmath>

#include "platform/audio/ClipRecipes.h"
#include "platform/audio/ClipSynth.h"

namespace fm::clip_recipes {
namespace {

using Wave = ClipSynth::Wave;

float MidiToHz(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

/// A note on the beat grid; its release finishes inside its own length, so the tune's last
/// note dies out before the loop point.
void Note(ClipSynth& s, float beat_seconds, float beat, float beats, int midi, float amplitude, Wave wave,
          float decay) {
  s.Add(ClipSynth::Tone{.start = beat * beat_seconds, .length = beats * beat_seconds * 0.95f,
                        .frequency = MidiToHz(midi), .amplitude = amplitude, .wave = wave, .attack = 0.01f,
                        .release = 0.08f, .decay = decay});
}

/// Four bars per chord pass: bass on every beat, a broken chord on the off-beats, a melody.
struct Tune {
  float beat_seconds;
  int bars;
  const int (*chords)[3];  // root, third, fifth per bar
  const int* melody;       // one note per half beat, 0 for a rest
  int melody_length;
};

ClipSynth Render(const Tune& tune, std::uint64_t seed) {
  const int beats = tune.bars * 4;
  ClipSynth s(tune.beat_seconds * static_cast<float>(beats), seed);
  for (int bar = 0; bar < tune.bars; ++bar) {
    const int* chord = tune.chords[bar % 4];
    for (int b = 0; b < 4; ++b) {
      const float beat = static_cast<float>(bar * 4 + b);
      Note(s, tune.beat_seconds, beat, 1.0f, chord[0] - 24, 0.35f, Wave::Triangle, 2.0f);
      Note(s, tune.beat_seconds, beat + 0.5f, 0.5f, chord[(b + 1) % 3], 0.12f, Wave::Square, 5.0f);
    }
  }
  for (int i = 0; i < tune.bars * 8; ++i) {
    const int note = tune.melody[i % tune.melody_length];
    if (note != 0) Note(s, tune.beat_seconds, 0.5f * static_cast<float>(i), 0.5f, note, 0.25f, Wave::Sine, 1.5f);
  }
  return s;
}

}  // namespace

AudioClip MenuMusic1() {
  // C major, I V vi IV at 120 beats a minute: 8 bars, 16 s.
  static const int chords[4][3] = {{60, 64, 67}, {67, 71, 74}, {69, 72, 76}, {65, 69, 72}};
  static const int melody[] = {72, 0, 76, 79, 76, 74, 72, 0, 74, 0, 79, 0, 83, 81, 79, 0,
                               76, 0, 72, 76, 81, 79, 76, 0, 77, 76, 74, 72, 69, 0, 72, 0};
  ClipSynth s = Render({0.5f, 8, chords, melody, 32}, 301);
  s.Normalize(0.6f);
  return std::move(s).Finish("MenuMusic1");
}

AudioClip MenuMusic2() {
  // A minor, i VI III VII at 100 beats a minute: 5 bars, 12 s.
  static const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}};
  static const int melody[] = {69, 72, 76, 0, 74, 72, 71, 0, 72, 0, 69, 65, 64, 0, 67, 0,
                               72, 76, 79, 0, 76, 74, 72, 0, 71, 0, 74, 71, 67, 0, 0, 0};
  ClipSynth s = Render({0.6f, 5, chords, melody, 32}, 302);
  s.Normalize(0.6f);
  return std::move(s).Finish("MenuMusic2");
}

}  // namespace fm::clip_recipes
