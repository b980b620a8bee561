#pragma once
// The host services that need nothing above the engine: the split and join of the documents'
// token lists, the game family's name and the log tag made from it, and the puzzle
// directories. The document records and the model use them from here; QVAppUtils, the host
// services of the application layer, offers them under the same names.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/platform/XmlFile.h"

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

class QVAppBaseUtils {
public:
    QVAppBaseUtils() = delete;

    // The host class that answers the questions of the host services.
    static const char* const HOST_CLASS;
    // The log tag while the host has not told the family name.
    static const char* const FALLBACK_LOG_TAG;

    // --- token lists -------------------------------------------------------------------
    // Splits `text` at every occurrence of `separator` into new string objects; empty pieces
    // (runs of separators, separators at either end, an empty text) give nothing.
    static eng::RefPtr<eng::Array> stringComponentsSeparatedByString(const std::string& text,
                                                                     const std::string& separator);
    static eng::RefPtr<eng::Array> stringComponentsSeparatedByString(const eng::String* text,
                                                                     const std::string& separator);
    // The same pieces read straight as integers, each as a string object's integer
    // conversion reads it (0 for a piece that is no number), without making the objects. At
    // most `maxCount` pieces are read; the rest of the text is left.
    static std::vector<int> integerComponentsSeparatedByString(const char* text, const std::string& separator,
                                                               size_t maxCount = SIZE_MAX);
    static std::vector<int> integerComponentsSeparatedByString(const std::string& text,
                                                               const std::string& separator,
                                                               size_t maxCount = SIZE_MAX);
    // The pieces joined again with `separator` between them: what splitting `text` and
    // joining the string objects gives, without making them.
    static std::string componentsRejoinedByString(const std::string& text, const std::string& separator);
    // Joins string objects (their text) and integer objects (decimal) with `separator`
    // between them. A null or empty array gives the empty text.
    static eng::RefPtr<eng::String> arrayComponentsJoinedByString(const eng::Array* array,
                                                                  const std::string& separator);
    // The length of the start of `text` that holds its first `maxTokens` space-separated
    // tokens (the whole text when it has no more); `beyond`, when given, receives how many
    // tokens follow. Lets a reader split no more of a list than a board can use, without
    // making anything of the rest.
    static size_t leadingTokensLength(const char* text, size_t maxTokens, size_t* beyond);

    // --- the family and the puzzle directories ---------------------------------------
    // Asked from the host once and kept for the life of the process; null (and asked again
    // next time) while the host's method cannot be found or answers no name (null, a throw).
    static eng::String* getFamilyName();
    // The tag of every log line of the core: the family name, or FALLBACK_LOG_TAG while it
    // is unknown.
    static std::string getLogTag();
    // The directory of puzzle `id`: writable path + family + "/puzzles/" + `id` without its
    // last two characters + "/" + `id`. An identifier holding "/", "\", ".." or a NUL, and
    // the identifiers "" and ".", name no directory: the result is the empty text and an error
    // is logged.
    static eng::RefPtr<eng::String> getDataDir(const std::string& id);
    static eng::RefPtr<eng::String> getDataDir(const eng::String* id);
    // True when `id` can be used as a directory name under the puzzles directory: not empty,
    // not ".", and without "/", "\\", "..", NUL or another control character.
    static bool isSafePuzzleId(const std::string& id);
    // Reads a document the core writes itself (the save, the history). Temporaries that a
    // killed write left beside it go first. One that exists but cannot be read is kept
    // aside, so the next write does not replace what the player had, with the error line
    // "<what> <path> load error. <reason>" and then "<what> <path> kept as <copy>".
    static eng::XmlFile::ReadResult readOwnDocument(const std::string& path, pugi::xml_document* document,
                                                    const char* what);
    // `text` without its last `count` characters (UTF-8), or the whole text when it has fewer.
    static std::string withoutLastCharacters(const std::string& text, size_t count);

protected:
    // Forgets the family name, so that a newly attached host is asked again.
    static void resetFamilyName();

private:
    static eng::RefPtr<eng::String> familyName;
};
