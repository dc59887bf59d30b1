// The access-code panels of the settings pages: which codes open which panel in which branding
// variant, the page codes kept scrambled in the settings file, and the panel flow on the model
// (a wrong code keeps the panel and its text, a right code hides it for the rest of the run).
#include "shell/settings_access.h"

#include <gtest/gtest.h>

#include "model/controls/calibration_controls.h"
#include "model/controls/control_controls.h"
#include "settings/calibration.h"
#include "model/controls/main_window_controls.h"
#include "model/controls/settings_controls.h"
#include "shell/settings_dir.h"
#include "texts/branding.h"

namespace vixa {
namespace {

using testing::SettingsDirTest;

// The user, service and page codes handed straight to AccessCodeOpens; kPage is the same text as
// the rated page's shipped code checked further down.
constexpr std::string_view kUser = "70418362";
constexpr std::string_view kService = "51739264805";
constexpr std::string_view kPage = "Xm27pRk4";

// One row: the panel tried, whether the branding variant uses fixed page codes, the typed entry
// and whether the panel should open.
struct OpenCase {
  AccessPanel panel;
  bool fixedCodes;
  std::string_view entry;
  bool opens;
};

TEST(AccessCodeOpensTest, TakesTheCodesOfEachPanelAndVariant) {
  using P = AccessPanel;
  const OpenCase cases[] = {
      // Usual variants: user or service password on both panels, the page code nowhere.
      {P::RatedSettings, false, kUser, true},
      {P::RatedSettings, false, kService, true},
      {P::RatedSettings, false, kPage, false},
      {P::UserService, false, kUser, true},
      {P::UserService, false, kService, true},
      {P::UserService, false, kPage, false},
      // Fixed-code variant: the rated page takes its page code instead of the user password.
      {P::RatedSettings, true, kUser, false},
      {P::RatedSettings, true, kPage, true},
      {P::RatedSettings, true, kService, true},
      {P::UserService, true, kUser, true},
      {P::UserService, true, kPage, false},
      {P::UserService, true, kService, true},
      // The remote control panel follows the rated-settings panel's rules with its own code.
      {P::RemoteControl, false, kUser, true},
      {P::RemoteControl, false, kService, true},
      {P::RemoteControl, false, kPage, false},
      {P::RemoteControl, true, kUser, false},
      {P::RemoteControl, true, kPage, true},
      {P::RemoteControl, true, kService, true},
      {P::RemoteControl, true, "", false},
      // Exact comparison: no trimming, no case folding, no prefix, never an empty entry.
      {P::RatedSettings, false, "", false},
      {P::RatedSettings, true, "", false},
      {P::UserService, false, " 70418362", false},
      {P::UserService, false, "7041836", false},
      {P::RatedSettings, true, "xm27prk4", false},
      {P::RatedSettings, false, "51739264805 ", false},
  };
  for (const OpenCase& c : cases) {
    // AccessCodeOpens reads no settings: it decides from the panel, the entry, the fixed-codes
    // flag and the three codes passed in, so this table can cover each panel and variant.
    EXPECT_EQ(AccessCodeOpens(c.panel, c.entry, c.fixedCodes, kUser, kService, kPage), c.opens)
        << "panel " << static_cast<int>(c.panel) << " fixed " << c.fixedCodes << " entry '"
        << c.entry << "'";
  }
}

// With every code empty, an empty entry would equal each of them, yet nothing opens, so an empty
// entry is refused before any comparison.
TEST(AccessCodeOpensTest, AnEmptyPasswordSettingOpensNothingWithAnEmptyEntry) {
  EXPECT_FALSE(AccessCodeOpens(AccessPanel::UserService, "", false, "", "", ""));
  EXPECT_FALSE(AccessCodeOpens(AccessPanel::RatedSettings, "", true, "", "", ""));
}

class SettingsAccessTest : public SettingsDirTest {
 protected:
  // One start of the program. Members are built in declaration order, so the settings exist before
  // the password store that reads them, and the access object comes last, after everything it is
  // handed; the body then loads the passwords.
  struct Run {
    explicit Run(const std::string& ini, int customer)
        : settings(ini, customer), customerIndex(customer) {
      passwords.LoadAtStartUp();
    }
    UiModel ui{ctl::kMainWindow};
    AppSettings settings;
    PasswordStore passwords{settings};
    int customerIndex;
    // A test changes this member after construction and then calls TextInit, so the access object
    // sees its current value.
    int language = kLangEn;
    SettingsAccess access{ui, passwords, settings, customerIndex, language};
  };

