#pragma once
// Checks where the scenes put things on the 1024 x 768 design screen, each scene placed at the
// world origin as the game places locations, windows and minigames:
// - an object whose mesh lies partly off the screen; a mesh wholly off the screen is parked there
//   and passes;
// - a text object (one with a `font_id`) whose laid-out text leaves its box (the bounds of its
//   `model`, else the screen from its origin, as the text model takes them) or the screen.
// Where that is meant, offscreen="true" on the object, one above it or the scene's resource
// element (a scene the game places elsewhere, such as a help arrow or a diary page) lets its
// objects and texts stand off the screen; a text must still keep to its box. A text
//   given by a `text` attribute is laid out whole; one the game fills in later is tried with one
//   short line, so at least the line it starts with must be in sight.
// - a text that lies over part of another object drawn in its scene (a mesh of another object):
//   a text wholly inside an object lies on it as on its backdrop, and a text's own box is its
//   own; a text wholly on a mesh of an object above it (a frame's rim, a panel) is clear of what
//   lies farther from the camera than that mesh, which hides it there; a pair meant to stack
//   otherwise is named on the text, stacks="object ...".
// The text is laid out by the engine's own layout rules with the font that game_config.xml binds
// to the id, and placed in its box as the text renderer places a block by its alignment.
// Problems come back one line each, naming the file, the object and its scene.

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/D3dxMath.h"
#include "source/core/MathUtils.h"
#include "source/core/StringUtils.h"
#include "source/core/cXmlNode.h"
#include "source/directx/GSceneFormat.h"
#include "source/directx/font/cResourceFont.h"
#include "source/directx/font/cTextLayout.h"
#include "source/resource/cResourceDescriptor.h"

class cLayoutLint {
 public:
  struct cScene {
    std::string file;
    const cXmlNode* element = nullptr;
  };
  // Scenes by name; mesh bounds by "gscene.mesh" (lower-case gscene); font elements by resource
  // name; the fonts element of game_config.xml, or null.
  cLayoutLint(const std::map<std::string, cScene>& scenes, const std::map<std::string, GSceneBox>& meshBoxes,
              const std::map<std::string, const cXmlNode*>& fontElements, const cXmlNode* fontTable)
      : mScenes(scenes), mMeshBoxes(meshBoxes) {
    for (const cXmlNode* font = fontTable != nullptr ? fontTable->FirstChild() : nullptr; font; font = font->Next()) {
      const auto element = fontElements.find(ToLower(Attribute(*font, "name")));
      if (element == fontElements.end()) continue;
      auto resource = std::make_unique<cResourceFont>(element->first, cResourceDescriptor());
      resource->LoadFromXml(*element->second);
      mFonts[Attribute(*font, "id")] = std::move(resource);
    }
  }

  std::vector<std::string> Run() {
    for (const auto& [name, scene] : mScenes) {
      D3DXMATRIX origin;
      D3DXMatrixIdentity(&origin);
      const bool placedElsewhere = Attribute(*scene.element, "offscreen") == "true";
      mDrawn.clear();
      mTexts.clear();
      mAbove.clear();
      for (const cXmlNode* child = scene.element->FirstChild(); child; child = child->Next()) {
        CheckObject(scene, name, *child, origin, placedElsewhere);
      }
      CheckTextsOverDrawn(scene, name);
    }
    return mProblems;
  }

  static constexpr float kScreenWidth = 1024, kScreenHeight = 768;

 private:
  // A pixel's worth of slack for edges that meet the screen's.
  static constexpr float kSlack = 0.5f;
  // The line tried for a text the game fills in.
  static constexpr const char16_t* kSampleLine = u"00";

  struct cRect {
    float left, bottom, right, top;
    bool Inside(const cRect& outer) const {
      return left >= outer.left - kSlack && bottom >= outer.bottom - kSlack && right <= outer.right + kSlack &&
             top <= outer.top + kSlack;
    }
    bool Overlaps(const cRect& other) const {
      return left < other.right && right > other.left && bottom < other.top && top > other.bottom;
    }
  };
  static constexpr cRect kScreen{0, 0, kScreenWidth, kScreenHeight};

  static std::string Attribute(const cXmlNode& element, std::string_view name) {
    const cXmlAttribute* attribute = element.GetAttribute(name);
    return attribute != nullptr ? std::string(attribute->Text()) : std::string();
  }

  // The element's local matrix: twelve numbers, as the scene builder reads them; none is identity.
  static D3DXMATRIX Local(const cXmlNode& element) {
    D3DXMATRIX local;
    D3DXMatrixIdentity(&local);
    const std::string text = Attribute(element, "local");
    if (text.empty()) return local;
    for (auto& row : local.m) std::fill(std::begin(row), std::end(row), 0.0f);
    ReadMatrix12(text, local);
    return local;
  }

