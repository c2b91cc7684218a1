#pragma once
// Pictures for sprite names without artwork, at the size their inventory
// gives: a block tinted by a hash of the name with a darker rim (tiles get a
// vertical gradient), showing the inventory's label when it has one. Real art
// later replaces them under the same names.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace content {

void PaintBlock(const std::string& name, int w, int h, bool gradient, std::vector<unsigned char>& rgba,
                const std::string& label = "");
std::vector<uint8_t> PlaceholderPng(const std::string& name, int w, int h, bool gradient, const std::string& label = "");

// What the packer's placeholder painter draws for an atlas sprite.
struct PlaceholderSpec {
    int w = 64, h = 64;
    std::string label;
};
// Null restores the packer's own painter.
void SetPlaceholderSizes(const std::map<std::string, PlaceholderSpec>* sizes);

}  // namespace content
