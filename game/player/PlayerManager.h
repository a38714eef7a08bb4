#pragma once
// The player's body in the stage: walking and looking (the body never turns;
// looking turns only the camera, walking moves the body along the camera's
// right and forward), crouching, footsteps, the slow-down on walls, the idle
// hint; the focus name and action buttons; the item operations; the
// player's side of a capture and of the resume. Reached through its
// instance slot (the newest controller created).
//
// The physics step does no searching and allocates nothing: every
// reference is fetched once before the first frame.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class AudioSource;
class Camera;
class CapsuleCollider;
class Collider;
class CursorHit;
class PlayerItems;
class RigidBody;
class Text;

class PlayerManager : public Component {
  NOCTA_COMPONENT(PlayerManager)
 public:
  static PlayerManager* instance() { return instance_.get(); }

  // Look limits (camera pitch in degrees, positive looks down).
  static constexpr float maxCamRot = 60;
  static constexpr float minCamRot = -5;
  static constexpr float spdRotVAdu = 40;
  static constexpr float spdMMAdu = 0.5f;
  static constexpr int suggestionMax = 480;

  // Posture and hint.
  void CrouchOnOff(bool bo);
  void DispSuggestionGFromBtn();

  // Focus name and action buttons ("shown" activates the slot's object).
  void DispFnameI(Collider* col, bool bo);
  void DispFnameG(Collider* col, bool bo);
  void _DispFnameG(bool bo);
  void DispFnameD(Collider* col, bool bo);
  void DispKnockBtn(bool bo);
  void DispOpClBtn(Collider* col, bool bo);
  void DispSafeBoxBtn(bool bo);
  void DispPosterBtn(bool bo);
  void DispShelfBtn(bool bo);
  void DispBunnyBtn(bool bo);
  void DispHoneyBtn(bool bo);
  void DispFBoxBtn(bool bo);
  void DispDropBtn(bool bo);
  void DisphaveItem(std::string st);
  void SetGimicID(Collider* col);
  // Toggles the door last brought into focus.
  void DoorOpCl();

  // Items.
  void GetItem();
  void DropItem();
  void UseItem();
  void SetItemID(int i);

  // Capture and resume. `pos` is the point of the hunter the zoomed view
  // turns to (the hunter hands its face; its feet would look down at them).
  void SetFinish(Vec3 pos);
  void SetFin();
  Routine Stab();
  void PlayerContinue();

  void Created() override;
  void Started() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void CollisionStay(const Collision& c) override;
  void CollisionEnd(const Collision& c) override;

  // The door collider last brought into focus (kept after the focus is lost).
  Collider* focusedDoor() const;
  RigidBody* body() const { return rigidbody_.get(); }

  // Set in the scene.
  Handle<PlayerItems> pI;
  // The gimmick manager's object.
  Handle<Object> gM;
  Handle<Camera> camera;
  Handle<Text> fNameTxt;
  Handle<Text> hNameTxt;
  // Action buttons by slot: 0 crouch, 1 stand up, 2 drop, 3 knock, 4 take,
  // 5 use, 6 open/close, 7 shelf, 8 rabbit, 9 safe, 10 honey, 11 flower box,
  // 12 poster.
  std::vector<Handle<Object>> btnG;
  Handle<Object> blood;
  // 0 footstep, 1 dying loop.
  std::vector<AudioClip*> audioClip;
  Handle<Object> suggestionG;
  Handle<CursorHit> cursorhit;

  // Walk and look state, counted in physics steps.
  int footcycle = 0;
  float spdRotHAdu = 120;
  float spdMXAdu = 0.8f;
  float accele = 1;
  int accelecount = 0;
  int accelecountR = 0;
  Vec3 camCurrentRot;
  float mx = 0, mz = 0, rx = 0, ry = 0;
  bool isM = false, isR = false;
  bool crouch = false;
  int itemID = 0;
  int gimicID = 0;
  Vec3 startPos;
  // The body's turn at the start (only the companion's walk ever turns it).
  Quat startRot;
  Vec3 currentPos;
  int suggestionSpan = 0;
  // Direction from the camera to the hunter's face at a capture.
  Vec3 epos;

 private:
  void PlayFootStepAudio();
  void ShowSlot(size_t i, bool on);
  bool Halted() const;

  Handle<AudioSource> audioSource_;
  Handle<RigidBody> rigidbody_;
  // The body's shape, which stands it on the floor under its feet.
  Handle<CapsuleCollider> capsule_;
  Handle<Collider> door_;
  // The look read since the last physics step, which turns by all of it:
  // touch look (rate × frame time, turned at the step's look speed) and
  // mouse and stick turns in degrees. A frame rate above the step rate
  // leaves frames without a step; their look waits for the next one.
  Vec2 lookDrag_, lookTurn_;
  bool lookSinceStep_ = false;
  static inline Handle<PlayerManager> instance_;
};

}  // namespace nocta
