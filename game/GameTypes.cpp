#include "game/GameTypes.h"

#include "engine/core/Content.h"
#include "engine/core/TypeInfo.h"
#include "game/doorkit/DoorScript.h"
#include "game/doorkit/KeyScript.h"
#include "game/doorkit/backup_DoorScript.h"
#include "game/enemy/ClosetsInP.h"
#include "game/enemy/EnemyMove.h"
#include "game/enemy/EnemySearchPlayer.h"
#include "game/enemy/EnemySetdst.h"
#include "game/enemy/EnemyTrigger.h"
#include "game/enemy/HeadLookController.h"
#include "game/enemy/HunterSounds.h"
#include "game/enemy/Pushes.h"
#include "game/enemy/PushesController.h"
#include "game/enemy/PushesDelete.h"
#include "game/enemy/Test_EnemyController.h"
#include "game/filters/DebugUI.h"
#include "game/filters/Rotator.h"
#include "game/filters/ToneFilter.h"
#include "game/filters/WaterColorFilter.h"
#include "game/flow/AdMobBanner.h"
#include "game/flow/AdMobReward.h"
#include "game/flow/Captions.h"
#include "game/flow/Congrats.h"
#include "game/flow/DebugCanvas.h"
#include "game/flow/EndingMaster.h"
#include "game/flow/GameMaster.h"
#include "game/flow/Liine.h"
#include "game/flow/LoadingScene.h"
#include "game/flow/OniRoll.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/RoomOut.h"
#include "game/flow/SaveManager.h"
#include "game/flow/SoundMaster.h"
#include "game/flow/StepHint.h"
#include "game/flow/TitleMaster.h"
#include "game/house/BookShelf.h"
#include "game/house/Bunny.h"
#include "game/house/BunnyMini.h"
#include "game/house/CloseSoundFromAnimation.h"
#include "game/house/Flower.h"
#include "game/house/GimicManager.h"
#include "game/house/Honey.h"
#include "game/house/MirrerHead.h"
#include "game/house/MyDoor.h"
#include "game/house/Poster.h"
#include "game/house/SafeBox.h"
#include "game/house/Shelf.h"
#include "game/house/SpotButton.h"
#include "game/house/WeightMeter.h"
#include "game/house/Zombie.h"
#include "game/player/ActionKeys.h"
#include "game/player/AnimationTest.h"
#include "game/player/CameraRoll.h"
#include "game/player/CanvasMirror.h"
#include "game/player/CursorHit.h"
#include "game/player/ItemID.h"
#include "game/player/ItemScroller.h"
#include "game/player/KeyboardMove.h"
#include "game/player/LookArea.h"
#include "game/player/MyJoystick.h"
#include "game/player/MyJoystick2.h"
#include "game/player/PlayerItems.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerSearch.h"
#include "game/player/SceneLink.h"
#include "game/player/TestRay.h"
#include "game/player/TouchEventHandler.h"
#include "game/services/ScreenShot.h"
#include "game/services/Shares.h"

namespace nocta {

void RegisterGameTypes() {
  Content::DefineLayer(8, "Wall");
  Content::DefineLayer(9, "Floor");
  Content::DefineLayer(10, "PlayerGard");
  Content::DefineLayer(12, "Enemy");
  Content::DefineLayer(14, "Sight");
  Content::DefineLayer(17, "Door");
  Content::DefineLayer(20, "GameOverModel");

  TypeOf<SaveManager>();
  TypeOf<SoundMaster>();
  TypeOf<GameMaster>();
  TypeOf<Liine>();
  TypeOf<Congrats>();
  TypeOf<EndingMaster>();
  TypeOf<OniRoll>();
  TypeOf<EnemyMove>();
  TypeOf<HunterSounds>();
  TypeOf<EnemySetdst>();
  TypeOf<PushesController>();
  TypeOf<Pushes>();
  TypeOf<PushesDelete>();
  TypeOf<EnemySearchPlayer>();
  TypeOf<EnemyTrigger>();
  TypeOf<ClosetsInP>();
  TypeOf<RoomOut>();
  TypeOf<DebugCanvas>();
  TypeOf<WaterColorFilterSystem::ToneFilter>();
  TypeOf<WaterColorFilterSystem::WaterColorFilter>();
  TypeOf<WaterColorFilterSystem::DebugUI>();
  TypeOf<WaterColorFilterSystem::Rotator>();
  TypeOf<HeadLookController>();
  TypeOf<Test_EnemyController>();
  TypeOf<TitleMaster>();
  TypeOf<LoadingScene>();
  TypeOf<MyJoystick>();
  TypeOf<MyJoystick2>();
  TypeOf<TouchEventHandler>();
  TypeOf<ScreenShot>();
  TypeOf<Shares>();
  TypeOf<AdMobReward>();
  TypeOf<AdMobBanner>();
  TypeOf<LookArea>();
  TypeOf<PauseMenu>();
  TypeOf<StepHint>();
  TypeOf<Captions>();
  TypeOf<KeyboardMove>();
  TypeOf<MyDoor>();
  TypeOf<DoorScript>();
  TypeOf<backup_DoorScript>();
  TypeOf<KeyScript>();
  TypeOf<Honey>();
  TypeOf<WeightMeter>();
  TypeOf<MirrerHead>();
  TypeOf<CloseSoundFromAnimation>();
  TypeOf<GimicManager>();
  TypeOf<Flower>();
  TypeOf<BookShelf>();
  TypeOf<Zombie>();
  TypeOf<SafeBox>();
  TypeOf<Shelf>();
  TypeOf<Bunny>();
  TypeOf<BunnyMini>();
  TypeOf<Poster>();
  TypeOf<SpotButton>();
  TypeOf<ActionKeys>();
  TypeOf<CameraRoll>();
  TypeOf<CursorHit>();
  TypeOf<CanvasMirror>();
  TypeOf<ItemID>();
  TypeOf<ItemScroller>();
  TypeOf<PlayerItems>();
  TypeOf<PlayerManager>();
  TypeOf<PlayerSearch>();
  TypeOf<SceneLink>();
  TypeOf<TestRay>();
  TypeOf<AnimationTest>();
}

}  // namespace nocta
