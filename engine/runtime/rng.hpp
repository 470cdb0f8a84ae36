#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace engine {

// A small seeded generator (xoshiro256**, seeded through splitmix64). It is a plain
// value, so a savestate copies it and a restored world draws the same numbers again.
class Rng {
public:
    explicit Rng(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed) {
        for (auto& word : s_) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
        has_spare_ = false;
    }

    std::uint64_t next() {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }

    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

    // Uniform real in [0, n).
    double real(double n) { return unit() * n; }

    // Uniform real in [a, b).
    double range(double a, double b) { return a + unit() * (b - a); }

    // Uniform whole number in [a, b], both bounds included.
    int irange(int a, int b) {
        if (b < a) {
            const int t = a;
            a = b;
            b = t;
        }
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
        return static_cast<int>(a + static_cast<std::int64_t>(next() % span));
    }

    // One of the given values, each equally likely.
    template <typename T> T choose(std::initializer_list<T> values) {
        const auto n = static_cast<int>(values.size());
        return *(values.begin() + irange(0, n - 1));
    }

    // Normal distribution (Marsaglia's polar method).
    double gaussian(double mean, double deviation) {
        if (has_spare_) {
            has_spare_ = false;
            return mean + deviation * spare_;
        }
        double u = 0;
        double v = 0;
        double s = 0;
        do {
            u = unit() * 2 - 1;
            v = unit() * 2 - 1;
            s = u * u + v * v;
        } while (s >= 1 || s == 0);
        const double m = std::sqrt(-2 * std::log(s) / s);
        spare_ = v * m;
        has_spare_ = true;
        return mean + deviation * u * m;
    }

    bool operator==(const Rng&) const = default;

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t s_[4]{};
    double spare_ = 0;
    bool has_spare_ = false;
};

} // namespace engine