  // The rectangle of the box's corners taken through the matrix.
  static cRect Through(const D3DXMATRIX& world, const D3DXVECTOR3& min, const D3DXVECTOR3& max) {
    cRect rect{1e30f, 1e30f, -1e30f, -1e30f};
    for (float x : {min.x, max.x}) {
      for (float y : {min.y, max.y}) {
        D3DXVECTOR3 corner;
        Vec3Transform(corner, {x, y, min.z}, world);
        rect = {std::min(rect.left, corner.x), std::min(rect.bottom, corner.y), std::max(rect.right, corner.x),
                std::max(rect.top, corner.y)};
      }
    }
    return rect;
  }

  void Report(const cScene& scene, const std::string& sceneName, const cXmlNode& element, const std::string& what) {
    mProblems.push_back(scene.file + ": " + std::string(element.Name()) + " \"" + Attribute(element, "name") +
                        "\" of \"" + sceneName + "\": " + what);
  }

  void CheckObject(const cScene& scene, const std::string& sceneName, const cXmlNode& element,
                   const D3DXMATRIX& parent, bool offscreenMeant) {
    D3DXMATRIX world;
    MatrixMultiply(world, Local(element), parent);
    offscreenMeant = offscreenMeant || Attribute(element, "offscreen") == "true";
    const std::string model = Attribute(element, "model");
    const auto box = mMeshBoxes.find(MeshKey(model));
    const bool text = element.GetAttribute("font_id") != nullptr;
    if (text) {
      CheckText(scene, sceneName, element, world, box != mMeshBoxes.end() ? &box->second : nullptr, offscreenMeant);
    } else if (box != mMeshBoxes.end()) {
      const cRect placed = Through(world, box->second.min, box->second.max);
      if (!offscreenMeant && placed.Overlaps(kScreen) && !placed.Inside(kScreen)) {
        Report(scene, sceneName, element, "partly off the screen");
      }
      mDrawn.push_back({&element, placed, world._43});
    }
    const size_t drawnAbove = mAbove.size();
    if (!text && box != mMeshBoxes.end()) mAbove.push_back(mDrawn.back());
    for (const cXmlNode* child = element.FirstChild(); child; child = child->Next()) {
      CheckObject(scene, sceneName, *child, world, offscreenMeant);
    }
    mAbove.resize(drawnAbove);
  }

  // "gscene.mesh", or the gscene's mesh "dummy" for a name without a dot.
  static std::string MeshKey(const std::string& model) {
    if (model.empty()) return {};
    const size_t dot = model.find('.');
    const std::string file = ToLower(model.substr(0, dot));
    return file + "." + (dot == std::string::npos ? "dummy" : model.substr(dot + 1));
  }

  // Two letters as the text model reads them: horizontal 'c' or 'r' (else left), vertical 'c'
  // or 't' (else bottom).
  static int32_t AlignmentFlags(const std::string& letters) {
    const char horizontal = letters.empty() ? '\0' : letters[0];
    const char vertical = letters.size() < 2 ? '\0' : letters[1];
    int32_t flags = horizontal == 'c' ? cTextLayout::kAlignCentre : horizontal == 'r' ? cTextLayout::kAlignRight : 0;
    flags += vertical == 'c' ? cTextLayout::kAlignVerticalCentre : vertical == 't' ? cTextLayout::kAlignTop : 0;
    return flags;
  }

  // The laid-out text in its box's space (origin at the box's lower-left corner), moved as the
  // text renderer moves a block by its alignment in a box of that size.
  static cRect PlacedText(const cAABB& bounds, float boxWidth, float boxHeight, int32_t flags) {
    const float width = bounds.max.x - bounds.min.x, height = bounds.max.y - bounds.min.y;
    const int32_t horizontal = flags & (cTextLayout::kAlignRight | cTextLayout::kAlignCentre);
    const int32_t vertical = flags & cTextLayout::kAlignVerticalCentre;
    float a = 0, b = 0;
    if (horizontal == cTextLayout::kAlignRight) a = boxWidth - bounds.max.x;
    if (horizontal == cTextLayout::kAlignCentre) a = (boxWidth - width) * 0.5f - bounds.min.x;
    if (vertical == cTextLayout::kAlignTop) b = boxHeight - height;
    if (vertical == cTextLayout::kAlignVerticalCentre) b = float(int(boxHeight) / 2) - bounds.max.y * 0.5f;
    return {bounds.min.x + a, bounds.min.y + b, bounds.max.x + a, bounds.max.y + b};
  }

