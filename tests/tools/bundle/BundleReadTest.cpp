// Damaged bundles: an entry is read only as far as its bytes go and never past
// what the bundle file can hold, whatever its zip header claims; every refusal
// names the bundle and the entry, and nothing escapes LoadFromFile.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/AssetBundle.h"
#include "engine/content/BundleEntryRead.h"
#include "engine/core/Log.h"
#include "engine/test/World.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {

using Bytes = std::string;

// Turns each pair of digits into one byte; a lone digit at the end would be dropped.
Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// 150 bytes; claims 4 GiB for a deflated manifest.json that holds 24.
const std::string Big32Hex =
    "504b030414000000080000002100e7fe8e0e1a000000f0ffffff0d0000006d616e69666573742e6a736f6eab56ca4bcc4d55b252aa50d2514a2c2e4e2d"
    "2956b28a8ead0500504b0102140314000000080000002100e7fe8e0e1a000000f0ffffff0d00000000000000000000008001000000006d616e6966657374"
    "2e6a736f6e504b050600000000010001003b000000450000000000";

// The bitwise form of the CRC-32 that zip headers carry. Empty data gives 0, and the text
// 123456789 gives 0xCBF43926.
uint32_t Crc32(const Bytes& data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        // The subtraction gives a mask of all ones when the low bit is set and zero otherwise, so
        // the polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void Put(Bytes& b, uint64_t v, int size) {
    // Lowest byte first, as zip fields are stored: 0x0314 in two bytes is appended as 14 03. A
    // size above 8 would shift past the 64 bits of the value.
    for (int i = 0; i < size; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A zip archive written by hand, so an entry can claim any size.
struct Entry {
    std::string name;
    Bytes data;         // stored as is (method 0) unless deflated is set
    uint64_t claimed;   // the uncompressed size the headers give
    bool zip64 = false; // the size goes in a ZIP64 extra field
    uint16_t method = 0;
    // Has to be given for deflated data: the checksum covers the unpacked bytes, while the
    // computed one would cover the packed bytes in data.
    uint32_t crc = 0;   // 0: computed from data
};

// Lays out the local headers with their data, then the central directory, then the end record.
// Both headers of an entry repeat the same claimed size, so a reader meets the same claim
// whichever it trusts.
Bytes Zip(const std::vector<Entry>& entries) {
    Bytes local, central;
    for (const auto& e : entries) {
        const uint32_t crc = e.crc ? e.crc : Crc32(e.data);
        Bytes extra;
        if (e.zip64) {
            // Block id 1, then a length of 16 for two eight-byte sizes, the unpacked one first.
            // The 32-bit fields are filled with ones below, which tells a reader to look here
            // instead.
            Put(extra, 0x0001, 2);
            Put(extra, 16, 2);
            Put(extra, e.claimed, 8);
            Put(extra, e.data.size(), 8);
        }
        const uint32_t size32 = e.zip64 ? 0xFFFFFFFFu : static_cast<uint32_t>(e.claimed);
        const uint32_t comp32 = e.zip64 ? 0xFFFFFFFFu : static_cast<uint32_t>(e.data.size());
        // Must be taken before this entry is appended: it is where the local header begins, 0 for
        // the first entry.
        const uint32_t offset = static_cast<uint32_t>(local.size());
        Put(local, 0x04034b50, 4);
        // The zip version needed to read the entry: 4.5 for ZIP64, 2.0 otherwise.
        Put(local, e.zip64 ? 45 : 20, 2);
        Put(local, 0, 2);
        Put(local, e.method, 2);
        Put(local, 0, 2);
        Put(local, 0x21, 2);
        Put(local, crc, 4);
        Put(local, comp32, 4);
        Put(local, size32, 4);
        Put(local, e.name.size(), 2);
        Put(local, extra.size(), 2);
        local += e.name + extra + e.data;
        Put(central, 0x02014b50, 4);
        Put(central, 0x0314, 2);
        Put(central, e.zip64 ? 45 : 20, 2);
        Put(central, 0, 2);
        Put(central, e.method, 2);
        Put(central, 0, 2);
        Put(central, 0x21, 2);
        Put(central, crc, 4);
        Put(central, comp32, 4);
        Put(central, size32, 4);
        Put(central, e.name.size(), 2);
        Put(central, extra.size(), 2);
        Put(central, 0, 2);
        Put(central, 0, 2);
        Put(central, 0, 2);
        Put(central, 0x81800000u, 4);
        Put(central, offset, 4);
        central += e.name + extra;
    }
    Bytes out = local + central;
    Put(out, 0x06054b50, 4);
    Put(out, 0, 4);
    Put(out, entries.size(), 2);
    Put(out, entries.size(), 2);
    Put(out, central.size(), 4);
    // The central directory follows the local part directly, so the size of that part is also the
    // directory's offset.
    Put(out, local.size(), 4);
    Put(out, 0, 2);
    return out;
}

// Lists Level1.json, which the archives below contain only in the asset test; the others fail at
// the manifest itself.
const Bytes Manifest = R"({"name":"x","assets":[{"name":"Level1","type":"text","path":"Level1.json"}]})";

class BundleRead : public ::testing::Test {
protected:
    test::World world;

    std::string WriteBundle(const std::string& name, const Bytes& bytes) {
        std::string path = world.DataRoot() + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        // The path is returned because the expected log messages quote it in full.
        return path;
    }
};

}  // namespace

TEST_F(BundleRead, AnEntryClaimingMoreThanTheBundleCanHoldIsRefusedAtOnce) {
    const Bytes big32 = FromHex(Big32Hex);
    ASSERT_EQ(big32.size(), 150u);
    // Skips the 30 fixed bytes of the local header and the 13 letters of manifest.json, then takes
    // the 26 packed bytes. The ZIP64 case reuses them, so its stream is sound and only its claim
    // is wrong.
    const Bytes deflated = big32.substr(30 + 13, 0x1a);
    struct Case {
        std::string file;
        Bytes bytes;
        std::string claim;
    };
    // The first claim is 2^32 - 16, just under the all-ones value that would point to a ZIP64
    // field. The second is 2^62, which only the ZIP64 field can hold.
    const Case cases[] = {
        {"big32.ab", big32, "claims 4294967280 bytes"},
        {"zip64.ab", Zip({{"manifest.json", deflated, uint64_t{1} << 62, true, 8, 0x0e8efee7}}), "claims 4611686018427387904 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string path = WriteBundle(c.file, c.bytes);
        const uint64_t ceiling = BundleEntryRead::Ceiling(c.bytes.size());
        EXPECT_EQ(ceiling, c.bytes.size() * BundleEntryRead::MaxCompressionRatio);
        // Clears the log so that a message from the previous case cannot satisfy this one.
        Log::ClearCaptured();
        Ref<AssetBundle> b;
        EXPECT_NO_THROW(b = AssetBundle::LoadFromFile(path));
        EXPECT_FALSE(b);
        EXPECT_TRUE(Log::Contains("Unable to open archive file: " + path + " (entry manifest.json " + c.claim +
                                  ", more than the " + std::to_string(ceiling) + " a bundle of " +
                                  std::to_string(c.bytes.size()) + " bytes can hold)"));
    }
    // For a very large file the product of size and ratio no longer counts; the fixed maximum
    // takes over.
    EXPECT_EQ(BundleEntryRead::Ceiling(uint64_t{1} << 40), BundleEntryRead::MaxEntryBytes);
}

TEST_F(BundleRead, AStreamThatEndsShortOrRunsLongIsRefused) {
    struct Case {
        std::string name;
        Entry manifest;
        std::string error;
    };
    // The stored bytes are 40 fewer than claimed, then more than the 10 claimed, then right in
    // number but under a wrong checksum. The second case fixes only the start of the message, not
    // the reason.
    const Case cases[] = {
        {"ends short", {"manifest.json", Manifest, Manifest.size() + 40}, "entry manifest.json is damaged"},
        {"runs long", {"manifest.json", Manifest, 10}, "entry manifest.json"},
        {"bad checksum", {"manifest.json", Manifest, Manifest.size(), false, 0, 0x12345678}, "entry manifest.json is damaged"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = WriteBundle("case" + std::to_string(n++) + ".ab", Zip({c.manifest}));
        Log::ClearCaptured();
        EXPECT_FALSE(AssetBundle::LoadFromFile(path));
        EXPECT_TRUE(Log::Contains("Unable to open archive file: " + path + " (" + c.error)) << c.name;
    }
}

TEST_F(BundleRead, AnAssetEntryThatClaimsTooMuchFailsAloneWithItsName) {
    // The manifest is honest, so the bundle opens; the two-byte Level1.json claims 2^33 =
    // 8589934592 bytes and is refused only when it is loaded.
    std::string path = WriteBundle("asset.ab", Zip({{"manifest.json", Manifest, Manifest.size()},
                                                    {"Level1.json", "{}", uint64_t{1} << 33, true}}));
    auto b = AssetBundle::LoadFromFile(path);
    ASSERT_TRUE(b);
    Log::ClearCaptured();
    EXPECT_FALSE(b->LoadAsset<TextAsset>("Level1"));
    EXPECT_TRUE(Log::Contains("Bundle asset.ab: entry Level1.json claims 8589934592 bytes"));
    std::vector<uint8_t> bytes;
    std::string error;
    // The failed asset leaves the bundle usable: other entries still read back byte for byte.
    EXPECT_TRUE(b->ReadEntry("manifest.json", bytes, &error)) << error;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), Manifest);
    EXPECT_FALSE(b->ReadEntry("none.json", bytes, &error));
    EXPECT_EQ(error, "entry none.json is missing");
    b->Unload(true);
}
