// The password and window-settings dialog: the close-to-tray switch, the old-password checks,
// the new-password checks and their messages in each language.
#include "shell/form_password.h"

#include <gtest/gtest.h>

#include "model/controls/password_dialog_controls.h"
#include "texts/shell_texts.h"
#include "shell/settings_dir.h"

namespace vixa {
namespace {

class FormPasswordTest : public testing::SettingsDirTest {
 protected:
  void SetUp() override {
    SettingsDirTest::SetUp();
    Open(iniPath_);
  }
  // Form and store are dropped before the settings they were built on are replaced. The model is
  // rebuilt as well, so captions, check states and queued messages from before are gone. Calling
  // this again on the same file is how tests imitate a restart.
  void Open(const std::string& path) {
    form_.reset();
    store_.reset();
    settings_ = std::make_unique<AppSettings>(path, 4);
    store_ = std::make_unique<PasswordStore>(*settings_);
    store_->LoadAtStartUp();
    model_ = UiModel{ctl::kPasswordDialog};
    form_ = std::make_unique<TFormPassword>(model_, *store_, *settings_, language_);
  }
  // Only the three captions change here. Nothing happens until a button click reads them.
  void Enter(const std::string& oldPw, const std::string& newPw, const std::string& again) {
    model_[ctl::password_dialog::EditPasswordOld].caption = oldPw;
    model_[ctl::password_dialog::EditPasswordNew].caption = newPw;
    model_[ctl::password_dialog::EditPasswordAgain].caption = again;
  }
  // Drains the model's queue, so each check sees only what the last click produced. A bare call,
  // as at 597 and 614, throws away a success message before the next step.
  std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (auto& m : model_.TakeMessages()) out.push_back(m.text);
    return out;
  }
  // The list a single click should leave: one message in the given language.
  static std::vector<std::string> One(const LocalText& t, int lang = kLangEn) {
    return {t.Str(lang)};
  }

