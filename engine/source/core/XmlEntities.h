#pragma once
// The few entities of the engine's XML: decoding what the parser reads and escaping what the
// writer writes, each in one pass over the text.
//
// Decoding keeps the results of the original rule-by-rule replacement, quirks included: text
// knows "&amp;" and "&quot;" only; attribute values also drop "&#xA;" and turn "&#xD;" into a
// line feed, and "&amp;quot;" decodes to a quote since each rule reads the previous one's output.

#include <cstddef>
#include <string>
#include <string_view>

// Write the decoded text at out, which has room for text.size() bytes, and return its size.
// Decoding never writes past the byte it reads, so out may be text.data() to decode in place.
size_t DecodeXmlText(std::string_view text, char* out);
size_t DecodeXmlAttribute(std::string_view value, char* out);

// Appends the decoded element text.
void AppendDecodedXmlText(std::string_view text, std::string& out);
// Appends the decoded attribute value.
void AppendDecodedXmlAttribute(std::string_view value, std::string& out);

// The length of the text once escaped: '&' becomes "&amp;", a line feed "&#xD;&#xA;", '"'
// "&quot;", and carriage returns are dropped.
size_t EscapedXmlSize(std::string_view text);
// Writes the escaped text at out, which has room for EscapedXmlSize bytes; returns its end.
char* WriteEscapedXml(std::string_view text, char* out);
