#pragma once
// The game's XML documents ("game_config", the scenarios, "strings", ...) are taken by name. A
// document that no source holds, or that does not parse, is a data error: the log names it and
// play goes on without it.

#include <string>

#include "source/resource/cResourceXml.h"

// Points the reference at the xml resource of the name (its first reference loads it). False,
// with the reference empty and a level-2 line naming the document, when no source holds it or it
// does not parse; the line of a syntax error carries the parser's line and column.
bool TakeGameDocument(const std::string& name, cXmlResourceRef& document);
