// XML reader and writer against pugixml: parsing a large document rich in entities into a new
// document each time, as the game does, the memory a parsed tree takes, then parsing a large
// scenario-like document and a small configuration-like one with freed memory kept in the process,
// freeing the parsed tree, and writing the large tree back to text.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <malloc.h>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "source/core/cXmlDocument.h"

namespace {

constexpr int kRuns = 15;
constexpr int kSmallRepeats = 10000;

using cClock = std::chrono::steady_clock;

double MillisecondsSince(cClock::time_point start) {
  return std::chrono::duration<double, std::milli>(cClock::now() - start).count();
}

double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// A fixed pseudo-random sequence, so every run measures the same bytes.
class cSequence {
 public:
  uint32_t Next(uint32_t below) {
    mState = mState * 1664525u + 1013904223u;
    return (mState >> 8) % below;
  }

 private:
  uint32_t mState = 12345;
};

// Scenes holding objects with positions, textures and flags, hints with entities and text,
// and nested groups; about 5 MB.
std::string MakeScenarioDocument() {
  cSequence random;
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<scenario name=\"bench\" version=\"3\">\n";
  for (int scene = 0; scene < 590; ++scene) {
    const std::string room = "room_" + std::to_string(scene);
    out += "\t<scene id=\"scene_" + std::to_string(scene) + "\" background=\"scenes\\" + room +
           "\\back.jpg\" music=\"music\\theme_" + std::to_string(random.Next(9)) + ".ogg\">\n";
    for (int group = 0; group < 4; ++group) {
      out += "\t\t<group name=\"layer" + std::to_string(group) + "\" visible=\"1\">\n";
      for (int object = 0; object < 24; ++object) {
        out += "\t\t\t<object name=\"scene_obj_" + std::to_string(object) + "\" x=\"" + std::to_string(random.Next(1024)) +
               ".5\" y=\"" + std::to_string(random.Next(768)) + "\"";
        if (object % 3 != 0) out += " texture=\"scenes\\" + room + "\\objects\\obj_" + std::to_string(object) + "_diffuse.dds\"";
        out += "/>\n";
      }
      out += "\t\t</group>\n";
    }
    for (int hint = 0; hint < 5; ++hint) {
      out += "\t\t<hint id=\"h" + std::to_string(hint) + "\" say=\"Look under the &quot;old&quot; chair &amp; table\">" +
             "Find the key in " + room + "</hint>\n";
    }
    out += "\t</scene>\n";
  }
  out += "</scenario>";
  return out;
}

// Locations as the game's scenarios and texts write them: objects with positions, textures and
// tips, and lines of text, many of them quoting names or joining words with entities; about 5 MB.
std::string MakeEntityDocument() {
  cSequence random;
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game name=\"bench &amp; co\">\n";
  for (int location = 0; location < 500; ++location) {
    const std::string place = "loc_" + std::to_string(location);
    out += "\t<location name=\"" + place + "\" title=\"The &quot;Old&quot; Mill &amp; Yard " + std::to_string(location) +
           "\" music=\"music\\theme_" + std::to_string(random.Next(9)) + ".ogg\">\n";
    for (int object = 0; object < 100; ++object) {
      out += "\t\t<object name=\"obj_" + std::to_string(object) + "\" x=\"" + std::to_string(random.Next(1024)) + "\" y=\"" +
             std::to_string(random.Next(768)) + "\"";
      if (object % 3 != 0) out += " texture=\"" + place + "\\obj_" + std::to_string(object) + ".png\"";
      if (object % 2 == 0) out += " tip=\"A &quot;rusty&quot; key &amp; its chain\"";
      out += "/>\n";
    }
    for (int line = 0; line < 24; ++line) {
      out += "\t\t<text id=\"" + place + "_" + std::to_string(line) + "\">Press &quot;Go&quot; &amp; find the " +
             std::to_string(random.Next(100)) + " &quot;keys&quot;</text>\n";
    }
    out += "\t</location>\n";
  }
  out += "</game>";
  return out;
}

// Configuration items as the engine saves them; about 2 KB.
std::string MakeConfigurationDocument() {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n\t<config>\n";
  for (int item = 0; item < 40; ++item) {
    out += "\t\t<item id=\"section.key_" + std::to_string(item) + "\" value=\"" + std::to_string(item * 37) + "\"/>\n";
  }
  out += "\t</config>\n</config>";
  return out;
}

struct cCounts {
  size_t elements = 0;
  size_t attributes = 0;
};

cCounts CountNodes(const pugi::xml_node& top) {
  cCounts counts;
  std::vector<pugi::xml_node> pending = {top};
  while (!pending.empty()) {
    pugi::xml_node node = pending.back();
    pending.pop_back();
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      ++counts.elements;
      counts.attributes += static_cast<size_t>(std::distance(child.attributes_begin(), child.attributes_end()));
      pending.push_back(child);
    }
  }
  return counts;
}

struct cStringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

