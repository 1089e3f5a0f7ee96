/*
 * GL tests of gscene scene data. One checks that making the graphics object registers the gscene
 * kind with the resource manager. The other checks that every vertex stream and index list the
 * writer produced comes back in the loaded scene's buffers with the same format, count and bytes.
 * The buffers need a device, so one is created before Load.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fixtures/GSceneWriter.h"
#include "source/directx/cResourceScene.h"
#include "source/resource/cResourceManager.h"
#include "support/ByteFixtures.h"
#include "support/GraphicsGlTestSupport.h"

namespace {

using SceneDataGlTest = cGraphicsGlTest;

}  // namespace

TEST_F(SceneDataGlTest, GraphicsDeviceRegistersTheGSceneKind) {
  // Making the graphics object, without creating a device, is enough to register the kind and its
  // extension.
  MakeGraphics();
  EXPECT_EQ(GetResourceManager()->KindOfExtension("gscene"), "gscene");
  EXPECT_STREQ(GetResourceManager()->Create("gscene", "scene", cResourceDescriptor())->KindName(), "gscene");
}

TEST_F(SceneDataGlTest, StreamsAndListsFillTheirBuffers) {
  CreateDevice(64, 64);
  const cGSceneWriter sample = SampleGScene();
  cResourceScene resource("sample", cResourceDescriptor());
  resource.Descriptor().SetStream(new cMemoryStream(MemoryStreamOf(sample.Write())));
  ASSERT_TRUE(resource.Load());
  const cSceneData* scene = resource.GetSceneData();
  ASSERT_NE(scene, nullptr);
  const cGSceneContent& written = sample.content;

  ASSERT_EQ(scene->VertexBufferCount(), written.vertexStreams.size());
  for (uint32_t i = 0; i < written.vertexStreams.size(); ++i) {
    SCOPED_TRACE(i);
    cDirectXVertexBuffer& buffer = scene->GetVertexBuffer(i);
    // Streams written with the declaration format report kDeclarationFormat. Every other stream
    // keeps its own format value.
    const bool declared = written.vertexStreams[i].format == kGSceneDeclarationFormat;
    EXPECT_EQ(buffer.GetFormat(), declared ? cDirectXVertexBuffer::kDeclarationFormat
                                           : static_cast<int32_t>(written.vertexStreams[i].format));
    EXPECT_EQ(buffer.GetCount(), written.vertexStreams[i].vertexCount);
    // Stride times count must equal the written byte size, so the stride follows from the format.
    EXPECT_EQ(buffer.GetStride() * buffer.GetCount(), written.vertices[i].size());
    const void* vertices = buffer.Lock(0, 0);
    ASSERT_NE(vertices, nullptr);
    EXPECT_EQ(std::memcmp(vertices, written.vertices[i].data(), written.vertices[i].size()), 0);
    buffer.Unlock();
  }
  // The declared stream has a 32-byte vertex.
  EXPECT_EQ(scene->GetVertexBuffer(scene->FindMesh("quad_decl")->vertexStream).GetStride(), 32u);

  ASSERT_EQ(scene->IndexBufferCount(), written.indices.size());
  for (uint32_t i = 0; i < written.indices.size(); ++i) {
    SCOPED_TRACE(i);
    cDirectXIndexBuffer& buffer = scene->GetIndexBuffer(i);
    ASSERT_EQ(buffer.GetCount(), written.indices[i].size());
    const uint16_t* indices = buffer.Lock(0, 0);
    ASSERT_NE(indices, nullptr);
    EXPECT_EQ(std::vector<uint16_t>(indices, indices + buffer.GetCount()), written.indices[i]);
    buffer.Unlock();
  }
  // Load was called directly rather than through a reference, so Unload is called by hand.
  resource.Unload();
}
