#include "engine/platform/DebugGuiLayer.h"

#include <SDL.h>

#include "engine/platform/GlWindow.h"
#include "engine/ui/DebugGui.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cfloat>
#include <unordered_map>

namespace nocta {

namespace {

// Windows placed where their client says, unless the client passes back
// what it was given: then ImGui keeps them where the pointer dragged them.
class ImGuiDebugGui : public DebugGui {
 public:
  DebugRect Window(int id, DebugRect rect, const std::string& title,
                   const std::function<void(int)>& contents) override {
    auto it = shown_.find(id);
    if (it == shown_.end() || !(it->second == rect))
      ImGui::SetNextWindowPos({rect.x, rect.y}, ImGuiCond_Always);
    ImGui::SetNextWindowSizeConstraints({rect.width, rect.height}, {FLT_MAX, FLT_MAX});
    std::string name = title + "##" + std::to_string(id);
    if (ImGui::Begin(name.c_str(), nullptr,
                     ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse |
                         ImGuiWindowFlags_NoSavedSettings))
      contents(id);
    ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
    ImGui::End();
    DebugRect now{p.x, p.y, s.x, s.y};
    shown_[id] = now;
    return now;
  }
  bool Toggle(bool value, const std::string& label) override {
    ImGui::Checkbox(label.c_str(), &value);
    return value;
  }
  // ImGui windows move by a drag anywhere on them already.
  void DragWindow() override {}

 private:
  std::unordered_map<int, DebugRect> shown_;
};

}  // namespace

DebugGuiLayer::DebugGuiLayer(GlWindow& window) : window_(window) {}

DebugGuiLayer::~DebugGuiLayer() {
  if (!started_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void DebugGuiLayer::LoseContext() {
  if (started_) ImGui_ImplOpenGL3_DestroyDeviceObjects();
}

void DebugGuiLayer::Process(const SDL_Event& e) {
  if (!started_) return;
  ImGui_ImplSDL2_ProcessEvent(&e);
  if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERMOTION && e.type != SDL_FINGERUP) return;
  const SDL_TouchFingerEvent& t = e.tfinger;
  if (e.type == SDL_FINGERDOWN && !finger_.down) {
    finger_.id = t.fingerId;
    finger_.down = finger_.pressed = true;
  } else if (!finger_.down || t.fingerId != finger_.id) {
    return;  // another finger, or one that went down before the windows came
  }
  int w = 0, h = 0;
  SDL_GetWindowSize(static_cast<SDL_Window*>(window_.sdlWindow()), &w, &h);
  finger_.x = t.x * static_cast<float>(w);
  finger_.y = t.y * static_cast<float>(h);
  if (e.type == SDL_FINGERUP) {
    finger_.down = false;
    finger_.released = true;
  }
}

// After the SDL backend has read the mouse: a finger's press is held for at
// least one frame, and its release is seen where it lifted, so a tap shorter
// than a frame still clicks.
void DebugGuiLayer::FeedFinger() {
  ImGuiIO& io = ImGui::GetIO();
  if (finger_.pressed) {
    finger_.pressed = false;
  } else if (!finger_.down) {
    if (!finger_.released) return;
    finger_.released = false;
    io.MousePos = {finger_.x, finger_.y};
    io.MouseDown[0] = false;
    return;
  }
  io.MousePos = {finger_.x, finger_.y};
  io.MouseDown[0] = true;
}

void DebugGuiLayer::Draw(DebugWindows& windows) {
#ifndef __EMSCRIPTEN__
  // Debian's ImGui draws through its own loader of desktop OpenGL, which
  // finds nothing to call in an OpenGL ES context.
  if (window_.gles()) return;
#endif
  if (windows.empty()) return;
  if (!started_) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // nothing written next to the game
    ImGui::StyleColorsDark();
    auto* sdl = static_cast<SDL_Window*>(window_.sdlWindow());
    ImGui_ImplSDL2_InitForOpenGL(sdl, SDL_GL_GetCurrentContext());
    ImGui_ImplOpenGL3_Init(window_.gles() ? "#version 300 es" : "#version 330 core");
    gui_ = std::make_unique<ImGuiDebugGui>();  // what it knows of windows is this context's
    started_ = true;
  }
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  FeedFinger();
  ImGui::NewFrame();
  windows.Draw(*gui_);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace nocta
