#pragma once
// Checks a game data tree as the game meets it: every XML document (".xml" files and ".resource"
// lists) parses, and every resource a document names exists in the tree; so does every texture a
// gscene mesh names. Problems come back one line each, naming the file (relative to the tree) and,
// for a document that does not parse, the parser's error text.
//
// The named resources are found by attribute: `model` ("gscene.mesh", or "gscene" for its mesh
// "dummy"), `motion` ("gscene.track"), `click_snd` and `select_snd` (sounds), `sound1`, `sound2`
// ... ("time, sound[, loop]"), `scene` (a scene resource), `shader` (an effect), and the `name` of
// a font's `texture` element.
//
// Then the scenarios (cScenarioLint): given the command registry's keywords, each command's
// keyword is checked against them too; and where the scenes put their objects and texts on the
// design screen (cLayoutLint).

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "source/core/cMemoryStream.h"
#include "source/core/cXmlDocument.h"
#include "source/directx/cGSceneReader.h"
#include "support/ByteFixtures.h"
#include "cLayoutLint.h"
#include "cScenarioLint.h"

class cDataLint {
 public:
  // An empty keyword table checks no keywords.
  explicit cDataLint(std::string folder, std::set<std::string> keywords = {})
      : mFolder(std::move(folder)), mKeywords(std::move(keywords)) {}

  std::vector<std::string> Run() {
    if (!std::filesystem::is_directory(mFolder)) return {"no folder " + mFolder};
    for (const std::filesystem::path& path : Files()) Take(path);
    for (const auto& [file, document] : mDocuments) CheckElement(file, document->Root());
    for (const auto& [file, gscene] : mGScenes) CheckMaterials(file, gscene);
    CheckScenarios();
    CheckLayout();
    return mProblems;
  }

 private:
  struct cGScene {
    std::set<std::string> meshes, tracks, textures;
  };

