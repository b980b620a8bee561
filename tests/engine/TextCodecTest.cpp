// Texts crossing to and from the Java host: standard UTF-8 through UTF-16, whole characters
// outside the Basic Multilingual Plane, and malformed input replaced, never dropped silently.
#include <gtest/gtest.h>

#include "engine/platform/TextCodec.h"

namespace {

struct RoundTrip {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

TEST(TextCodecTest, WellFormedTextsConvertBothWaysUnchanged) {
    const RoundTrip cases[] = {
        {"empty", "", u""},
        {"ascii", "Navora 10x10", u"Navora 10x10"},
        {"two-byte", "h\xc3\xa9llo", u"h\u00e9llo"},
        {"three-byte", "\xe2\x82\xac 5", u"\u20ac 5"},
        // U+1F600 is outside the BMP: four bytes, one surrogate pair.
        {"emoji", "a\xf0\x9f\x98\x80" "b", u"a\U0001F600b"},
        {"largest", "\xf4\x8f\xbf\xbf", u"\U0010FFFF"},
        {"embedded NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const RoundTrip& c : cases) {
        EXPECT_EQ(eng::utf8ToUtf16(c.utf8), c.utf16) << c.name;
        EXPECT_EQ(eng::utf16ToUtf8(c.utf16), c.utf8) << c.name;
    }
    EXPECT_EQ(eng::utf8ToUtf16("a\xf0\x9f\x98\x80").size(), 3u) << "one pair, not four units";
}

TEST(TextCodecTest, MalformedUtf8BecomesReplacementCharacters) {
    const std::u16string r = u"\uFFFD";
    const struct {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"lone continuation", "a\x80z", u"a" + r + u"z"},
        {"truncated sequence", "a\xe2\x82", u"a" + r + r},
        {"overlong slash", "\xc0\xaf", r + r},
        // What the VM's modified UTF-8 makes of U+1F600: two encoded surrogate halves.
        {"encoded surrogates", "\xed\xa0\xbd\xed\xb8\x80", r + r + r + r + r + r},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", r + r + r + r},
        {"bad lead", "\xff" "a", r + u"a"},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::utf8ToUtf16(c.utf8), c.utf16) << c.name;
}

// The decoder the font rasteriser and the desktop host share: whole characters, and a
// malformed byte replaced and consumed alone, so the text after it is read as it is.
TEST(TextCodecTest, CodePointsOfUtf8) {
    const char32_t r = eng::kReplacementCharacter;
    EXPECT_EQ(eng::utf8ToCodePoints("h\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"), (std::u32string{U'h', 0xE9, 0x20AC, 0x1F600}));
    EXPECT_EQ(eng::utf8ToCodePoints("a\xe2\x82"), (std::u32string{U'a', r, r}));
    EXPECT_EQ(eng::utf8ToCodePoints("\xc0\xafz"), (std::u32string{r, r, U'z'}));
    EXPECT_EQ(eng::utf8ToCodePoints("\xed\xa0\xbd" "b"), (std::u32string{r, r, r, U'b'}));
    EXPECT_EQ(eng::utf8ToCodePoints(""), std::u32string());
    const std::string text = "\xe2\x82\xac\x80!";
    size_t i = 0;
    EXPECT_EQ(eng::decodeUtf8At(text, &i), U'\u20ac');
    EXPECT_EQ(i, 3u);
    EXPECT_EQ(eng::decodeUtf8At(text, &i), r);
    EXPECT_EQ(i, 4u);
    EXPECT_EQ(eng::decodeUtf8At(text, &i), U'!');
    EXPECT_EQ(i, 5u);
}

TEST(TextCodecTest, UnpairedSurrogatesBecomeReplacementCharacters) {
    const std::string r = "\xef\xbf\xbd";
    const char16_t highAlone[] = {u'a', 0xD83D, u'b'};
    const char16_t lowAlone[] = {0xDE00, u'b'};
    const char16_t highAtEnd[] = {u'a', 0xD83D};
    const char16_t reversed[] = {0xDE00, 0xD83D};
    EXPECT_EQ(eng::utf16ToUtf8(highAlone, 3), "a" + r + "b");
    EXPECT_EQ(eng::utf16ToUtf8(lowAlone, 2), r + "b");
    EXPECT_EQ(eng::utf16ToUtf8(highAtEnd, 2), "a" + r);
    EXPECT_EQ(eng::utf16ToUtf8(reversed, 2), r + r);
    EXPECT_EQ(eng::utf16ToUtf8(nullptr, 4), "");
}

}  // namespace

// A JSON string literal of any bytes is valid JSON: the characters JSON reserves escaped, the
// other text kept as it is, and a byte that starts no character replaced.
TEST(TextCodecTest, JsonQuotedTextIsValidJsonForAnyBytes) {
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"", "\"\""},
        {"row 1, column 2", "\"row 1, column 2\""},
        {"say \"hi\" \\ there", "\"say \\\"hi\\\" \\\\ there\""},
        {"a\nb\rc\td", "\"a\\nb\\rc\\td\""},
        {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
        {std::string("nul\0here", 8), "\"nul\\u0000here\""},
        {"Ω € \xF0\x9F\x9A\xA2", "\"Ω € \xF0\x9F\x9A\xA2\""},
        {"cut \xE2\x82", "\"cut \xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"overlong \xC0\xAF", "\"overlong \xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eng::jsonQuoted(c.text), c.quoted) << c.text;
    }
}
