/*
 * Indexes every control of a window's pages by name once, at construction, so that Find is a
 * single hash lookup.
 */
#include "model/control_names.h"

#include <stdexcept>
#include <string>

namespace vixa {

ControlNames::ControlNames(std::span<const ControlPage> pages) : pages_(pages) {
  for (const ControlPage& page : pages) {
    for (const ControlDecl& decl : page.controls) {
      // byName_ keeps pointers into the declarations the span views, so those pages must outlive
      // this object; a second occurrence of a name makes emplace report false.
      if (!byName_.emplace(decl.name, &decl).second) {
        throw std::logic_error("control \"" + std::string(decl.name) + "\" declared twice (" +
                               std::string(page.page) + ")");
      }
    }
  }
}

const ControlDecl* ControlNames::Find(std::string_view name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

void ControlNames::Require(std::string_view name) const {
  if (!Declares(name)) {
    throw std::logic_error("undeclared control \"" + std::string(name) + "\"");
  }
}

}  // namespace vixa
