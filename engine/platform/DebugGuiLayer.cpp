#include "engine/platform/DebugGuiLayer.h"

#include <SDL.h>

#include "engine/platform/GlWindow.h"
#include "engine/ui/DebugGui.h"

#ifndef __EMSCRIPTEN__
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cfloat>
#include <unordered_map>
#endif

namespace nocta {

#ifndef __EMSCRIPTEN__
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

ImGuiDebugGui& Gui() {
  static ImGuiDebugGui gui;
  return gui;
}

}  // namespace
#endif

DebugGuiLayer::DebugGuiLayer(GlWindow& window) : window_(window) {}

DebugGuiLayer::~DebugGuiLayer() {
#ifndef __EMSCRIPTEN__
  if (!started_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
#endif
}

void DebugGuiLayer::Process(const SDL_Event& e) {
#ifndef __EMSCRIPTEN__
  if (started_) ImGui_ImplSDL2_ProcessEvent(&e);
#else
  (void)e;
#endif
}

void DebugGuiLayer::Draw(DebugWindows& windows) {
#ifndef __EMSCRIPTEN__
  // Debian's ImGui draws through its own loader of desktop OpenGL, which
  // finds nothing to call in an OpenGL ES context.
  if (windows.empty() || window_.gles()) return;
  if (!started_) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // nothing written next to the game
    ImGui::StyleColorsDark();
    auto* sdl = static_cast<SDL_Window*>(window_.sdlWindow());
    ImGui_ImplSDL2_InitForOpenGL(sdl, SDL_GL_GetCurrentContext());
    ImGui_ImplOpenGL3_Init(window_.gles() ? "#version 300 es" : "#version 330 core");
    started_ = true;
  }
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  windows.Draw(Gui());
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
#else
  (void)windows;
  (void)window_;
#endif
}

}  // namespace nocta
