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

Control& UiModel::operator[](std::string_view name) {
  names_.Require(name);
  auto it = controls_.find(name);
  if (it == controls_.end()) it = controls_.emplace(std::string(name), Control{}).first;
  it->second.revision = ++revision_;
  return it->second;
}

const Control* UiModel::Find(std::string_view name) const {
  names_.Require(name);
  auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : &it->second;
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

void UiModel::ShowMessage(std::string text, MessageKind kind) {
  messages_.push_back({std::move(text), kind});
}

std::vector<PendingMessage> UiModel::TakeMessages() {
  std::vector<PendingMessage> out;
  out.swap(messages_);
  return out;
}

}  // namespace vixa
