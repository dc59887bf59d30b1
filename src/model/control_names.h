// The declared controls of one window, looked up by name.
#pragma once

#include <span>
#include <string_view>
#include <unordered_map>

#include "model/controls/control_decl.h"

namespace vixa {

class ControlNames {
 public:
  // Throws std::logic_error when a name is declared twice (on one page or on two).
  explicit ControlNames(std::span<const ControlPage> pages);

  // The declaration of `name`, or nullptr when the window declares no such control.
  const ControlDecl* Find(std::string_view name) const;
  bool Declares(std::string_view name) const { return Find(name) != nullptr; }
  // Throws std::logic_error naming the control when it is not declared.
  void Require(std::string_view name) const;

  std::span<const ControlPage> Pages() const { return pages_; }

 private:
  std::span<const ControlPage> pages_;
  std::unordered_map<std::string_view, const ControlDecl*> byName_;
};

}  // namespace vixa
