/*
 * Turns coloured text runs into lines of positioned pieces, taking every width from the caller's
 * measure function. LayoutText has Tokenize cut the runs into words, spaces and forced breaks,
 * then feeds these in order to one Builder. The Builder keeps the last line of its block open,
 * with x_ as that line's end, until Break or Finish trims and closes it.
 */
#include "platform/sdl/TextLayout.h"

#include <algorithm>

namespace sdl {
namespace {

struct Token {
    std::string text;
    std::optional<engine::Color> color;
    enum class Kind { kWord, kSpace, kBreak } kind = Kind::kWord;
};

// Tokens do not cross runs, so each has one colour. "a  b\n" gives the word "a", one space token
// holding both spaces, the word "b" and a break.
std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (const TextRun& run : runs) {
        size_t i = 0;
        const std::string& s = run.text;
        while (i < s.size()) {
            if (s[i] == '\n') {
                tokens.push_back({"", run.color, Token::Kind::kBreak});
                ++i;
                continue;
            }
            const bool space = s[i] == ' ';
            size_t j = i;
            while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) {
                ++j;
            }
            tokens.push_back({s.substr(i, j - i), run.color, space ? Token::Kind::kSpace : Token::Kind::kWord});
            i = j;
        }
    }
    return tokens;
}

// Length in bytes of the UTF-8 character that starts with `lead`: 0xC3 gives 2. A stray
// continuation byte counts as 1, so SplitWord moves on whatever the input.
size_t CodePointLength(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    return lead >= 0xC0 ? 2 : 1;
}

class Builder {
public:
    // The block starts with one line because the other methods take lines.back() unchecked.
    // `measure` is held by reference and has to outlive the Builder.
    Builder(float maxWidth, const MeasureText& measure) : maxWidth_(maxWidth), measure_(measure) { block_.lines.emplace_back(); }

    void Word(const Token& t) {
        // A line must hold a word before it can wrap here; a break after leading spaces alone
        // would leave an empty line behind.
        if (Wraps() && EndWith(t.text, t.color) > maxWidth_ && hasWord_) {
            Break();
        }
        if (Wraps() && measure_(t.text) > maxWidth_) {
            SplitWord(t);
            return;
        }
        Place(t.text, t.color);
        hasWord_ = true;
    }

    void Space(const Token& t) {
        if (wrapped_ && x_ == 0.0f) {
            return;  // no leading spaces on a wrapped line
        }
        // Spaces may run past maxWidth_: the next word then wraps, and Break trims them off.
        Place(t.text, t.color);
    }

    void Break(bool forced = false) {
        TrimTrailingSpace();
        block_.lines.emplace_back();
        x_ = 0.0f;
        hasWord_ = false;
        wrapped_ = !forced;
    }

    TextBlock Finish() {
        TrimTrailingSpace();
        for (const TextLine& line : block_.lines) {
            block_.width = std::max(block_.width, line.width);
        }
        return std::move(block_);
    }

private:
    bool Wraps() const { return maxWidth_ > 0.0f; }

    bool Joins(const std::optional<engine::Color>& color) const {
        const TextLine& line = block_.lines.back();
        return !line.pieces.empty() && line.pieces.back().color == color;
    }

    // Where the line would end with `text` added. A piece is drawn as one string, so it is
    // measured as one: the sum of its words' widths falls short of the drawn line.
    float EndWith(const std::string& text, const std::optional<engine::Color>& color) const {
        if (Joins(color)) {
            const LinePiece& last = block_.lines.back().pieces.back();
            return last.x + measure_(last.text + text);
        }
        return x_ + measure_(text);
    }

    void Place(const std::string& text, const std::optional<engine::Color>& color) {
        TextLine& line = block_.lines.back();
        if (Joins(color)) {
            LinePiece& last = line.pieces.back();
            last.text += text;
            last.width = measure_(last.text);
        } else {
            line.pieces.push_back({text, color, x_, measure_(text)});
        }
        x_ = line.pieces.back().x + line.pieces.back().width;
        line.width = x_;
    }

    // Letters go on while they fit; the rest moves to the next line.
    void SplitWord(const Token& t) {
        size_t at = 0;
        while (at < t.text.size()) {
            std::string part;
            while (at < t.text.size()) {
                const size_t n = CodePointLength(static_cast<unsigned char>(t.text[at]));
                const std::string next = part + t.text.substr(at, n);
                // The exception lets one letter onto an empty line even if it is too wide; without
                // it the loop would add lines for ever. With letters 10 wide and maxWidth_ 35,
                // "abcdefg" becomes "abc", "def" and "g".
                if (EndWith(next, t.color) > maxWidth_ && !(part.empty() && x_ == 0.0f)) {
                    break;
                }
                part = next;
                at += n;
            }
            if (!part.empty()) {
                Place(part, t.color);
                hasWord_ = true;
            }
            if (at < t.text.size()) {
                Break();
            }
        }
        block_.brokeWords = true;
    }

    // Spaces at the end of a line would only push aligned text off centre.
    void TrimTrailingSpace() {
        TextLine& line = block_.lines.back();
        while (!line.pieces.empty()) {
            LinePiece& last = line.pieces.back();
            const size_t keep = last.text.find_last_not_of(' ');
            // A piece of nothing but spaces goes altogether, and the one before it is looked at
            // next, as it may end in spaces of another colour.
            if (keep == std::string::npos) {
                line.pieces.pop_back();
                continue;
            }
            if (keep + 1 < last.text.size()) {
                last.text.resize(keep + 1);
                last.width = measure_(last.text);
            }
            break;
        }
        // x_ is not brought up to date here: Break resets it right after, and Finish places
        // nothing more.
        line.width = line.pieces.empty() ? 0.0f : line.pieces.back().x + line.pieces.back().width;
    }

    float maxWidth_;
    const MeasureText& measure_;
    TextBlock block_;
    float x_ = 0.0f;
    bool hasWord_ = false;
    bool wrapped_ = false;
};

}  // namespace

// No runs at all still give one empty line of zero width, and a closing "\n" leaves an empty line
// at the end.
TextBlock LayoutText(const std::vector<TextRun>& runs, float maxWidth, const MeasureText& measure) {
    Builder builder(maxWidth, measure);
    for (const Token& t : Tokenize(runs)) {
        switch (t.kind) {
        case Token::Kind::kBreak:
            builder.Break(true);
            break;
        case Token::Kind::kSpace:
            builder.Space(t);
            break;
        case Token::Kind::kWord:
            builder.Word(t);
            break;
        }
    }
    return builder.Finish();
}

}  // namespace sdl
