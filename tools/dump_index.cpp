#include <stdexcept>

#include "tools/dump.h"

namespace xbtool {

// Placeholder until the index reader is in: index dumps are refused.
void dumpIndex(std::ostream&, const std::string&, const std::string&, const std::string& indexFile) {
    throw std::runtime_error(indexFile + ": index dumps are not supported in this build yet");
}

}  // namespace xbtool
