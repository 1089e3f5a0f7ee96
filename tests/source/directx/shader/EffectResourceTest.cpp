/*
 * Checks which resource kind the manager makes for each shader extension, how effects are built
 * and unloaded through references, how build failures are logged, and that several threads can
 * build effects at once. SetUp registers the placeholder kinds and then the real effect kind, so
 * fx and fxo make cResourceEffect unless a test registers the placeholders again. Fixture files
 * are written with WriteTree under a data folder that is added as a resource source. TearDown
 * removes that source, so no test sees another test's files.
 */
#include <gtest/gtest.h>

#include <latch>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "source/directx/shader/EffectKinds.h"
#include "source/directx/shader/cResourceEffect.h"
#include "source/directx/shader/cResourceShaderStub.h"
#include "support/DebugCapture.h"
#include "support/EffectFixtures.h"
#include "support/ResourceFixtures.h"
#include "support/TempFolder.h"

namespace {

// Effect files in a data folder opened as a resource source; the source is closed at the end.
// Making effects needs no device: their programs are checked without GL.
class EffectResourceTest : public testing::Test {
 protected:
  // The placeholders go first and the effect kind second; the effect kind takes over fx and fxo
  // and leaves the other shader extensions to the placeholders.
  void SetUp() override {
    RegisterEffectPlaceholders();
    RegisterEffectKind();
  }
  void TearDown() override { GetResourceManager()->RemoveSource("data"); }

  void OpenData(const std::map<std::string, std::string>& files) {
    std::map<std::string, std::string> tree;
    // Every path is put under data/, the folder that AddSource opens and TearDown removes; for
    // example shaders/default.fx is written as data/shaders/default.fx.
    for (const auto& [path, text] : files) tree["data/" + path] = text;
    WriteTree(tree);
    GetResourceManager()->AddSource("data");
  }

  // The fixtures under data/shaders, by their own names.
  void OpenFixtures(std::initializer_list<const char*> names, std::map<std::string, std::string> more = {}) {
    // An entry in more with the same path as a named fixture is overwritten by the fixture's text.
    for (const char* name : names) more[std::string("shaders/") + name + ".fx"] = EffectFixture(name);
    OpenData(more);
  }

  cTempFolder folder;
};

using EffectResourceThreadTest = EffectResourceTest;

}  // namespace

TEST_F(EffectResourceTest, PlaceholdersStandForTheShaderKindsUntilTheRealKindReplacesFx) {
  // Registering the placeholders again after SetUp hands fx and fxo back to the stub, which is the
  // state the first loop checks.
  RegisterEffectPlaceholders();
  cResourceManager& manager = *GetResourceManager();
  const std::pair<const char*, const char*> extensions[] = {
      {"fx", "fx"}, {"fxo", "fx"}, {"glsl", "glsl"}, {"ps3shader", "ps3shader"}};
  for (const auto& [extension, kind] : extensions) {
    EXPECT_EQ(manager.KindOfExtension(extension), kind);
    // Each stub reports the kind of its extension, so fxo yields kind fx. Its Load and Unload both
    // succeed without any file behind it.
    const std::unique_ptr<cResource> resource = manager.CreateByExtension(extension, "e", cResourceDescriptor());
    ASSERT_NE(dynamic_cast<cResourceShaderStub*>(resource.get()), nullptr) << extension;
    EXPECT_STREQ(resource->KindName(), kind);
    EXPECT_TRUE(resource->Load());
    EXPECT_TRUE(resource->Unload());
  }

  // Only fx and fxo move to the effect kind; glsl keeps its placeholder, as the last check shows.
  RegisterEffectKind();
  EXPECT_EQ(manager.KindOfExtension("fx"), "fx");
  EXPECT_EQ(manager.KindOfExtension("fxo"), "fx");
  for (const char* extension : {"fx", "fxo"}) {
    EXPECT_NE(dynamic_cast<cResourceEffect*>(manager.CreateByExtension(extension, "e", cResourceDescriptor()).get()),
              nullptr)
        << extension;
  }
  EXPECT_NE(dynamic_cast<cResourceShaderStub*>(manager.Create("glsl", "e", cResourceDescriptor()).get()), nullptr);
}

// Every placeholder loads nothing: no effect is found by name, so users draw with fixed function.
TEST_F(EffectResourceTest, WithPlaceholdersNoEffectIsFound) {
  // This undoes SetUp's RegisterEffectKind, so default is made as a stub that holds no effect.
  RegisterEffectPlaceholders();
  OpenFixtures({"default", "common"});
  EXPECT_EQ(FindEffectResource("default"), nullptr);
  cEffectResourceRef reference;
  AssignEffectByName("default", reference);
  EXPECT_FALSE(reference);
}

