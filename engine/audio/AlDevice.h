#pragma once
// The sound device behind Audio (not headless): one device voice per source
// that has played, one buffer per clip, uploaded once. Internal to the audio
// module; the backend's own headers stay in AlDevice.cpp.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace nocta {

class AudioClip;
class AudioSource;

// Where a voice is heard from, worked out by Audio each frame.
struct Placement {
  bool positional = false;  // false: flat, at the listener
  Vec3 position;            // world position
  float rolloff = 0;        // the spatial blend: how much of the distance fade applies
  float near = 1, far = 20;
  float occlusion = 0;  // 0 ... 1, muffled by a wall
};

class AlDevice {
 public:
  // Opens the default device; nullptr, after one log line, when there is
  // none (the game then plays silently, with the same playback state).
  static std::unique_ptr<AlDevice> Open();
  // A device that renders stereo float samples on request instead of to a
  // sound card (tests, benchmarks); nullptr where the backend has none.
  static std::unique_ptr<AlDevice> OpenLoopback(int sampleRate);
  ~AlDevice();
  AlDevice(const AlDevice&) = delete;
  AlDevice& operator=(const AlDevice&) = delete;

  // Makes the source's voice match its playback state: playing or not, the
  // clip, gain, rate (times the engine's time scale) and loop flag, and
  // the position when the device has drifted from engine time.
  // Positional voices are placed from `at`; flat ones play at the
  // listener; a muffled one goes through a low-pass filter where the device
  // has filters and is only made quieter where not.
  void Mirror(const AudioSource& s, float gain, float timeScale, const Placement& at);
  // Frees the source's voice.
  void Release(const AudioSource& s);
  // The listener's world position and turn (its forward is +z).
  void SetListener(Vec3 position, Quat rotation);
  // HRTF on or off where the device offers it; false when it stays off.
  bool SetHeadphones(bool on);
  // A loopback device's next `frames` stereo frames, interleaved left,
  // right; empty for any other device.
  std::vector<float> Render(int frames);
  // Whether the device has EFX filters (not so in the browser).
  bool hasFilters() const { return efx_ != nullptr; }

 private:
  struct Voice {
    unsigned source = 0;
    unsigned buffer = 0;
    const AudioClip* clip = nullptr;
    uint32_t plays = 0;
    unsigned filter = 0;  // EFX low-pass, made when first muffled
    float gain = -1, pitch = -1;
    int loop = -1;
    int positional = -1;
    float rolloff = -1, near = -1, far = -1, occlusion = -1;
    Vec3 position;
    bool sounding = false;
  };
  struct Efx;
  AlDevice(void* device, void* context, bool loopback);
  void Place(Voice& v, const Placement& at, float gain);
  // The clip's buffer, synthesised and uploaded on first use; 0 if it
  // cannot be made.
  unsigned Buffer(const AudioClip& clip);
  void ReportFailure(const char* what);

  void* device_;   // the backend's device, opaque here
  void* context_;  // and its context
  bool loopback_;
  bool reported_ = false;
  std::unique_ptr<Efx> efx_;
  Vec3 listenerAt_{1e30f, 0, 0};  // nowhere yet: the first frame sets it
  Quat listenerTurn_;
  std::unordered_map<const AudioSource*, Voice> voices_;
  std::unordered_map<const AudioClip*, unsigned> buffers_;
};

}  // namespace nocta
