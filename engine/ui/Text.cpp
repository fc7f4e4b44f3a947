/*
 * A label's text is cut into runs by a single scan from one '<' to the next. At each one a fresh
 * TagReader tries to read a whole sprite tag; success closes the plain stretch before it and adds
 * a sprite run, while failure leaves the '<' inside that stretch. Text keeps the string and its
 * runs in step by parsing whenever SetText brings a different string.
 */
#include "engine/ui/Text.h"

#include <cctype>
#include <optional>
#include <utility>

namespace engine {
namespace {

// A sprite tag found at the start of a text: the sprite's name and how many characters it spans.
struct SpriteTag {
    std::string name;
    std::size_t length = 0;
};

// Reads `<sprite name=...>` at the very start of its text, allowing spaces where a writer may put
// them; letter case in the tag's words does not matter.
class TagReader {
public:
    explicit TagReader(std::string_view text) : text_(text) {}

    std::optional<SpriteTag> Read() {
        if (!Word("<sprite"))
            return std::nullopt;
        if (!SkipSpaces() || !Word("name"))
            return std::nullopt;
        SkipSpaces();
        if (!Word("="))
            return std::nullopt;
        SkipSpaces();
        std::string name = Value();
        SkipSpaces();
        // An empty name covers a missing value, empty quotes and a quote left open, so Value needs
        // no separate way to report failure.
        if (name.empty() || !Word(">"))
            return std::nullopt;
        // The reader began at the '<', so at_ is now the tag's full length: 20 for `<sprite
        // name="Coin">`.
        return SpriteTag{std::move(name), at_};
    }

private:
    // Only the text is lowered, so `word` must be given in lower case. A mismatch leaves at_ where
    // it was.
    bool Word(std::string_view word) {
        if (text_.size() - at_ < word.size())
            return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(text_[at_ + i])) != word[i])
                return false;
        }
        at_ += word.size();
        return true;
    }

    // True if at least one space was skipped.
    bool SkipSpaces() {
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] == ' ')
            ++at_;
        return at_ > start;
    }

    std::string Value() {
        if (at_ < text_.size() && (text_[at_] == '"' || text_[at_] == '\'')) {
            const char quote = text_[at_];
            const std::size_t close = text_.find(quote, at_ + 1);
            if (close == std::string_view::npos)
                return {};
            // Inside quotes a name may hold spaces and '>', which would end an unquoted one.
            std::string value(text_.substr(at_ + 1, close - at_ - 1));
            at_ = close + 1;
            return value;
        }
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] != '>' && text_[at_] != ' ')
            ++at_;
        return std::string(text_.substr(start, at_ - start));
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

void AppendCharacters(std::vector<TextRun>& runs, std::string_view characters) {
    // Neighbouring tags, or a tag at either end of the text, leave an empty stretch that must not
    // become a run.
    if (characters.empty())
        return;
    if (!runs.empty() && runs.back().kind == TextRun::Kind::Characters) {
        runs.back().value += characters;
    } else {
        runs.push_back({TextRun::Kind::Characters, std::string(characters)});
    }
}

}  // namespace

std::vector<TextRun> ParseTextRuns(std::string_view text) {
    std::vector<TextRun> runs;
    std::size_t plainStart = 0;
    std::size_t at = text.find('<');
    while (at != std::string_view::npos) {
        if (std::optional<SpriteTag> tag = TagReader(text.substr(at)).Read()) {
            AppendCharacters(runs, text.substr(plainStart, at - plainStart));
            runs.push_back({TextRun::Kind::Sprite, std::move(tag->name)});
            plainStart = at + tag->length;
            at = text.find('<', plainStart);
        } else {
            // plainStart stays put, so the refused '<' is kept as text. Searching from the next
            // character still finds the tag in `<<sprite name=Coin>`.
            at = text.find('<', at + 1);
        }
    }
    AppendCharacters(runs, text.substr(plainStart));
    return runs;
}

void Text::SetText(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    runs_ = ParseTextRuns(text_);
}

}  // namespace engine
