#pragma once
// MD5 of a byte string, for the dumps' data checksums: nettle's, with the
// digest as the dumps write it. A checksum to compare files with, not a
// security measure.
#include <nettle/md5.h>

#include <string>
#include <string_view>

namespace xbtool {

class Md5 {
public:
    Md5();
    void update(std::string_view bytes);
    // The digest as 32 lower-case hex digits; the object starts afresh
    // afterwards.
    std::string hexDigest();

private:
    md5_ctx ctx_;
};

std::string md5Hex(std::string_view bytes);

}  // namespace xbtool
