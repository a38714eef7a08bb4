#pragma once
// The poster on the living-room wall: its panel tells the story and carries
// the staged event's small print, in a scrolled view that opens at the top.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Canvas;
class Text;

class Poster : public Component {
  NOCTA_COMPONENT(Poster)
 public:
  void DispPosterCanvas();
  void Started() override;

  Handle<Canvas> postercanvas;
  Handle<Text> message;
  Handle<Text> message2;
  Handle<Object> cancelBtn;  // kept for the scene; its button closes the panel
  // The scrolled content. Its pivot sits at its top, as the view's does, so
  // local position (0, 0, 0) shows the text from its first line.
  Handle<Object> content;
  const std::string story1 =
      "「ねぇ知ってる？むかし、あの屋敷でゾンビの研究をしてたんだけど、研究チームの間で殺し合いが"
      "おきて研究がストップになったんだって。いま屋敷は廃墟になってて、誰も使ってないんだって。。。"
      "」好奇心から屋敷に忍び込んだあなたは、謝って起動した防犯対策プログラムによって屋敷に閉じ込め"
      "られてしまいました。あなたは屋敷から無事に脱出することができるかな？";
  const std::string story2 =
      "この公演はo月o日x県x市で開催されます。\nノクタがゲストへ危害を加えることは\n"
      "ありませんのでご安心ください。\n企画：Dariduzizuzadar";
};

}  // namespace nocta
