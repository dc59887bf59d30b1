// The presentation model accepts only the controls its window declares: a misspelled name, read
// or written, fails loudly and leaves the model as it was.
#include "model/ui_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include "model/controls/main_window_controls.h"
#include "model/controls/password_dialog_controls.h"

namespace vixa {
namespace {

constexpr ControlDecl kBar[] = {{"ButtonConnect"}, {"ComboBox1"}};
constexpr ControlDecl kPage[] = {{"LabelByA"}, {"Button1", kPageNotBuilt}};
constexpr ControlPage kWindow[] = {{"bar", kBar}, {"page", kPage}};

// The exception's text names the control, so the failing test says which one.
void ExpectRefused(const std::function<void()>& access, const std::string& name) {
  try {
    access();
    ADD_FAILURE() << name << " was accepted";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("\"" + name + "\""), std::string::npos) << e.what();
  }
}

TEST(UiModelNames, DeclaredNamesReadAndWrite) {
  UiModel ui{kWindow};
  ui["ButtonConnect"].caption = "Connect";
  ui["Button1"].enabled = false;  // declared without a widget: still a control of the model
  EXPECT_EQ(ui.Get("ButtonConnect").caption, "Connect");
  EXPECT_FALSE(ui.Get("Button1").enabled);
  EXPECT_EQ(ui.Find("LabelByA"), nullptr);  // declared, not written yet
  EXPECT_TRUE(ui.Get("LabelByA").caption.empty());
}

TEST(UiModelNames, UndeclaredNameIsRefusedByEveryAccess) {
  UiModel ui{kWindow};
  ui["ComboBox1"].itemIndex = 3;
  const auto revision = ui.Revision();
  const struct {
    const char* name;
  } names[] = {{"ButtonConect"}, {"buttonconnect"}, {"ButtonConnect "}, {"ComboBox"}, {""}};
  for (const auto& n : names) {
    SCOPED_TRACE(n.name);
    ExpectRefused([&] { ui[n.name].caption = "x"; }, n.name);
    ExpectRefused([&] { (void)ui.Get(n.name); }, n.name);
    ExpectRefused([&] { (void)ui.Find(n.name); }, n.name);
  }
  // Nothing was created or stamped by the refused accesses.
  EXPECT_EQ(ui.All().size(), 1u);
  EXPECT_EQ(ui.Revision(), revision);
  EXPECT_EQ(ui.Get("ComboBox1").itemIndex, 3);
}

TEST(UiModelNames, ANameDeclaredTwiceIsRefused) {
  static constexpr ControlDecl kTwiceOnOnePage[] = {{"LabelByA"}, {"LabelByA"}};
  static constexpr ControlDecl kAlsoOnTheBar[] = {{"ComboBox1"}};
  static constexpr ControlPage kOnePage[] = {{"page", kTwiceOnOnePage}};
  static constexpr ControlPage kTwoPages[] = {{"bar", kBar}, {"other", kAlsoOnTheBar}};
  const struct {
    const char* what;
    std::span<const ControlPage> pages;
    const char* name;
  } cases[] = {{"on one page", kOnePage, "LabelByA"}, {"on two pages", kTwoPages, "ComboBox1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectRefused([&] { UiModel ui{c.pages}; }, c.name);
  }
}

// The program's own windows: no control is declared on two pages (the model refuses to be
// built), every declaration has a name, and a name is either shown or says why not.
TEST(UiModelNames, WindowDeclarationsAreConsistent) {
  const struct {
    const char* window;
    std::span<const ControlPage> pages;
  } windows[] = {{"main window", ctl::kMainWindow}, {"password dialog", ctl::kPasswordDialog}};
  for (const auto& w : windows) {
    SCOPED_TRACE(w.window);
    std::unique_ptr<UiModel> ui;
    ASSERT_NO_THROW(ui = std::make_unique<UiModel>(w.pages));
    for (const ControlPage& page : w.pages) {
      EXPECT_FALSE(page.controls.empty()) << page.page;
      for (const ControlDecl& decl : page.controls) {
        EXPECT_FALSE(decl.name.empty()) << page.page;
        EXPECT_EQ(ui->Names().Find(decl.name), &decl);
      }
    }
  }
}

// The dialog's controls are its own: the main window does not accept them and the other way
// round, even where both have a control of that name elsewhere.
TEST(UiModelNames, WindowsDoNotShareNames) {
  UiModel main{ctl::kMainWindow};
  UiModel dialog{ctl::kPasswordDialog};
  ExpectRefused([&] { main[ctl::password_dialog::EditPasswordOld].caption = "x"; },
                "EditPasswordOld");
  ExpectRefused([&] { dialog[ctl::ButtonConnect].caption = "x"; }, "ButtonConnect");
  // Label2 is the history notice in the main window and a caption in the dialog.
  EXPECT_NO_THROW(main[ctl::Label2].caption = "notice");
  EXPECT_NO_THROW(dialog[ctl::password_dialog::Label2].caption = "New password");
  ExpectRefused([&] { main[ctl::password_dialog::Label1].caption = "x"; }, "Label1");
}

}  // namespace
}  // namespace vixa