// Runs both sides in turn, so that a change in the machine's load falls on both alike, and prints
// the median milliseconds of each.
template <typename EngineWork, typename ReferenceWork>
void PrintRow(const char* what, EngineWork engineWork, ReferenceWork referenceWork) {
  std::vector<double> engineSamples;
  std::vector<double> referenceSamples;
  for (int run = 0; run < kRuns; ++run) {
    engineSamples.push_back(engineWork());
    referenceSamples.push_back(referenceWork());
  }
  const double engine = Median(engineSamples);
  const double reference = Median(referenceSamples);
  std::printf("%-34s engine %9.3f ms   pugixml %9.3f ms   ratio %5.2f\n", what, engine, reference, engine / reference);
}

template <typename Work>
double Timed(Work work) {
  const cClock::time_point start = cClock::now();
  work();
  return MillisecondsSince(start);
}

bool ParseEngine(cXmlDocument& document, const std::string& bytes) { return document.Parse(bytes); }

bool ParseReference(pugi::xml_document& document, const std::string& bytes) {
  return static_cast<bool>(document.load_buffer(bytes.data(), bytes.size()));
}

// Bytes the allocator has handed out and not had back, from the heap and mapped apart.
size_t BytesInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// The memory a parsed tree holds: what the allocator has handed out while a new document parsed
// the bytes, with the document kept.
template <typename Document, typename Parse>
double TreeMegabytes(const std::string& bytes, Parse parse, bool& parsed) {
  const size_t before = BytesInUse();
  auto document = std::make_unique<Document>();
  parsed &= parse(*document, bytes);
  const size_t after = BytesInUse();
  return static_cast<double>(after - before) / 1e6;
}

void PrintMemoryRow(const char* what, double engine, double reference) {
  std::printf("%-34s engine %9.2f MB   pugixml %9.2f MB   ratio %5.2f\n", what, engine, reference, engine / reference);
}

void PrintDocument(const char* what, const std::string& bytes) {
  pugi::xml_document counted;
  ParseReference(counted, bytes);
  const cCounts counts = CountNodes(counted);
  std::printf("%s: %.2f MB, %zu elements, %zu attributes\n", what, static_cast<double>(bytes.size()) / 1e6, counts.elements,
              counts.attributes);
}

}  // namespace

int main() {
  const std::string big = MakeScenarioDocument();
  const std::string entityRich = MakeEntityDocument();
  const std::string small = MakeConfigurationDocument();
  PrintDocument("large document", big);
  PrintDocument("entity-rich document", entityRich);
  std::printf("small document: %zu bytes\n", small.size());
  bool parsed = true;

  // A new document per parse, as the game reads its documents, with the allocator as a program
  // finds it.
  PrintRow(
      "parse entity-rich, new document",
      [&] {
        cXmlDocument document;
        return Timed([&] { parsed &= ParseEngine(document, entityRich); });
      },
      [&] {
        pugi::xml_document document;
        return Timed([&] { parsed &= ParseReference(document, entityRich); });
      });
  PrintMemoryRow("parsed entity-rich tree", TreeMegabytes<cXmlDocument>(entityRich, ParseEngine, parsed),
                 TreeMegabytes<pugi::xml_document>(entityRich, ParseReference, parsed));
  PrintMemoryRow("parsed large tree", TreeMegabytes<cXmlDocument>(big, ParseEngine, parsed),
                 TreeMegabytes<pugi::xml_document>(big, ParseReference, parsed));

  // The rows below run with the allocator told to keep freed memory and to serve large blocks from
  // the heap, so that each side is measured doing its work rather than waiting for the system to
  // hand out fresh pages.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  PrintRow(
      "parse large document",
      [&] {
        cXmlDocument document;
        return Timed([&] { parsed &= ParseEngine(document, big); });
      },
      [&] {
        pugi::xml_document document;
        return Timed([&] { parsed &= ParseReference(document, big); });
      });

  PrintRow(
      "free large tree",
      [&] {
        auto document = std::make_unique<cXmlDocument>();
        parsed &= ParseEngine(*document, big);
        return Timed([&] { document.reset(); });
      },
      [&] {
        auto document = std::make_unique<pugi::xml_document>();
        parsed &= ParseReference(*document, big);
        return Timed([&] { document.reset(); });
      });

  PrintRow(
      "parse small document 10000 times",
      [&] {
        cXmlDocument document;
        return Timed([&] {
          for (int repeat = 0; repeat < kSmallRepeats; ++repeat) parsed &= ParseEngine(document, small);
        });
      },
      [&] {
        pugi::xml_document document;
        return Timed([&] {
          for (int repeat = 0; repeat < kSmallRepeats; ++repeat) parsed &= ParseReference(document, small);
        });
      });

  cXmlDocument engineTree;
  pugi::xml_document referenceTree;
  parsed &= ParseEngine(engineTree, big) && ParseReference(referenceTree, big);
  size_t written = 0;
  PrintRow(
      "write large tree to a string", [&] { return Timed([&] { written += engineTree.ToText().size(); }); },
      [&] {
        return Timed([&] {
          cStringWriter writer;
          referenceTree.save(writer, "\t");
          written += writer.text.size();
        });
      });

  if (!parsed || written == 0) {
    std::printf("a parse failed\n");
    return 1;
  }
  return 0;
}