// "default" includes "shaders\common.fxo": the resource named common, read without loading it.
TEST_F(EffectResourceTest, FirstReferenceMakesTheEffectWithItsIncludes) {
  OpenFixtures({"default", "common"});
  // Lookup finds the included file's resource by name before anything references it.
  cResourceEffect* common = cResourceEffect::LookupResource("common");
  ASSERT_NE(common, nullptr);
  cEffectResourceRef reference;
  AssignEffectByName("default", reference);
  ASSERT_TRUE(reference);
  // The reference counts once on default, while common, used only as an include, stays at zero.
  EXPECT_EQ(reference->RefCount(), 1);
  EXPECT_EQ(common->RefCount(), 0);
  EXPECT_EQ(common->GetEffect(), nullptr) << "an included file is not loaded";
  cDirectXShaderEffect* effect = reference->GetEffect();
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->GetParameterByName("g_cColor").Exists());
  EXPECT_TRUE(effect->GetParameterByName("g_TextureOffset0").Exists());
  EXPECT_FALSE(effect->GetParameterByName("g_TextureOffset1").Exists());

  // A raw pointer is kept so the resource's state can still be checked after the reference moves
  // away.
  cResourceEffect* resource = reference.Get();
  // Assigning an unknown name empties the reference and drops default's only count.
  AssignEffectByName("unknown", reference);
  EXPECT_FALSE(reference);
  EXPECT_EQ(resource->RefCount(), 0);
  EXPECT_EQ(resource->GetEffect(), nullptr) << "the last reference unloads";
  // An empty name finds no resource.
  EXPECT_EQ(FindEffectResource(""), nullptr);
}

// A file that does not build logs the compiler's messages and leaves its resource without an
// effect, so every user takes its fixed-function path.
TEST_F(EffectResourceTest, FilesThatDoNotBuildLeaveTheResourceWithoutAnEffect) {
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"broken", "'undeclared' : undeclared identifier"},
      {"missing_include", "cannot include 'shaders\\absent.fxo'"},
  };
  // missing_include is written inline, and its text includes a file that no source provides.
  OpenFixtures({"broken", "two_passes"},
               {{"shaders/missing_include.fx", "@vertex V\n@include shaders\\absent.fxo\n@end\n@technique T\n"}});
  for (const auto& c : cases) {
    // A fresh capture is made for each case, so each case's messages are checked on their own.
    cDebugCapture capture;
    cEffectResourceRef reference;
    AssignEffectByName(c.name, reference);
    ASSERT_TRUE(reference) << c.name;
    EXPECT_EQ(reference->GetEffect(), nullptr) << c.name;
    EXPECT_NE(capture.Text().find("source\\directx\\shader\\cDirectXShaderEffect(79): Error: "), std::string::npos)
        << capture.Text();
    EXPECT_NE(capture.Text().find(c.message), std::string::npos) << capture.Text();
    EXPECT_FALSE(reference->Load()) << "Load answers false in every case";
  }
  cResourceEffect* fine = FindEffectResource("two_passes");
  ASSERT_NE(fine, nullptr);
  EXPECT_NE(fine->GetEffect(), nullptr);
  // two_passes builds, yet its Load still answers false; only GetEffect tells a built effect from
  // a failed one.
  EXPECT_FALSE(fine->Load());
  EXPECT_NE(fine->GetEffect(), nullptr) << "a second Load makes the effect anew";
  ReleaseResource(fine);
}

// Loader threads make effects together: the container is read and the programs are checked on
// each thread, without GL.
TEST_F(EffectResourceThreadTest, EffectsAreMadeOnManyThreadsAtOnce) {
  const std::vector<const char*> names = {"default", "default_color", "default_color_attr", "lit_all",
                                          "gaussblur", "downsample4", "pe_motionblur", "textureblender"};
  // common is written so the effects that include it can resolve it, but no thread asks for it by
  // name.
  std::initializer_list<const char*> files = {"default", "default_color", "default_color_attr", "lit_all", "gaussblur",
                                              "downsample4", "pe_motionblur", "textureblender", "common"};
  OpenFixtures(files);
  // The latch counts one arrival per thread, so every thread waits until all have started and the
  // AssignEffectByName calls overlap.
  std::latch start(int(names.size()));
  std::vector<cEffectResourceRef> references(names.size());
  std::vector<std::thread> threads;
  for (size_t i = 0; i < names.size(); ++i) {
    // Each thread writes only its own slot of references, so the vector needs no lock. i is
    // captured by value because the loop variable keeps changing.
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      AssignEffectByName(names[i], references[i]);
    });
  }
  // Joining before the checks makes every thread's writes visible here.
  for (std::thread& thread : threads) thread.join();
  for (size_t i = 0; i < names.size(); ++i) {
    ASSERT_TRUE(references[i]) << names[i];
    EXPECT_NE(references[i]->GetEffect(), nullptr) << names[i];
  }
}
