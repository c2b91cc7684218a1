/*
 * Reads one named entry of an open zip into memory and treats its directory size as a claim to be
 * proved. Read looks the claim up, holds it against Ceiling, then decompresses in chunks and
 * requires the stream to end at exactly that length. The bytes gather in a local buffer that
 * reaches the caller after the last check.
 */
#include "engine/content/BundleEntryRead.h"

#include <zip.h>

#include <algorithm>
#include <memory>

namespace eng::BundleEntryRead {

uint64_t Ceiling(uint64_t bundleFileSize) {
    // Testing by division first keeps the product below from overflowing. The switch comes at
    // 268435456 / 1100 = 244032 bytes: a 1000-byte bundle gets 1100000, a 300000-byte one gets the
    // flat cap.
    if (bundleFileSize >= MaxEntryBytes / MaxCompressionRatio) return MaxEntryBytes;
    return bundleFileSize * MaxCompressionRatio;
}

bool Read(zip* archive, uint64_t bundleFileSize, const std::string& name, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    const std::string entry = "entry " + name;
    if (!archive) {
        error = entry + ": the bundle is closed";
        return false;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(archive, name.c_str(), 0, &st) != 0) {
        error = entry + " is missing";
        return false;
    }
    if (!(st.valid & ZIP_STAT_SIZE)) {
        error = entry + " has no size";
        return false;
    }
    const uint64_t claimed = st.size;
    const uint64_t ceiling = Ceiling(bundleFileSize);
    if (claimed > ceiling) {
        error = entry + " claims " + std::to_string(claimed) + " bytes, more than the " + std::to_string(ceiling) +
                " a bundle of " + std::to_string(bundleFileSize) + " bytes can hold";
        return false;
    }
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen(archive, name.c_str(), 0), zip_fclose);
    if (!file) {
        error = entry + " cannot be opened: " + zip_strerror(archive);
        return false;
    }
    std::vector<uint8_t> bytes;
    // The ceiling test above bounds this reservation, so the cast fits a 32-bit size_t too.
    bytes.reserve(static_cast<size_t>(claimed));
    for (;;) {
        const size_t have = bytes.size();
        bytes.resize(have + ChunkBytes);
        zip_int64_t n = zip_fread(file.get(), bytes.data() + have, ChunkBytes);
        // Trims the chunk to what arrived. A negative n counts as zero here, since cast to size_t
        // it would become a huge length.
        bytes.resize(have + static_cast<size_t>(std::max<zip_int64_t>(n, 0)));
        if (n < 0) {
            error = entry + " is damaged: " + zip_file_strerror(file.get());
            return false;
        }
        if (n == 0) break;
        // Checked per chunk, so an overlong stream is dropped at most one chunk past its claim.
        if (bytes.size() > claimed) {
            error = entry + " runs past its claimed " + std::to_string(claimed) + " bytes";
            return false;
        }
    }
    if (bytes.size() != claimed) {
        error = entry + " ends after " + std::to_string(bytes.size()) + " of its claimed " + std::to_string(claimed) + " bytes";
        return false;
    }
    out = std::move(bytes);
    return true;
}

}  // namespace eng::BundleEntryRead