  void CheckText(const cScene& scene, const std::string& sceneName, const cXmlNode& element, const D3DXMATRIX& world,
                 const GSceneBox* mesh, bool offscreenMeant) {
    const auto font = mFonts.find(Attribute(element, "font_id"));
    if (font == mFonts.end()) return;
    // The box from the mesh, else the design screen's viewport from the object's origin; sides
    // are whole units, as the text model lays out in.
    const D3DXVECTOR3 min = mesh != nullptr ? mesh->min : D3DXVECTOR3{0, 0, 0};
    const D3DXVECTOR3 max = mesh != nullptr ? mesh->max : D3DXVECTOR3{kScreenWidth, kScreenHeight, 0};
    const float boxWidth = float(int(max.x - min.x)), boxHeight = float(int(max.y - min.y));
    const cXmlAttribute* given = element.GetAttribute("text");
    const std::u16string text = given != nullptr ? ToWide(given->Text()) : std::u16string(kSampleLine);
    if (text.empty()) return;
    const int32_t flags = AlignmentFlags(Attribute(element, "alignment"));
    // Glyph positions do not depend on the pages' sizes; any size that is not empty makes quads.
    cTextLayout layout(*font->second, std::vector<cTextPageSize>(font->second->GetTextureNames().size(), {1, 1}),
                       false, false);
    layout.Build(text, boxWidth, flags, 0);
    if (layout.GetBounds().min.x > layout.GetBounds().max.x) return;
    const cRect inBox = PlacedText(layout.GetBounds(), boxWidth, boxHeight, flags);
    if (!inBox.Inside({0, 0, boxWidth, boxHeight})) Report(scene, sceneName, element, "its text leaves its box");
    const cRect onScreen = Through(world, Vec3Add(min, {inBox.left, inBox.bottom, 0}),
                                   Vec3Add(min, {inBox.right, inBox.top, 0}));
    if (!offscreenMeant && !onScreen.Inside(kScreen)) Report(scene, sceneName, element, "its text leaves the screen");
    mTexts.push_back({&element, onScreen, BackdropDepth(onScreen)});
  }

  // The depth of the nearest object above the text whose mesh holds the whole text, else the
  // farthest depth there is.
  float BackdropDepth(const cRect& text) const {
    for (auto above = mAbove.rbegin(); above != mAbove.rend(); ++above) {
      if (text.Inside(above->rect)) return above->depth;
    }
    return std::numeric_limits<float>::max();
  }

  // Edges shared to within the slack do not count as lying over.
  static bool LiesOverPart(const cRect& text, const cRect& drawn) {
    const cRect shrunk{text.left + kSlack, text.bottom + kSlack, text.right - kSlack, text.top - kSlack};
    return shrunk.Overlaps(drawn) && !text.Inside(drawn);
  }

  void CheckTextsOverDrawn(const cScene& scene, const std::string& sceneName) {
    for (const cPlaced& text : mTexts) {
      const std::vector<std::string> meant = SplitWords(Attribute(*text.element, "stacks"));
      for (const cPlaced& drawn : mDrawn) {
        const std::string name = Attribute(*drawn.element, "name");
        const bool hidden = drawn.depth > text.depth;
        if (hidden || !LiesOverPart(text.rect, drawn.rect) || std::find(meant.begin(), meant.end(), name) != meant.end()) {
          continue;
        }
        Report(scene, sceneName, *text.element,
               "its text lies over part of " + std::string(drawn.element->Name()) + " \"" + name + "\"");
      }
    }
  }

  static std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    size_t start = 0;
    while ((start = text.find_first_not_of(' ', start)) != std::string::npos) {
      const size_t end = std::min(text.find(' ', start), text.size());
      words.push_back(text.substr(start, end - start));
      start = end;
    }
    return words;
  }

  struct cPlaced {
    const cXmlNode* element;
    cRect rect;
    // World z: the camera looks along +z, so the larger lies farther.
    float depth;
  };

  const std::map<std::string, cScene>& mScenes;
  const std::map<std::string, GSceneBox>& mMeshBoxes;
  std::map<std::string, std::unique_ptr<cResourceFont>> mFonts;
  std::vector<std::string> mProblems;
  // The scene being checked: the meshes it draws and its texts, on the design screen.
  std::vector<cPlaced> mDrawn;
  std::vector<cPlaced> mTexts;
  // The drawn objects above the object being checked, outermost first.
  std::vector<cPlaced> mAbove;
};
