/*
 * Turns a JSON text into a tree of Json values and answers lookups on that tree. Json::parse runs
 * a Reader over the text, a recursive descent in which value() looks at the next character and
 * hands over to object(), array() or string(); the first two come back to value() for what they
 * hold. These functions share one position, at_, that only moves forward, and a false from any
 * depth travels up to parse(), which records the test failure. Lookups and dump() then work on the
 * finished tree without the text.
 */
#include "TestJson.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace desktop_test {
namespace {

class Reader {
public:
    explicit Reader(const std::string& source) : source_(source) {}

    // One value and then the end: "1 2" is refused because at_ stops at the 2, short of the size.
    bool document(Json* out) {
        if (!value(out)) return false;
        space();
        return at_ == source_.size();
    }

private:
    void space() {
        while (at_ < source_.size() && std::isspace(static_cast<unsigned char>(source_[at_]))) ++at_;
    }
    bool take(char c) {
        space();
        if (at_ < source_.size() && source_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // Moves at_ only on a full match, so value() can try one word after another from the same
    // place.
    bool literal(const char* word) {
        const std::string text(word);
        if (source_.compare(at_, text.size(), text) != 0) return false;
        at_ += text.size();
        return true;
    }
    bool value(Json* out) {
        space();
        if (at_ >= source_.size()) return false;
        const char c = source_[at_];
        if (c == '{') return object(out);
        if (c == '[') return array(out);
        if (c == '"') {
            out->kind = Json::Kind::Text;
            return string(&out->text);
        }
        if (literal("true")) {
            out->kind = Json::Kind::Bool;
            out->flag = true;
            return true;
        }
        if (literal("false")) {
            out->kind = Json::Kind::Bool;
            return true;
        }
        if (literal("null")) return true;
        // A number starts with a minus or a digit (no "+4", "nan", "inf" or hexadecimal).
        if (at_ >= source_.size() || (source_[at_] != '-' && !std::isdigit(static_cast<unsigned char>(source_[at_]))))
            return false;
        char* end = nullptr;
        // strtod accepts more than JSON does, so the characters it used are checked afterwards: it
        // reads "0x10" whole and the x turns it down, while a lone minus leaves end where it
        // began.
        out->number = std::strtod(source_.c_str() + at_, &end);
        if (end == source_.c_str() + at_) return false;
        for (const char* c = source_.c_str() + at_; c < end; ++c) {
            if (!std::strchr("-+.eE0123456789", *c)) return false;  // hexadecimal, "-inf", …
        }
        out->kind = Json::Kind::Number;
        at_ = static_cast<size_t>(end - source_.c_str());
        return true;
    }
    bool object(Json* out) {
        out->kind = Json::Kind::Object;
        take('{');
        if (take('}')) return true;
        do {
            std::string key;
            space();
            if (!string(&key) || !take(':') || !value(&out->fields[key])) return false;
        } while (take(','));
        return take('}');
    }
    bool array(Json* out) {
        out->kind = Json::Kind::Array;
        take('[');
        if (take(']')) return true;
        // A comma promises another value, so "[1,]" fails: value() meets the bracket and finds
        // nothing it can read there.
        do {
            out->items.emplace_back();
            if (!value(&out->items.back())) return false;
        } while (take(','));
        return take(']');
    }
    bool string(std::string* out) {
        if (at_ >= source_.size() || source_[at_] != '"') return false;
        for (++at_; at_ < source_.size(); ++at_) {
            const char c = source_[at_];
            if (c == '"') {
                ++at_;
                return true;
            }
            // A control character must be escaped.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                *out += c;
                continue;
            }
            if (++at_ >= source_.size()) return false;
            const char e = source_[at_];
            if (e == 'u') {
                // at_ is on the u, so the last of the four digits is at at_ + 4 and must lie
                // inside the text.
                if (at_ + 4 >= source_.size()) return false;
                for (size_t k = 1; k <= 4; ++k) {
                    if (!std::isxdigit(static_cast<unsigned char>(source_[at_ + k]))) return false;
                }
                const unsigned code = static_cast<unsigned>(std::strtoul(source_.substr(at_ + 1, 4).c_str(), nullptr, 16));
                // Stops on the last digit; the loop's own step goes past it. The code 00e9 lies
                // between 0x80 and 0x800 and becomes the bytes 0xc3 0xa9; 20ac takes three, 0xe2
                // 0x82 0xac.
                at_ += 4;
                // UTF-8 of the unit (the texts here stay in the Basic Multilingual Plane).
                if (code < 0x80) {
                    *out += static_cast<char>(code);
                } else if (code < 0x800) {
                    *out += static_cast<char>(0xc0 | (code >> 6));
                    *out += static_cast<char>(0x80 | (code & 0x3f));
                } else {
                    *out += static_cast<char>(0xe0 | (code >> 12));
                    *out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
                    *out += static_cast<char>(0x80 | (code & 0x3f));
                }
                continue;
            }
            // The two strings run in parallel: n is at index 5 of the first, and index 5 of the
            // second is the newline.
            const std::string from = "\"\\/bfnrt", to = "\"\\/\b\f\n\r\t";
            const size_t which = from.find(e);
            if (which == std::string::npos) return false;
            *out += to[which];
        }
        return false;
    }

    // Held by reference: the text has to outlive the Reader, as it does in parse(), where the
    // Reader lives for one expression.
    const std::string& source_;
    size_t at_ = 0;
};

}  // namespace

Json Json::parse(const std::string& source) {
    Json out;
    if (!Reader(source).document(&out)) {
        ADD_FAILURE() << "not JSON: " << source;
        // A new null value, so nothing of a half-read text gets out.
        return Json();
    }
    return out;
}

const Json& Json::operator[](const std::string& key) const {
    // One null shared by lookups that find nothing, so a chained lookup through a missing field
    // also ends in null.
    static const Json kNull;
    const auto found = fields.find(key);
    return found == fields.end() ? kNull : found->second;
}

std::string Json::dump() const {
    switch (kind) {
        case Kind::Null: return "null";
        case Kind::Bool: return flag ? "true" : "false";
        case Kind::Number: {
            std::ostringstream text;
            text << number;
            return text.str();
        }
        case Kind::Text: return "\"" + text + "\"";
        case Kind::Array: {
            std::string out = "[";
            // A size over 1 means something already follows the bracket, so the comma comes before
            // the second item and later ones.
            for (const Json& item : items) out += (out.size() > 1 ? "," : "") + item.dump();
            return out + "]";
        }
        case Kind::Object: {
            std::string out = "{";
            for (const auto& [key, value] : fields) out += (out.size() > 1 ? ",\"" : "\"") + key + "\":" + value.dump();
            return out + "}";
        }
    }
    return "null";
}

std::vector<int> Json::asInts() const {
    std::vector<int> values;
    // An item that holds no number gives 0, the default of its field; a fraction is cut, so 2.9
    // gives 2.
    for (const Json& item : items) values.push_back(item.asInt());
    return values;
}

}  // namespace desktop_test
