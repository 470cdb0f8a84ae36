/*
 * Builds JSON text by appending to one string, with two flags deciding where commas go. Each key,
 * value and opening bracket first passes through separate(), and closing brackets mark the
 * enclosing level as non-empty. Nesting isn't checked, so callers must pair begin and end calls
 * and write a key before each value in an object.
 */
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

// A minimal JSON writer for dumps: one object on one line, keys in the order written.
class JsonWriter {
public:
    JsonWriter& begin_object() {
        separate();
        out_ += '{';
        first_ = true;
        return *this;
    }
    JsonWriter& end_object() {
        out_ += '}';
        first_ = false;
        return *this;
    }
    JsonWriter& begin_array() {
        separate();
        out_ += '[';
        first_ = true;
        return *this;
    }
    JsonWriter& end_array() {
        // The enclosing level now holds at least this array, so the next item there needs a comma,
        // even if the array was empty.
        out_ += ']';
        first_ = false;
        return *this;
    }
    JsonWriter& key(std::string_view k) {
        separate();
        string_literal(k);
        out_ += ':';
        after_key_ = true;
        return *this;
    }
    JsonWriter& value(std::string_view s) {
        separate();
        string_literal(s);
        return *this;
    }
    // Without this overload a string literal would convert to bool rather than string_view and be
    // written as true.
    JsonWriter& value(const char* s) { return value(std::string_view(s)); }
    JsonWriter& value(bool b) {
        separate();
        out_ += b ? "true" : "false";
        return *this;
    }
    JsonWriter& value(double d) {
        separate();
        // JSON has no notation for infinity or NaN.
        if (!std::isfinite(d)) {
            out_ += "null";
        } else if (d == std::floor(d) && std::fabs(d) < 1e15) {
            // Whole values print without a fraction, 3.0 as 3; the 1e15 bound keeps the cast well
            // within long long.
            out_ += std::to_string(static_cast<long long>(d));
        } else {
            char buf[32];
            // Seventeen significant digits are enough to read the same double back.
            std::snprintf(buf, sizeof buf, "%.17g", d);
            out_ += buf;
        }
        return *this;
    }
    // A double holds every 32-bit int exactly, so the detour loses nothing.
    JsonWriter& value(int i) { return value(static_cast<double>(i)); }
    JsonWriter& value(long long i) {
        separate();
        out_ += std::to_string(i);
        return *this;
    }
    JsonWriter& value(unsigned long long i) {
        separate();
        out_ += std::to_string(i);
        return *this;
    }
    template <typename T> JsonWriter& field(std::string_view k, const T& v) {
        key(k);
        return value(v);
    }
    const std::string& str() const { return out_; }

private:
    void separate() {
        // The value right after a key takes no comma; key() has already dealt with the separator
        // for the pair.
        if (after_key_) {
            after_key_ = false;
            return;
        }
        if (!first_ && !out_.empty()) {
            out_ += ',';
        }
        first_ = false;
    }
    void string_literal(std::string_view s) {
        out_ += '"';
        for (const char c : s) {
            switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\t':
                out_ += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out_ += buf;
                } else {
                    out_ += c;
                }
            }
        }
        out_ += '"';
    }

    std::string out_;
    bool first_ = true;
    bool after_key_ = false;
};

} // namespace engine
