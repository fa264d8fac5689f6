#pragma once
// MD5 (RFC 1321) of a byte string, for the dumps' data checksums. A checksum
// to compare files with, not a security measure.
#include <cstdint>
#include <string>
#include <string_view>

namespace xbtool {

class Md5 {
public:
    Md5();
    void update(std::string_view bytes);
    // The digest as 32 lower-case hex digits; the object is spent afterwards.
    std::string hexDigest();

private:
    void block(const unsigned char* p);
    uint32_t state_[4];
    uint64_t length_ = 0;  // bytes so far
    unsigned char buffer_[64];
    size_t buffered_ = 0;
};

std::string md5Hex(std::string_view bytes);

}  // namespace xbtool