  static std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
  }
  static std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  // Sorted, so the problems come in the same order at every run.
  std::vector<std::filesystem::path> Files() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(mFolder)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  void Take(const std::filesystem::path& path) {
    static const std::map<std::string, std::string> kKinds = {
        {"png", "texture"}, {"tga", "texture"}, {"bmp", "texture"}, {"jpg", "texture"}, {"dds", "texture"},
        {"gim", "texture"}, {"pvr", "texture"}, {"jimg", "texture"}, {"aimg", "texture"}, {"wav", "sound"},
        {"ogg", "sound"},   {"vag", "sound"},   {"fx", "fx"},        {"fxo", "fx"},       {"psys", "psys"},
        {"emitter", "emitter"}, {"xml", "xml"}, {"gscene", "gscene"}};
    const std::string file = std::filesystem::relative(path, mFolder).generic_string();
    const std::string extension = Lower(path.extension().string().substr(std::min<size_t>(1, path.extension().string().size())));
    const std::string name = Lower(path.stem().string());
    const auto kind = kKinds.find(extension);
    if (kind != kKinds.end()) mNames[kind->second].insert(name);
    if (extension == "xml" || extension == "resource") TakeDocument(file, ReadAll(path), extension == "resource");
    if (extension == "xml" && mDocuments.count(file) != 0) mXmlNames[file] = name;
    if (extension == "gscene") TakeGScene(file, name, ReadAll(path));
  }

  void TakeDocument(const std::string& file, const std::string& bytes, bool list) {
    auto document = std::make_unique<cXmlDocument>();
    if (!document->Parse(bytes)) {
      mProblems.push_back(file + ": " + document->ErrorText());
      return;
    }
    if (list) {
      for (const cXmlNode* element = document->Root().FirstChild(); element; element = element->Next()) {
        const cXmlAttribute* name = element->GetAttribute("name");
        const cXmlAttribute* type = element->GetAttribute("type");
        if (element->Name() == "resource" && name != nullptr && type != nullptr) {
          mNames[std::string(type->Text())].insert(Lower(std::string(name->Text())));
          if (type->Text() == "scene_resource") {
            mScenes[Lower(std::string(name->Text()))] = element;
            mSceneFiles[Lower(std::string(name->Text()))] = {file, element};
          }
          if (type->Text() == "font") mFontElements[Lower(std::string(name->Text()))] = element;
        }
      }
    }
    if (document->Root().Name() == "game_config") mFontTable = document->Root().FindChild("fonts");
    mDocuments.emplace(file, std::move(document));
  }

  void TakeGScene(const std::string& file, const std::string& name, const std::string& bytes) {
    cMemoryStream stream = MemoryStreamOf(bytes);
    cGSceneContent content;
    cGSceneReader reader;
    if (!reader.Read(stream, content)) {
      mProblems.push_back(file + ": " + reader.Failure());
      return;
    }
    cGScene& gscene = mGSceneNames[name];
    for (const GSceneMesh& mesh : content.meshes) {
      gscene.meshes.insert(std::string(content.Name(mesh.name)));
      mMeshBoxes[name + "." + std::string(content.Name(mesh.name))] = mesh.box;
    }
    for (const GSceneTrack& track : content.tracks) gscene.tracks.insert(std::string(content.Name(track.name)));
    for (uint32_t texture : content.textureNames) gscene.textures.insert(std::string(content.Name(texture)));
    mGScenes.emplace(file, gscene);
  }

  bool Has(const std::string& kind, const std::string& name) const {
    const auto names = mNames.find(kind);
    return names != mNames.end() && names->second.count(Lower(name)) != 0;
  }

  // "gscene.part": the gscene's part of that kind; a reference without a dot names the mesh
  // "dummy".
  bool HasPart(const std::string& reference, bool track) const {
    const size_t dot = reference.find('.');
    const std::string file = Lower(reference.substr(0, dot));
    const std::string part = dot == std::string::npos ? "dummy" : reference.substr(dot + 1);
    const auto gscene = mGSceneNames.find(file);
    if (gscene == mGSceneNames.end()) return false;
    return (track ? gscene->second.tracks : gscene->second.meshes).count(part) != 0;
  }

  // The sound of a cue "time, sound[, loop]".
  static std::string CueSound(std::string_view cue) {
    const size_t first = cue.find(',');
    if (first == std::string_view::npos) return {};
    std::string_view sound = cue.substr(first + 1);
    sound = sound.substr(0, sound.find(','));
    while (!sound.empty() && sound.front() == ' ') sound.remove_prefix(1);
    while (!sound.empty() && sound.back() == ' ') sound.remove_suffix(1);
    return std::string(sound);
  }

  void CheckAttribute(const std::string& file, const cXmlNode& element, std::string_view attribute,
                      const std::string& value) {
    if (value.empty()) return;
    std::string missing;
    if (attribute == "model" && !HasPart(value, false)) missing = "mesh";
    if (attribute == "motion" && !HasPart(value, true)) missing = "track";
    if ((attribute == "click_snd" || attribute == "select_snd") && !Has("sound", value)) missing = "sound";
    if (attribute == "scene" && !Has("scene_resource", value)) missing = "scene";
    if (attribute == "shader" && !Has("fx", value)) missing = "effect";
    if (element.Name() == "texture" && attribute == "name" && !Has("texture", value)) missing = "texture";
    const bool cue = attribute.size() > 5 && attribute.substr(0, 5) == "sound" &&
                     std::all_of(attribute.begin() + 5, attribute.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (cue && !Has("sound", CueSound(value))) missing = "sound";
    if (missing.empty()) return;
    const cXmlAttribute* name = element.GetAttribute("name");
    mProblems.push_back(file + ": " + std::string(element.Name()) + " \"" +
                        std::string(name != nullptr ? name->Text() : "") + "\": " + std::string(attribute) + " \"" +
                        value + "\" names no " + missing);
  }

  void CheckElement(const std::string& file, const cXmlNode& element) {
    for (const cXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next()) {
      CheckAttribute(file, element, attribute->Name(), std::string(attribute->Text()));
    }
    for (const cXmlNode* child = element.FirstChild(); child; child = child->Next()) CheckElement(file, *child);
  }

  void CheckMaterials(const std::string& file, const cGScene& gscene) {
    for (const std::string& texture : gscene.textures) {
      if (!texture.empty() && !Has("texture", texture)) mProblems.push_back(file + ": texture \"" + texture + "\" is missing");
    }
  }

  // A scenario is the XML document named like a scene.
  void CheckScenarios() {
    std::map<std::string, cScenarioLint::cScenario> scenarios;
    for (const auto& [file, name] : mXmlNames) {
      if (mScenes.count(name) != 0) scenarios[name] = {file, &mDocuments.at(file)->Root()};
    }
    cScenarioLint lint(mScenes, scenarios, mKeywords,
                       [this](const std::string& kind, const std::string& name) { return Has(kind, name); });
    for (std::string& problem : lint.Run()) mProblems.push_back(std::move(problem));
  }

  void CheckLayout() {
    for (std::string& problem : cLayoutLint(mSceneFiles, mMeshBoxes, mFontElements, mFontTable).Run()) {
      mProblems.push_back(std::move(problem));
    }
  }

  std::string mFolder;
  std::set<std::string> mKeywords;
  std::map<std::string, const cXmlNode*> mScenes;
  std::map<std::string, cLayoutLint::cScene> mSceneFiles;
  std::map<std::string, GSceneBox> mMeshBoxes;
  std::map<std::string, const cXmlNode*> mFontElements;
  const cXmlNode* mFontTable = nullptr;
  std::map<std::string, std::string> mXmlNames;
  std::map<std::string, std::set<std::string>> mNames;
  std::map<std::string, cGScene> mGSceneNames;
  std::map<std::string, std::unique_ptr<cXmlDocument>> mDocuments;
  std::map<std::string, cGScene> mGScenes;
  std::vector<std::string> mProblems;
};
