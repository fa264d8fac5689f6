/*
 * Stores variables in a std::map under upper-cased names, so every lookup upper-cases its name
 * first. names() lists them in sorted order, filtered by a case-insensitive glob.
 */
#include "runtime/variables.h"

#include <stdexcept>

#include "runtime/text.h"

namespace xb {

namespace {

// Names are kept in upper case: they are found whatever their case.
std::string key(std::string_view name) { return upper(name); }


}  // namespace

bool matchesMask(std::string_view name, std::string_view mask) {
    // Iterative glob with backtracking to the last '*': linear enough for
    // names of ten characters and never recursive.
    size_t n = 0, m = 0, starM = std::string_view::npos, starN = 0;
    // After a mismatch past a '*', the match is retried with the star taking one more name
    // character. For example, "ABCB" against "*B" tries B at positions 0, 1 (a match, but the mask
    // ends early), 2 and 3, where it matches at the end.
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || upperChar(mask[m]) == upperChar(name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starM = m++;
            starN = n;
        } else if (starM != std::string_view::npos) {
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

bool Variables::has(std::string_view name) const { return vars_.count(key(name)) > 0; }

const Value& Variables::get(std::string_view name) const {
    auto it = vars_.find(key(name));
    if (it == vars_.end()) throw std::out_of_range("variable does not exist: " + key(name));
    return it->second;
}

std::optional<Value> Variables::find(std::string_view name) const {
    auto it = vars_.find(key(name));
    if (it == vars_.end()) return std::nullopt;
    // Returns a copy, unlike get().
    return it->second;
}

void Variables::set(std::string_view name, Value value) { vars_[key(name)] = std::move(value); }

bool Variables::remove(std::string_view name) { return vars_.erase(key(name)) > 0; }

std::vector<std::string> Variables::names(std::string_view mask) const {
    std::vector<std::string> out;
    for (const auto& [name, value] : vars_)
        if (matchesMask(name, mask)) out.push_back(name);
    return out;
}

}  // namespace xb
