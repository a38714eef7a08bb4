#pragma once
// What the three number displays (flower box, bookshelves, zombie figures)
// share: retiring the solved spot from the focus, and the show camera that
// zooms in on the number revealed.
namespace nocta {

class Camera;
class Component;

// The spot's object is tagged "GimicFin", so the focus ray offers it no
// more actions, and the flower box's button, the focus name and the use
// button are hidden.
void RetireSpot(Component& spot);
// Switches the camera's object on and narrows its view to 40 degrees over
// the show's 3 s, from wherever it starts.
void StartShowCamera(Camera* camera);
void EndShowCamera(Camera* camera);

constexpr float kShowFov = 40, kShowZoomSeconds = 3;

}  // namespace nocta
