#pragma once
// The screens a test saw: a key of its script bound to `take` keeps the
// console as it stands at that moment, and the test reads places of each
// kept screen afterwards, in UTF-8.
#include <string>
#include <vector>

#include "runtime/screen.h"
#include "runtime/text.h"

namespace tav::testing {

class ScreenSnapshots {
public:
    void take(const xb::Screen& screen) {
        std::vector<std::string> rows;
        for (int r = 0; r < 25; ++r) rows.push_back(xb::toUtf8(screen.rowText(r)));
        shots_.push_back(std::move(rows));
    }
    void clear() { shots_.clear(); }
    size_t size() const { return shots_.size(); }
    bool empty() const { return shots_.empty(); }
    // The rows of snapshot `n`, in UTF-8.
    const std::vector<std::string>& operator[](size_t n) const { return shots_[n]; }
    const std::vector<std::string>& at(size_t n) const { return shots_.at(n); }

    // `width` characters at (row, col) of snapshot `n` (0-based).
    std::string seen(size_t n, int row, int col, int width = 13) const {
        const std::string cp = xb::fromUtf8(shots_.at(n).at(static_cast<size_t>(row)));
        return xb::toUtf8(cp.substr(static_cast<size_t>(col), static_cast<size_t>(width)));
    }
    // Row `row` of snapshot `n`, trailing blanks removed.
    std::string seenRow(size_t n, int row) const {
        return xb::toUtf8(xb::trimRight(xb::fromUtf8(shots_.at(n).at(static_cast<size_t>(row)))));
    }

private:
    std::vector<std::vector<std::string>> shots_;
};

}  // namespace tav::testing
