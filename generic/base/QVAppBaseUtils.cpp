#include "generic/base/QVAppBaseUtils.h"

#include <charconv>
#include <cstring>

#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"

const char* const QVAppBaseUtils::HOST_CLASS = "com/quovelle/generic/GenAppUtils";
const char* const QVAppBaseUtils::FALLBACK_LOG_TAG = "navora-core";

eng::RefPtr<eng::String> QVAppBaseUtils::familyName;

// --- token lists --------------------------------------------------------------------------

namespace {

// Calls piece(begin, end) for every non-empty piece of [text, text + length) between
// occurrences of `separator`, from the left, until it returns false. An empty separator
// leaves the whole text as the one piece.
template <class Piece>
void forEachPiece(const char* text, size_t length, const std::string& separator, Piece&& piece) {
    const char* const end = text + length;
    if (separator.empty()) {
        if (length > 0) piece(text, end);
        return;
    }
    const char first = separator[0];
    const size_t width = separator.size();
    const char* start = text;
    // p is where the search goes on, start is where the current piece began; they part when only
    // the separator's first character matches. With separator ", " and text "a,b, c", the comma at
    // 1 moves p to 2 but leaves start at 0, so the pieces are "a,b" and "c".
    for (const char* p = text; p + width <= end;) {
        const char* found = static_cast<const char*>(std::memchr(p, first, static_cast<size_t>(end - p)));
        // A first character too close to the end cannot begin a whole separator. Stopping here
        // keeps the compare inside the text and leaves the rest to the tail call.
        if (!found || found + width > end) break;
        if (separator.compare(0, width, found, width) != 0) {
            p = found + 1;
            continue;
        }
        // Adjacent or leading separators give found == start and no piece, so "1,,2" has two
        // pieces. A false answer also skips the tail.
        if (found > start && !piece(start, found)) return;
        start = p = found + width;
    }
    if (start < end) piece(start, end);
}

}  // namespace

eng::RefPtr<eng::Array> QVAppBaseUtils::stringComponentsSeparatedByString(const std::string& text,
                                                                      const std::string& separator) {
    auto pieces = eng::Array::create();
    forEachPiece(text.data(), text.size(), separator, [&](const char* begin, const char* end) {
        pieces->addObject(eng::String::create(std::string(begin, end)).get());
        return true;
    });
    return pieces;
}

namespace {

std::vector<int> integerPieces(const char* text, size_t length, const std::string& separator, size_t maxCount) {
    std::vector<int> values;
    // The limit is tested after each push, so without this line a limit of zero would still return
    // one number.
    if (maxCount == 0) return values;
    forEachPiece(text, length, separator, [&](const char* begin, const char* end) {
        values.push_back(eng::String::intValueOf(begin, end));
        return values.size() < maxCount;
    });
    return values;
}

}  // namespace

std::vector<int> QVAppBaseUtils::integerComponentsSeparatedByString(const char* text,
                                                                    const std::string& separator,
                                                                    size_t maxCount) {
    // Measured with strlen, the text ends at its first zero byte; the std::string overload goes by
    // size instead.
    return text ? integerPieces(text, std::strlen(text), separator, maxCount) : std::vector<int>();
}

std::vector<int> QVAppBaseUtils::integerComponentsSeparatedByString(const std::string& text,
                                                                    const std::string& separator,
                                                                    size_t maxCount) {
    return integerPieces(text.data(), text.size(), separator, maxCount);
}

std::string QVAppBaseUtils::componentsRejoinedByString(const std::string& text, const std::string& separator) {
    std::string joined;
    // Rejoining only drops surplus separators (",1,,2," becomes "1,2"), so the result never
    // outgrows the text.
    joined.reserve(text.size());
    forEachPiece(text.data(), text.size(), separator, [&](const char* begin, const char* end) {
        if (!joined.empty()) joined += separator;
        joined.append(begin, end);
        return true;
    });
    return joined;
}

eng::RefPtr<eng::Array> QVAppBaseUtils::stringComponentsSeparatedByString(const eng::String* text,
                                                                      const std::string& separator) {
    return stringComponentsSeparatedByString(text ? text->getString() : std::string(), separator);
}

eng::RefPtr<eng::String> QVAppBaseUtils::arrayComponentsJoinedByString(const eng::Array* array,
                                                                   const std::string& separator) {
    std::string joined;
    if (array) {
        const size_t count = array->count();
        for (size_t i = 0; i < count; ++i) {
            eng::Ref* element = array->objectAtIndex(i);
            // Integer objects first: the board's lists are made of them.
            if (const eng::Integer* number = eng::asInteger(element)) {
                // A 32-bit value takes at most 11 characters, as in -2147483648. to_chars writes
                // no terminator, so written.ptr marks the end.
                char digits[16];
                const auto written = std::to_chars(digits, digits + sizeof digits, number->getValue());
                joined.append(digits, written.ptr);
            } else if (auto* text = dynamic_cast<eng::String*>(element)) {
                joined += text->getString();
            }
            // Separators follow positions, not contents: an element that is neither integer nor
            // string leaves an empty place, as in "1,,3", which the splitting functions then drop.
            if (i + 1 < count) joined += separator;
        }
    }
    return eng::String::create(std::move(joined));
}

// --- the family and the puzzle directories ------------------------------------------------

