/*
 * Tests of gscene resources. They cover loading bytes into scene data and finding meshes, nodes
 * and tracks by exact name, an empty scene and damaged or missing data, and reference counting
 * through cGSceneRef, FindGSceneResource and ReleaseResource. They also cover unregistering after
 * the registry's exit-time destruction, splitting "resource.part" names at the first dot, and the
 * single error line logged for a scene that is not held as a gscene. Most tests build a scene with
 * SampleGScene, write it to bytes and hold it under a name with cHeldScene, then reach it through
 * a reference or directly through the resource.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "fixtures/GSceneWriter.h"
#include "source/directx/cResourceScene.h"
#include "support/ByteFixtures.h"
#include "support/DebugCapture.h"
#include "support/HeldScene.h"
#include "support/ResourceFixtures.h"

TEST(ResourceSceneTest, LoadedSceneFindsItsPartsByExactName) {
  cGSceneWriter writer = SampleGScene();
  // A second mesh named "quad" is appended, and FindMesh must return this later record, the last
  // in content.meshes.
  AddGSceneQuad(writer, "quad", cGSceneVertices::kDeclaration);  // a later "quad"
  cHeldScene held("sample", writer.Write());
  cGSceneRef reference;
  reference.SetByName("sample");
  // Setting the name resolves the reference to the held resource, and the resource then has scene
  // data.
  ASSERT_EQ(reference.Get(), &held.resource);
  const cSceneData* scene = held.resource.GetSceneData();
  ASSERT_NE(scene, nullptr);
  const cGSceneContent& content = scene->Content();

  const cSceneRecord<GSceneMesh> quad = scene->FindMesh("quad");
  ASSERT_TRUE(quad);
  EXPECT_EQ(quad.record, &content.meshes.back());
  EXPECT_EQ(quad.owner, scene);
  EXPECT_EQ(scene->GetName(scene->FindMesh("skinned")->name), "skinned");
  EXPECT_EQ(scene->FindMesh("morph")->animationType, kGSceneMorph);
  EXPECT_EQ(scene->FindNode("outline")->shapeType, kGScenePolygon);
  EXPECT_EQ(scene->FindNode("hit").owner, scene);
  EXPECT_EQ(scene->FindTrack("slide")->keyTimes.Count(), 3u);
  EXPECT_EQ(scene->IndexBufferCount(), content.indexListLengths.size());
  // Each of these misses: a different case, a trailing space, a prefix, an empty name, and a
  // "resource.part" form. A part is matched only by its exact name.
  for (const char* missing : {"Quad", "quad ", "qua", "", "slide.quad"}) {
    SCOPED_TRACE(missing);
    EXPECT_FALSE(scene->FindMesh(missing));
  }
  // Each kind is searched on its own, so a track's name finds no mesh, and a mesh's name finds no
  // track.
  EXPECT_FALSE(scene->FindMesh("slide"));
  EXPECT_FALSE(scene->FindTrack("quad"));
  EXPECT_FALSE(scene->FindNode("Hit"));
  // An out-of-range name index gives an empty string.
  EXPECT_EQ(scene->GetName(9999), "");

  // Moving the only reference away releases the resource, and its scene data is dropped with it.
  reference.SetByName("");
  EXPECT_EQ(held.resource.GetSceneData(), nullptr);
}

TEST(ResourceSceneTest, EmptySceneFindsNothing) {
  // A header's worth of zero bytes loads as a scene with no parts.
  cHeldScene held("empty", std::string(sizeof(GSceneHeader), '\0'));
  // No reference holds this resource, so Load and the Unload at the end are paired by hand.
  ASSERT_TRUE(held.resource.Load());
  const cSceneData* scene = held.resource.GetSceneData();
  ASSERT_NE(scene, nullptr);
  EXPECT_FALSE(scene->FindMesh("dummy") || scene->FindTrack("dummy") || scene->FindNode("dummy"));
  EXPECT_EQ(scene->IndexBufferCount(), 0u);
  held.resource.Unload();
}

// Load keeps reporting success (reference counting relies on it) but leaves no scene data.
TEST(ResourceSceneTest, UnreadableOrDamagedDataLoadsNoScene) {
  cGSceneWriter badIndex = SampleGScene();
  // The first index of index list 1 is set past the end of its vertices.
  badIndex.content.indices[1][0] = 4;
  std::string cut = SampleGScene().Write();
  // Dropping the last two bytes makes the index data end early.
  cut.resize(cut.size() - 2);
  struct cCase {
    const char* name;
    // bytes only marks whether a stream is set. The data itself comes from file.
    const char* bytes;  // null: no data at all
    std::string file;
    const char* log;
  };
  const cCase cases[] = {
      {"no data", nullptr, "", "Cannot read gscene sample"},
      {"index value out of range", "", badIndex.Write(), "Damaged gscene sample: mesh 1: index 0 is 4 of 4"},
      {"file cut short", "", cut, "Damaged gscene sample: index data at"},
      {"header only in part", "", std::string(219, '\0'), "Damaged gscene sample: the header"},
  };
  for (const cCase& test : cases) {
    SCOPED_TRACE(test.name);
    cResourceScene resource("sample", cResourceDescriptor());
    // The "no data" case sets no stream, so nothing can be read.
    if (test.bytes != nullptr) resource.Descriptor().SetStream(new cMemoryStream(MemoryStreamOf(test.file)));
    cDebugCapture capture;
    EXPECT_TRUE(resource.Load());
    EXPECT_EQ(resource.GetSceneData(), nullptr);
    // Every error starts with this prefix, so the search also checks that the case's message comes
    // right after it.
    EXPECT_NE(capture.Text().find(std::string("source\\directx\\cResourceScene(0): Error: ") + test.log),
              std::string::npos)
        << capture.Text();
  }
}

TEST(ResourceSceneTest, ReferencesByName) {
  // A scene held under the empty name cannot be found by that name, and the failed lookup adds no
  // reference.
  cHeldScene empty("", std::string(sizeof(GSceneHeader), '\0'));
  EXPECT_EQ(FindGSceneResource(""), nullptr);
  EXPECT_EQ(empty.resource.RefCount(), 0);

  cHeldScene held("scene", std::string(sizeof(GSceneHeader), '\0'));
  cGSceneRef reference;
  reference.SetByName("scene");
  EXPECT_EQ(held.resource.RefCount(), 1);
  // Setting the same name again keeps the count at 1 rather than taking a second reference.
  reference.SetByName("scene");
  EXPECT_EQ(held.resource.RefCount(), 1);
  EXPECT_NE(held.resource.GetSceneData(), nullptr);

  // FindGSceneResource takes a reference of its own, so the count becomes 2. ReleaseResource gives
  // it back.
  cResourceScene* found = FindGSceneResource("scene");
  EXPECT_EQ(found, &held.resource);
  EXPECT_EQ(held.resource.RefCount(), 2);
  ReleaseResource(found);

  // Moving to an unknown name releases the old scene, so its count falls to 0 and its data is
  // unloaded.
  reference.SetByName("missing");
  EXPECT_FALSE(reference);
  EXPECT_EQ(held.resource.RefCount(), 0);
  EXPECT_EQ(held.resource.GetSceneData(), nullptr);
}

// A resource that outlives the registry at exit unregisters without touching it.
TEST(ResourceSceneTest, UnregisterAfterTheRegistryIsDestroyedDoesNothing) {
  // A fresh process, so that the registry does not exist yet when the exit hook is set.
  const std::string style = GTEST_FLAG_GET(death_test_style);
  // The threadsafe style runs the child in a fresh process. The previous style is restored
  // afterwards.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static cResourceScene* late = new cResourceScene("late", cResourceDescriptor());
        // Registered with atexit before the registry exists, so it runs after the registry's
        // exit-time destructor.
        std::atexit([] {
          // Exit code 7 proves that Unregister returned and the lookup found nothing. _Exit ends
          // the process at once, without running further exit work.
          late->Unregister();
          std::_Exit(FindGSceneResource("late") == nullptr ? 7 : 1);
        });
        late->Register();
        std::exit(0);
      },
      testing::ExitedWithCode(7), "");
  GTEST_FLAG_SET(death_test_style, style);
}

TEST(ResourceSceneTest, PartNamesSplitAtTheFirstDot) {
  struct cCase {
    const char* name;
    const char* resource;
    const char* part;
  };
  // Only the first dot splits, so later dots stay in the part. A name with no dot has the part
  // "dummy", a leading dot gives an empty resource, and a trailing dot gives an empty part.
  const cCase cases[] = {{"house.door", "house", "door"},
                         {"house.door.knob", "house", "door.knob"},
                         {"house", "house", "dummy"},
                         {".door", "", "door"},
                         {"house.", "house", ""}};
  for (const cCase& test : cases) {
    SCOPED_TRACE(test.name);
    const cGScenePartName split = SplitGScenePartName(test.name);
    EXPECT_EQ(split.resource, test.resource);
    EXPECT_EQ(split.part, test.part);
  }
}

// Meshes, nodes and tracks name their gscene: one that no source holds as a gscene logs one error
// line naming it, and says so when the name is held under another kind (a file listed as plain
// data because its source was opened before the gscene kind was registered, say).
TEST(ResourceSceneTest, ASceneThatCannotBeFoundLogsOneLine) {
  cTempFolder folder;
  WriteTree({{"data/house.scene", "listed as data"}});
  GetResourceManager()->AddSource("data");
  const struct {
    const char* scene;
    const char* line;
  } cases[] = {
      {"house", "Error: Scene house not found as gscene; a resource of that name is held as data\n"},
      {"garden", "Error: Scene garden not found as gscene\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    cDebugCapture log;
    cGSceneRef reference;
    reference.SetByName(c.scene);
    EXPECT_FALSE(reference);
    EXPECT_NE(log.Text().find(c.line), std::string::npos) << log.Text();
    // The first and last "Error:" fall at the same place only if exactly one is present.
    EXPECT_EQ(log.Text().find("Error:"), log.Text().rfind("Error:")) << "one line: " << log.Text();
  }
  // The source is removed so that later tests do not see its files.
  GetResourceManager()->RemoveSource("data");
}
