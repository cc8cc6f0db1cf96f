/*
 * Appends JSON text straight to one string and keeps only enough state to place commas. first_ has
 * an entry per open container, and afterKey_ marks a key still waiting for its value. Keys, values
 * and Begin calls pass through Separate before writing; End calls do not. Callers must balance
 * Begin and End and give a key before each value in an object.
 */
#include "app/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace app {
namespace {

// Kept generic so that a float is converted as a float: widened to double, 0.1f would print
// 0.10000000149011612. JSON has no NaN or infinity, hence null.
template <class T>
std::string Shortest(T v) {
    if (!std::isfinite(v)) {
        return "null";
    }
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), v);
    if (ec != std::errc()) {
        return "null";
    }
    return std::string(buffer, end);
}

}  // namespace

std::string JsonWriter::Number(double v) {
    return Shortest(v);
}

std::string JsonWriter::Number(float v) {
    return Shortest(v);
}

// In {"a":1,"b":2} key a finds the container empty and adds no comma, value 1 only clears
// afterKey_, and key b adds the comma.
void JsonWriter::Separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) {
            out_ += ',';
        }
        first_.back() = false;
    }
}

void JsonWriter::BeginObject() {
    Separate();
    out_ += '{';
    // Pushed after Separate, which must act on the parent container and not on the new one.
    first_.push_back(true);
}

void JsonWriter::EndObject() {
    out_ += '}';
    first_.pop_back();
}

void JsonWriter::BeginArray() {
    Separate();
    out_ += '[';
    first_.push_back(true);
}

void JsonWriter::EndArray() {
    out_ += ']';
    first_.pop_back();
}

void JsonWriter::Key(std::string_view key) {
    Separate();
    Quote(key);
    out_ += ':';
    afterKey_ = true;
}

void JsonWriter::Value(double v) {
    Separate();
    out_ += Number(v);
}

void JsonWriter::Value(float v) {
    Separate();
    out_ += Number(v);
}

void JsonWriter::Value(std::int64_t v) {
    Separate();
    out_ += std::to_string(v);
}

void JsonWriter::Value(bool v) {
    Separate();
    out_ += v ? "true" : "false";
}

void JsonWriter::Value(std::string_view v) {
    Separate();
    Quote(v);
}

void JsonWriter::Quote(std::string_view text) {
    out_ += '"';
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass the test for
        // control characters below; as unsigned it stays 195 and is copied unchanged.
        const auto u = static_cast<unsigned char>(c);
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
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            default:
                if (u < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof(escaped), "\\u%04x", u);
                    out_ += escaped;
                } else {
                    out_ += c;  // UTF-8 passes through
                }
        }
    }
    out_ += '"';
}

}  // namespace app
