#pragma once
// A kit door built in code, with the shipped clips, sounds and hint
// overlay, and a stand-in for the player's camera: an object tagged
// "MainCamera" with a small trigger on a kinematic body, placed and turned
// by the test. One physics step per frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/doorkit/DoorScript.h"
#include "game/doorkit/KeyScript.h"
#include "game/doorkit/backup_DoorScript.h"
#include "tests/flow/ScriptedPlatform.h"

namespace nocta::test {

struct DoorKitFixture : ::testing::Test {
  ScriptedPlatform platform;  // outlives the engine
  std::unique_ptr<Engine> engine;
  Object* head = nullptr;
  DoorKitDoor* door = nullptr;

  // The door stands at the origin in the plane z = 0; its zone reaches 1.5
  // to either side. The leaf (a solid box, as shipped) runs from the hinge
  // at x -0.55 to 0.55; the knob sits on it, 1 up, and swings with it.
  static constexpr Vec3 kOutside{0, 1.65f, -3};
  static constexpr Vec3 kInside{0, 1.65f, -1};

  void SetUp() override {
    engine.reset();
    EngineOptions o;
    o.seed = 3;
    o.seeded = true;
    engine = std::make_unique<Engine>(o);
    engine->SetPlatform(&platform);
    RegisterGameTypes();
    head = engine->world().CreateObject("Head");
    head->SetTag("MainCamera");
    head->AddComponent<RigidBody>().isKinematic = true;
    head->AddComponent<SphereCollider>().radius = 0.1f;
    head->GetComponent<SphereCollider>()->isTrigger = true;
    head->transform().SetPosition(kOutside);
  }

  // The door's component is added last, with its fields set before it
  // starts (in the next frame).
  template <class T = DoorScript>
  T& Make(OpenStyle method = OpenStyle::BUTTON) {
    Object* d = engine->world().CreateObject("Door");
    auto& zone = d->AddComponent<BoxCollider>();
    zone.isTrigger = true;
    zone.center = {0, 1.2f, 0};
    zone.size = {1.6f, 2.4f, 3};
    auto& clips = d->AddComponent<ClipPlayer>();
    const std::string& assets = engine->content().assetsDir();
    clips.AddClip(AnimClips::Load(assets, "DoorKit_open"));
    clips.AddClip(AnimClips::Load(assets, "DoorKit_locked"));
    Object* joint = engine->world().CreateObject("Joint01", d);
    joint->transform().SetLocalPosition({-0.55f, 0, 0});
    Object* leaf = engine->world().CreateObject("Door_leaf", joint);
    leaf->transform().SetLocalPosition({0.55f, 1.1f, 0});
    leaf->AddComponent<BoxCollider>().size = {1.1f, 2.2f, 0.06f};
    leaf->AddComponent<RigidBody>().isKinematic = true;
    engine->world().CreateObject("doorKnob", leaf)->transform().SetLocalPosition({0.45f, -0.1f, 0});
    T& t = d->AddComponent<T>();
    t.controls.openMethod = method;
    t.AnimationNames = {"DoorKit_open", "DoorKit_locked"};
    t.doorSounds.open = ClipLibrary::Find("doorOpen");
    t.doorSounds.close = ClipLibrary::Find("doorClose");
    t.doorSounds.closed = ClipLibrary::Find("doorClosed");
    t.doorTexts.enabled = true;
    t.doorTexts.TextPrefab.prefab = &engine->content().GetPrefab("doorkit/HintText");
    door = &t;
    return t;
  }
  // A padlock hanging on the leaf, with the shipped padlock's clip.
  ClipPlayer& Padlock() {
    Content& c = engine->content();
    Object* leaf = door->object().Find("Joint01/Door_leaf");
    Object* lock = c.Spawn(c.GetPrefab("doorkit/Padlock"), leaf);
    door->keySystem.LockPrefab = lock;
    return *lock->GetComponent<ClipPlayer>();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(Time::kFixedStep);
  }
  void Seconds(double s) {
    double until = engine->time().time + s - 1e-6;
    while (engine->time().time < until) engine->Frame(Time::kFixedStep);
  }
  // Moves the camera and lets the physics step see it.
  void Walk(Vec3 to) {
    head->transform().SetPosition(to);
    Frames(2);
  }
  // Turns the camera to look `degrees` off the knob (to its right).
  void Look(float degrees = 0) {
    Object* k = door->object().Find("Joint01/Door_leaf/doorKnob");
    Vec3 to = k->transform().position() - head->transform().position();
    head->transform().SetRotation(Quat::LookRotation(to) * Quat::Euler(0, degrees, 0));
  }
  // Turns the camera to look at a point.
  void Aim(Vec3 at) {
    head->transform().SetRotation(Quat::LookRotation(at - head->transform().position()));
  }
  // The door's key goes down and up in the next frame's input step, as a
  // device's would; one more frame follows.
  void Press(const char* key = "e") {
    platform.Key(key);
    Frames(2);
  }

  ClipState& opening() { return *door->doorAnimation->GetState("DoorKit_open"); }
  AudioSource& sound() { return *door->SoundFX; }
  std::string SoundClip() { return sound().clip ? sound().clip->name : ""; }
  bool HintShown() { return door->TextObj && door->TextObj->activeSelf(); }
  std::string Hint() { return door->theText ? door->theText->text() : ""; }
};

}  // namespace nocta::test