  // Types a code into an entry as a user would; the panel's OK handler reads the caption.
  static void Enter(Run& r, const char* edit, std::string_view code) {
    r.ui[edit].caption = std::string(code);
  }
};

TEST_F(SettingsAccessTest, WrongCodeIsClearedAndSaidRightCodeOpensItForTheRun) {
  Run r(iniPath_, kStartCustomerIndex);
  ASSERT_TRUE(r.ui.Get(ctl::PanelPassword).visible);
  ASSERT_TRUE(r.ui.Get(ctl::Panelpassword2).visible);

  Enter(r, ctl::EditPassword, "wrong");
  // A wrong code keeps the panel, empties its entry and leaves one message in the window's
  // language.
  r.access.ButtonPasswordClick();
  EXPECT_TRUE(r.ui.Get(ctl::PanelPassword).visible);
  EXPECT_EQ(r.ui.Get(ctl::EditPassword).caption, "");  // cleared for the next try
  const auto said = r.ui.TakeMessages();                // and said so
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].text, "Wrong password, please enter it again!");
  EXPECT_FALSE(r.access.Open(AccessPanel::RatedSettings));

  Enter(r, ctl::EditPassword, r.passwords.UserPassword());
  r.access.ButtonPasswordClick();
  EXPECT_FALSE(r.ui.Get(ctl::PanelPassword).visible);
  // The right code hides the panel, marks its page as open and empties the entry.
  EXPECT_TRUE(r.access.Open(AccessPanel::RatedSettings));
  EXPECT_TRUE(r.ui.Get(ctl::EditPassword).caption.empty());  // no code left in the model
  // The other page is still covered: each panel opens only its own page.
  EXPECT_TRUE(r.ui.Get(ctl::Panelpassword2).visible);
  EXPECT_FALSE(r.access.Open(AccessPanel::UserService));

  // Once open, later clicks and texts change nothing.
  Enter(r, ctl::EditPassword, "wrong");
  r.access.ButtonPasswordClick();
  r.access.TextInit();
  EXPECT_FALSE(r.ui.Get(ctl::PanelPassword).visible);

  // The second panel takes the service password; TakeMessages above emptied the list, so this
  // opening adds no message.
  Enter(r, ctl::Editpassword2, kService);
  r.access.Buttonpasswod2Click();
  EXPECT_TRUE(r.access.Open(AccessPanel::UserService));
  EXPECT_TRUE(r.ui.Messages().empty());
}

TEST_F(SettingsAccessTest, FixedCodeVariantOpensTheRatedPageWithItsStoredCodeOnly) {
  // Picks a branding index with fixed page codes; the loop keeps the last one found, and the
  // assertion stops the test if there is none.
  int fixed = -1;
  for (int c = 0; c < kCustomerCount; ++c)
    if (UsesFixedAccessCodes(c)) fixed = c;
  ASSERT_GE(fixed, 0);
  {
    // The writer lives in its own block, so it is gone before the run makes its own AppSettings
    // over the same file.
    AppSettings writer(iniPath_, fixed);
    ASSERT_TRUE(writer.SetPageAccessCode(CodedPage::RatedSettings, "Rated-7"));
  }
  Run r(iniPath_, fixed);
  // In this variant neither the shipped rated code, now replaced by the stored one, nor the user
  // password opens the rated panel.
  for (const std::string& wrong : {std::string(kPage), r.passwords.UserPassword()}) {
    Enter(r, ctl::EditPassword, wrong);
    r.access.ButtonPasswordClick();
    EXPECT_TRUE(r.ui.Get(ctl::PanelPassword).visible) << wrong;
  }
  // The user-service panel still takes the user password in this variant.
  Enter(r, ctl::Editpassword2, r.passwords.UserPassword());
  r.access.Buttonpasswod2Click();
  EXPECT_FALSE(r.ui.Get(ctl::Panelpassword2).visible);

  Enter(r, ctl::EditPassword, "Rated-7");
  r.access.ButtonPasswordClick();
  EXPECT_FALSE(r.ui.Get(ctl::PanelPassword).visible);
}

