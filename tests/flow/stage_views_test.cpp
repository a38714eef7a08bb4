#include "StageFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

using namespace nocta;
using test::StageFixture;

using StageViews = StageFixture;

// The game-over figure is seen through its own camera, drawn into a texture
// the game-over screen shows; the player's view still draws to the screen
// and never sees the figure's layer.
TEST_F(StageViews, GameOverFigureHasItsOwnCameraAndLayer) {
  Frames(1);
  auto* figureCamera = Find("/GameOverCamera")->GetComponent<Camera>();
  auto* view = Find("/Player/Camera")->GetComponent<Camera>();
  ASSERT_NE(figureCamera, nullptr);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(figureCamera->targetTexture, nullptr);
  EXPECT_EQ(figureCamera->targetTexture->width(), 300);
  EXPECT_EQ(figureCamera->targetTexture->height(), 400);
  EXPECT_EQ(view->targetTexture, nullptr);
  Find("/GameOverModel")->SetActive(true);  // as the game-over screen shows it
  int layer = Find("/GameOverModel/Model/Hips/Spine/Chest/Neck/Head/Mask")->layer();
  EXPECT_TRUE(figureCamera->SeesLayer(layer));
  EXPECT_FALSE(view->SeesLayer(layer));
  EXPECT_FALSE(figureCamera->SeesLayer(Find("/House/StartRoom/Floor")->layer()));
}
