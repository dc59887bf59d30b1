#include "model/ui_model.h"

namespace vixa {

namespace {
const std::string kEmpty;
const Control kAbsent;
}  // namespace

void Control::SetGridSize(int cols, int rows) {
  colCount = cols < 0 ? 0 : cols;
  rowCount = rows < 0 ? 0 : rows;
  cells.resize(rowCount);
  cellColors.resize(rowCount);
  for (auto& r : cells) r.resize(colCount);
  for (auto& r : cellColors) r.resize(colCount, CellColor::Default);
}

void Control::SetCell(int col, int row, std::string text) {
  if (col < 0 || row < 0) return;
  if (col >= colCount || row >= rowCount) {
    SetGridSize(col >= colCount ? col + 1 : colCount, row >= rowCount ? row + 1 : rowCount);
  }
  cells[row][col] = std::move(text);
}

const std::string& Control::Cell(int col, int row) const {
  if (row < 0 || col < 0 || row >= static_cast<int>(cells.size())) return kEmpty;
  const auto& r = cells[row];
  if (col >= static_cast<int>(r.size())) return kEmpty;
  return r[col];
}

void Control::SetCellColor(int col, int row, CellColor c) {
  if (col < 0 || row < 0) return;
  if (col >= colCount || row >= rowCount) {
    SetGridSize(col >= colCount ? col + 1 : colCount, row >= rowCount ? row + 1 : rowCount);
  }
  cellColors[row][col] = c;
}

CellColor Control::CellColorAt(int col, int row) const {
  if (row < 0 || col < 0 || row >= static_cast<int>(cellColors.size())) return CellColor::Default;
  const auto& r = cellColors[row];
  if (col >= static_cast<int>(r.size())) return CellColor::Default;
  return r[col];
}

std::string Control::SelectedText() const {
  if (itemIndex >= 0 && itemIndex < static_cast<int>(items.size())) return items[itemIndex];
  return caption;
}

UiModel::UiModel(std::span<const ControlPage> pages) : names_(pages) {}

// Most lookups name a control by one of the declared constants, so the same address comes back
// tick after tick: the memo maps that address to the control's entry, and the name is compared
// before the entry is used, so a different name at a reused address only misses the memo. An
// existing control was declared when it was created, so a hit needs no declaration check.
const UiModel::Entry* UiModel::Lookup(std::string_view name) const {
  auto& memo = memo_.map;
  const auto hit = memo.find(name.data());
  if (hit != memo.end() && hit->second->first == name) return hit->second;
  const auto it = controls_.find(name);
  if (it == controls_.end()) return nullptr;
  if (memo.size() >= kMemoLimit) memo.clear();
  memo[name.data()] = &*it;
  return &*it;
}

Control& UiModel::operator[](std::string_view name) {
  // The entry is this model's own (the memo never holds another's), so it may be written.
  auto* e = const_cast<Entry*>(Lookup(name));
  if (e == nullptr) {
    names_.Require(name);
    e = &*controls_.emplace(std::string(name), Control{}).first;
  }
  e->second.revision = ++revision_;
  return e->second;
}

const Control* UiModel::Find(std::string_view name) const {
  if (const Entry* e = Lookup(name)) return &e->second;
  names_.Require(name);
  return nullptr;
}

const Control& UiModel::Get(std::string_view name) const {
  const Control* c = Find(name);
  return c ? *c : kAbsent;
}

std::vector<std::string> UiModel::ChangedSince(std::uint64_t rev) const {
  std::vector<std::string> names;
  for (const auto& [name, c] : controls_) {
    if (c.revision > rev) names.push_back(name);
  }
  return names;
}

void UiModel::ShowMessage(std::string text, MessageKind kind, std::string title) {
  messages_.push_back({std::move(text), kind, std::move(title)});
}

std::vector<PendingMessage> UiModel::TakeMessages() {
  std::vector<PendingMessage> out;
  out.swap(messages_);
  return out;
}

}  // namespace vixa