TEST_F(SettingsAccessTest, RemoteControlPanelTakesItsOwnStoredCodeInTheFixedCodeVariant) {
  int fixed = -1;
  for (int c = 0; c < kCustomerCount; ++c)
    if (UsesFixedAccessCodes(c)) fixed = c;
  ASSERT_GE(fixed, 0);
  {
    AppSettings writer(iniPath_, fixed);
    ASSERT_TRUE(writer.SetPageAccessCode(CodedPage::RatedSettings, "Rated-7"));
    ASSERT_TRUE(writer.SetPageAccessCode(CodedPage::RemoteControl, "Remote-5"));
  }
  Run r(iniPath_, fixed);
  ASSERT_TRUE(r.ui.Get(ctl::PanelCtrlCmd).visible);
  // The rated page's stored code and the user password are both refused; only the remote control
  // code opens this panel.
  for (const std::string& wrong : {std::string("Rated-7"), r.passwords.UserPassword()}) {
    Enter(r, ctl::EditCtrlCmd, wrong);
    r.access.ButtonCtrlCmdOKClick();
    EXPECT_TRUE(r.ui.Get(ctl::PanelCtrlCmd).visible) << wrong;
  }
  Enter(r, ctl::EditCtrlCmd, "Remote-5");
  r.access.ButtonCtrlCmdOKClick();
  EXPECT_TRUE(r.access.Open(AccessPanel::RemoteControl));
  EXPECT_TRUE(r.ui.Get(ctl::EditCtrlCmd).caption.empty());
  EXPECT_TRUE(r.ui.Get(ctl::PanelPassword).visible);  // only its own page opens

  // The usual variant: the user password, not the page code.
  Run u(iniPath_, kStartCustomerIndex);
  Enter(u, ctl::EditCtrlCmd, "Remote-5");
  u.access.ButtonCtrlCmdOKClick();
  EXPECT_TRUE(u.ui.Get(ctl::PanelCtrlCmd).visible);
  Enter(u, ctl::EditCtrlCmd, u.passwords.UserPassword());
  u.access.ButtonCtrlCmdOKClick();
  EXPECT_FALSE(u.ui.Get(ctl::PanelCtrlCmd).visible);
}

TEST_F(SettingsAccessTest, CalibrationPanelTakesItsOwnCodeInTheFixedCodeVariantAndTheUserPasswordOtherwise) {
  int fixed = -1;
  for (int c = 0; c < kCustomerCount; ++c)
    if (UsesFixedAccessCodes(c)) fixed = c;
  ASSERT_GE(fixed, 0);
  {
    AppSettings writer(iniPath_, fixed);
    ASSERT_TRUE(writer.SetPageAccessCode(CodedPage::RemoteControl, "Remote-5"));
  }
  Run r(iniPath_, fixed);
  ASSERT_TRUE(r.ui.Get(ctl::PanelModVoltAdj).visible);
  // Only a remote control code is stored, so the calibration panel still takes its shipped code
  // and refuses both the remote code and the user password.
  for (const std::string& wrong : {std::string("Remote-5"), r.passwords.UserPassword()}) {
    Enter(r, ctl::EditModVoltAdjPwd, wrong);
    r.access.ButtonModVoltAdjPwdOKClick();
    EXPECT_TRUE(r.ui.Get(ctl::PanelModVoltAdj).visible) << wrong;
  }
  Enter(r, ctl::EditModVoltAdjPwd, "Lw93tHq6");  // the page's shipped code
  r.access.ButtonModVoltAdjPwdOKClick();
  EXPECT_TRUE(r.access.Open(AccessPanel::Calibration));
  EXPECT_TRUE(r.ui.Get(ctl::PanelCtrlCmd).visible);  // only its own page opens

  // In the usual variant the same shipped code is refused, and the user password opens the panel.
  Run u(iniPath_, kStartCustomerIndex);
  Enter(u, ctl::EditModVoltAdjPwd, "Lw93tHq6");
  u.access.ButtonModVoltAdjPwdOKClick();
  EXPECT_TRUE(u.ui.Get(ctl::PanelModVoltAdj).visible);
  Enter(u, ctl::EditModVoltAdjPwd, u.passwords.UserPassword());
  u.access.ButtonModVoltAdjPwdOKClick();
  EXPECT_FALSE(u.ui.Get(ctl::PanelModVoltAdj).visible);
}

