#pragma once
// Whether a file or a text is a well-formed XML document in the encoding it
// declares, as xmllint (Debian's libxml2-utils) judges it. A missing xmllint
// is a failure, never a skipped check: the build installs it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/process.h"

namespace tav::test {

inline bool wellFormedXmlFile(const std::filesystem::path& file) {
    const auto xmllint = xb::findProgram("xmllint");
    if (!xmllint) {
        ADD_FAILURE() << "xmllint is not installed (package libxml2-utils)";
        return false;
    }
    // Its complaints go to standard error, which the test's log shows.
    const xb::CapturedRun run =
        xb::runAndCapture(*xmllint, {"--noout", file.string()}, std::chrono::milliseconds(30000));
    return run.status.ok();
}

inline bool wellFormedXml(const std::string& bytes) {
    std::string pattern = (std::filesystem::temp_directory_path() / "taviren-xml-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "mkdtemp failed";
        return false;
    }
    const std::filesystem::path folder = pattern, file = folder / "DEPOSITO.XML";
    std::ofstream(file, std::ios::binary) << bytes;
    const bool ok = wellFormedXmlFile(file);
    std::filesystem::remove_all(folder);
    return ok;
}

}  // namespace tav::test
