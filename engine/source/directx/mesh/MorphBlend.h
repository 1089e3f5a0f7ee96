#pragma once
// Writing blended morph keys into vertices, kept over plain byte ranges so the arithmetic runs
// without a device.

#include <cstdint>
#include <span>

// Per vertex j, writes a[j] + blend × (b[j] − a[j]) (components floats each) at byte
// j × stride + offset. As many vertices as both keys hold and the range has room for; nothing
// when a value would not fit inside its vertex.
void BlendMorphValues(std::span<uint8_t> vertices, uint32_t stride, uint32_t offset, std::span<const float> a,
                      std::span<const float> b, uint32_t components, float blend);

// With the step flag a motion shows the nearer key instead of blending.
float StepBlend(float blend);
