#pragma once
// Text forms of the value types that properties hold. Numbers use the C locale.

#include <cstdint>
#include <string>

#include "platform/crt/Guid.h"
#include "platform/render/D3dxMath.h"

void ParsePropertyText(const std::string& text, std::string& value);
void ParsePropertyText(const std::string& text, std::u16string& value);
void ParsePropertyText(const std::string& text, int& value);
void ParsePropertyText(const std::string& text, bool& value);
void ParsePropertyText(const std::string& text, float& value);
// Read as hexadecimal, written as decimal.
void ParsePropertyText(const std::string& text, uint32_t& value);
void ParsePropertyText(const std::string& text, D3DXMATRIX& value);
void ParsePropertyText(const std::string& text, D3DXVECTOR3& value);
void ParsePropertyText(const std::string& text, GUID& value);

std::string FormatPropertyText(const std::string& value);
std::string FormatPropertyText(const std::u16string& value);
std::string FormatPropertyText(int value);
std::string FormatPropertyText(bool value);
std::string FormatPropertyText(float value);
std::string FormatPropertyText(uint32_t value);
std::string FormatPropertyText(const D3DXMATRIX& value);
std::string FormatPropertyText(const D3DXVECTOR3& value);
std::string FormatPropertyText(const GUID& value);

// "1" and "true" are true; anything else is not a bool text.
bool ParseBool(const std::string& text, bool& value);
bool ParseBool(const std::string& text);
