#include "engine/Engine.h"

#include "engine/ads/VideoScreen.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavBlocker.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectCollider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace nocta {

void RegisterEngineTypes() {
  TypeOf<RigidBody>();
  TypeOf<BoxCollider>();
  TypeOf<SphereCollider>();
  TypeOf<CapsuleCollider>();
  TypeOf<NavSurface>();
  TypeOf<NavBlocker>();
  TypeOf<NavAgent>();
  TypeOf<Animator>();
  TypeOf<ClipPlayer>();
  TypeOf<Canvas>();
  TypeOf<Text>();
  TypeOf<Image>();
  TypeOf<Button>();
  TypeOf<InputField>();
  TypeOf<RectTransform>();
  TypeOf<RectCollider>();
  TypeOf<Slider>();
  TypeOf<Mask>();
  TypeOf<ScrollView>();
  TypeOf<AudioSource>();
  TypeOf<AudioListener>();
  TypeOf<VideoScreen>();
  RegisterRenderTypes();
}

}  // namespace nocta
