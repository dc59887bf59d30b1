// Declared control names: every named control of a window is declared once, on its page, as a
// constant whose text is the control's layout name, and listed in that page's table with whether
// the window has a widget for it.
//
// The presentation model accepts only declared names (see UiModel), so a misspelled name fails
// where it is used instead of quietly becoming a new control, and the window test checks each
// table against the widgets the window really builds.
#pragma once

#include <span>
#include <string_view>

// Declares the constant `Name` holding the text "Name": a control is addressed by its layout
// name, and the constant cannot drift from it. It has the type of the string literal it replaces.
#define VIXA_CONTROL(Name) inline constexpr char Name[] = #Name

namespace vixa {

struct ControlDecl {
  std::string_view name;
  // Empty when the window shows the control in a widget of that object name; otherwise why the
  // window has none.
  std::string_view noWidget{};

  constexpr bool HasWidget() const { return noWidget.empty(); }
};

// Why a declared control has no widget.
inline constexpr std::string_view kPageNotBuilt = "its page is not built yet";
inline constexpr std::string_view kNotShown = "state kept by the core, not shown by the window";
inline constexpr std::string_view kInsideChart = "a series drawn inside its chart";

// The controls of one page (or bar, or dialog) of a window.
struct ControlPage {
  std::string_view page;
  std::span<const ControlDecl> controls;
};

}  // namespace vixa
