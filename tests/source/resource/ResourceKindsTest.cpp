/*
 * Checks the xml and data resource kinds made from files: each holds its document or bytes only
 * while referenced, and a missing or unreadable file leaves it empty while references still count.
 */
#include <gtest/gtest.h>

#include <string>

#include "source/resource/CountingResource.h"
#include "source/resource/cResourceData.h"
#include "source/resource/cResourceXml.h"
#include "sources/win32/FileFunctions.h"
#include "support/ResourceFixtures.h"
#include "support/TempFolder.h"

namespace {

int CountChildren(const cXmlNode& node) {
  int count = 0;
  for (const cXmlNode* child = node.FirstChild(); child != nullptr; child = child->Next()) ++count;
  return count;
}

}  // namespace

TEST(ResourceKindsTest, XmlResourceHoldsItsDocumentWhileReferenced) {
  cTempFolder folder;
  cTempFolder::WriteFile("doc.xml", "<root><a/><b/></root>");
  std::unique_ptr<cResource> resource = MakeFileResource("doc", "xml");
  auto& document = static_cast<cResourceXml&>(*resource);
  // Before any reference the document is an empty root named "default"; the file is read on the
  // first Assign.
  EXPECT_EQ(document.Root().Name(), "default");

  cXmlResourceRef handle;
  AssignXmlByCString("doc", handle);
  ASSERT_EQ(handle.Get(), &document);
  EXPECT_EQ(handle->Root().Name(), "root");
  EXPECT_EQ(CountChildren(handle->Root()), 2);

  // Dropping the last reference keeps the root's name but empties its children.
  handle.Assign("");
  EXPECT_EQ(document.Root().Name(), "root");
  EXPECT_EQ(CountChildren(document.Root()), 0);
  // Unregisters the resource before the unique_ptr destroys it.
  resource->Unregister();
}

TEST(ResourceKindsTest, XmlResourceOfABadFileStaysEmpty) {
  struct cCase {
    const char* name;
    const char* text;  // null: the file is missing
    bool loads;
  };
  // A missing file fails to load, while text that is not XML still loads; either way the document
  // ends up with no children.
  const cCase cases[] = {{"missing file", nullptr, false}, {"not XML", "plain text", true}};
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cTempFolder folder;
    if (c.text != nullptr) cTempFolder::WriteFile("doc.xml", c.text);
    std::unique_ptr<cResource> resource = MakeFileResource("doc", "xml");
    EXPECT_EQ(resource->Load(), c.loads);
    resource->Unload();
    EXPECT_EQ(resource->AddRef(), 1);
    EXPECT_EQ(CountChildren(static_cast<cResourceXml&>(*resource).Root()), 0);
    resource->Release();
    resource->Unregister();
  }
}

TEST(ResourceKindsTest, DataResourceHoldsTheFileBytesWhileReferenced) {
  cTempFolder folder;
  // The bytes include a zero and 0xff to show that nothing is cut at a terminator.
  const std::string bytes("\x00\x01" "abc\xff", 6);
  cTempFolder::WriteFile("blob.dat", bytes);
  std::unique_ptr<cResource> resource = MakeFileResource("blob", "dat");
  ASSERT_STREQ(resource->KindName(), "data");
  cMemoryStream& data = static_cast<cResourceData&>(*resource).Data();

  EXPECT_EQ(resource->AddRef(), 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.Data()), data.Size()), bytes);
  EXPECT_EQ(data.Position(), 0u);
  // Releasing the last reference empties the stream.
  EXPECT_EQ(resource->Release(), 0);
  EXPECT_EQ(data.Size(), 0u);

  std::unique_ptr<cResource> missing = MakeFileResource("missing", "dat");
  EXPECT_FALSE(missing->Load());
  EXPECT_EQ(missing->AddRef(), 1);
  missing->Release();
  missing->Unregister();
  resource->Unregister();
}