  // Passed to the dialog at Open. TextsFollowTheLanguage changes it without reopening and still
  // expects the new language, so the dialog reads this value at each use.
  int language_ = kLangEn;
  UiModel model_{ctl::kPasswordDialog};
  std::unique_ptr<AppSettings> settings_;
  std::unique_ptr<PasswordStore> store_;
  std::unique_ptr<TFormPassword> form_;
};

TEST_F(FormPasswordTest, ShowTicksTheTraySwitchFromTheSettings) {
  EXPECT_FALSE(form_->Visible());
  form_->ShowModal();
  EXPECT_TRUE(form_->Visible());
  EXPECT_TRUE(model_.Get(ctl::password_dialog::CheckBoxExitSet).checked);  // default: close to tray
  // The switch is cleared in the settings after the dialog was shown once. The next show must
  // reflect it, so the box is filled at every show, not at construction.
  form_->Close();
  ASSERT_TRUE(settings_->SetExitToPallet(false));
  form_->ShowModal();
  EXPECT_FALSE(model_.Get(ctl::password_dialog::CheckBoxExitSet).checked);
}

TEST_F(FormPasswordTest, WinSetStoresTheSwitchAndSaysSetOk) {
  form_->ShowModal();
  model_[ctl::password_dialog::CheckBoxExitSet].checked = false;
  form_->ButtonWinSetClick();
  EXPECT_EQ(Messages(), One(ShellMessages[kMsgSetOk]));
  EXPECT_TRUE(settings_->HasExitToPallet());
  // A second AppSettings reading the same file shows the value reached the file, not just the
  // in-memory object.
  EXPECT_FALSE(AppSettings(iniPath_, 4).ExitToPallet());
  EXPECT_TRUE(form_->Visible());  // the dialog stays open
  model_[ctl::password_dialog::CheckBoxExitSet].checked = true;
  form_->ButtonWinSetClick();
  EXPECT_TRUE(AppSettings(iniPath_, 4).ExitToPallet());
}

TEST_F(FormPasswordTest, WrongOldPasswordIsRefusedAndTheEntriesStay) {
  form_->ShowModal();
  // Besides empty and plainly wrong text: the default password with a character appended, and the
  // other accepted password with its last digit dropped. So the whole text must match, not a
  // prefix.
  for (const char* wrong : {"", "wrong", "70418362x", "5173926480"}) {
    Enter(wrong, "new", "new");
    form_->ButtonPasswordSetClick();
    EXPECT_EQ(Messages(), One(ShellMessages[kMsgOldPasswordError])) << wrong;
    EXPECT_EQ(model_.Get(ctl::password_dialog::EditPasswordOld).caption, wrong);
    EXPECT_EQ(model_.Get(ctl::password_dialog::EditPasswordNew).caption, "new");
    EXPECT_TRUE(form_->Visible());
  }
  // Four refusals leave the default in place and do not create the settings file.
  EXPECT_EQ(store_->UserPassword(), "70418362");
  EXPECT_FALSE(std::filesystem::exists(iniPath_));
}

TEST_F(FormPasswordTest, BadNewPasswordsAreRefused) {
  form_->ShowModal();
  // Refused pairs: both empty, entries that differ, one side empty, a difference in case only, and
  // a character the settings file cannot store.
  const std::pair<const char*, const char*> bad[] = {
      {"", ""}, {"abc", "abd"}, {"abc", ""}, {"", "abc"}, {"abc", "ABC"},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // the settings file cannot hold it
  };
  for (const auto& [newPw, again] : bad) {
    Enter("70418362", newPw, again);
    form_->ButtonPasswordSetClick();
    EXPECT_EQ(Messages(), One(ShellMessages[kMsgCheckNewPassword])) << newPw << "/" << again;
    EXPECT_EQ(model_.Get(ctl::password_dialog::EditPasswordNew).caption, newPw);
    EXPECT_TRUE(form_->Visible());
  }
  EXPECT_EQ(store_->UserPassword(), "70418362");
}

TEST_F(FormPasswordTest, GoodChangeStoresSaysSetOkClosesAndClearsTheEntries) {
  form_->ShowModal();
  // Mixed ASCII and multibyte characters must be stored and compared intact.
  Enter("70418362", "n3w密码", "n3w密码");
  form_->ButtonPasswordSetClick();
  EXPECT_EQ(Messages(), One(ShellMessages[kMsgSetOk]));
  EXPECT_FALSE(form_->Visible());
  EXPECT_TRUE(store_->UserPasswordMatches("n3w密码"));
  for (const char* e :
       {ctl::password_dialog::EditPasswordOld, ctl::password_dialog::EditPasswordNew,
        ctl::password_dialog::EditPasswordAgain}) {
    EXPECT_EQ(model_.Get(e).caption, "") << e;
  }
  // Rebuilding from the file proves the change persisted and that the default no longer matches.
  Open(iniPath_);  // next start
  EXPECT_TRUE(store_->UserPasswordMatches("n3w密码"));
  EXPECT_FALSE(store_->UserPasswordMatches("70418362"));
}

TEST_F(FormPasswordTest, ConfirmationsInformAndRefusalsWarn) {
  struct Case {
    const char* oldPw;
    const char* newPw;
    const char* again;
    MessageKind kind;
  };
  const Case cases[] = {
      {"wrong", "abc", "abc", MessageKind::Warning},         // old password refused
      {"70418362", "abc", "abd", MessageKind::Warning},      // entries differ
      {"70418362", "abc", "abc", MessageKind::Information},  // stored
  };
  for (const Case& c : cases) {
    form_->ShowModal();
    Enter(c.oldPw, c.newPw, c.again);
    form_->ButtonPasswordSetClick();
    const auto messages = model_.TakeMessages();
    ASSERT_EQ(messages.size(), 1u) << c.oldPw << "/" << c.newPw << "/" << c.again;
    EXPECT_EQ(messages[0].kind, c.kind) << c.oldPw << "/" << c.newPw << "/" << c.again;
    // A fresh dialog per case keeps one case's outcome from affecting the next. That outcome can
    // be a closed dialog or a changed password.
    Open(iniPath_);  // a fresh dialog for the next case
  }
  form_->ShowModal();
  form_->ButtonWinSetClick();
  const auto winSet = model_.TakeMessages();
  ASSERT_EQ(winSet.size(), 1u);
  EXPECT_EQ(winSet[0].kind, MessageKind::Information);
}

TEST_F(FormPasswordTest, UniversalPasswordIsAcceptedAsOldEvenAfterAChange) {
  form_->ShowModal();
  Enter("70418362", "first", "first");
  form_->ButtonPasswordSetClick();
  ASSERT_TRUE(store_->UserPasswordMatches("first"));
  Messages();

  form_->ShowModal();
  // After the first change only the stored password and the second accepted one work as the old
  // entry.
  Enter("70418362", "second", "second");  // the old default no longer works
  form_->ButtonPasswordSetClick();
  EXPECT_EQ(Messages(), One(ShellMessages[kMsgOldPasswordError]));

  // This one is still taken as the old password after the user password has changed.
  Enter("51739264805", "second", "second");
  form_->ButtonPasswordSetClick();
  EXPECT_EQ(Messages(), One(ShellMessages[kMsgSetOk]));
  EXPECT_TRUE(store_->UserPasswordMatches("second"));
}

TEST_F(FormPasswordTest, OldPasswordComparisonIsCaseSensitive) {
  form_->ShowModal();
  Enter("70418362", "Case", "Case");
  form_->ButtonPasswordSetClick();
  Messages();
  form_->ShowModal();
  // Differs from the stored "Case" only in its first letter, and is refused.
  Enter("case", "x", "x");
  form_->ButtonPasswordSetClick();
  EXPECT_EQ(Messages(), One(ShellMessages[kMsgOldPasswordError]));
}

TEST_F(FormPasswordTest, UnwritableSettingsFileIsReportedNotSetOk) {
  // The folder in this path does not exist, so every save fails. The password must stay unchanged
  // and the dialog open.
  Open((dir_ / "missing folder" / "VIXA.ini").string());
  form_->ShowModal();
  Enter("70418362", "new", "new");
  form_->ButtonPasswordSetClick();
  EXPECT_EQ(Messages(), One(SettingsNotSavedText));
  EXPECT_EQ(store_->UserPassword(), "70418362");
  EXPECT_TRUE(form_->Visible());
  // The window switch reports the same failure instead of the success message.
  form_->ButtonWinSetClick();
  EXPECT_EQ(Messages(), One(SettingsNotSavedText));
}

TEST_F(FormPasswordTest, TextsFollowTheLanguage) {
  // Captions are re-applied on each ShowModal. A refusal after the switch is worded in the new
  // language too.
  for (int lang : {kLangCn, kLangEn, kLangCht}) {
    language_ = lang;
    form_->ShowModal();
    EXPECT_EQ(model_.Get(ctl::password_dialog::FormPassword).caption,
              PasswordDialogCaption.Str(lang));
    EXPECT_EQ(model_.Get(ctl::password_dialog::GroupBox1).caption,
              PasswordDialogTexts[3].text.Str(lang));
    EXPECT_EQ(model_.Get(ctl::password_dialog::Label2).caption, PasswordEntryLabels[1].Str(lang));
    Enter("bad", "x", "x");
    form_->ButtonPasswordSetClick();
    EXPECT_EQ(Messages(), One(ShellMessages[kMsgOldPasswordError], lang));
  }
  // The literal strings pin the Chinese message texts, so an accidental edit to the text table
  // fails here.
  language_ = kLangCn;
  EXPECT_EQ(ShellMessages[kMsgOldPasswordError].Str(kLangCn), "旧密码错误");
  // An empty new password with matching entries is refused, giving the check-new-password message.
  Enter("70418362", "", "");
  form_->ButtonPasswordSetClick();
  EXPECT_EQ(Messages(), std::vector<std::string>{"请检查输入的新密码"});
  Enter("70418362", "ok", "ok");
  form_->ButtonPasswordSetClick();
  EXPECT_EQ(Messages(), std::vector<std::string>{"设置成功"});
}

}  // namespace
}  // namespace vixa
