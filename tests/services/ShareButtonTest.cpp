#include "services/ShareButton.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Text.h"
#include "platform/l10n/LocalizationManager.h"
#include "platform/os/ShareSheet.h"
#include "platform/os/ShareToast.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace {

class ShareButtonTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::ofstream(dir.Path() / "languages.json") << R"([{"code": "en", "name": "English"}])";
        std::ofstream(dir.Path() / "en.json") << R"({
            "Twice": "{played} played, {played} again",
            "Stats": "{appName}: {played} games, {winPercantage}% won, streak {currentStreak}/{bestStreak}, of {totalGuesses}",
            "Plain": "No placeholders {here}",
            "App_Name_IOS": "Quillet",
            "Copied_Message": "Copied to the clipboard"})";
        l10n::LocalizationManager::Initialize(dir.Str());
        engine::KeyValueStore::SetInt("games_played", 8);
        engine::KeyValueStore::SetInt("games_won", 6);
        engine::KeyValueStore::SetInt("current_streak", 2);
        engine::KeyValueStore::SetInt("best_streak", 5);
        ShareSheet::SetClipboard([this](const std::string& text) {
            copied.push_back(text);
            return clipboardWorks;
        });
        engine::GameObject* object = engine::GameObject::Create("Share");
        button = object->AddComponent<engine::Button>();
        share = object->AddComponent<ShareButton>();
        Step();
    }
    void TearDown() override {
        ShareSheet::SetClipboard({});
        l10n::LocalizationManager::Reset();
        EngineTest::TearDown();
    }
    std::string TextFor(const std::string& key) {
        share->sharingMessageKey = key;
        return share->GetDefaultText();
    }

    testing_support::TempDir dir;
    engine::Button* button = nullptr;
    ShareButton* share = nullptr;
    std::vector<std::string> copied;
    bool clipboardWorks = true;
};

TEST_F(ShareButtonTest, EveryPlaceholderIsFilledEveryTimeItOccurs) {
    EXPECT_EQ(TextFor("Twice"), "8 played, 8 again");
    EXPECT_EQ(TextFor("Stats"), "Quillet: 8 games, 75% won, streak 2/5, of 6");
    EXPECT_EQ(TextFor("Plain"), "No placeholders {here}");
}

TEST_F(ShareButtonTest, ReplacingNeverLooksIntoTheValueJustPutIn) {
    std::string text = "{x}-{x}";
    ShareButton::ReplaceAll(text, "{x}", "{x}{x}");
    EXPECT_EQ(text, "{x}{x}-{x}{x}");
}

TEST_F(ShareButtonTest, SharingCopiesTheTextAndSaysSo) {
    share->sharingMessageKey = "Twice";
    button->Click();
    ASSERT_EQ(copied, std::vector<std::string>{"8 played, 8 again"});
    ASSERT_NE(ShareToast::Current(), nullptr);
    EXPECT_EQ(ShareToast::Current()->messageText->GetText(), "Copied to the clipboard");
    Step(static_cast<int>((ShareToast::kShownSeconds + ShareToast::kFadeSeconds) * 60) + 2);
    EXPECT_EQ(ShareToast::Current(), nullptr);  // gone by itself

    clipboardWorks = false;
    button->Click();
    EXPECT_EQ(ShareToast::Current(), nullptr);  // nothing claims a copy that did not happen
}

}  // namespace
