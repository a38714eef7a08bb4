#pragma once
// The sound device behind Audio (not headless): one device voice per source
// that has played, one buffer per clip, uploaded once. Internal to the audio
// module; the backend's own headers stay in AlDevice.cpp.
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace nocta {

class AudioClip;
class AudioSource;

class AlDevice {
 public:
  // Opens the default device; nullptr, after one log line, when there is
  // none (the game then plays silently, with the same playback state).
  static std::unique_ptr<AlDevice> Open();
  ~AlDevice();
  AlDevice(const AlDevice&) = delete;
  AlDevice& operator=(const AlDevice&) = delete;

  // Makes the source's voice match its playback state: playing or not, the
  // clip, gain, rate (times the engine's time scale) and loop flag, and
  // the position when the device has drifted from engine time.
  void Mirror(const AudioSource& s, float gain, float timeScale);
  // Frees the source's voice.
  void Release(const AudioSource& s);

 private:
  struct Voice {
    unsigned source = 0;
    unsigned buffer = 0;
    const AudioClip* clip = nullptr;
    uint32_t plays = 0;
    float gain = -1, pitch = -1;
    int loop = -1;
    bool sounding = false;
  };
  AlDevice(void* device, void* context) : device_(device), context_(context) {}
  // The clip's buffer, synthesised and uploaded on first use; 0 if it
  // cannot be made.
  unsigned Buffer(const AudioClip& clip);
  void ReportFailure(const char* what);

  void* device_;   // the backend's device, opaque here
  void* context_;  // and its context
  bool reported_ = false;
  std::unordered_map<const AudioSource*, Voice> voices_;
  std::unordered_map<const AudioClip*, unsigned> buffers_;
};

}  // namespace nocta
