#pragma once
// A fixed-size array indexed from 1, as the program's lists and amount
// arrays are numbered: element k of A_ACTI1 is amount k of its record.
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace tav {

template <typename T, int N>
class OneBased {
public:
    static constexpr int kSize = N;

    static OneBased filled(const T& value) {
        OneBased list;
        list.fill(value);
        return list;
    }

    T& operator[](int k) { return items_[checked(k)]; }
    const T& operator[](int k) const { return items_[checked(k)]; }
    constexpr int size() const { return N; }
    void fill(const T& value) { items_.fill(value); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    friend bool operator==(const OneBased&, const OneBased&) = default;

private:
    static size_t checked(int k) {
        if (k < 1 || k > N)
            throw std::out_of_range("element " + std::to_string(k) + " of a list of " +
                                    std::to_string(N));
        return static_cast<size_t>(k - 1);
    }
    std::array<T, N> items_{};
};

}  // namespace tav
