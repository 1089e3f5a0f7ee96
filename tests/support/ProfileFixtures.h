#pragma once
// The bytes of the profile files, written out field by field: the list of profiles and a
// player's progress record. Tests compare the writers with them; the fuzz harnesses start from
// them.

#include <cstdint>
#include <string>

#include "support/ByteFixtures.h"

// A wide string as WriteWideString writes it.
inline std::string WideBytes(const std::u16string& text) {
  std::string bytes = LittleEndian(static_cast<uint32_t>(text.size()));
  for (char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// "profiles.data" of version 18 with the one profile "Bob", who is current.
inline std::string BobProfilesData() {
  return "PRFL" + LittleEndian(18) + LittleEndian(1) + WideBytes(u"Bob") + WideBytes(u"Bob");
}

// The progress record that SampleProgress (in the progress tests) holds: every field set, two
// levels of object records under the root, an aim text outside the Latin range.
inline std::string SampleProgressBytes() {
  const auto byte = [](uint8_t value) { return std::string(1, static_cast<char>(value)); };
  const auto object = [&](const std::string& name, const std::string& children, uint32_t childCount,
                          bool enabled, bool visible, const std::string& motion,
                          const std::string& animation) {
    return StringBytes(name) + LittleEndian(childCount) + children + byte(enabled) + byte(visible) +
           StringBytes(motion) + StringBytes(animation);
  };
  const std::string knob = object("knob", "", 0, true, false, "turn", "");
  const std::string door = object("door", knob, 1, true, true, "", "open");
  const std::string root = object("", door, 1, false, false, "", "");
  const std::u16string aimText = u"\u041d\u0430\u0439\u0434\u0438 \u043a\u043b\u044e\u0447";

  std::string bytes = StringBytes("location1");
  bytes +=
      LittleEndian(2) + StringBytes("key") + LittleEndian(1) + StringBytes("coin") + LittleEndian(0xFFFFFFFF);
  bytes +=
      LittleEndian(1) + StringBytes("location1") + StringBytes("open") + LittleEndian(2) + "\x01\x02" + root;
  bytes += LittleEndian(2) + LittleEndian(2) + LittleEndian(0x01020304);  // mapEntries
  // panelVisible, linesFound, pageObjects, pageOpen, collecting
  bytes += byte(1) + LittleEndian(3) + LittleEndian(5) + byte(0) + byte(1);
  bytes += LittleEndian(2) + StringBytes("cup") + StringBytes("book");  // ispyRemaining
  bytes += StringBytes("ispy_page1") + StringBytes("track01");
  bytes += LittleEndian(2) + StringBytes("find_key") + LittleEndian(1) + StringBytes("open_door") +
           LittleEndian(2);
  bytes += LittleEndian(1) + StringBytes("find_key") + WideBytes(aimText);
  bytes += LittleEndian(0x3F000000);                        // hintCharge 0.5
  bytes += LittleEndian(1) + StringBytes("map") + byte(1);  // helpShown
  bytes += LittleEndian(1) + StringBytes("location1.key");  // cursorObjects
  bytes += LittleEndian(2) + byte(0) + byte(1);             // gamesStarted, finished, ispyHelpShown
  bytes += LittleEndian(1) + StringBytes("vents");          // loopedSounds
  return bytes;
}
