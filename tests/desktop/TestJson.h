#pragma once
// Just enough JSON to read what the desktop host's entries answer: objects, arrays, strings
// (with \u escapes of the Basic Multilingual Plane), numbers, true, false and null. A text
// that is not JSON fails the test that reads it.
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace desktop_test {

struct Json {
    enum class Kind { Null, Bool, Number, Text, Array, Object };
    Kind kind = Kind::Null;
    bool flag = false;
    double number = 0;
    std::string text;
    std::vector<Json> items;
    std::map<std::string, Json> fields;

    // Parses `source`; on a syntax error records a test failure and answers null.
    static Json parse(const std::string& source);

    bool has(const std::string& key) const { return fields.count(key) > 0; }
    // The field `key` (null when there is none).
    const Json& operator[](const std::string& key) const;
    bool operator==(const Json& o) const {
        return kind == o.kind && flag == o.flag && number == o.number && text == o.text && items == o.items &&
               fields == o.fields;
    }
    bool operator!=(const Json& o) const { return !(*this == o); }
    // The value as JSON again (for failure messages).
    std::string dump() const;
    int asInt() const { return static_cast<int>(number); }
    std::vector<int> asInts() const;
};

// What a failed comparison prints.
inline void PrintTo(const Json& json, std::ostream* out) { *out << json.dump(); }

}  // namespace desktop_test
