#include "tools/xbtool_index.h"

#include <stdexcept>

namespace xbtool {

void buildIndex(const std::string&, const std::string&, const std::string&, const std::string&) {
    throw std::runtime_error("building indexes is not supported in this build yet");
}

}  // namespace xbtool
