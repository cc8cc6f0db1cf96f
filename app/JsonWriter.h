#pragma once
// JsonWriter: writes one line of JSON. Numbers are written so they read back exactly: a
// double as the shortest text that parses to the same double, a float as the shortest text
// that parses to the same float (0.55f prints 0.55), whole numbers as integers. A value that
// is not finite prints null.
//
//   JsonWriter w; w.BeginObject(); w.Key("gold"); w.Value(20.0); w.EndObject();  // {"gold":20}

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);

    void Value(double v);
    void Value(float v);
    void Value(std::int64_t v);
    void Value(int v) { Value(static_cast<std::int64_t>(v)); }
    void Value(bool v);
    void Value(std::string_view v);
    void Value(const char* v) { Value(std::string_view(v)); }
    void Value(const std::string& v) { Value(std::string_view(v)); }

    const std::string& str() const { return out_; }

    // Shortest round-trip text of a number (no JSON context).
    static std::string Number(double v);
    static std::string Number(float v);

private:
    void Separate();
    void Quote(std::string_view text);

    std::string out_;
    std::vector<bool> first_;  // per open container: nothing written into it yet
    bool afterKey_ = false;
};

}  // namespace app