TEST_F(SettingsAccessTest, CalibrationPanelOfTitleVariantTwoStaysShutEvenForTheServicePassword) {
  Run r(iniPath_, kStartCustomerIndex);
  // The last argument picks title variant 2, which disables the entry and its OK button; the click
  // with the service password leaves the panel shown.
  CalibPageTextInit(r.ui, 1, 2, kLangEn, 2);
  EXPECT_FALSE(r.ui.Get(ctl::EditModVoltAdjPwd).enabled);
  EXPECT_FALSE(r.ui.Get(ctl::ButtonModVoltAdjPwdOK).enabled);
  Enter(r, ctl::EditModVoltAdjPwd, kService);
  r.access.ButtonModVoltAdjPwdOKClick();
  EXPECT_TRUE(r.ui.Get(ctl::PanelModVoltAdj).visible);
  // Another title: the same code opens it.
  CalibPageTextInit(r.ui, 1, 2, kLangEn, 1);
  EXPECT_TRUE(r.ui.Get(ctl::ButtonModVoltAdjPwdOK).enabled);
  // No new code is typed: the entry still holds the service password, so the refused click did not
  // clear it, and once the button is enabled the same text opens the panel.
  r.access.ButtonModVoltAdjPwdOKClick();
  EXPECT_FALSE(r.ui.Get(ctl::PanelModVoltAdj).visible);
}

// The maintenance-code trigger page takes the user password or the service password in every
// variant (it has no page code of its own); a wrong entry changes nothing.
TEST_F(SettingsAccessTest, SCodeTriggerPanelTakesTheUserOrServicePassword) {
  // Runs for every branding index; the stored rated code is there to show that this panel does not
  // take it.
  for (int customer = 0; customer < kCustomerCount; ++customer) {
    SCOPED_TRACE(customer);
    {
      AppSettings writer(iniPath_, customer);
      ASSERT_TRUE(writer.SetPageAccessCode(CodedPage::RatedSettings, "Rated-7"));
    }
    Run r(iniPath_, customer);
    ASSERT_TRUE(r.ui.Get(ctl::PanelSCodePWD).visible);
    // Each refused entry, the empty one included, is cleared.
    for (const std::string& wrong : {std::string("Rated-7"), std::string(""), std::string("x")}) {
      Enter(r, ctl::EditSCodePWD, wrong);
      r.access.ButtonSCodeOKClick();
      EXPECT_TRUE(r.ui.Get(ctl::PanelSCodePWD).visible) << wrong;
      EXPECT_EQ(r.ui.Get(ctl::EditSCodePWD).caption, "") << wrong;
    }
    Enter(r, ctl::EditSCodePWD, r.passwords.UserPassword());
    r.access.ButtonSCodeOKClick();
    EXPECT_TRUE(r.access.Open(AccessPanel::SCodeTriggers));
    EXPECT_TRUE(r.ui.Get(ctl::EditSCodePWD).caption.empty());
    // Only the maintenance-code panel opened; the user-service panel still covers its page.
    EXPECT_TRUE(r.ui.Get(ctl::Panelpassword2).visible);  // only its own page opens

    // A fresh run is needed because r already has this page open; it shows that the service
    // password opens it as well.
    Run v(iniPath_, customer);
    Enter(v, ctl::EditSCodePWD, kService);
    v.access.ButtonSCodeOKClick();
    EXPECT_FALSE(v.ui.Get(ctl::PanelSCodePWD).visible);
  }
}

