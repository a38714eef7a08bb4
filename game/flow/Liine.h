#pragma once
// The intro at the start of the stage: a chat screen on which the event's
// organisers send their invitation and the rules, one bubble per tap. After
// the last bubble the next tap shrinks the chat window away, the first news
// bulletin arrives on the phone and play begins. The screen's object
// (a canvas above the play screen) is the component's object: while it is
// up it takes every touch, and the keyboard and a controller's A button
// reach it instead of play: E, Space or pad A advance it as a tap does,
// and walking, looking and the action keys wait until it is gone (see
// Liine::Showing).
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Liine : public Component {
  NOCTA_COMPONENT(Liine)
 public:
  static constexpr int kMessages = 18;

  // The screen's tap: the next bubble, or the closing after the last one;
  // the click sound either way.
  void DispNextMesage();
  // The confirmation panel's button: hides the panel, shows the next bubble.
  void YesBtn();
  // Closes the screen at once, whatever has been shown.
  void _GameStart();

  // Writes the messages into the bubbles and sizes each bubble to its text.
  void Created() override;
  void Enabled() override;
  void Disabled() override;
  // A key that advances the chat presses what a tap would: the panel's
  // button while the panel is up, else the chat screen. The bubbles are
  // sized again when the screen's scale changes.
  void Update() override;

  // Whether an intro screen is up in this component's world: desktop and
  // controller play input waits while it is.
  static bool Showing(const Component& asking);

  // The bubbles, hidden at first, in a column from the first one's place
  // down: bubble i's child 0 is its balloon, whose child 0 carries the text
  // (inset by the balloon's padding). Each balloon is as wide as its text
  // (up to the row's width, where the text wraps) and as tall as its lines.
  std::vector<Handle<Object>> liineMasegeBoard;
  Handle<Object> yespanel;
  const std::array<std::string, kMessages> liMasage{
      "大好評のリアル脱出ゲーム今月も開催！",
      "o月o日o時、x県x市x駅に集合！",
      "そこからバスで山奥の会場へ移動します",
      "よりお楽しみいただくため公演中は",
      "＊お客様の手荷物や携帯電話は運営にてお預かりいたします",
      "＊代わりにこちらでご用意した専用スマホをお渡しします",
      "＊専用スマホにて脱出に関する情報をリアルタイムでお届けします！",
      "＊電話は繋がりません",
      "前回ご好評いただいた「ノクタ」が今回も登場！",
      "＊今回は屋敷の防犯プログラムとしてノクタが脱出の邪魔をします",
      "＊ノクタがゲスト様へ危害を加えることはありません",
      "よりパワーアップしたリアル脱出ゲームをお楽しみください！",
      "1.会場に用意された謎を解いて脱出を目指せ！",
      "2.「ノクタ」に3回捕まったらゲームオーバー！",
      "3.「ノクタ」はスタート部屋に入れないから初心者でも安心！",
      "あなたは脱出できるかな？",
      "ご来場お待ちしております！",
      "- Dariduzizuzadar -"};
  // Bubbles shown so far: the index of the next one.
  int mesanum = 0;

 private:
  // Shrinks the chat window (child 0) away with its bubbles clipped to the
  // list's viewport, sends the first bulletin and takes the screen down.
  // Taps during the shrink start more of these; taking the screen down
  // ends them all, so only the first sends a bulletin.
  Routine GameStart();
  void ShowNext();
  void FitBubbles();

  float fittedScale_ = 0;  // the canvas scale the bubbles were sized at
  // The column as authored: the first row's top, a one-line row's height
  // and the gap between rows.
  float firstTop_ = 0, rowHeight_ = 0, gap_ = 0;
  bool measured_ = false;
};

}  // namespace nocta
