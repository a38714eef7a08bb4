#pragma once
// Short captions for the sounds that matter, for players who cannot hear
// them: the hunter's steps near by, a door opening or closing near by, the
// buzzer, the chase, each with the way it came from where it has one. A
// caption stays kShowSeconds, fading over its last kFadeSeconds; a sound of
// the same kind renews its line instead of adding one. The lines stand low
// in the middle of the screen, clear of the centre of view and of the play
// controls at the sides. Shown while the setting is on, or for a run with
// --captions.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

struct Playback;
class Text;
class Image;

class Captions : public Component {
  NOCTA_COMPONENT(Captions)
 public:
  static constexpr float kShowSeconds = 3.0f, kFadeSeconds = 0.6f;
  static constexpr int kLines = 3;
  // Metres within which steps and doors are worth a caption.
  static constexpr float kStepsNear = 8, kDoorsNear = 12;

  // What to caption for a playback, kind first ("steps", "door", ...);
  // an empty kind for none.
  struct Said {
    std::string kind, text;
  };
  static Said Say(const Playback& p);
  bool showing() const;
  // The texts on screen, oldest first.
  std::vector<std::string> shown() const;

  void Created() override;
  void Enabled() override;
  void Disabled() override;
  void Update() override;

 private:
  struct Line {
    std::string kind;
    float age = 0;
    Handle<Text> text;
    Handle<Image> back;
  };
  void Heard(const Playback& p);
  void Draw();
  std::vector<Line> lines_;  // kLines, the newest last
};

}  // namespace nocta