TEST_F(SettingsAccessTest, ServicePasswordSettingOpensBothPanels) {
  {
    AppSettings writer(iniPath_, kStartCustomerIndex);
    ASSERT_TRUE(writer.SetUniversalServicePassword("Svc-99"));
  }
  Run r(iniPath_, kStartCustomerIndex);
  Enter(r, ctl::EditPassword, kService);  // the built-in value no longer opens anything
  r.access.ButtonPasswordClick();
  EXPECT_TRUE(r.ui.Get(ctl::PanelPassword).visible);
  // The stored service password opens both panels, the rated one and the user-service one.
  Enter(r, ctl::EditPassword, "Svc-99");
  r.access.ButtonPasswordClick();
  Enter(r, ctl::Editpassword2, "Svc-99");
  r.access.Buttonpasswod2Click();
  EXPECT_FALSE(r.ui.Get(ctl::PanelPassword).visible);
  EXPECT_FALSE(r.ui.Get(ctl::Panelpassword2).visible);
}

TEST_F(SettingsAccessTest, TextInitGivesThePanelsTheirCaptionsInEachLanguage) {
  Run r(iniPath_, kStartCustomerIndex);
  const struct {
    int lang;
    const char* caption;
    const char* button;
  } cases[] = {{kLangCn, "密码", "确定"}, {kLangEn, "Password", "OK"}, {kLangCht, "密碼", "確定"}};
  for (const auto& c : cases) {
    // Changing the language member and calling TextInit relabels every panel's caption and OK
    // button.
    r.language = c.lang;
    r.access.TextInit();
    for (const char* label :
         {ctl::LabelPassword, ctl::Labelpassword2, ctl::LabelCtrlCmd, ctl::LabelSCodePWD})
      EXPECT_EQ(r.ui.Get(label).caption, c.caption) << c.lang;
    for (const char* button :
         {ctl::ButtonPassword, ctl::Buttonpasswod2, ctl::ButtonCtrlCmdOK, ctl::ButtonSCodeOK})
      EXPECT_EQ(r.ui.Get(button).caption, c.button) << c.lang;
    // The tab's caption is only checked to be non-empty.
    EXPECT_FALSE(r.ui.Get(ctl::TabSheet16).caption.empty()) << c.lang;
  }
}

// A coded page, its key in the [Passwords] section and the code it ships with.
struct PageCodeCase {
  CodedPage page;
  std::string_view key;
  std::string_view defaultCode;
};