eng::String* QVAppBaseUtils::getFamilyName() {
    if (!familyName) {
        eng::HostValue answer;
        if (!eng::JavaBridge::callStatic(HOST_CLASS, "getFamilyName", "()Ljava/lang/String;", {},
                                         &answer)) {
            // The family name is the usual tag, and it is the very thing missing.
            eng::log(eng::LOG_ERROR, FALLBACK_LOG_TAG, "%s/getFamilyName() not found", HOST_CLASS);
            return nullptr;
        }
        // A method that returned null or threw answers the empty text: no name to keep.
        if (answer.text.empty()) {
            eng::log(eng::LOG_ERROR, FALLBACK_LOG_TAG, "%s/getFamilyName() answered no name", HOST_CLASS);
            return nullptr;
        }
        familyName = eng::String::create(answer.text);
    }
    return familyName.get();
}

// getFamilyName must not log through this method when the host call fails, or the two would call
// each other without end.
std::string QVAppBaseUtils::getLogTag() {
    eng::String* family = getFamilyName();
    return family ? family->getString() : std::string(FALLBACK_LOG_TAG);
}

bool QVAppBaseUtils::isSafePuzzleId(const std::string& id) {
    // The empty identifier and "." would make the puzzles directory itself (".../puzzles//"
    // or ".../puzzles/./.") the puzzle's directory, shared by every puzzle that has no name.
    if (id.empty() || id == ".") return false;
    // A control character (a newline, a tab, an escape) would make a name no listing shows
    // as it is.
    for (const char c : id) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    return id.find('/') == std::string::npos && id.find('\\') == std::string::npos &&
           id.find("..") == std::string::npos;
}

std::string QVAppBaseUtils::withoutLastCharacters(const std::string& text, size_t count) {
    // Characters, not bytes: a UTF-8 character is one lead byte and its continuation bytes
    // (10xxxxxx), and is never cut in two.
    size_t end = text.size();
    size_t dropped = 0;
    // For "aé7" and a count of 2, the first round drops "7"; the second steps over the
    // continuation byte of "é" to its lead byte, leaving "a".
    while (dropped < count && end > 0) {
        --end;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        ++dropped;
    }
    // Fewer characters than that: the whole text.
    return dropped < count ? text : text.substr(0, end);
}

eng::RefPtr<eng::String> QVAppBaseUtils::getDataDir(const std::string& id) {
    // The identifier comes from outside; it must never lead out of its puzzle directory.
    if (!isSafePuzzleId(id)) {
        eng::log(eng::LOG_ERROR, getLogTag().c_str(),
                 "QVAppUtils::getDataDir -> puzzle identifier %s names no directory", id.c_str());
        return eng::String::create("");
    }
    eng::String* family = getFamilyName();
    // The family name is a directory too, and comes from outside as well.
    if (family && !isSafePuzzleId(family->getString())) {
        eng::log(eng::LOG_ERROR, getLogTag().c_str(),
                 "QVAppUtils::getDataDir -> family name %s names no directory", family->getCString());
        return eng::String::create("");
    }
    // The identifier without its last two characters is the parent directory: "fam1234" lies in
    // puzzles/fam12/fam1234. A one-character identifier is its own parent.
    const std::string parent = withoutLastCharacters(id, 2);
    return eng::String::createWithFormat(
        "%s%s/puzzles/%s/%s", eng::FileUtils::getInstance()->getWritablePath().c_str(),
        family ? family->getCString() : "", parent.c_str(), id.c_str());
}

eng::RefPtr<eng::String> QVAppBaseUtils::getDataDir(const eng::String* id) {
    // A null identifier becomes the empty one, which the check refuses, so the result is the empty
    // text.
    return getDataDir(id ? id->getString() : std::string());
}

void QVAppBaseUtils::resetFamilyName() { familyName = nullptr; }

// Gives the byte length that covers the first maxTokens space-separated tokens, and counts the
// further ones in *beyond. "10 20 30 40" with a maximum of 2 gives 5 and a *beyond of 2.
size_t QVAppBaseUtils::leadingTokensLength(const char* text, size_t maxTokens, size_t* beyond) {
    if (beyond) *beyond = 0;
    if (!text) return 0;
    size_t tokens = 0;
    size_t length = 0;
    const char* p = text;
    while (*p) {
        while (*p == ' ') ++p;
        if (!*p) break;
        const char* end = p;
        while (*end && *end != ' ') ++end;
        if (tokens == maxTokens) {
            // With no count wanted, the scan ends at the first surplus token instead of walking
            // the rest of a long text.
            if (!beyond) return length;
            ++*beyond;
        } else {
            ++tokens;
            length = static_cast<size_t>(end - text);
        }
        p = end;
    }
    // Below the maximum the whole text counts, trailing spaces included: "10 20 " gives 6 for a
    // maximum of 5, but 5 for a maximum of 2.
    return tokens < maxTokens ? static_cast<size_t>(p - text) : length;
}

eng::XmlFile::ReadResult QVAppBaseUtils::readOwnDocument(const std::string& path, pugi::xml_document* document,
                                                         const char* what) {
    auto* files = eng::FileUtils::getInstance();
    files->removeStaleTemporaries(path);
    const eng::XmlFile::ReadResult result = eng::XmlFile::read(path, document);
    // Only an unreadable document is logged and put aside; any other outcome reaches the caller
    // just through the returned result.
    if (result.unreadable()) {
        const std::string tag = getLogTag();
        eng::log(eng::LOG_ERROR, tag.c_str(), "%s %s load error. %s", what, path.c_str(), result.reason.c_str());
        const std::string aside = files->keepAside(path);
        if (!aside.empty()) eng::log(eng::LOG_WARN, tag.c_str(), "%s %s kept as %s", what, path.c_str(), aside.c_str());
    }
    return result;
}
