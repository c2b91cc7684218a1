#pragma once
// Pictures for sprite names without artwork, at the size their inventory
// gives: a block tinted by a hash of the name with a darker rim (tiles get a
// vertical gradient). Real art later replaces them under the same names.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace content {

void PaintBlock(const std::string& name, int w, int h, bool gradient, std::vector<unsigned char>& rgba);
std::vector<uint8_t> PlaceholderPng(const std::string& name, int w, int h, bool gradient);

// Sizes (w << 16 | h) the packer's placeholder painter uses for atlas sprites;
// null restores the packer's own painter.
void SetPlaceholderSizes(const std::map<std::string, int>* sizes);

}  // namespace content
