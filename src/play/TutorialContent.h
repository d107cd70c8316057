#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "play/TutorialManager.h"

// The tutorials as the game ships them (assets/tutorial/tutorials.json): the steps of each
// level's tutorial, the animations each step plays (by kind and target, for the scene to
// resolve), the letter-colour step numbers, the banner height and, per language, the guesses the
// first level suggests for its word.
struct TutorialContent {
    static constexpr const char* ASSET_PATH = "tutorial/tutorials.json";

    // One animation of a step: "pulse" (ScaleAnim) or "pointer" (the hand), on a named target.
    struct AnimSpec {
        std::string kind;
        std::string target;
        bool operator==(const AnimSpec&) const = default;
    };
    // A level's tutorial; stepAnims[i] are the animations of group.data[i].
    struct Level {
        TutorialManager::TutorialDataGroup group;
        std::vector<std::vector<AnimSpec>> stepAnims;
    };
    // The guesses suggested on the first level, for the word they were chosen for.
    struct SuggestedGuesses {
        std::string languageCode;
        std::string word;
        std::vector<std::string> guesses;
    };

    float overlayMessageHeight = 0.0f;
    int grayColorStep = -1;
    int yellowColorStep = -1;
    int greenColorStep = -1;
    std::vector<Level> levels;
    std::vector<SuggestedGuesses> suggestedGuesses;

    // The shipped content; none (logged) when the file is missing or malformed.
    static std::optional<TutorialContent> Load();
    // Content from JSON text; none when malformed, with the reason in `error` when given.
    static std::optional<TutorialContent> FromJson(std::string_view text, std::string* error = nullptr);

    // The suggestions listed for a language, or null.
    const SuggestedGuesses* FindSuggestedGuesses(std::string_view languageCode) const;
    // The guesses the first level suggests for `word` (lower case, folded as it is scored): the
    // listed ones when they were chosen for this word; otherwise two picked from `candidates`
    // (typeable words, in order): one that shows both green and yellow letters, then one that
    // keeps those green letters in place and shows green and gray only. Fewer when none fits.
    std::vector<std::string> GuessesFor(std::string_view languageCode, const std::string& word,
                                        const std::vector<std::string>& candidates) const;
};
