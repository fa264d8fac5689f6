/*
 * Wraps a nettle MD5 context. The constructor initialises it, update feeds it bytes, and hexDigest
 * finishes it and writes the digest as lower-case hex. md5Hex does all three for a single string.
 */
#include "tools/md5.h"

namespace xbtool {

Md5::Md5() { md5_init(&ctx_); }

void Md5::update(std::string_view bytes) {
    md5_update(&ctx_, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
}

std::string Md5::hexDigest() {
    uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&ctx_, sizeof digest, digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * sizeof digest);
    for (uint8_t b : digest) {
        // Each byte gives two digits, high nibble first.
        out += kHex[b >> 4];
        out += kHex[b & 0x0F];
    }
    return out;
}

std::string md5Hex(std::string_view bytes) {
    Md5 md5;
    md5.update(bytes);
    return md5.hexDigest();
}

}  // namespace xbtool
