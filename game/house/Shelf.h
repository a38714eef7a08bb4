#pragma once
// The collection shelf in the study. A collectable diary dropped so that it
// hits the shelf is taken: its book appears on the shelf, the counter goes
// up, its line in the collection panel names it and opens it, and the
// rabbit is told. The shelf counts the book that stands there from the
// start, so the first diary makes the count 2.
//
// The collection panel is addressed by child position: 0 the counter text,
// 1 the list (line n is diary n's button, its child 0 the name text), 6 the
// diary view (its child 0 holds the title and body texts).
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Bunny;
class Canvas;
class Text;

class Shelf : public Component {
  NOCTA_COMPONENT(Shelf)
 public:
  void DispCollectionCanvas();
  void Synopsis(int i);
  void SynopsisClose();
  void CurrenntCollectItem(int i, std::string n);
  void CollectBookDisp();

  void CollisionBegin(const Collision& c) override;

  int collectCount = 1;
  std::array<Handle<Object>, 4> bookset;
  Handle<Canvas> collectCanvas;
  Handle<Bunny> bunny;
  int tmpID = 0;
  std::string tmpName;
  const std::array<std::string, 4> usa_title{
      "日記1 = o月x日 =", "日記2 = o月x日 =", "日記3 = o月x日 =", "日記4 = o月x日 ="};
  const std::array<std::string, 4> usa_synops{
      "今日もあいつは約束を破った。・・・・・・明日は私の誕生日。あいつも家に遊びに来る。"
      "もし私の誕生日を忘れてたら殺す。・・・・・・",
      "今日もあいつは待ち合わせに遅れた。何回目だ？腹が立つ。・・・・・・体重計にのると棚が動く。"
      "昔お爺さまが作った楽しいカラクリ。・・・・・・",
      "今日もあいつはお礼を言わなかった。今まであいつからアリガトウと言われたことがない。"
      "イライラする。・・・・・・額に描かれた数字が暗証番号なのは私だけの秘密。・・・・・・",
      "今日もあいつは私の都合を無視して1人で映画を見に行った。顔がピクピクする・・・・・・"
      "もしあいつからお花を貰ったら嬉しくて泣いちゃうかも、でも1つじゃ足りない。・・・・・・"};

 private:
  // The text widget at `path` of child positions under the panel, if any.
  Text* PanelText(std::initializer_list<int> path) const;
  Object* PanelChild(std::initializer_list<int> path) const;
};

}  // namespace nocta
