#pragma once
// xb::Variables: a set of named memory variables (name -> Value), the store
// the program's settings and public variables live in. Names are
// case-insensitive (kept in upper case), as xBase variable names are.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/value.h"

namespace xb {

class Variables {
public:
    bool has(std::string_view name) const;
    // The value of `name`; std::out_of_range naming it when there is none.
    const Value& get(std::string_view name) const;
    std::optional<Value> find(std::string_view name) const;
    void set(std::string_view name, Value value);
    // Removes `name`; false when there was none.
    bool remove(std::string_view name);
    void clear() { vars_.clear(); }
    size_t size() const { return vars_.size(); }

    // Upper-case names in order; only those matching `mask` when given.
    std::vector<std::string> names(std::string_view mask = "*") const;

private:
    std::map<std::string, Value> vars_;
};

// xBase name mask, case-insensitive: '*' any run of characters, '?' any one
// character ("MMEM*" takes every name starting with MMEM).
bool matchesMask(std::string_view name, std::string_view mask);

}  // namespace xb
