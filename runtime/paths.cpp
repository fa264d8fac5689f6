#include "runtime/paths.h"

#include <system_error>
#include <vector>

#include "runtime/cp850.h"
#include "runtime/text.h"

namespace xb {

namespace fs = std::filesystem;

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The entry of `dir` whose name is `name` (CP850) whatever its case: the
// exact name if present, otherwise the first case-insensitive match in byte
// order of the host names; empty when there is none.
std::string findEntry(const fs::path& dir, const std::string& name) {
    const std::string host = toUtf8(name);
    std::error_code ec;
    if (fs::exists(dir / host, ec)) return host;
    const std::string wanted = upper(name);
    std::string best;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        const std::string asCp850 = fromUtf8(entry);
        // Names that code page 850 cannot spell never match.
        if (toUtf8(asCp850) != entry) continue;
        if (upper(asCp850) == wanted && (best.empty() || entry < best)) best = entry;
    }
    return best;
}

}  // namespace

DosDrive::DosDrive(const fs::path& workingFolder) {
    work_ = fs::absolute(workingFolder).lexically_normal();
    if (!work_.has_filename() && work_ != work_.root_path()) work_ = work_.parent_path();
    root_ = work_.parent_path();
}

fs::path DosDrive::resolve(std::string_view dosPath) const {
    const std::string shown = toUtf8(dosPath.substr(0, dosPath.find('\0')));
    if (dosPath.find('\0') != std::string_view::npos)
        throw PathError("path \"" + shown + "\" contains a NUL byte");
    if (dosPath.empty()) throw PathError("empty path");

    std::string_view rest = dosPath;
    if (rest.size() >= 2 && isDriveLetter(rest[0]) && rest[1] == ':') rest.remove_prefix(2);

    // Components below the drive root, resolved lexically.
    std::vector<std::string> parts;
    if (rest.empty() || !isSeparator(rest.front())) {
        for (const auto& p : work_.lexically_relative(root_))
            if (p != ".") parts.push_back(fromUtf8(p.string()));
    }
    size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && isSeparator(rest[i])) ++i;
        size_t j = i;
        while (j < rest.size() && !isSeparator(rest[j])) ++j;
        // DOS ignores blanks at the end of a name: an 8-byte folder
        // setting "TAVI16  " names the folder TAVI16.
        std::string_view part = rest.substr(i, j - i);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        i = j;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (parts.empty())
                throw PathError("path \"" + shown + "\" leads outside the drive root");
            parts.pop_back();
            continue;
        }
        parts.emplace_back(part);
    }

    // Existing components are taken as they are spelt on disk.
    fs::path host = root_;
    bool onDisk = true;
    for (const std::string& part : parts) {
        std::string name;
        if (onDisk) name = findEntry(host, part);
        if (name.empty()) {
            onDisk = false;
            name = toUtf8(part);
        }
        host /= name;
    }
    return host;
}

bool DosDrive::exists(std::string_view dosPath) const {
    std::error_code ec;
    return fs::exists(resolve(dosPath), ec);
}

fs::path DosDrive::makeFolders(std::string_view dosFolder) const {
    const fs::path host = resolve(dosFolder);
    fs::create_directories(host);
    return host;
}

}  // namespace xb
