// Writes the seed corpus of every fuzz harness: small valid inputs of each format, made by the
// same fixture code the tests use. Usage: fuzz_seeds FOLDER (one subfolder per harness).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "source/Archiver/cArchiver.h"
#include "source/core/StreamFunctions.h"
#include "source/core/cXmlDocument.h"
#include "source/resource/cResourceSource.h"
#include "source/resource/cResourceText.h"
#include "source/sound/cResourceSound.h"
#include "fixtures/EmitterFileWriter.h"
#include "fixtures/FontWriter.h"
#include "fixtures/GSceneWriter.h"
#include "fixtures/GimFileWriter.h"
#include "fixtures/ImageFileWriters.h"
#include "fixtures/PsysWriter.h"
#include "fixtures/PvrFileWriter.h"
#include "fixtures/SceneFileWriter.h"
#include "support/ByteFixtures.h"
#include "support/ProfileFixtures.h"
#include "support/EffectFixtures.h"
#include "support/ResourceFixtures.h"
#include "support/SoundFixtures.h"
#include "support/TempFolder.h"

namespace {

using cSeeds = std::vector<std::string>;

// Used twice: as an XML seed and as the first config seed. Items sit in a config element nested
// inside the root config element, and "music_volume" is the key the config harness reads back with
// Get after each load.
const char* const kConfigText =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n\t<config>\n"
    "\t\t<item id=\"music_volume\" value=\"0.5\"/>\n\t\t<item id=\"full_screen\" value=\"true\"/>\n"
    "\t</config>\n</config>";

// Shared by XmlSeeds and TextsBinary. The empty section and the chapter without sections make the
// binary text writer handle groups with nothing in them. The C++ "\\n" puts a backslash and an n
// into the attribute, not a line break.
const char* const kTextsXml =
    "<texts><chapter name=\"intro\"><section name=\"hints\">"
    "<phrase name=\"first\" text=\"Look\\nclosely\"/><phrase name=\"second\" text=\"Try again\"/>"
    "</section><section/></chapter><chapter name=\"end\"/></texts>";

// The last two documents add what the first two lack: entity and character references, an empty
// element pair beside a self-closed one, a declaration, a comment and a CDATA section.
cSeeds XmlSeeds() {
  return {kConfigText, kTextsXml, "<a b=\"x &amp; y &quot;z&quot;\" c=\"line&#xD;&#xA;break\">text<b/><c></c></a>",
          "<?xml version=\"1.0\"?>\n<!-- note --><root><![CDATA[raw]]></root>"};
}

// Three inputs: an empty payload, a phrase that repeats, and 300 bytes from RandomBytes. Each is
// wrapped by ZlibBlob.
cSeeds ZlibSeeds() {
  return {ZlibBlob(""), ZlibBlob("hidden objects, hidden objects, hidden objects"), ZlibBlob(RandomBytes(300))};
}

cSeeds WaveSeeds() {
  // Only the data is set here, so the other fields keep the cWaveLayout defaults. The extensible
  // seed below copies this layout.
  cWaveLayout stereo;
  stereo.data = PcmBytes(MakeTone(2, 8000, 0.05));
  cWaveLayout mono8;
  mono8.channels = 1;
  mono8.bits = 8;
  mono8.rate = 11025;
  mono8.data = std::string(200, '\x80');
  // An extra chunk before the data chunk. Its size word is 4 and its payload is the 4 bytes
  // "INFO", so the reader has to step over a chunk it does not use before it reaches the samples.
  mono8.chunkBeforeData = "LIST" + LittleEndian(4) + "INFO";
  // Starts as a copy of the stereo layout so that only the extensible flag and the chunk before
  // the data differ.
  cWaveLayout extensible = stereo;
  extensible.extensible = true;
  extensible.chunkBeforeData = ListInfoChunk("odd");
  return {MakeWave(stereo), MakeWave(mono8), MakeWave(extensible)};
}

// cSeeds holds std::string, and WriteSeeds streams each string by its size. Zero bytes inside
// binary images therefore reach the file intact.
std::string Bytes(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::vector<uint8_t> RandomBytesVector(size_t count) {
  const std::string bytes = RandomBytes(count);
  return {bytes.begin(), bytes.end()};
}

// The hand-written effects of the tests, and a few includes the harness resolves.
cSeeds EffectSourceSeeds() {
  cSeeds seeds;
  for (const char* name : kEffectFixtureNames) seeds.push_back(EffectFixture(name));
  // This seed includes "blocks" and a path ending in "common.fxo", both of which cFuzzInclude
  // resolves. Its pass names the fragment block F, which exists only in the "blocks" text, so the
  // technique's indices rely on the included blocks.
  seeds.push_back("@include blocks\n@vertex V\n@include shaders\\common.fxo\nvoid main() {}\n@end\n@technique T\n@pass V F\n");
  return seeds;
}

// Pass 0 colours for the true-colour depths, which have no palette.
cBmpFormat SeedBmpFormat(uint32_t headerSize, uint16_t bits, uint32_t compression, uint32_t colours) {
  cBmpFormat format;
  format.headerSize = headerSize;
  format.bits = bits;
  format.compression = compression;
  format.palette = PaletteColours(colours);
  return format;
}

// Each layout the BMP reader has a path for: palettes of every depth (OS/2 entries included),
// top-down rows, 16-bit pixels, bit masks with alpha, and RLE8 and RLE4 codes with runs, absolute
// runs, ends of rows, a delta and the end code.
cSeeds BmpSeeds() {
  const cFixturePicture picture = GradientPicture(12, 8), palette = PalettePicture(9, 5, PaletteColours(16));
  // Header sizes 40 and 124 are the Windows info header and its largest extension; 12 (used below)
  // is the OS/2 core header, whose palette entries are smaller.
  cBmpFormat topDown = SeedBmpFormat(40, 8, cBmpFormat::kRgb, 16),
             masks = SeedBmpFormat(124, 32, cBmpFormat::kBitFields, 0);
  topDown.topDown = true;
  // Four masks, the last covering the top byte, so the 32-bit pixels carry alpha.
  masks.masks = {0xFF0000u, 0xFF00u, 0xFFu, 0xFF000000u};
  cBmpFormat rle8 = SeedBmpFormat(40, 8, cBmpFormat::kRle8, 16),
             rle4 = SeedBmpFormat(40, 4, cBmpFormat::kRle4, 16);
  // The coded bytes are kept exactly as they are; the comment above the function lists the codes
  // they contain.
  rle8.coded = {3, 1, 0, 3, 2, 3, 1, 0, 0, 0, 0, 2, 2, 0, 4, 2, 0, 0, 6, 3, 0, 1};
  rle4.coded = {5, 0x12, 0, 0, 0, 5, 0x34, 0x56, 0x70, 0, 0, 1};
  // Written in this order: a default BMP, 1- and 4-bit OS/2 palettes, top-down 8-bit, 16-bit,
  // masked 32-bit, then RLE8 and RLE4.
  return {Bytes(WriteBmp(picture)),
          Bytes(WriteBmp(palette, SeedBmpFormat(12, 1, cBmpFormat::kRgb, 2))),
          Bytes(WriteBmp(palette, SeedBmpFormat(12, 4, cBmpFormat::kRgb, 16))),
          Bytes(WriteBmp(palette, topDown)),
          Bytes(WriteBmp(picture, SeedBmpFormat(40, 16, cBmpFormat::kRgb, 0))),
          Bytes(WriteBmp(picture, masks)),
          Bytes(WriteBmp(cFixturePicture{6, 3, {}}, rle8)),
          Bytes(WriteBmp(cFixturePicture{5, 2, {}}, rle4))};
}

cSeeds ImageSeeds() {
  const cFixturePicture picture = GradientPicture(12, 8), grey = GreyPicture(7, 5);
  cSeeds seeds = {Bytes(WritePng(picture, true)),
                  Bytes(WritePng(picture, false)),
                  Bytes(WritePng(grey, cPngFormat{3, 8, true})),
                  Bytes(WritePng(grey, cPngFormat{4, 16, false})),
                  Bytes(WriteKeyedPng(picture, false, 0x000000)),
                  Bytes(WriteTga(picture, true)),
                  Bytes(WriteTga(picture, false, true, true)),
                  Bytes(WriteJpeg(picture, 80, false)),
                  Bytes(WriteJpeg(picture, 80, true)),
                  Bytes(WriteCmykJpeg(picture, 80)),
                  Bytes(WriteDdsFile(picture, D3DFMT_A8R8G8B8)),
                  Bytes(WriteDdsFile(picture, D3DFMT_DXT3))};
  // The image harness decodes BMP too, so it receives every BMP layout after the PNG, TGA, JPEG
  // and DDS files.
  for (std::string& bmp : BmpSeeds()) seeds.push_back(std::move(bmp));
  return seeds;
}

cSeeds JpegDecoderSeeds() {
  const cFixturePicture picture = GradientPicture(12, 8);
  const std::vector<uint8_t> colour = WriteJpeg(picture, 80, false), grey = WriteJpeg(picture, 80, true);
  // The jpeg_decoder harness tries both header readers on every input. The three plain files reach
  // Decode, and the two JIMG containers reach DecodeJimg, the second with an empty grey part.
  return {Bytes(colour), Bytes(grey), Bytes(WriteCmykJpeg(picture, 80)), Bytes(WriteJimg(colour, grey)),
          Bytes(WriteJimg(colour, {}))};
}

cSeeds PvrSeeds() {
  const uint32_t opaqueRed = PvrtcColourWord(0xFC00, 0xFC00, false);
  // The first two records carry filler bytes. The last two carry levels from UniformPvrtcLevel
  // with the same colour word, the last with its low bit set.
  return {Bytes(WritePvr({52, 2, 2, 0x12, std::vector<uint8_t>(16, 0x7F)})),
          Bytes(WritePvr({44, 3, 2, 0x10, std::vector<uint8_t>(12, 0x5A)})),
          Bytes(WritePvr({52, 8, 8, 0x19 | 0x200, UniformPvrtcLevel(false, 8, 8, 0x1B1B1B1B, opaqueRed)})),
          Bytes(WritePvr({44, 16, 8, 0x18, UniformPvrtcLevel(true, 16, 8, 0xA5A5A5A5, opaqueRed | 1)}))};
}

cSeeds GimSeeds() {
  const cFixturePicture picture = GradientPicture(5, 3);
  cGimFile colours;
  // A 5 by 3 gradient packed by PackGimColours. The indexed file below stores 15 indices for its
  // 15 pixels and adds a 16 by 1 palette.
  colours.image = {3, 5, 3, true, 16, 8, 0, PackGimColours(picture.pixels, 3)};
  cGimFile indexed;
  indexed.image = {4, 5, 3, false, 16, 8, 0, PackGimIndices({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 4, 5)};
  indexed.palette = cGimData{1, 16, 1, false, 16, 8, 0, PackGimColours(GradientPicture(16, 1).pixels, 1)};
  cGimFile blocks;
  // Image data that is 32 bytes from RandomBytesVector rather than a packed picture.
  blocks.image = {10, 5, 3, false, 16, 8, 0, RandomBytesVector(32)};
  return {Bytes(WriteGim(colours)), Bytes(WriteGim(indexed)), Bytes(WriteGim(blocks))};
}

cSeeds TextureContainerSeeds() {
  const cFixturePicture picture = GradientPicture(12, 6), small = GreyPicture(5, 3);
  const std::vector<uint8_t> png = WritePng(picture, true);
  // The last AIMG container has an empty second part.
  return {Bytes(WriteJimg(WriteJpeg(picture, 80, false), WriteJpeg(small, 80, true))),
          Bytes(WriteAimg(png, WritePng(small, false))), Bytes(WriteAimg(WriteBmp(picture), WriteTga(picture, false))),
          Bytes(WriteAimg(WriteJpeg(picture, 80, false), {}))};
}

cSeeds OggSeeds() {
  // One mono and one stereo stream at different rates. The ogg harness's mutator reseals these
  // pages after most changes.
  return {EncodeOgg(MakeTone(1, 8000, 0.1), 1, 8000), EncodeOgg(MakeTone(2, 22050, 0.3), 2, 22050)};
}

// The binary text resource is made by loading kTextsXml into a cResourceText and writing it out
// again, so the seed matches what the writer produces.
std::string TextsBinary() {
  cXmlDocument document;
  document.Parse(std::string_view(kTextsXml));
  cResourceText text("texts", cResourceDescriptor());
  text.LoadFromXml(document.Root());
  cMemoryStream written;
  text.WriteData(written);
  return BytesOf(written);
}

// The second seed is only a zero 32-bit word.
cSeeds TextResourceSeeds() { return {TextsBinary(), LittleEndian(0)}; }

cSeeds StreamFunctionSeeds() {
  cMemoryStream list;
  // The empty middle string checks that the list keeps an empty entry between two others.
  WriteStringList(list, {"first", "", "third"});
  cMemoryStream map;
  WriteWideStringMap(map, {{"a", u"one"}, {"b", u"\u00e9t\u00e9"}});
  return {StringBytes("plain"), BytesOf(list), BytesOf(map)};
}

cSeeds ArchiveSeeds() {
  cTempFolder folder;
  // Sound resources are registered before the source is built, as the archive harness does in its
  // start-up, so the .wav and .ogg files are read with the sound kind.
  cResourceSound::RegisterKind();
  cWaveLayout wave;
  wave.data = PcmBytes(MakeTone(1, 8000, 0.02));
  WriteTree({{"data/scene.xml", "<scene><object name=\"key\"/></scene>"},
             {"data/sounds/click.wav", MakeWave(wave)},
             {"data/music.ogg", EncodeOgg(MakeTone(1, 8000, 0.1), 1, 8000)}});
  cSeeds seeds;
  // The same tree is archived twice, once with the default method and once stored, so the corpus
  // holds both kinds of entry data.
  for (int mode : {cArchiver::kDefaultMethod, cArchiver::kStored}) {
    cResourceSource source("data");
    cMemoryStream archive;
    source.WriteArchive(archive, mode);
    seeds.push_back(BytesOf(archive));
  }
  return seeds;
}

cSeeds EmitterSeeds() {
  cEmitterFile minimal;
  // A default cEmitterFile, then every damaged file from DamagedEmitterFiles after the two valid
  // ones.
  cSeeds seeds = {WriteEmitterFile(SampleEmitterFile()), WriteEmitterFile(minimal)};
  for (const cDamagedEmitterFile& damaged : DamagedEmitterFiles()) seeds.push_back(damaged.bytes);
  return seeds;
}

cSeeds GSceneSeeds() {
  cGSceneWriter declared;
  AddGSceneCube(declared, "cube", cGSceneVertices::kDeclaration);
  // The third seed is sizeof(GSceneHeader) zero bytes.
  return {SampleGScene().Write(), declared.Write(), std::string(sizeof(GSceneHeader), '\0')};
}

cSeeds SceneFileSeeds() {
  return {WriteSceneFile(SampleSceneXml(), "sample"), WriteSceneFile("<scene><object/></scene>", "one"),
          std::string(64, '\0')};
}

cSeeds FontSeeds() {
  cFixtureFont spaced = GridFont("spaced", u"AB.\u0416", 6, 9, 2);
  spaced.space = 5;
  spaced.scale = 1.5f;
  spaced.upper = true;
  // The second glyph gets a left offset and a negative right value, on top of the font-wide
  // spacing, scale and case settings above.
  spaced.glyphs[1].glyph.left = 1;
  spaced.glyphs[1].glyph.right = -0.5f;
  const std::string font = FontBinary(spaced);
  // The third seed is the spaced font cut to half its length, so that loading stops partway
  // through.
  return {FontBinary(GridFont("grid", u"Hidden objects.", 4, 6)), font, font.substr(0, font.size() / 2)};
}

cSeeds PsysSeeds() {
  cPsysFile bare = SamplePsys();
  bare.description.texture.clear();
  bare.description.colourKeys.clear();
  // One setting with an empty name, and the texture and colour keys cleared.
  bare.description.settings = {{"", 0, true}};
  cPsysFile equalKeys = SamplePsys();
  // The last two keys share the first value 0.5.
  equalKeys.description.colourKeys = {{0, 1, 0, 0, 1}, {0.5f, 0, 1, 0, 1}, {0.5f, 0, 0, 1, 1}};
  return {SamplePsys().Write(), bare.Write(), equalKeys.Write()};
}

// The profiles harness reads a length, the list, then the players' file.
std::string ProfilesInput(const std::string& list, const std::string& profile) {
  // The length is the 4-byte little-endian word that the profiles harness copies from the front of
  // its input. For example, a 20-byte list gives 4 length bytes, then 20 list bytes, then the
  // profile bytes.
  return LittleEndian(static_cast<uint32_t>(list.size())) + list + profile;
}

cSeeds ProfilesSeeds() {
  // The word after "PRFL" is 18, the same number the profiles harness passes to Init. The last
  // seed below writes 17 there and lists no players.
  const std::string two = "PRFL" + LittleEndian(18) + LittleEndian(2) + WideBytes(u"Anna") +
                          WideBytes(u"\u041f\u0451\u0442\u0440") + LittleEndian(0);
  // The third seed gives each player a progress file cut to its first 60 bytes.
  return {ProfilesInput(BobProfilesData(), SampleProgressBytes()), ProfilesInput(two, ""),
          ProfilesInput(BobProfilesData(), SampleProgressBytes().substr(0, 60)),
          ProfilesInput("PRFL" + LittleEndian(17) + LittleEndian(0) + LittleEndian(0), "")};
}

bool WriteSeeds(const std::filesystem::path& folder, const cSeeds& seeds) {
  // Creates the folder and any missing parents. Files are named seed_0, seed_1 and so on by their
  // position in the list.
  std::filesystem::create_directories(folder);
  for (size_t i = 0; i < seeds.size(); ++i) {
    std::ofstream file(folder / ("seed_" + std::to_string(i)), std::ios::binary | std::ios::trunc);
    file << seeds[i];
    // If the file could not be opened, the write fails too and sets the same state. Either way the
    // first failure stops writing and returns false.
    if (!file) return false;
  }
  return true;
}

// The demo's configuration document, one with every switch set, and an empty one.
cSeeds GameConfigSeeds() {
  // The game_config harness aborts if it reads more entries than the input has bytes. The empty
  // third seed therefore has to yield no texts, fonts or cursors.
  return {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game_config>\n\t<texts>\n\t\t<text name=\"texts\"/>\n"
          "\t</texts>\n\t<config invert_horizontal=\"0\" skip_wrap=\"0\"/>\n\t<fonts>\n"
          "\t\t<font name=\"demo_font\" id=\"0\"/>\n\t\t<font name=\"demo_font\" id=\"22\"/>\n\t</fonts>\n"
          "\t<cursors>\n\t\t<cursor name=\"hours\" model=\"cursors.hours\" offset=\"-16 16 0\"/>\n"
          "\t\t<cursor name=\"dialog\" model=\"cursors.dialog\"/>\n\t</cursors>\n</game_config>",
          "<c><config invert_horizontal=\"true\" skip_wrap=\"1\"/><fonts><font name=\"a\" id=\"6x\" "
          "no_filter=\"true\"/></fonts><cursors><cursor name=\"c\" offset=\"5\"/></cursors></c>",
          ""};
}

// The dialogue document: the demo's shape in small, one with blanks and nameless lines, one
// without the "dialogs" group.
cSeeds StringsSeeds() {
  // The second document has two dialogs that share the name "d", and one line whose name has
  // blanks and a tab around its letter.
  return {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<strings>\n\t<group name=\"texts\">\n"
          "\t\t<group name=\"dialogs\">\n\t\t\t<dialog name=\"location1\">\n"
          "\t\t\t\t<entry name=\"hint_door\">\n\t\t\t\t\t<line name=\"heroine\" text=\"The door is locked.\"/>\n"
          "\t\t\t\t\t<line name=\"guide\" text=\"Look for a key nearby.\"/>\n\t\t\t\t</entry>\n"
          "\t\t\t</dialog>\n\t\t</group>\n\t</group>\n</strings>\n",
          "<s><group><group name=\"dialogs\"><d name=\"d\"><e name=\"e\"><l name=\" \t a \" text=\"x\"/><l/></e></d>"
          "<d name=\"d\"><e name=\"e\"><l name=\"b\"/></e></d></group></group></s>",
          "<s><group name=\"dialogs\"/></s>"};
}

// The panel's effects document: the demo's shape, one with a repeated name, a short matrix and
// a length that is not a number.
cSeeds EffectsDescSeeds() {
  // The second document also has an element that is not an effect. The harness allows at most one
  // effect per byte of the document.
  return {"<effects>\n\t<effect name=\"fly_effect\" particles=\"fly_effect\" length=\"1.6\"/>\n"
          "\t<effect name=\"diary_enable\" length=\"2\" matrix=\"1 0 0 0 1 0 0 0 1 0 0 0\"/>\n</effects>\n",
          "<e><effect name=\"a\" matrix=\"2 0 0\" length=\"x\"/><effect name=\"a\"/><other/></e>"};
}

// The skull minigame's deflections: a "/" reflector, two that send a beam back and forth, and
// records with missing, unreadable and unbounded numbers under names that are no reflector's.
cSeeds SkullConfigSeeds() {
  // The third document puts the records in a root that is not "skull".
  return {"<skull>\n\t<tube_1>\n\t\t<range min=\"260\" max=\"280\" dest=\"270\" angle=\"90\"/>\n"
          "\t\t<range min=\"350\" max=\"360\" dest=\"360\" angle=\"-90\"/>\n\t</tube_1>\n</skull>\n",
          "<skull><tube_1><r min=\"0\" max=\"360\" dest=\"270\"/></tube_1>"
          "<tube_2><r min=\"0\" max=\"360\" dest=\"90\"/></tube_2></skull>",
          "<s><tube_3><r min=\"x\" max=\"1e39\" angle=\"nan\"/><r/></tube_3><tube_9><r/></tube_9><other/></s>"};
}

// A scenario document, a zero byte and the bytes a location saves of its state "s" (the "hide"
// current); one without saved bytes; one whose bytes name another command.
cSeeds ScenarioSeeds() {
  const std::string document =
      "<scenario><state name=\"s\"><show><item name=\"a\"/><hide result=\"\"><item name=\"b\"/></hide></show>"
      "<hidefade_but><item name=\"a\"/></hidefade_but></state><state name=\"startup\"><enable/></state></scenario>";
  // One saved node: a 32-bit little-endian keyword length, the keyword itself, and one byte that
  // is nonzero for the current command.
  const auto node = [](const std::string& keyword, char current) {
    return LittleEndian(uint32_t(keyword.size())) + keyword + std::string(1, current);
  };
  // The nodes follow the document's nesting: the state, then show, then hide (marked current),
  // then hidefade_but.
  const std::string saved = node("state_declaration", 0) + node("show", 0) + node("hide", 1) + node("hidefade_but", 0);
  // A minigame opened by the "game" command, as the demo's locations open theirs.
  const std::string game =
      "<scenario><state name=\"startup\"><game result=\"false\"><item name=\"wire\"/>"
      "<state result=\"win\" name=\"done\"/></game></state><state name=\"done\"/></scenario>";
  // The scenario harness splits each input at its first zero byte. These documents contain none,
  // so the saved bytes follow the separator exactly. The third seed saves a "click" node, which
  // the document does not contain.
  return {document + std::string(1, '\0') + saved, document,
          document + std::string(1, '\0') + node("state_declaration", 0) + node("click", 1), game};
}

// The saved records of a room: the door shown with its knob turning, the chest hidden with its
// lid's animation playing; and a record whose children name no object.
cSeeds SavedObjectSeeds() {
  const auto object = [](const std::string& name, const std::string& children, uint32_t childCount, bool enabled,
                         bool visible, const std::string& motion, const std::string& animation) {
    // The child count is passed separately, so each call must match the records placed in
    // children: door gives 1 and chest gives 2.
    return StringBytes(name) + LittleEndian(childCount) + children + std::string(1, char(enabled)) +
           std::string(1, char(visible)) + StringBytes(motion) + StringBytes(animation);
  };
  const std::string door = object("door", object("knob", "", 0, true, true, "turn", ""), 1, true, true, "", "");
  const std::string chest =
      object("chest", object("lid", "", 0, false, true, "", "open") + object("lock", "", 0, true, false, "", ""), 2,
             false, false, "", "");
  // The outer record has an empty name, like the harness's room. The second seed's only child,
  // "stranger", matches none of the furniture.
  return {object("", door + chest, 2, true, true, "", ""), object("", object("stranger", "", 0, true, true, "", ""), 1,
                                                                  false, false, "", "")};
}

// Text documents: the localisation's shape with a line break, and groups nested in a section.
cSeeds TextsSeeds() {
  return {"<texts><group name=\"localization\"><group name=\"texts\"><group name=\"default\">"
          "<group name=\"default\"><phrase name=\"phrase\" text=\"Hello\\nthere\"/></group>"
          "<group name=\"section\"><phrase name=\"phrase\" text=\"&#xD;x&#xA;\"/></group></group>"
          "<group name=\"chapter\"><group name=\"section\"><group><phrase name=\"phrase\"/></group></group>"
          "</group></group></group></texts>",
          "<t><group><group name=\"texts\"><phrase name=\"stray\"/><group/></group></group></t>"};
}

// Scenes of the forms that read settings from them, each after the byte that picks the form (in
// the harness's order: connectors, faces, code_enter1, code_enter2, bag, a comic, the map).
cSeeds SceneSettingsSeeds() {
  const auto scene = [](char pick, const std::string& objects) {
    // The first byte is taken modulo 7 (five minigames plus the comic and the map), so picks 0 to
    // 6 select them in order. For example, 5 selects the comic and 6 selects the map.
    return std::string(1, pick) + "<resource name=\"s\">" + objects + "</resource>";
  };
  return {scene(0, "<object name=\"lamp_1\"/><object name=\"lamp_2\"/><object name=\"v_place_1\" link=\"1,2\"/>"
                   "<object name=\"wire_1\"/><object name=\"indicator\"/>"),
          scene(1, "<object name=\"face_1\" value=\"2\"/><object name=\"face_2\" value=\"x\"/>"),
          scene(2, "<object name=\"border\"><object name=\"close\"/></object><object name=\"code\" code=\"1234\"/>"),
          scene(3, "<object name=\"digit_1\"/><object name=\"code\" code=\"-1\"/>"),
          scene(4, "<object name=\"item_1\" place=\"3\"/><object name=\"place_1\"/>"),
          scene(5, "<object name=\"root\" parts=\"3\"/>"),
          scene(6, "<object name=\"1\"/><object name=\"location0\"/><object name=\"diary_text\"/>")};
}

}  // namespace

int main(int argc, char** argv) {
  // Exactly one argument, the output folder, is accepted; anything else prints usage and returns
  // 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  // The fixtures run the engine's writers and readers, so their log is silenced here as in the
  // harnesses.
  SilenceEngineLog();
  const std::filesystem::path root = std::filesystem::absolute(argv[1]);
  // Each key names the subfolder that one harness's corpus goes into. Because std::map keeps its
  // keys sorted, the folders are written in alphabetical order and not in the order listed here.
  // The "config" and "progress" corpora are written inline: the config one pairs kConfigText with
  // a document whose only item has no value, and the progress one pairs a valid record with an
  // empty input.
  const std::map<std::string, cSeeds> corpora = {
      {"xml", XmlSeeds()},
      {"config", {kConfigText, "<config><config><item id=\"log\"/></config></config>"}},
      {"zlib", ZlibSeeds()},
      {"wave", WaveSeeds()},
      {"ogg", OggSeeds()},
      {"text_resource", TextResourceSeeds()},
      {"stream_functions", StreamFunctionSeeds()},
      {"archive", ArchiveSeeds()},
      {"image", ImageSeeds()},
      {"gscene", GSceneSeeds()},
      {"emitter", EmitterSeeds()},
      {"scene_file", SceneFileSeeds()},
      {"jpeg_decoder", JpegDecoderSeeds()},
      {"pvr", PvrSeeds()},
      {"gim", GimSeeds()},
      {"effect_source", EffectSourceSeeds()},
      {"texture_containers", TextureContainerSeeds()},
      {"font", FontSeeds()},
      {"psys", PsysSeeds()},
      {"profiles", ProfilesSeeds()},
      {"progress", {SampleProgressBytes(), ""}},
      {"game_config", GameConfigSeeds()},
      {"strings", StringsSeeds()},
      {"scenario", ScenarioSeeds()},
      {"saved_objects", SavedObjectSeeds()},
      {"texts", TextsSeeds()},
      {"scene_settings", SceneSettingsSeeds()},
      {"effects_desc", EffectsDescSeeds()},
      {"skull_config", SkullConfigSeeds()},
  };
  for (const auto& [name, seeds] : corpora) {
    // A failure in any corpus stops the run with exit code 1; corpora written before it stay on
    // disk.
    if (!WriteSeeds(root / name, seeds)) {
      std::fprintf(stderr, "could not write the seeds of %s\n", name.c_str());
      return 1;
    }
  }
  return 0;
}
