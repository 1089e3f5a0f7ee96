#pragma once
// A scene drawn on a 64 x 48 back buffer through its default camera, which shows the 1024 x 768
// design screen (y upwards, 16 units a pixel) as the game sets it up; the meshes of
// MeshTestScene as "res" with a white "quad_texture"; and objects whose drawing a test scripts.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "source/directx/cCamera.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/mesh/MeshFixtures.h"
#include "source/impl/cGameCamera.h"
#include "source/impl/cGameObject.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cMeshModel.h"
#include "support/GraphicsGlTestSupport.h"
#include "support/HeldScene.h"
#include "support/HeldTexture.h"
#include "support/ObjectProbes.h"

// Runs the test's action when its object draws.
class cScriptedModel : public cCountingModel {
 public:
  void Draw() override {
    ++draws;
    if (onDraw) onDraw();
  }

  std::function<void()> onDraw;
};

class cScriptedObject : public cGameObject {
 public:
  cScriptedObject(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {
    model.Attach(this);
    SetModel(&model);
  }
  ~cScriptedObject() override { SetModel(nullptr); }

  cScriptedModel model;
};

// An object drawing the unit quad of "res" in its colour, placed over a design-screen rectangle.
class cQuadObject : public cGameObject {
 public:
  cQuadObject(const std::string& name, cGameObject* parent) : cGameObject(name, parent), model(true) {
    model.Attach(this);
    SetModel(&model);
    model.SetModel("res.quad");
  }
  ~cQuadObject() override { SetModel(nullptr); }

  cMeshModel model;
};

class cScreenSceneGlTest : public cGraphicsGlTest {
 protected:
  static constexpr int32_t kWidth = 64, kHeight = 48;
  static constexpr uint32_t kBlack = 0xFF000000u, kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;

  void SetUp() override {
    cGraphicsGlTest::SetUp();
    CreateDevice(kWidth, kHeight);
    graphics->SetDesignRect(0, 0, 1024, 768);
    scene = new cGameScene(services);
    ASSERT_EQ(GetGameScene(), scene);
    screenCamera = scene->GetDefaultDeviceCamera();
    ASSERT_NE(screenCamera, nullptr) << "the default camera is a camera object";
    screenCamera->SetOrtho(0, 0, 1024, 768, 1, 2000);
    D3DXMATRIX placement;
    D3DXMatrixTranslation(&placement, 0, 0, -1800);
    screenCamera->SetView(placement);
  }

  // The scene, the device and the rest go before the held resources their objects use.
  void TearDown() override { services.DeleteSingletons(); }

  static D3DXMATRIX Placement(float x, float y, float width, float height) {
    D3DXMATRIX scale, move, placement;
    D3DXMatrixScaling(&scale, width, height, 1);
    D3DXMatrixTranslation(&move, x, y, 0);
    D3DXMatrixMultiply(&placement, &scale, &move);
    return placement;
  }

  // The object placed in the world, whatever its parent's placement.
  static void PlaceInWorld(cGameObject* object, const D3DXMATRIX& placement) {
    RefreshTransforms(object->GetParent());
    object->SetWorldMatrix(placement);
    RefreshTransforms(object);
  }

  // One frame of the scene: update, then the frame's start and the draw pass, unlit.
  void RenderFrame() {
    scene->Update(0);
    graphics->BeginFrame();
    graphics->EnableLighting(false);
    // The fixture quad turns its front towards a y-down screen; the design screen's y is upwards.
    Device().SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    scene->Render();
  }
  uint32_t PixelAt(uint32_t x, uint32_t y) { return Device().ReadBackBuffer().Pixel(x, y); }

  cHeldTexture quadTexture{"quad_texture", SolidPng(0xFFFFFFFFu)};
  cHeldScene meshes{"res", MeshTestScene()};
  cGameScene* scene = nullptr;
  cCamera* screenCamera = nullptr;
};
