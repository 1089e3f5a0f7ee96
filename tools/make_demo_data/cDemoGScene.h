#pragma once
// One gscene file of the demo and the textures its meshes show. Every quad faces the game's
// default camera and is centred on its object's origin, unless it is a cursor, whose top-left
// corner is the hot spot. Textures carry their mesh's name small in a corner in legible letters,
// so a player and a screenshot tell the objects apart while the middle stays plain for what is
// drawn on it (a speech line, keys, a title); only faces that mean something to the player (a
// key's digit, a button's word) are written large across the middle. The file goes to
// data/meshes/<name>.gscene and the textures to data/textures/<texture>.png.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cDemoTree.h"
#include "fixtures/GSceneWriter.h"
#include "fixtures/Lettering.h"

class cDemoGScene {
 public:
  cDemoGScene(cDemoTree& tree, std::string name) : mTree(tree), mName(std::move(name)) {}

  // A quad showing a texture of its own, named <gscene>_<mesh> unless a name is given, on a plain
  // ground with the text (the mesh's name unless one is given) small in its lower-right corner,
  // where texts and buttons laid on a panel seldom are. One texture pixel per world unit.
  void Label(const std::string& mesh, float width, float height, const std::string& texture = "",
             const std::string& text = "");
  // A quad whose face is the caption, large across its middle: a key's digit, a symbol.
  void Caption(const std::string& mesh, float width, float height, const std::string& caption);
  // A backdrop, a large quad a whole scene is drawn on (a location's background, the panel's bar):
  // its name goes small into the top-left corner, which the panel's bar leaves in sight.
  void Backdrop(const std::string& mesh, float width, float height);
  // A button: its texture is a 2 x 2 atlas (normal, over / pressed, disabled) and the quad shows
  // the normal cell; the button kind moves the texture by half its size per state. Each cell shows
  // the caption (the mesh's name unless one is given).
  void Button(const std::string& mesh, float width, float height, const std::string& caption = "");
  // A check box: a 4 x 2 atlas in the cells the check box kind selects; the quad shows the first.
  void Checkbox(const std::string& mesh, float width, float height);
  // A flip-book: a strip of frames numbered from 1, the texture textureWidth wide; the quad shows
  // the first frame and the motions play frames of it.
  void FlipBook(const std::string& mesh, const std::string& texture, float width, float height, uint32_t frames,
                uint32_t textureWidth, const std::vector<cGSceneMotionLayout>& motions);
  // A quad showing one cell of a texture the caller adds (an atlas); the layout gives its placement.
  void AtlasCell(const std::string& mesh, const cGSceneQuadLayout& layout);
  // A quad of the picture's size centred on its origin, with the picture as its own texture.
  void CentredCell(cDemoTree& tree, const std::string& mesh, const cFixturePicture& picture,
                   const std::string& texture);
  // A triangle through the corners showing the texture (which the caller adds) at the texture
  // coordinates; it is picked by its own triangle.
  void Triangle(const std::string& mesh, const std::string& texture, const std::array<D3DXVECTOR2, 3>& corners,
                const std::array<D3DXVECTOR2, 3>& uvs);
  void Track(const std::string& name, const cGSceneTrackKeys& keys);

  // Adds the gscene file to the tree.
  void Save();

  // Where a label's name goes.
  enum class eCorner { kTopLeft, kBottomRight };
  // The texture picture of a label: a plain background picked by the text, the text small in the
  // corner (dots of scale x scale pixels, one size smaller when it would not fit the width).
  static cFixturePicture LabelTexture(const std::string& text, uint32_t width, uint32_t height,
                                      eCorner corner = eCorner::kBottomRight, int scale = 2);
  // The same on a ground of the caller's colour, where the colour tells the player something.
  static cFixturePicture LabelTextureOn(uint32_t background, const std::string& text, uint32_t width,
                                        uint32_t height, eCorner corner = eCorner::kBottomRight, int scale = 2);
  // The texture picture of a caption: the text as large as fits across the middle.
  static cFixturePicture CaptionTexture(const std::string& text, uint32_t width, uint32_t height);
  // A picture painted pixel by pixel: pixel(x, y) with y from the top.
  static cFixturePicture Painted(uint32_t width, uint32_t height,
                                 const std::function<uint32_t(uint32_t, uint32_t)>& pixel);
  // A rim of the colour and thickness round a middle, clear unless given: a highlight, a frame.
  static cFixturePicture RimTexture(uint32_t width, uint32_t height, uint32_t rim, uint32_t colour,
                                    uint32_t middle = 0x00000000u);
  // The colour all round a hole of the given size in the middle, clear unless given.
  static cFixturePicture SurroundTexture(uint32_t width, uint32_t height, uint32_t holeWidth, uint32_t holeHeight,
                                         uint32_t colour, uint32_t hole = 0x00000000u);
  // A dark colour of its own for each text, the same in every run.
  static uint32_t BackgroundOf(const std::string& text);
  // The texture of a flip-book alone: frames of the quad's proportions in a strip.
  static void AddFlipBookTexture(cDemoTree& tree, const std::string& mesh, const std::string& texture, float width,
                                 float height, uint32_t frames, uint32_t textureWidth);
  // Adds data/textures/<name>.png.
  static void AddTexture(cDemoTree& tree, const std::string& name, const cFixturePicture& picture);

 private:
  std::string TextureName(const std::string& mesh, const std::string& given) const;
  void CornerLabel(const std::string& mesh, float width, float height, const std::string& texture,
                   const std::string& text, eCorner corner);
  static cGSceneQuadLayout Centred(const std::string& texture, float width, float height);

  cDemoTree& mTree;
  std::string mName;
  cGSceneWriter mWriter;
};
