#pragma once
// The player's phone: one notification banner at a time under `spawner`,
// and the hunter's security level (`angryCount`), which every alarm
// notification raises and the hunter's extra heads show.
//
// Levels by the count before an alarm notification: 0-2 the start-room
// notice, 3-5 level 2 (one head), 6-8 level 3 (two heads), 9 and up level
// 4 (three heads); the count stops at 10. A chase puts it at 10 at once
// (the heads follow at the next alarm notification); a look into the start
// room with the player inside, and a resume, put it back to 0.
//
// The phone itself (the element between this object and the spawner) is
// on screen only while a banner is: it comes up with the first one and
// goes when the last is dismissed.
//
// A banner template (assets/prefabs/ui/) is an element with an Image that
// catches touches, a Pushes, and a RectCollider with the tag "PushesUI" so
// the phone's delete zone can take it; its child 1 is the message Text.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Content.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class PushesController : public Component {
  NOCTA_COMPONENT(PushesController)
 public:
  // The stage's controller (the newest one created).
  static PushesController* instance() { return instance_.get(); }
  void Created() override { instance_ = this; }
  // Shows the phone while it holds a banner, hides it otherwise.
  void Update() override;

  // The alarm notification, with the escalation above.
  void PushMasage();
  // The chase notification; the count goes to the top.
  void ChaseMasage();
  // Back in the start room: a random one of three texts, then the reset.
  void GobackMasage();
  // Count to 0, heads hidden.
  void ResetATrigger();
  // News item i (0..2) on the news banner.
  void GogaiMassage(int i);
  void GameoveMassage();
  // The buzzer notice: its banner comes a second later. A routine of the
  // component that starts it (owner.StartRoutine(pc->BunnyMasage())), so it
  // ends with that component; by name it runs on the controller.
  Routine BunnyMasage();
  // Removes the banner on screen, if any.
  void DestroyPush();
  // Shows `pushtext` on a new banner from template 1 (news) or 0 (others),
  // in place of the one on screen, with the chime.
  void SpawnPushes(int i);

  std::vector<PrefabRef> pushesprefabs;
  Handle<Object> spawner;
  const std::vector<std::string> gogai{
      "【速報】x県x市で殺人事件発生。犯人は逃走中。付近の方々は十分に注意してください",
      "【続報】x県x市の殺人事件。被害者は20代の男性。仕事で同市に訪れた可能性",
      "【続報】x県x市の殺人事件。同市で開催されたリアル脱出ゲームに殺人犯がまぎれ込んだ疑い。"
      "警察は犯人の目撃情報を求めています"};
  const std::vector<std::string> gobackMasage{
      "ノクタはスタート部屋に入れません", "気になるところにフォーカスをあて、タップしみましょう",
      "ノクタは通常形態です"};
  const std::vector<std::string> gameOverMasage{"ノクタがゲストへ危害を加えることはありません"};
  std::vector<std::string> puMasage0;
  const std::vector<std::string> puMasage1{"スタート部屋から出たことをノクタが確認しました"};
  const std::vector<std::string> puMasage2{
      "防犯レベル2発令。索敵範囲拡大。第2形態。注意してください"};
  const std::vector<std::string> puMasage3{
      "防犯レベル3発令。索敵範囲拡大。第3形態。十分に注意してください"};
  const std::vector<std::string> puMasage4{"防犯レベル4発令。索敵範囲拡大。第4形態。危険です"};
  const std::vector<std::string> chaseMasage{"ノクタに探知されました。逃げてください"};
  const std::vector<std::string> bunnyMasage{"防犯ブザー検知。ノクタがやって来ます"};
  std::string pushtext;
  int angryCount = 0;

  static constexpr int kTopCount = 10;

 private:
  // The phone: the spawner's ancestor that is this object's child.
  Object* Frame() const;

  static inline Handle<PushesController> instance_;
};

}  // namespace nocta
