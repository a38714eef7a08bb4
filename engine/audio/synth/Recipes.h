#pragma once
// How each clip of the library is made. Each writes a whole buffer (already
// sized to the clip's length, silent) at the given sample rate and leaves
// it within -1 ... 1; the looping ones start and end at silence and run on
// from their end into their start without a seam.
#include <span>

namespace nocta::synth {

// Effects.
void Slidein(std::span<float> out, int sampleRate);
void Stab(std::span<float> out, int sampleRate);
void Pushenotifi(std::span<float> out, int sampleRate);
void Drop(std::span<float> out, int sampleRate);
void Shelf(std::span<float> out, int sampleRate);
void FlowerBox(std::span<float> out, int sampleRate);
void Click(std::span<float> out, int sampleRate);
void Footstep(std::span<float> out, int sampleRate);
void Buzzer(std::span<float> out, int sampleRate);

// Doors.
void DoorOpen(std::span<float> out, int sampleRate);
void DoorClose(std::span<float> out, int sampleRate);
void DoorClosed(std::span<float> out, int sampleRate);

// The hunter.
inline constexpr double kChaseDroneSeconds = 4.0;
void HunterStep(std::span<float> out, int sampleRate);
void ChaseDrone(std::span<float> out, int sampleRate);

// Music and loops; their lengths follow from their tempo.
inline constexpr double kBgmSeconds = 32.0;     // 8 bars of 4/4 at 60 beats a minute
inline constexpr double kMurderSeconds = 16.0;  // 8 bars of 4/4 at 120
inline constexpr double kDyingSeconds = 8.0;    // 6 heartbeats and 2 breaths
void Bgm(std::span<float> out, int sampleRate);
void Murder(std::span<float> out, int sampleRate);
void Dying(std::span<float> out, int sampleRate);

}  // namespace nocta::synth
