#pragma once
// Reading one archive entry of a bundle without trusting its zip header: the
// size the directory claims is checked against a ceiling derived from the
// bundle file's own size, and the bytes are read in chunks, so a damaged or
// hostile bundle can neither make the reader allocate what it claims nor
// hand back a stream that ends short or runs long.
#include <cstdint>
#include <string>
#include <vector>

struct zip;

namespace eng::BundleEntryRead {

// Deflate cannot pass about 1032:1; nothing a bundle holds comes near that.
constexpr uint64_t MaxCompressionRatio = 1100;
// No single entry (an atlas sheet, a sound) is ever larger.
constexpr uint64_t MaxEntryBytes = uint64_t{256} << 20;
constexpr size_t ChunkBytes = size_t{64} << 10;

// The most an entry of a bundle file of this size may hold.
uint64_t Ceiling(uint64_t bundleFileSize);

// Reads the entry's bytes into `out`. False with a reason that names the entry
// ("entry manifest.json claims 4294967280 bytes, ...") when it is missing,
// claims more than the ceiling, fails to decompress, or its stream ends short
// of or runs past the claimed size; `out` is then empty.
bool Read(zip* archive, uint64_t bundleFileSize, const std::string& name, std::vector<uint8_t>& out, std::string& error);

}  // namespace eng::BundleEntryRead
