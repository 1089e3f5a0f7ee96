/*
 * Exercises cResourceManager: creating resources by kind name with a fallback to the data kind,
 * mapping extensions to kinds, and reading list files in which each top-level resource element
 * defines one resource. A list-defined resource is filled through LoadFromXml from its element on
 * the first reference rather than loaded from a file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "source/resource/CountingResource.h"
#include "source/resource/cResourceData.h"
#include "source/resource/cResourceXml.h"
#include "sources/win32/FileFunctions.h"
#include "support/ResourceFixtures.h"

namespace {

// Writes the list file into the current folder and reads it.
std::vector<std::unique_ptr<cResource>> LoadListOf(const char* text) {
  cTempFolder::WriteFile("list.resource", text);
  std::vector<std::unique_ptr<cResource>> made;
  GetResourceManager()->LoadList("list.resource", made);
  return made;
}

}  // namespace

TEST(ResourceManagerTest, CreateUsesTheKindsFactoryAndFallsBackToData) {
  cCountingResource::RegisterKind();
  cResourceManager* manager = GetResourceManager();
  struct cCase {
    const char* kind;
    const char* made;
  };
  // An empty or unregistered kind falls back to the data kind; a new resource starts with no
  // references.
  const cCase cases[] = {{"", "data"}, {"no_such_kind", "data"}, {"xml", "xml"}, {"counting", "counting"}};
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.kind);
    std::unique_ptr<cResource> resource = manager->Create(c.kind, "name", cResourceDescriptor("p"));
    ASSERT_NE(resource, nullptr);
    EXPECT_STREQ(resource->KindName(), c.made);
    EXPECT_EQ(resource->Name(), "name");
    EXPECT_EQ(resource->Descriptor().path, "p");
    EXPECT_EQ(resource->RefCount(), 0);
  }
}

TEST(ResourceManagerTest, ExtensionsMapToKinds) {
  cCountingResource::RegisterKind();
  cResourceManager* manager = GetResourceManager();
  EXPECT_EQ(manager->KindOfExtension("xml"), "xml");
  EXPECT_EQ(manager->KindOfExtension("sample_ext"), "");
  // An extension with no kind maps to "" and creates data resources.
  EXPECT_STREQ(manager->CreateByExtension("sample_ext", "n", cResourceDescriptor())->KindName(), "data");

  // Registering the same extension again succeeds and replaces the earlier kind.
  EXPECT_TRUE(manager->RegisterExtension("sample_ext", "xml"));
  EXPECT_TRUE(manager->RegisterExtension("sample_ext", "counting"));
  EXPECT_EQ(manager->KindOfExtension("sample_ext"), "counting");
  EXPECT_STREQ(manager->CreateByExtension("sample_ext", "n", cResourceDescriptor())->KindName(), "counting");
}

TEST(ResourceManagerTest, LoadListMakesOneResourcePerResourceElement) {
  cCountingResource::RegisterKind();
  struct cCase {
    const char* name;
    const char* list;  // null: no list file
    std::vector<std::string> made;
  };
  // Only direct resource children of the root count; an unregistered type falls back to data,
  // missing name and type read as empty, and unreadable or missing lists give nothing.
  const cCase cases[] = {
      {"resource elements only",
       "<list><resource name=\"intro\" type=\"counting\"/><other name=\"x\" type=\"counting\"/>"
       "<resource name=\"outro\" type=\"scene_kind_not_registered\"/></list>",
       {"counting:intro", "data:outro"}},
      {"missing attributes read as empty", "<list><resource type=\"counting\"/><resource/></list>",
       {"counting:", "data:"}},
      {"only nested elements are not resources", "<list><group><resource name=\"a\"/></group></list>", {}},
      {"not XML", "no markup here", {}},
      {"no list file", nullptr, {}},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cTempFolder folder;
    std::vector<std::unique_ptr<cResource>> made;
    if (c.list != nullptr) {
      made = LoadListOf(c.list);
    } else {
      GetResourceManager()->LoadList("list.resource", made);
    }
    std::vector<std::string> kindsAndNames;
    for (const auto& resource : made) {
      kindsAndNames.push_back(KindAndName(*resource));
      EXPECT_TRUE(resource->Descriptor().fromList);
      // Every list resource points at the full path of its list file and has no stream of its own.
      EXPECT_EQ(resource->Descriptor().path, GetCurrentFolder() + "\\list.resource");
      EXPECT_FALSE(resource->Descriptor().HasStream());
    }
    EXPECT_EQ(kindsAndNames, c.made);
  }
}

TEST(ResourceManagerTest, ListResourceLoadsFromItsElementOnFirstReference) {
  cCountingResource::RegisterKind();
  cTempFolder folder;
  std::vector<std::unique_ptr<cResource>> made =
      LoadListOf("<list><resource name=\"outro\" type=\"counting\" value=\"2\"/>"
                 "<resource name=\"intro\" type=\"counting\" value=\"1\"/>"
                 "<resource name=\"intro\" type=\"counting\" value=\"second\"/></list>");
  ASSERT_EQ(made.size(), 3u);
  // made[1] is the first intro element; the later intro element with value "second" does not
  // change it.
  auto& intro = static_cast<cCountingResource&>(*made[1]);

  // The first reference runs LoadFromXml, not Load, so value comes from the element while loads
  // stays 0; the last Release still calls Unload once.
  EXPECT_EQ(intro.AddRef(), 1);
  EXPECT_EQ(intro.xmlLoads, 1);
  EXPECT_EQ(intro.value, "1");
  EXPECT_EQ(intro.loads, 0);
  EXPECT_EQ(intro.Release(), 0);
  EXPECT_EQ(intro.unloads, 1);

  // The element has gone from the list: the reference counts, nothing is loaded.
  cTempFolder::WriteFile("list.resource", "<list><resource name=\"outro\" type=\"counting\"/></list>");
  EXPECT_EQ(intro.AddRef(), 1);
  EXPECT_EQ(intro.xmlLoads, 1);
  EXPECT_EQ(intro.loads, 0);
  intro.Release();
}

// XML and data resources defined in a list take nothing from their element: the document keeps its
// "default" root without the child, and the data stays empty.
TEST(ResourceManagerTest, ListDefinedXmlAndDataResourcesStayEmpty) {
  cTempFolder folder;
  std::vector<std::unique_ptr<cResource>> made = LoadListOf(
      "<list><resource name=\"doc\" type=\"xml\"><child/></resource><resource name=\"raw\" type=\"data\"/></list>");
  ASSERT_EQ(made.size(), 2u);
  auto& document = static_cast<cResourceXml&>(*made[0]);
  auto& data = static_cast<cResourceData&>(*made[1]);
  EXPECT_EQ(document.AddRef(), 1);
  EXPECT_EQ(data.AddRef(), 1);
  EXPECT_EQ(document.Root().Name(), "default");
  EXPECT_EQ(document.Root().FirstChild(), nullptr);
  EXPECT_EQ(data.Data().Size(), 0u);
  document.Release();
  data.Release();
}