TEST_F(SettingsAccessTest, PageCodesDefaultToTheShippedCodesAndAreStoredHashed) {
  const PageCodeCase cases[] = {
      {CodedPage::RatedSettings, "RatedPageCode", "Xm27pRk4"},
      {CodedPage::Calibration, "CalibrationPageCode", "Lw93tHq6"},
      {CodedPage::RemoteControl, "RemoteControlPageCode", "Tz58cNv2"},
  };
  AppSettings s(iniPath_, kStartCustomerIndex);
  // With no stored codes, each page answers its shipped code.
  for (const PageCodeCase& c : cases) EXPECT_EQ(s.PageAccessCode(c.page), c.defaultCode);
  int n = 0;
  for (const PageCodeCase& c : cases) {
    // The counter makes the codes "Code-1", "Code-2" and "Code-3" for the rated, calibration and
    // remote control pages, in that order.
    const std::string code = "Code-" + std::to_string(++n);
    ASSERT_TRUE(s.SetPageAccessCode(c.page, code));
    // Reads the raw value from the file to check that it is an Argon2id hash and does not hold the
    // code in clear.
    const std::string stored = s.File().ReadString("Passwords", c.key, "");
    EXPECT_FALSE(stored.empty()) << c.key;
    EXPECT_EQ(stored.find(code), std::string::npos) << c.key << " is stored in clear";
    EXPECT_EQ(stored.rfind("$argon2id$", 0), 0u) << c.key;
    // A fresh AppSettings reads the hash back from the file; once a code is stored, the shipped
    // one no longer matches.
    const AppSettings next(iniPath_, kStartCustomerIndex);
    EXPECT_TRUE(next.PageAccessCodeMatches(c.page, code)) << c.key;
    EXPECT_FALSE(next.PageAccessCodeMatches(c.page, c.defaultCode)) << c.key;
  }
  // Each key is its own: each code opens its own page only.
  EXPECT_FALSE(s.PageAccessCodeMatches(CodedPage::RatedSettings, "Code-2"));
  EXPECT_TRUE(s.PageAccessCodeMatches(CodedPage::Calibration, "Code-2"));
  // A damaged value or an empty one gives the default back; an empty code is refused.
  s.File().WriteString("Passwords", "RatedPageCode", "zz");
  EXPECT_EQ(s.PageAccessCode(CodedPage::RatedSettings), "Xm27pRk4");
  EXPECT_TRUE(s.PageAccessCodeMatches(CodedPage::RatedSettings, "Xm27pRk4"));
  // The refused empty code leaves the calibration page's "Code-2" in place.
  EXPECT_FALSE(s.SetPageAccessCode(CodedPage::Calibration, ""));
  EXPECT_TRUE(s.PageAccessCodeMatches(CodedPage::Calibration, "Code-2"));
}

// Every panel says a wrong code in the language of the window and clears its entry.
TEST_F(SettingsAccessTest, EveryPanelSaysAWrongCodeInEachLanguage) {
  const struct {
    const char* panel;
    const char* edit;
    // Pointer to the panel's OK handler, called on the one Run in the loop below.
    void (SettingsAccess::*ok)();
  } panels[] = {
      {ctl::PanelPassword, ctl::EditPassword, &SettingsAccess::ButtonPasswordClick},
      {ctl::Panelpassword2, ctl::Editpassword2, &SettingsAccess::Buttonpasswod2Click},
      {ctl::PanelCtrlCmd, ctl::EditCtrlCmd, &SettingsAccess::ButtonCtrlCmdOKClick},
      {ctl::PanelModVoltAdj, ctl::EditModVoltAdjPwd, &SettingsAccess::ButtonModVoltAdjPwdOKClick},
      {ctl::PanelSCodePWD, ctl::EditSCodePWD, &SettingsAccess::ButtonSCodeOKClick},
  };
  const struct {
    int lang;
    const char* text;
  } languages[] = {{kLangCn, "密码错误，请重新输入！"},
                   {kLangEn, "Wrong password, please enter it again!"},
                   {kLangCht, "密碼錯誤，請重新輸入！"}};
  // One run serves all fifteen cases: every entry is wrong, so no panel opens and each stays in
  // reach.
  Run r(iniPath_, kStartCustomerIndex);
  for (const auto& p : panels) {
    for (const auto& l : languages) {
      SCOPED_TRACE(std::string(p.panel) + " language " + std::to_string(l.lang));
      r.language = l.lang;
      Enter(r, p.edit, "not the code");
      (r.access.*p.ok)();
      EXPECT_TRUE(r.ui.Get(p.panel).visible);
      EXPECT_EQ(r.ui.Get(p.edit).caption, "");
      const auto said = r.ui.TakeMessages();
      ASSERT_EQ(said.size(), 1u);
      // Each wrong entry leaves exactly one message, in the language set just before the click.
      EXPECT_EQ(said[0].text, l.text);
    }
  }
}

}  // namespace
}  // namespace vixa
